// The plot: bar slots and widths, stacked bars, lines that turn red below
// zero, reference lines, missing values and pies with nothing to share.

#include <gtest/gtest.h>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_mouse.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class GraphPlot : public GraphEngineTest {};

TEST_F(GraphPlot, BarsShareAColumnInSlotsOfAtMostHalfAnInch) {
    struct Case {
        int width;
        int columns;
        bool limited;
        const char* why;
    };
    const Case cases[] = {
        {360, 6, false, "narrow columns: the pitch over 4.5 slots"},
        {760, 2, true, "wide columns: half an inch, the rest a gap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestGraph g(4, c.columns, kGraphBar, c.width, 240);
        GraphSetSeriesType(g.graph, 3, kGraphStackedBar);
        g.Show();
        const GraphGeometry geometry = g.Geometry();
        EXPECT_EQ(geometry.slots, 4);
        const RECT& plot = g.Layout().plot;
        const double pitch = double(plot.right - plot.left) / c.columns;
        EXPECT_DOUBLE_EQ(geometry.pitch, pitch);
        if (c.limited) {
            EXPECT_DOUBLE_EQ(geometry.barWidth, 48.0) << "96 pixels an inch";
            EXPECT_DOUBLE_EQ(geometry.gap, (pitch - 4 * 48.0) / 2);
        } else {
            EXPECT_DOUBLE_EQ(geometry.barWidth, pitch / 4.5);
            EXPECT_EQ(geometry.gap, 0.0);
        }
    }
}

TEST_F(GraphPlot, StackedValuesBuildUpAndDownFromTheZeroLine) {
    TestGraph g(3, 1, kGraphStackedBar, 300, 300);
    g.SetValues({5, -3, 2});
    g.Show();
    g.SavePng("graph_stacked.png");
    const GraphGeometry geometry = g.Geometry();
    const RECT& plot = g.Layout().plot;
    const int left = static_cast<int>(geometry.gap + 3) + plot.left;
    const int x = left + static_cast<int>(geometry.barWidth) / 2;
    auto y = [&](double v) { return GraphPointY(geometry, v); };
    EXPECT_EQ(g.Pixel(x, (y(0) + y(5)) / 2), kSeriesRed) << "0 to 5";
    EXPECT_EQ(g.Pixel(x, (y(5) + y(7)) / 2), kSeriesBlue) << "5 to 7, on top of it";
    EXPECT_EQ(g.Pixel(x, (y(0) + y(-3)) / 2), kSeriesGreen) << "0 to -3, below";
    EXPECT_EQ(g.Pixel(x, y(7) - 1), GraphDarken(kSeriesBlue)) << "the top face of the stack";
    EXPECT_EQ(g.Pixel(x, y(0) - 2), kSeriesRed) << "the negative bar has no top face over the bar above";

    int row = -1, column = -1;
    ASSERT_TRUE(GraphHitTest(*g.graph, POINT{x, (y(5) + y(7)) / 2}, &row, &column));
    EXPECT_EQ(row, 2);
    GraphSetDrawFlags(g.graph, kGraphDrawStackAsOneItem);
    GraphRelayout(g.graph);
    InvalidateRect(g.Window(), nullptr, TRUE);
    g.Paint();
    ASSERT_TRUE(GraphHitTest(*g.graph, POINT{x, (y(5) + y(7)) / 2}, &row, &column));
    EXPECT_EQ(row, 0) << "the whole stack answers as row 0";
    ASSERT_TRUE(GraphHitTest(*g.graph, POINT{x, (y(0) + y(-3)) / 2}, &row, &column));
    EXPECT_EQ(row, 0);
}

// The colour of a line crossing a column of pixels: red when any pixel is
// red (the black zero line may cross there too), else black when any is.
COLORREF LineColourAt(const TestGraph& g, int x, int fromY, int toY) {
    COLORREF found = kWhite;
    for (int y = fromY; y <= toY; ++y) {
        const COLORREF c = g.Pixel(x, y);
        if (c == RGB(255, 0, 0)) return c;
        if (c == kBlack) found = kBlack;
    }
    return found;
}

TEST_F(GraphPlot, ALineTurnsRedWhereItCrossesBelowZero) {
    TestGraph g(1, 2, kGraphLineRedBelowZero, 300, 300);
    g.SetValues({10, -10});
    GraphSetMarkerStyle(g.graph, 0, kGraphMarkerNone);
    GraphSetDrawFlags(g.graph, kGraphDrawFlat);
    g.Show();
    g.SavePng("graph_red_below_zero.png");
    const GraphGeometry geometry = g.Geometry();
    const int x0 = GraphPointX(*g.graph, geometry, 0), x1 = GraphPointX(*g.graph, geometry, 1);
    const int crossing = (x0 + x1) / 2;
    const RECT& plot = g.Layout().plot;
    EXPECT_EQ(LineColourAt(g, crossing - 3, plot.top, plot.bottom), kBlack);
    EXPECT_EQ(LineColourAt(g, crossing + 3, plot.top, plot.bottom), RGB(255, 0, 0));
    EXPECT_EQ(LineColourAt(g, x0 + 5, plot.top, plot.bottom), kBlack);
    EXPECT_EQ(LineColourAt(g, x1 - 5, plot.top, plot.bottom), RGB(255, 0, 0));
}

TEST_F(GraphPlot, AReferenceLineRunsAcrossThePlotFromColumnZeroToColumnOne) {
    TestGraph g(1, 4, kGraphReferenceLine, 400, 300);
    g.SetValues({50, 80, 5, 200});
    GraphSetMarkerStyle(g.graph, 0, kGraphMarkerNone);
    GraphSetDrawFlags(g.graph, kGraphDrawFlat);
    g.Show();
    const GraphGeometry geometry = g.Geometry();
    const RECT& plot = g.Layout().plot;
    const int left = GraphPointY(geometry, 50), right = GraphPointY(geometry, 80);
    EXPECT_EQ(LineColourAt(g, plot.left + 1, left - 2, left + 2), kBlack);
    EXPECT_EQ(LineColourAt(g, plot.right - 2, right - 2, right + 2), kBlack);
    const int middle = (plot.left + plot.right) / 2;
    EXPECT_EQ(LineColourAt(g, middle, (left + right) / 2 - 2, (left + right) / 2 + 2), kBlack) << "straight";
    EXPECT_EQ(g.Layout().scale.maximum, 200) << "the other columns still count for the axis";
}

TEST_F(GraphPlot, AMissingValueLeavesNoMarkerAndTheLineJoinsItsNeighbours) {
    TestGraph g(1, 3, kGraphLine, 300, 300);
    g.SetValues({10, kGraphMissing, 30});
    GraphSetDrawFlags(g.graph, kGraphDrawFlat);
    g.Show();
    const GraphGeometry geometry = g.Geometry();
    const int x0 = GraphPointX(*g.graph, geometry, 0), x1 = GraphPointX(*g.graph, geometry, 1);
    const int y0 = GraphPointY(geometry, 10);
    const int half = kGraphSmallMarkerHalf;  // markers are at least this big
    EXPECT_EQ(g.Pixel(x0 + half - 1, y0 + half - 1), kSeriesRed) << "a marker at the first value";
    const int through = GraphPointY(geometry, 20);
    EXPECT_EQ(LineColourAt(g, x1, through - 2, through + 2), kBlack) << "the line passes the missing value";
    int red = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) red += g.Pixel(x1 + dx, through + dy) == kSeriesRed;
    }
    EXPECT_EQ(red, 0) << "no marker where the value is missing";
    int row = -1, column = -1;
    EXPECT_FALSE(GraphHitTest(*g.graph, POINT{x1, GraphPointY(geometry, 0)}, &row, &column));
}

TEST_F(GraphPlot, APieOfZerosDrawsOnlyItsLastSliceRoundTheWholeCircle) {
    TestGraph g(3, 1, kGraphPie, 300, 300);
    g.SetValues({0, kGraphMissing, 0});
    GraphSetDrawFlags(g.graph, kGraphDrawFlat | kGraphDrawNoLegend);
    g.Show();
    const RECT& plot = g.Layout().plot;
    const POINT centre{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    // (The slice's outline runs from the centre to 3 o'clock.)
    for (POINT p :
         {POINT{centre.x - 20, centre.y}, POINT{centre.x, centre.y - 20}, POINT{centre.x + 10, centre.y + 15}}) {
        EXPECT_EQ(g.Pixel(p.x, p.y), kSeriesBlue) << p.x << "," << p.y;
    }
    int row = -1, column = -1;
    ASSERT_TRUE(GraphHitTest(*g.graph, centre, &row, &column));
    EXPECT_EQ(row, 2);
}

}  // namespace
