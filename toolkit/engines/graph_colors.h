#pragma once
// Colours of the graph engine: the default element colours, an instance's
// element colours with their pens and brushes, the darkening of bar tops,
// sides and pie walls, and the monochrome patterns that stand for colours
// when printing in monochrome or on a monochrome screen.

#include "toolkit/engines/graph_records.h"

// Each of red, green and blue that is not zero loses 64, modulo 256.
COLORREF GraphDarken(COLORREF color);

void GraphDefaultElementColors(BOOL colorDisplay, COLORREF out[kGraphElementColorCount]);
// Rebuilds the 16 element colours with their pens and brushes from the table,
// or from the engine's defaults when it is null; equal colours share objects.
void GraphBuildElementColors(GraphInstance& graph, const COLORREF* table);
void GraphFreeElementColors(GraphInstance& graph);

// Patterns: the row of the first key equal to the colour (the last row for
// any other colour); column 0 fills front faces, legend swatches, markers and
// pie tops, column 1 bar tops and pie walls.
constexpr int kGraphFrontPattern = 0;
constexpr int kGraphTopPattern = 1;
int GraphPatternRow(COLORREF color);
// Eight rows of 8 pixels, top first, the leftmost pixel in the high bit; 0
// bits take the context's text colour, 1 bits its background colour.
const BYTE* GraphPatternBits(int row, int column);
// The pattern's monochrome bitmap, made on first use and kept until the
// engine ends.
HBITMAP GraphPatternBitmap(int row, int column);
void GraphFreePatternBitmaps();
// A new brush for a face of the colour: solid on a colour device, else the
// colour's pattern of the given column. The caller deletes it.
HBRUSH GraphCreateFaceBrush(COLORREF color, BOOL colorDevice, int patternColumn);
