#pragma once
// Reading an instance's values and what is computed from them alone: the
// baseline, the value-axis scale, and the pie fractions and totals.

#include "toolkit/engines/graph_records.h"

inline bool GraphIsMissing(double value) { return value == kGraphMissing; }

// The value of a cell; 0 when the row, the column or the data is not there.
double GraphCellValue(const GraphInstance& graph, int row, int column);
// The value as the drawing reads it: relative to the baseline under
// kGraphDrawFromBaseline; a missing value stays missing.
double GraphPlotValue(const GraphInstance& graph, int row, int column);

// The smallest value of all rows (at most 999999.99), whole, rounded toward
// zero to a multiple of 10; 0 without kGraphDrawFromBaseline.
double GraphComputeBaseline(const GraphInstance& graph);
// The range the axis must show: from 0, widened by every value and by the
// positive and negative sums of each column's stacked bars; the fixed range
// in fixed scale mode.
void GraphDataRange(const GraphInstance& graph, double* minimum, double* maximum);
// The first step 1, 2 or 5 x 10^k (k from -1 to 14) that spans the range in
// fewer than 8 steps, with the range widened to whole steps; 0 to 100 by 25
// for an empty range.
GraphScale GraphChooseScale(double minimum, double maximum);

// Fills the pie fractions of every cell (|value| / the column's absolute
// total, 0 for a missing or near-zero value, at least 0.0001 otherwise) and
// keeps the totals of column 0, the column the legend shows. False when the
// fraction array cannot be had.
bool GraphComputePieFractions(GraphInstance& graph);
double GraphPieFraction(const GraphInstance& graph, int row, int column);
