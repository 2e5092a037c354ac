// Category labels below the plot: staggered into rows when wider than a
// column, thinned when even three rows do not hold them, and priority labels
// drawn whatever the thinning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_instance.h"

namespace {

class GraphCategoryLabels : public GraphEngineTest {};

TEST_F(GraphCategoryLabels, WideLabelsStaggerIntoRowsThenThin) {
    struct Case {
        int columns;
        const char* label;
        BOOL singleRow;
        int rows;
        int step;
        const char* why;
    };
    const Case cases[] = {
        {4, "2026", FALSE, 1, 1, "short labels stay on one row"},
        {8, "Retirement", FALSE, 2, 1, "labels wider than the pitch take two rows"},
        {12, "Retirement income", FALSE, 3, 1, "at most three rows"},
        {24, "Retirement income", FALSE, 3, 2, "beyond three rows every second label"},
        {8, "Retirement", TRUE, 1, 2, "one row only: thinned at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestGraph g(1, c.columns, kGraphBar, 480, 260);
        for (int col = 0; col < c.columns; ++col) GraphSetColumnLabel(g.graph, col, c.label);
        GraphSetAxisOption(g.graph, c.singleRow);
        g.Show();
        EXPECT_EQ(g.Layout().labelRows, c.rows);
        EXPECT_EQ(g.Layout().labelStep, c.step);
    }
}

// Counts the dark pixels of a label band around a column's centre.
int DarkPixelsUnder(const TestGraph& g, int column, int row) {
    const int x = GraphQuery(g.graph, nullptr, 0, &column, FALSE);
    const int line = g.Layout().legendLineHeight;
    const int top = g.Layout().plot.bottom + 3 + row * line;
    int dark = 0;
    for (int y = top; y < top + line; ++y) {
        for (int dx = -6; dx <= 6; ++dx) dark += g.Pixel(x + dx, y) == RGB(0, 0, 0);
    }
    return dark;
}

TEST_F(GraphCategoryLabels, APriorityLabelIsDrawnInTheFirstRowWhateverTheThinning) {
    // Sixteen labels, each a little wider than its column, on one row keep
    // every second; label 3 would be left out.
    int dark[2] = {};
    for (BOOL priority : {FALSE, TRUE}) {
        TestGraph g(1, 16, kGraphBar, 480, 260);
        for (int c = 0; c < 16; ++c) GraphSetColumnLabel(g.graph, c, "2026");
        GraphSetAxisOption(g.graph, TRUE);
        GraphSetColumnLabelPriority(g.graph, 3, priority);
        g.Show();
        ASSERT_EQ(g.Layout().labelStep, 2);
        dark[priority] = DarkPixelsUnder(g, 3, 0);
        if (priority) g.SavePng("graph_priority_label.png");
    }
    EXPECT_GT(dark[TRUE], dark[FALSE] + 10);
}

// Dark pixels in one row of the category labels, across the plot.
int DarkPixelsInRow(const TestGraph& g, int row) {
    const RECT& plot = g.Layout().plot;
    const int line = g.Layout().legendLineHeight;
    const int top = plot.bottom + 3 + row * line;
    int dark = 0;
    for (int y = top; y < top + line; ++y) {
        for (int x = plot.left + 1; x < plot.right; ++x) dark += g.Pixel(x, y) == RGB(0, 0, 0);
    }
    return dark;
}

TEST_F(GraphCategoryLabels, ThinnedLabelsStillTakeTheRowsInTurn) {
    // Every third of 40 wide labels is taken, in three rows: the labels taken
    // go to the rows in turn, not by their own number (which would put every
    // one of them in the first row, over one another).
    TestGraph g(1, 40, kGraphBar, 480, 260);
    for (int c = 0; c < 40; ++c) GraphSetColumnLabel(g.graph, c, "Retirement income");
    g.Show();
    g.SavePng("graph_thinned_labels.png");
    ASSERT_EQ(g.Layout().labelStep, 3);
    ASSERT_EQ(g.Layout().labelRows, 3);
    for (int row = 0; row < 3; ++row) EXPECT_GT(DarkPixelsInRow(g, row), 40) << row;
}

}  // namespace
