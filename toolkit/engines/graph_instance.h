#pragma once
// The flat interface over a graph instance: create, place, show, fill, draw,
// query and destroy. Every function refuses a null handle (answering 0, null,
// or -1 for GraphQuery) and an index outside its range without effect.
// Indexes are 0 to count - 1; row -1 stands for every row where said.

#include "toolkit/engines/graph_types.h"

// Life cycle: created (no window), placed (a window), shown (drawn), destroyed.
GraphHandle GraphCreate(const GraphDescriptor& descriptor);
// Makes the graph window in the parent on first use, then moves it to the
// rectangle, or over the parent's whole client area when it is null.
BOOL GraphPlaceWindow(GraphHandle graph, HWND parent, const RECT* rect);
// Ready to draw: lays out again, shows the window and invalidates it.
BOOL GraphShow(GraphHandle graph);
// Closes the window and frees what the instance holds. The data array is the
// caller's: it is freed only when it is one of the engine's own blocks.
BOOL GraphDestroy(GraphHandle graph);
HWND GraphGetWindow(GraphHandle graph);

// Content. Setting a count throws the hit-test store and pie fractions away.
// At most 902 rows; a larger count is refused and the rows stay. 0 rows, or
// no memory, leaves none and answers 0.
BOOL GraphSetRowCount(GraphHandle graph, int rows);
// 1 to 955 columns; any other count leaves none and answers 0.
BOOL GraphSetColumnCount(GraphHandle graph, int columns);
// Attaches rows x columns values, row-major, without copying (null detaches).
// The engine writes into them only when a Shift-click marks a value missing.
BOOL GraphSetData(GraphHandle graph, double* values);
double GraphGetValue(GraphHandle graph, int row, int column);
BOOL GraphSetRowLabel(GraphHandle graph, int row, const char* text);  // 39 characters kept
BOOL GraphSetColumnLabel(GraphHandle graph, int column, const char* text);
BOOL GraphSetColumnLabelPriority(GraphHandle graph, int column, BOOL priority);
BOOL GraphSetColor(GraphHandle graph, int row, COLORREF color);
// Type 0 puts the instance in pie mode, any other takes it out; rows added
// later follow. A type above 8 is refused.
BOOL GraphSetSeriesType(GraphHandle graph, int row, int type);
int GraphGetSeriesType(GraphHandle graph, int row);
BOOL GraphSetMarkerStyle(GraphHandle graph, int row, int style);
BOOL GraphSetLineOptions(GraphHandle graph, int row, UINT options);
// 0 main title, 1 sub-title, 2 bottom title; 59 characters kept; null empties.
// "|" splits a title into equal parts. Another index does nothing.
BOOL GraphSetTitle(GraphHandle graph, int which, const char* text);
// Copies the whole title (at most 60 bytes with the terminator).
BOOL GraphGetTitle(GraphHandle graph, int which, char* buffer);
// 0 main title, 1 sub-title, 2 bottom title, 3 legend; another does nothing.
BOOL GraphSetFont(GraphHandle graph, int which, HFONT font);
// A non-zero flag with a text keeps its first 4 characters; otherwise "$".
BOOL GraphSetUnitSymbol(GraphHandle graph, int flag, const char* text);
// buffer, when given, holds at least 5 bytes.
BOOL GraphGetUnitSymbol(GraphHandle graph, int* flag, char* buffer);
// The text above the value axis: the value prefix.
BOOL GraphGetAxisUnitText(GraphHandle graph, int axis, char* buffer);
BOOL GraphSetStyle(GraphHandle graph, WORD flags);
WORD GraphGetStyle(GraphHandle graph);
// Stores the flags; nothing is redrawn.
BOOL GraphSetDrawFlags(GraphHandle graph, UINT flags);
// Non-zero keeps the category labels in one row; 0 allows three.
BOOL GraphSetAxisOption(GraphHandle graph, BOOL singleRow);
BOOL GraphSetLegendColumns(GraphHandle graph, int columns);
BOOL GraphSetLegendOffset(GraphHandle graph, int pixels);
// Fixes the data range of the value axis; the steps are still chosen.
BOOL GraphSetAxisRange(GraphHandle graph, double minimum, double maximum);
// 16 colours, or null for the engine's defaults.
BOOL GraphSetElementColors(GraphHandle graph, const COLORREF* colors);

// Drawing. The screen pass draws into the window's context (clip: the paint
// rectangle or null); the print pass draws a copy of the instance into a
// rectangle of a printer or preview context, in the caller's font, without
// background and without recording hit-test areas.
BOOL GraphDrawToDC(HDC dc, HWND window, GraphHandle graph, const RECT* clip);
BOOL GraphPrintToDC(GraphHandle graph, HDC dc, const RECT* rect);
// Invalidates the window and paints it at once.
BOOL GraphRepaint(GraphHandle graph, BOOL erase);
// Throws the recorded hit-test areas away and makes the store when there is
// none; the next paint records them.
BOOL GraphRelayout(GraphHandle graph);
// Deletes the recorded hit-test areas only.
BOOL GraphReleaseRegions(GraphHandle graph);

// Kind 0: the centre of the column *argument (column 0 for null); 1-4 the
// plot's left, right, top and bottom; any other kind -1. The update flag
// paints pending areas first; without a context a memory context is used.
int GraphQuery(GraphHandle graph, HDC dc, int kind, const int* argument, BOOL update);

// The value in cents: plus 0.005 (minus 0.005 when not positive), x 100,
// truncated.
long GraphRoundToCents(double value);
// Within 0.000001 of each other.
bool GraphValuesEqual(double a, double b);
