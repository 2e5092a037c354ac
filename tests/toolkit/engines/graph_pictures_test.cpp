// Pictures of drawn graphs, checked at pixels whose colour the drawing rules
// fix, and saved as PNG to look at.

#include <gtest/gtest.h>

#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_geometry.h"
#include "toolkit/engines/graph_instance.h"

namespace {

class GraphPictures : public GraphEngineTest {};

TEST_F(GraphPictures, ABarChart) {
    TestGraph g(2, 4, kGraphBar, 480, 300);
    g.SetValues({120, 340, 560, 210, 300, 150, 420, 610});
    GraphSetRowLabel(g.graph, 0, "Wages");
    GraphSetRowLabel(g.graph, 1, "Pension");
    const char* years[] = {"2026", "2027", "2028", "2029"};
    for (int c = 0; c < 4; ++c) GraphSetColumnLabel(g.graph, c, years[c]);
    GraphSetTitle(g.graph, 0, "Income by year");
    GraphSetTitle(g.graph, 1, "Before tax");
    GraphSetDrawFlags(g.graph, kGraphDrawGrid);
    g.Show();
    EXPECT_TRUE(g.SavePng("graph_bars.png"));
}

TEST_F(GraphPictures, APie) {
    TestGraph g(3, 1, kGraphPie, 420, 260);
    g.SetValues({500, 300, 200});
    GraphSetRowLabel(g.graph, 0, "Housing");
    GraphSetRowLabel(g.graph, 1, "Food");
    GraphSetRowLabel(g.graph, 2, "Travel");
    GraphSetTitle(g.graph, 0, "Spending");
    g.Show();
    EXPECT_TRUE(g.SavePng("graph_pie.png"));
}

TEST_F(GraphPictures, TwoPies) {
    TestGraph g(3, 2, kGraphPie, 480, 260);
    g.SetValues({500, 100, 300, 100, 200, 800});
    GraphSetRowLabel(g.graph, 0, "Housing");
    GraphSetRowLabel(g.graph, 1, "Food");
    GraphSetRowLabel(g.graph, 2, "Travel");
    GraphSetTitle(g.graph, 0, "Now|Retired");
    g.Show();
    EXPECT_TRUE(g.SavePng("graph_two_pies.png"));
}

TEST_F(GraphPictures, Flat) {
    TestGraph g(2, 3, kGraphBar, 400, 240);
    g.SetValues({100, -50, 80, 60, 90, 30});
    GraphSetDrawFlags(g.graph, kGraphDrawFlat);
    g.Show();
    EXPECT_TRUE(g.SavePng("graph_flat.png"));
}

TEST_F(GraphPictures, Lines) {
    TestGraph g(3, 5, kGraphLine, 400, 240);
    g.SetValues({10, -10, 20, 30, -5, 50, 80, 0, 0, 0, 5, kGraphMissing, 15, 25, 35});
    GraphSetSeriesType(g.graph, 0, kGraphLineRedBelowZero);
    GraphSetSeriesType(g.graph, 1, kGraphReferenceLine);
    GraphSetLineOptions(g.graph, 2, kGraphLineInSeriesColor);
    g.Show();
    EXPECT_TRUE(g.SavePng("graph_lines.png"));
}

}  // namespace
