/*
 * Reads the instance's values from one array stored row after row, and derives the axis range, the
 * scale and the pie shares from them. Cell reads go through a bounds-checked accessor. Plotted
 * values are shifted by the baseline held in the layout, so the computed baseline must be stored
 * there before the data range is taken. Pie shares are written to an array of the instance and
 * read back cell by cell.
 */
#include "toolkit/engines/graph_values.h"

#include <algorithm>
#include <cmath>

#include "toolkit/engines/graph_memory.h"

namespace {

constexpr double kNearZero = 0.000001;
constexpr double kSmallestFraction = 0.0001;

bool InRange(const GraphInstance& graph, int row, int column) {
    return row >= 0 && row < graph.rowCount && column >= 0 && column < graph.columnCount;
}

}  // namespace

double GraphCellValue(const GraphInstance& graph, int row, int column) {
    // A cell outside the table reads as 0, which counts as a present value and not as a missing
    // one.
    if (!graph.data || !InRange(graph, row, column)) return 0.0;
    return graph.data[static_cast<size_t>(row) * static_cast<size_t>(graph.columnCount) + static_cast<size_t>(column)];
}

double GraphPlotValue(const GraphInstance& graph, int row, int column) {
    const double v = GraphCellValue(graph, row, column);
    // The missing marker is tested before the subtraction; once shifted it would no longer equal
    // kGraphMissing and would be plotted as a number.
    if (GraphIsMissing(v) || !(graph.drawFlags & kGraphDrawFromBaseline)) return v;
    return v - graph.layout.baseline;
}

double GraphComputeBaseline(const GraphInstance& graph) {
    if (!(graph.drawFlags & kGraphDrawFromBaseline)) return 0.0;
    // The start value is also the upper limit: if no value is present, the baseline comes out as
    // 999990.
    double smallest = 999999.99;
    for (int r = 0; r < graph.rowCount; ++r) {
        for (int c = 0; c < graph.columnCount; ++c) {
            const double v = GraphCellValue(graph, r, c);
            if (!GraphIsMissing(v)) smallest = std::min(smallest, v);
        }
    }
    const long whole = static_cast<long>(smallest);
    // 1237.5 becomes 1237 and then 1230. A smallest value of -17 gives -10, because the remainder
    // is negative too.
    return static_cast<double>(whole - whole % 10);
}

void GraphDataRange(const GraphInstance& graph, double* minimum, double* maximum) {
    if (graph.layout.scaleMode == kGraphScaleFixed) {
        *minimum = graph.layout.fixedMinimum;
        *maximum = graph.layout.fixedMaximum;
        return;
    }
    // Both ends start at 0, so the computed range contains the zero line even when all values lie
    // on one side of it.
    double low = 0.0, high = 0.0;
    for (int c = 0; c < graph.columnCount; ++c) {
        double up = 0.0, down = 0.0;
        for (int r = 0; r < graph.rowCount; ++r) {
            const double v = GraphPlotValue(graph, r, c);
            if (GraphIsMissing(v)) continue;
            // Positive and negative parts of a stack grow away from zero separately: 30, -10 and
            // 20 in one column reach up to 50 and down to -10.
            if (graph.rows[r].type == kGraphStackedBar) {
                (v > 0 ? up : down) += v;
            } else {
                high = std::max(high, v);
                low = std::min(low, v);
            }
        }
        high = std::max(high, up);
        low = std::min(low, down);
    }
    *minimum = low;
    *maximum = high;
}

GraphScale GraphChooseScale(double minimum, double maximum) {
    if (minimum == maximum) return GraphScale{0.0, 100.0, 25.0, 1.0};
    GraphScale scale{};
    bool found = false;
    for (int k = -1; k <= 14 && !found; ++k) {
        for (double multiplier : {1.0, 2.0, 5.0}) {
            const double step = multiplier * std::pow(10.0, k);
            double low = std::trunc(minimum / step) * step;
            // Truncation goes toward zero, so a negative minimum off the step grid must move one
            // step further down, and a positive maximum one step up. For 0 to 430, step 50 gives 0
            // to 450, which is 9 steps and too many; step 100 gives 0 to 500 in 5 steps and is
            // taken.
            if (low != minimum) low -= step;
            double high = std::trunc(maximum / step) * step;
            if (high != maximum) high += step;
            scale = GraphScale{low, high, step, 1.0};
            if ((high - low) / step < 8) {
                found = true;
                break;
            }
        }
    }
    // The unit follows the step, not the maximum: 0 to 3000 has step 500 and stays in ones, while
    // 0 to 10000 has step 2000 and is shown in thousands.
    if (scale.step >= 1000000)
        scale.displayUnit = 1000000;
    else if (scale.step >= 100000)
        scale.displayUnit = 100000;
    else if (scale.step >= 1000)
        scale.displayUnit = 1000;
    return scale;
}

bool GraphComputePieFractions(GraphInstance& graph) {
    const size_t cells = static_cast<size_t>(graph.rowCount) * static_cast<size_t>(graph.columnCount);
    // The array is sized only when first made and is reused afterwards, so it must be dropped if
    // the row or column count changes.
    if (!graph.pieFractions) graph.pieFractions = GraphResizeArray<double>(nullptr, cells);
    if (!graph.pieFractions) return false;
    for (int c = 0; c < graph.columnCount; ++c) {
        double absolute = 0.0, signedTotal = 0.0;
        for (int r = 0; r < graph.rowCount; ++r) {
            const double v = GraphCellValue(graph, r, c);
            if (GraphIsMissing(v)) continue;
            absolute += std::fabs(v);
            signedTotal += v;
        }
        for (int r = 0; r < graph.rowCount; ++r) {
            const double v = GraphCellValue(graph, r, c);
            double fraction = 0.0;
            if (!GraphIsMissing(v) && std::fabs(v) > kNearZero && absolute > 0) {
                // Raising tiny shares to the minimum means that a column's fractions can add up to
                // slightly more than 1.
                fraction = std::max(std::fabs(v) / absolute, kSmallestFraction);
            }
            graph.pieFractions[static_cast<size_t>(r) * static_cast<size_t>(graph.columnCount) +
                               static_cast<size_t>(c)] = fraction;
        }
        // With 30 and -10 in column 0 the absolute total is 40, which gives fractions 0.75 and
        // 0.25, and the signed total is 20.
        if (c == 0) {
            graph.layout.pieAbsoluteTotal = absolute;
            graph.layout.pieSignedTotal = signedTotal;
        }
    }
    return true;
}

double GraphPieFraction(const GraphInstance& graph, int row, int column) {
    if (!graph.pieFractions || !InRange(graph, row, column)) return 0.0;
    return graph
        .pieFractions[static_cast<size_t>(row) * static_cast<size_t>(graph.columnCount) + static_cast<size_t>(column)];
}
