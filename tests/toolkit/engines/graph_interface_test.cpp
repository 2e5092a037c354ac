// The flat interface over an instance: limits, texts, series types and pie
// mode, refusals, queries and the rounding helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/device_context.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_memory.h"

namespace {

class GraphInterface : public GraphEngineTest {
protected:
    GraphHandle Make(int rows, int columns, int type = kGraphBar) {
        GraphDescriptor d{};
        d.seriesType = type;
        d.rowCount = static_cast<WORD>(rows);
        d.columnCount = static_cast<WORD>(columns);
        graph_ = GraphCreate(d);
        return graph_;
    }
    void TearDown() override {
        GraphDestroy(graph_);
        GraphEngineTest::TearDown();
    }
    GraphHandle graph_ = nullptr;
};

TEST_F(GraphInterface, RowAndColumnCountsStopAtTheirLimits) {
    GraphHandle g = Make(2, 3);
    ASSERT_TRUE(GraphSetRowCount(g, 902));
    GraphSetRowLabel(g, 901, "last");
    EXPECT_FALSE(GraphSetRowCount(g, 903));
    EXPECT_EQ(g->rowCount, 902) << "a refused count keeps the rows";
    EXPECT_STREQ(g->rows[901].label, "last");
    EXPECT_EQ(g->rows[901].type, kGraphBar) << "rows added later take the bar type";

    EXPECT_TRUE(GraphSetColumnCount(g, 955));
    EXPECT_FALSE(GraphSetColumnCount(g, 956));
    EXPECT_EQ(g->columnCount, 0) << "a refused column count leaves none";
    EXPECT_EQ(g->columns, nullptr);
    EXPECT_FALSE(GraphSetColumnCount(g, 0));
    EXPECT_FALSE(GraphSetRowCount(g, 0));
    EXPECT_EQ(g->rowCount, 0);
}

TEST_F(GraphInterface, TextsAreCutToTheirFields) {
    GraphHandle g = Make(1, 1);
    const std::string long45(45, 'x');
    GraphSetRowLabel(g, 0, long45.c_str());
    GraphSetColumnLabel(g, 0, long45.c_str());
    EXPECT_EQ(std::string(g->rows[0].label), std::string(39, 'x'));
    EXPECT_EQ(std::string(g->columns[0].label), std::string(39, 'x'));
    GraphSetTitle(g, 0, std::string(70, 't').c_str());
    char title[64] = {};
    GraphGetTitle(g, 0, title);
    EXPECT_EQ(std::string(title), std::string(59, 't'));
    GraphSetTitle(g, 0, nullptr);
    GraphGetTitle(g, 0, title);
    EXPECT_STREQ(title, "");
    EXPECT_TRUE(GraphSetTitle(g, 5, "ignored")) << "another title index does nothing but answers 1";
    GraphSetRowLabel(g, 0,
                     "Qu\xC3\xA9"
                     "bec");
    EXPECT_STREQ(g->rows[0].label,
                 "Qu\xC3\xA9"
                 "bec");

    struct Case {
        int flag;
        const char* text;
        const char* kept;
        int keptFlag;
        const char* why;
    };
    const Case cases[] = {
        {1, "CAD$", "CAD$", 1, "four characters are kept whole"},
        {1, "CAD $", "CAD ", 1, "a fifth is cut"},
        {1, "", "$", 0, "an empty text gives the dollar sign"},
        {0, "EUR", "$", 0, "flag 0 gives the dollar sign"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GraphSetUnitSymbol(g, c.flag, c.text);
        int flag = -1;
        char prefix[8] = {};
        GraphGetUnitSymbol(g, &flag, prefix);
        EXPECT_STREQ(prefix, c.kept);
        EXPECT_EQ(flag, c.keptFlag);
    }
}

TEST_F(GraphInterface, SeriesTypeZeroPutsTheInstanceInPieMode) {
    GraphHandle g = Make(4, 2);
    ASSERT_TRUE(GraphSetSeriesType(g, -1, kGraphPie));
    EXPECT_TRUE(g->pieMode);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(GraphGetSeriesType(g, r), kGraphPie);
    GraphSetRowCount(g, 5);
    EXPECT_EQ(GraphGetSeriesType(g, 4), kGraphPie) << "rows added in pie mode are pies";

    ASSERT_TRUE(GraphSetSeriesType(g, 2, kGraphLine));
    EXPECT_FALSE(g->pieMode);
    EXPECT_EQ(GraphGetSeriesType(g, 2), kGraphLine);
    EXPECT_EQ(g->rows[2].typeClass, kGraphClassLine);
    EXPECT_EQ(GraphGetSeriesType(g, 1), kGraphPie);

    EXPECT_FALSE(GraphSetSeriesType(g, 1, 9));
    EXPECT_EQ(GraphGetSeriesType(g, 1), kGraphPie) << "a refused type changes nothing";
    EXPECT_EQ(g->rows[1].typeClass, 0u);
    EXPECT_FALSE(GraphSetSeriesType(g, 7, kGraphBar)) << "a row outside the rows";
}

TEST_F(GraphInterface, LeavingPieModeClearsThePieTotals) {
    TestGraph g(2, 1, kGraphPie);
    g.SetValues({30, -10});
    g.Show();
    EXPECT_EQ(g.Layout().pieSignedTotal, 20);
    EXPECT_EQ(g.Layout().pieAbsoluteTotal, 40);
    EXPECT_TRUE(GraphLegendShowsTotal(*g.graph));
    GraphSetSeriesType(g.graph, -1, kGraphBar);
    GraphShow(g.graph);
    g.Paint();
    EXPECT_EQ(g.Layout().pieSignedTotal, 0);
    EXPECT_FALSE(GraphLegendShowsTotal(*g.graph)) << "no total of an earlier pie in the bar chart's legend";
    EXPECT_EQ(g.Layout().legendWidth, 0) << "no row has a label and no total widens it";
}

TEST_F(GraphInterface, ANullHandleOrAnIndexOutsideIsRefusedWithoutEffect) {
    GraphHandle none = nullptr;
    EXPECT_FALSE(GraphSetRowCount(none, 3));
    EXPECT_FALSE(GraphSetTitle(none, 0, "x"));
    EXPECT_FALSE(GraphShow(none));
    EXPECT_FALSE(GraphDestroy(none));
    EXPECT_EQ(GraphGetWindow(none), nullptr);
    EXPECT_EQ(GraphGetValue(none, 0, 0), 0.0);
    EXPECT_EQ(GraphQuery(none, nullptr, 1, nullptr, FALSE), -1);

    GraphHandle g = Make(2, 2);
    std::vector<double> values = {1, 2, 3, 4};
    GraphSetData(g, values.data());
    EXPECT_EQ(GraphGetValue(g, 1, 0), 3.0);
    EXPECT_EQ(GraphGetValue(g, 2, 0), 0.0);
    EXPECT_EQ(GraphGetValue(g, 0, -1), 0.0);
    EXPECT_FALSE(GraphSetRowLabel(g, 2, "x"));
    EXPECT_FALSE(GraphSetColumnLabel(g, -1, "x"));
    EXPECT_FALSE(GraphSetColor(g, 2, 0));
    EXPECT_FALSE(GraphSetMarkerStyle(g, 2, kGraphMarkerDash));
    EXPECT_FALSE(GraphSetLineOptions(g, 5, 1));
    EXPECT_EQ(GraphGetSeriesType(g, 9), 0);
    GraphDestroy(g);
    graph_ = nullptr;
    EXPECT_EQ(values[3], 4.0) << "the caller's array outlives the instance it was attached to";
}

TEST_F(GraphInterface, DestroyingFreesAnEngineBlockStillAttached) {
    GraphHandle g = Make(1, 2);
    auto* values = static_cast<double*>(GraphAllocBlock(2 * sizeof(double)));
    GraphSetData(g, values);
    GraphDestroy(g);
    graph_ = nullptr;
    EXPECT_FALSE(IsGraphBlock(values));
}

TEST_F(GraphInterface, QueriesAnswerThePlotAndColumnCentres) {
    TestGraph g(2, 4, kGraphBar);
    g.SetValues({1, 2, 3, 4, 5, 6, 7, 8});
    g.Show();
    const RECT& plot = g.Layout().plot;
    struct Case {
        int kind;
        int expected;
    };
    const Case cases[] = {{1, plot.left}, {2, plot.right}, {3, plot.top}, {4, plot.bottom}, {-1, -1}, {5, -1}};
    for (const Case& c : cases) EXPECT_EQ(GraphQuery(g.graph, nullptr, c.kind, nullptr, TRUE), c.expected) << c.kind;
    const int second = 1;
    const int first = GraphQuery(g.graph, nullptr, 0, nullptr, FALSE);
    const int next = GraphQuery(g.graph, nullptr, 0, &second, FALSE);
    const double pitch = (plot.right - plot.left) / 4.0;
    EXPECT_NEAR(next - first, pitch, 1.0) << "centres lie one pitch apart";
    EXPECT_GT(first, plot.left);
    EXPECT_LT(first, plot.left + static_cast<int>(pitch));
}

TEST_F(GraphInterface, EachDrawTellsTheCallbackBeforeThePlotAndAtTheEnd) {
    TestGraph g(1, 2, kGraphBar);
    g.Show();
    const std::vector<WPARAM> steps = {kGraphNotifyBeforePlot, kGraphNotifyAfterDraw};
    EXPECT_EQ(CallbackLog().Codes(), steps);
    for (const GraphNotification& n : CallbackLog().seen) {
        EXPECT_EQ(n.instance, g.graph);
        EXPECT_NE(n.dc, nullptr);
        EXPECT_FALSE(n.printing);
    }
    CallbackLog().seen.clear();
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT page{0, 0, 300, 200};
    GraphPrintToDC(g.graph, dc, &page);
    DeleteDC(dc);
    EXPECT_EQ(CallbackLog().Codes(), steps) << "printing too";
    for (const GraphNotification& n : CallbackLog().seen) {
        EXPECT_EQ(n.dc, dc);
        EXPECT_TRUE(n.printing);
        // The copy laid out for the page answers with the page's positions.
        EXPECT_NE(n.instance, g.graph);
    }
    const int printedBottom = CallbackLog().Of(kGraphNotifyAfterDraw).at(0).plotBottom;
    EXPECT_GT(printedBottom, 0);
    EXPECT_LE(printedBottom, page.bottom);
}

TEST(GraphRounding, CentsRoundHalvesAwayFromZeroAndValuesCompareWithinAMillionth) {
    struct Case {
        double value;
        long cents;
    };
    const Case cases[] = {{1.234, 123}, {-1.236, -124}, {0.005, 1}, {0.0, 0}, {-0.004, 0}};
    for (const Case& c : cases) EXPECT_EQ(GraphRoundToCents(c.value), c.cents) << c.value;
    EXPECT_TRUE(GraphValuesEqual(1.0, 1.0000009));
    EXPECT_FALSE(GraphValuesEqual(1.0, 1.000002));
}

}  // namespace
