// The cash-flow graph control on the sample couple: its picture with the
// retirement icons above the couple's retirement column, the printed marks,
// the hand cursor over a line, and the windows a click asks for, over the
// graph's own plan whichever plan is current.

#include "pages/ef_graph_ctl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "document/desk_top_book.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "results/model/ef_graph_model.h"
#include "results/model/results_window_hooks.h"
#include "tests/pages/graph_pages_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/engines/print_test_support.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/engines/graph_instance.h"

namespace ef_graph_ctl_test {

// Builds the graph control in a host window over the sample plan and checks it through its pixels,
// its printed PDF and its answers to the graph engine's notifications. Make() creates the control
// for a graph id, and Notify() hands a made-up engine record straight to its handler. SetUp() puts
// recorders in place of the two window openers, so a click leaves its request in tables or graphs
// and its plan in plans, and no window opens. Pixel tests look for this exact red, which the
// retirement letters are drawn in.
constexpr COLORREF kLetterRed = RGB(200, 0, 0);

class EFGraphCtlTest : public GraphPagesUiTest {
protected:
    void SetUp() override {
        GraphPagesUiTest::SetUp();
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        // The plan is kept by address, so a test can tell which document a request was made for,
        // not just that one was made.
        SetResultsWindowOpener([this](CMoxDoc& plan, const CLineWindowRequest& request) {
            tables.push_back(request);
            plans.push_back(&plan);
        });
        SetGraphWindowOpener([this](CMoxDoc& plan, const CGraphWindowRequest& request) {
            graphs.push_back(request);
            plans.push_back(&plan);
        });
    }
    // The openers are global and their lambdas hold this fixture's address, so they are removed
    // before the fixture goes away.
    void TearDown() override {
        SetResultsWindowOpener(nullptr);
        SetGraphWindowOpener(nullptr);
        GraphPagesUiTest::TearDown();
    }
    void DestroyGraphWindows() override { graph.reset(); }

    // The steps have an order: the window is created, the id is set, and Create() then builds the
    // graph for that id. Options such as step are set before the call. A second call discards the
    // earlier control before creating the new window, so a reference returned earlier is no longer
    // valid.
    CEFGraphCtl& Make(short id) {
        graph = std::make_unique<CEFGraphCtl>(&doc, &options);
        EXPECT_TRUE(graph->CreateEx(0, StaticWndClassName(), "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 460, host, 1536));
        graph->SetGraphId(id);
        graph->Create();
        return *graph;
    }
    // Sends the engine's notification for the item to the control.
    LRESULT Notify(WPARAM code, int row, int column) {
        GraphNotifyRecord record{};
        record.instance = graph->m_graph;
        record.row = row;
        record.column = column;
        // The handler takes clicks as well as hovering, told apart by the code. It returns 1 when
        // the control has dealt with the event and 0 when it leaves it to the engine.
        return graph->GetHoverText(GraphGetWindow(graph->m_graph), WM_COMMAND, code, &record);
    }
    // A series' index in the model is its row in the notifications. The label must match exactly,
    // leading space included; -1 means there is none.
    int RowOf(const std::string& label) const {
        const auto& series = graph->GetModel()->GetSeries();
        for (size_t r = 0; r < series.size(); ++r)
            if (series[r]->GetName() == label) return static_cast<int>(r);
        return -1;
    }

    // Declared before graph, so it outlives the control, which is given its address. Changes made
    // after Make() therefore still reach the control.
    CDisplayOptions options;
    std::unique_ptr<CEFGraphCtl> graph;
    std::vector<CLineWindowRequest> tables;
    std::vector<CGraphWindowRequest> graphs;
    std::vector<CMoxDoc*> plans;
};

TEST_F(EFGraphCtlTest, TheCouplesIncomeShowsBothRetirementMarksAboveTheirColumnAndEveryYear) {
    // With five years to a column and column 0 in 2026, column 6 is 2026 + 6 * 5 = 2056.
    options.step = 5;
    CEFGraphCtl& g = Make(31);
    ASSERT_EQ(g.GetColumnCount(), 12);
    const HWND window = GraphGetWindow(g.m_graph);
    PaintNow(window);
    EXPECT_TRUE(SaveWindowPng(g.m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/ef_graph_31.png"));
    // Both retire in 2056, column 6: the icons stand above the plot, the
    // spouse's "sR" left of the first person's "R", three letters apart.
    int column = 6;
    const int x = GraphQuery(g.m_graph, nullptr, 0, &column, FALSE);
    const int top = GraphQuery(g.m_graph, nullptr, 3, nullptr, FALSE);
    const int bottom = GraphQuery(g.m_graph, nullptr, 4, nullptr, FALSE);
    // Counts matching pixels in a rectangle whose right and lower edges are excluded. The mask
    // drops the top byte, so that the rest compares equal to an RGB value.
    auto count = [&](int left, int right, int from, int to, auto match) {
        int n = 0;
        for (int py = from; py < to; ++py)
            for (int px = left; px < right; ++px) n += match(GetWindowPicturePixel(window, px, py) & 0xFFFFFF);
        return n;
    };
    auto red = [](COLORREF c) { return c == kLetterRed; };
    auto ink = [](COLORREF c) { return c == RGB(0, 0, 0); };
    // Each pair holds the first and last pixel column of one letter. A red column next to the last
    // run extends it, and a gap starts a new one: red in 10, 11, 12 and 15 gives {10, 12} and {15,
    // 15}.
    std::vector<std::pair<int, int>> letters;  // runs of columns with red, left to right
    for (int px = x - 32; px < x + 32; ++px) {
        if (count(px, px + 1, top - 18, top, red) == 0) continue;
        if (letters.empty() || letters.back().second != px - 1)
            letters.push_back({px, px});
        else
            letters.back().second = px;
    }
    // Letters that touched or overlapped would merge into one run and give fewer than three, so
    // the count also proves a gap between them.
    ASSERT_EQ(letters.size(), 3u) << "s, R and R, none over another";
    EXPECT_LT(letters[1].second, x) << "the spouse's R left of the year";
    EXPECT_GT(letters[2].first, x) << "the first person's R right of it";
    EXPECT_EQ(count(x - 32, x + 32, bottom, bottom + 20, red), 0) << "nothing over the year labels";
    column = 5;
    const int before = GraphQuery(g.m_graph, nullptr, 0, &column, FALSE);
    EXPECT_EQ(count(before - 16, before + 16, top - 18, top, red), 0) << "2051 has no mark";
    // The years beside and under the marks are written.
    for (int c : {5, 6, 7}) {
        const int at = GraphQuery(g.m_graph, nullptr, 0, &c, FALSE);
        // More than ten black pixels in a box of 16 by 13 show that something is written there,
        // not which year it is.
        EXPECT_GT(count(at - 8, at + 8, bottom + 3, bottom + 16, ink), 10) << "the year of column " << c;
    }
}

TEST_F(EFGraphCtlTest, PrintingWritesTheMarksAsText) {
    options.step = 5;
    CEFGraphCtl& g = Make(31);
    PrinterSetup setup;
    PdfPrinter printer(setup, "ef_graph_31.pdf");
    CPrintInfo info = printer.Info();
    DOCINFO job;
    ASSERT_GT(StartDoc(printer.dc.m_hDC, &job), 0);
    g.OnBeginPrinting(&printer.dc, &info);
    ASSERT_GT(StartPage(printer.dc.m_hDC), 0);
    g.OnPrint(&printer.dc, &info);
    ASSERT_GT(EndPage(printer.dc.m_hDC), 0);
    ASSERT_GT(EndDoc(printer.dc.m_hDC), 0);
    // Read only after EndDoc(), when the PDF is complete.
    const std::string text = PdfText(printer.path);
    EXPECT_NE(text.find("Income"), std::string::npos) << text;
    // The couple retire in one year: "sR" and "R" side by side.
    const std::vector<PdfWord> words = PdfWords(printer.path);
    // Compares whole words, so "R" does not match "sR". A missing word gives words.end(), which is
    // asserted against before the iterators are used.
    auto find = [&](const std::string& word) {
        return std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    };
    const auto spouse = find("sR");
    const auto self = find("R");
    ASSERT_NE(spouse, words.end()) << text;
    ASSERT_NE(self, words.end()) << text;
    EXPECT_LT(spouse->right, self->left) << "the marks apart";
    EXPECT_NEAR(spouse->top, self->top, 1.0) << "on one line";
}

// The net worth's line: the plan's cash flow is nil in every year (its
// surplus is swept into savings), so the cash-flow graph draws no line.
TEST_F(EFGraphCtlTest, ALineShowsTheHandAndAPartTheEnginesZoom) {
    CEFGraphCtl& g = Make(36);
    const int line = RowOf(" NET WORTH");
    ASSERT_GE(line, 0);
    // Takes a row other than the line's: 0, or 1 if the line itself is row 0.
    const int part = line == 0 ? 1 : 0;
    // The cursor is cleared first, so one found afterwards was set by the control.
    SetCursor(nullptr);
    EXPECT_EQ(Notify(kGraphNotifyOverItem, line, 0), 1);
    const HCURSOR hand = GetCursor();
    EXPECT_NE(hand, nullptr) << "the program's cursor 1545";
    EXPECT_NE(hand, LoadCursor(nullptr, IDC_ARROW));
    SetCursor(nullptr);
    Notify(kGraphNotifyOverItem, line, 0);
    EXPECT_EQ(GetCursor(), hand) << "loaded once";
    EXPECT_EQ(Notify(kGraphNotifyOverItem, part, 0), 0) << "a part opens something";
    // With drill-down off a part has nothing to open, and the answer turns from 0 to 1.
    options.drillDown = false;
    EXPECT_EQ(Notify(kGraphNotifyOverItem, part, 0), 1);
    (void)g;
}

TEST_F(EFGraphCtlTest, ClicksAskForTheYearsGraphOrTheLinesTableOverTheGraphsPlan) {
    options.step = 2;
    Make(31);
    CMoxDoc other;
    // Another plan is made current, so a control that used the current plan instead of its own
    // would record &other. The scope ends before that plan is destroyed.
    ScopedCurrentPlan otherCurrent(&other);
    EXPECT_EQ(Notify(kGraphNotifyItemDoubleClick, RowOf("Salaries"), 3), 1);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0].graphId, 40);
    // Two years to a column put column 3 at 2026 + 3 * 2 = 2032. Start and end are the same month,
    // as the graph asked for covers a single year.
    EXPECT_EQ(graphs[0].options.start, CSDate(2032, 1));
    EXPECT_EQ(graphs[0].options.end, CSDate(2032, 1));
    // Replaces the control with the graph that the first click asked for; a click there leads on
    // to a table instead of another graph.
    Make(40);
    EXPECT_EQ(Notify(kGraphNotifyItemDoubleClick, RowOf("Salaries"), 0), 1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].reportId, 2);
    EXPECT_EQ(tables[0].line, 1);
    EXPECT_FALSE(tables[0].options.totalsOnly);
    // One entry from each opener, in the order of the clicks.
    EXPECT_EQ(plans, (std::vector<CMoxDoc*>{&doc, &doc}));
    options.drillDown = false;
    EXPECT_EQ(Notify(kGraphNotifyItemDoubleClick, RowOf("Salaries"), 0), 1) << "handled";
    // The click still returns 1, but the count stays at the one request from before.
    EXPECT_EQ(tables.size(), 1u) << "nothing opens";
}

}  // namespace ef_graph_ctl_test
