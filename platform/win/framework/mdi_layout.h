#pragma once
// Where the Window menu's commands put the child frames of an MDI client:
// rectangles in the client's coordinates, computed from its size alone, one
// for each window in the order given.

#include <vector>

#include "platform/win/win_types.h"

// Cascade: each window a step further right and down than the one before,
// all of one size, so that the last ends at the client's bottom-right corner.
std::vector<RECT> CascadeRects(SIZE client, int count, int step);

// Tile: the client cut into a grid without gaps, one rectangle for each
// window's smallest size given. Horizontal tiling stacks wide windows in
// columns of whole client height (floor of the square root of count
// columns, the later ones holding one more window when count does not
// divide); vertical tiling places tall windows side by side in rows the
// same way. The client is shared evenly, the last row and column taking the
// pixels left by the division, except that no window is cut below its
// smallest size: a column (row) takes at least the largest smallest size of
// its windows, a window at least its own, and the others share the rest.
// When the smallest sizes do not fit that grid, the nearest number of
// columns (rows) where they fit is taken, more before fewer, so that no
// window lies over another; when no even grid fits, the windows are grouped
// into columns (rows) by size where that lets them fit, each group keeping
// their order; when nothing fits, the usual grid, whose windows then reach
// past the client.
std::vector<RECT> TileRects(SIZE client, const std::vector<SIZE>& smallest, bool horizontal);
// Whether the rectangles all lie inside the client, none over another.
bool LiesApartInside(const std::vector<RECT>& rects, SIZE client);

// Minimised windows in rows along the client's bottom edge, from the left,
// a new row above when one is full.
std::vector<POINT> IconPositions(SIZE client, int count, SIZE icon);
// How many rows of icons count minimised windows take.
int IconRows(SIZE client, int count, SIZE icon);

// A window's rectangle moved, its size kept, so that as much of it as the
// client holds lies inside: its right and bottom edges within the client
// unless that would take its left or top edge out past the client's origin.
RECT KeepInside(RECT window, SIZE client);
