#pragma once
// Where the mouse finds the items of a drawn graph: one cell per (column,
// row), holding a region, or a rectangle when every row is a line or a range
// (their items are small squares). A screen pass that starts with the
// regions marked dirty records the cells; the mouse reads them.

#include "toolkit/engines/graph_records.h"

// Makes the store when there is none: rectangles when every row is a line or
// a range, regions otherwise, nothing under kGraphStyleInert.
void GraphAllocateHitStore(GraphInstance& graph);
// Deletes the region handles and empties the rectangles; the store stays.
void GraphClearHitAreas(GraphInstance& graph);
// Deletes the region handles and frees the store.
void GraphFreeHitStore(GraphInstance& graph);
bool GraphHasHitStore(const GraphInstance& graph);

// Adds an area to a cell (united with what the cell holds).
void GraphRecordRect(GraphInstance& graph, int column, int row, const RECT& area);
void GraphRecordPolygon(GraphInstance& graph, int column, int row, const POINT* points, int count);

// The last cell, columns outer and rows inner, whose area holds the point.
bool GraphHitCell(const GraphInstance& graph, POINT point, int* row, int* column);
