#pragma once
// Where the plot puts things: the column pitch, the bar slots and widths,
// the zero line and the points of values, from the plot rectangle and the
// value-axis scale of the last layout.

#include "toolkit/engines/graph_records.h"

struct GraphGeometry {
    double pitch;     // width of one column
    double barWidth;  // at least 1, at most half an inch
    double gap;       // left of a column's bars when the width was limited
    int slots;        // side-by-side bars, plus one for the stack
    double valuePerPixel;
    int zeroY;
    int markerHalf;  // half a marker: the width of "o", within 3 and half a bar
};

constexpr int kGraphSmallMarkerHalf = 3;

GraphGeometry GraphComputeGeometry(const GraphInstance& graph, HDC dc);
// The centre of a column's bars, where its points and label stand.
int GraphPointX(const GraphInstance& graph, const GraphGeometry& geometry, int column);
int GraphPointY(const GraphGeometry& geometry, double value);
