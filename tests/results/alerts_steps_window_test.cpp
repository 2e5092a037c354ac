// The couple's plan alerts and action steps in the report control, drawn
// for review: the alerts' blue lead row, the savings schedule embedded in
// the action steps, drawn where its row stands, and the rebalancing report
// embedded below it with its graph and every class row, on screen and on
// paper.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/format_number.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "document/moxdoc.h"
#include "pages/asset_alloc_graph.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/ef_report_ctl.h"
#include "results/model/asset_alloc_report_model.h"
#include "results/report_definition_ctl.h"
#include "results/result_classes.h"
#include "tests/results/model/single_made_in_month.h"
#include "tests/results/results_ui_fixture.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/report_control.h"

namespace alerts_steps_window_test {

constexpr COLORREF kBlue = RGB(0, 0, 255);

class AlertsStepsWindow : public ShippedTextsUiTest {
protected:
    void SetUp() override {
        ShippedTextsUiTest::SetUp();
        LinkResultClasses();
        // The rebalancing report's graphs, as the program starts the engine.
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
    }
    void TearDown() override {
        GraphEngineTerm();
        ShippedTextsUiTest::TearDown();
    }
    // The control embedded in one of the report's object rows.
    template <typename Control>
    static Control* Embedded(const CReportDefinitionCtl& report) {
        for (int i = 0; i < report.m_rowCount; ++i)
            if (report.m_rows[i].kind == kRowEmbedded)
                if (auto* found = dynamic_cast<Control*>(static_cast<C3DPrintableObject*>(report.m_rows[i].object)))
                    return found;
        return nullptr;
    }
    // The rectangle of an embedded control's window in the report's client
    // area.
    static RECT InReport(const CWnd& child, const CWnd& report) { return RectInWindow(report.m_hWnd, child.m_hWnd); }
    void Show(CReportDefinitionCtl& control, int16_t id, int width, int height) {
        control.SetSelection(id);
        ::SetWindowPos(host, nullptr, 0, 0, width + 20, height + 20, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(control.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + width, 10 + height},
                                   CWnd::FromHandle(host), 1775));
        control.CreateReport(FALSE, kFrameSunken, TRUE);
        PumpMessages();
    }
    // The bands of pixel rows of the window's picture holding the colour
    // (inside the frame), first and last row of each, top down.
    static std::vector<std::pair<int, int>> Bands(HWND window, COLORREF colour) {
        RECT r{};
        ::GetClientRect(window, &r);
        std::vector<std::pair<int, int>> bands;
        for (int y = r.top + 2; y < r.bottom - 2; ++y) {
            bool found = false;
            for (int x = r.left + 2; x < r.right - 20 && !found; ++x)
                found = (GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour;
            if (!found) continue;
            if (!bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.emplace_back(y, y);
        }
        return bands;
    }
    // Pixels of the colour within the rectangle of the window's picture.
    static int Count(HWND window, COLORREF colour, const RECT& r) {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour) ++count;
        return count;
    }
};

TEST_F(AlertsStepsWindow, TheCouplesAlertsLeadWithTheBlueSweepCaution) {
    CReportDefinitionCtl control(&doc);
    Show(control, 100, 740, 300);
    SavePng(control.m_hWnd, "alerts_report_100_couple");

    const CReportDef& report = control.GetReportDef();
    ASSERT_GE(report.GetRowCount(), 1);
    EXPECT_EQ(report.GetRow(0).cells.at(0).colour, kBlue);
    EXPECT_NE(report.GetRow(0).cells.at(0).text.find(DbString(614)), std::string::npos);
    // Two bands of blue: the title and, below it, the lead row; the
    // sentence after the lead is drawn in black.
    const std::vector<std::pair<int, int>> blue = Bands(control.m_hWnd, kBlue);
    ASSERT_EQ(blue.size(), 2u);
    const std::vector<std::pair<int, int>> black = Bands(control.m_hWnd, RGB(0, 0, 0));
    ASSERT_FALSE(black.empty());
    EXPECT_GT(black.front().first, blue[1].second);
}

TEST_F(AlertsStepsWindow, TheCouplesActionStepsEmbedTheSavingsSchedule) {
    CReportDefinitionCtl control(&doc);
    Show(control, 106, 740, 1300);
    SavePng(control.m_hWnd, "action_steps_report_106_couple");

    CEFReportCtl* schedule = Embedded<CEFReportCtl>(control);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetSelection(), 10);
    EXPECT_EQ(&schedule->GetOptions(), &control.GetReportDef().GetOptions()) << "over the report's options";
    EXPECT_GT(schedule->m_rowCount, 1) << "the schedule is built";
    // Its window stands inside the report, in its row, and draws its figures.
    ASSERT_NE(schedule->m_hWnd, nullptr);
    const RECT inner = InReport(*schedule, control);
    EXPECT_GE(inner.top, control.m_rowsArea.top);
    EXPECT_LE(inner.bottom, control.m_rowsArea.bottom);
    EXPECT_GT(Count(control.m_hWnd, RGB(0, 0, 0), inner), 50) << "text drawn in the schedule's rectangle";
}

// The single person's plan made in December: December holds no mortgage
// payment (the plan takes this month's as made), so the action steps' savings
// schedule shows January's figures, the month after today, in today's
// dollars.
TEST_F(AlertsStepsWindow, ADecemberPlansActionStepsShowJanuarysSavings) {
    SingleMadeInMonth december(2026, 12);
    CReportDefinitionCtl control(&december.doc);
    Show(control, 106, 740, 900);
    SavePng(control.m_hWnd, "action_steps_report_106_single_december");

    CEFReportCtl* schedule = Embedded<CEFReportCtl>(control);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetOptions().start, CSDate(2027, 1));
    const CEFReportModel* model = schedule->GetModel();
    ASSERT_NE(model, nullptr);
    const double saved = december.SavedIn(2027);
    bool found = false;
    for (const CEFRow& row : model->Rows()) {
        if (model->LabelText(row, 0).text != "Total Savings") continue;
        found = true;
        EXPECT_EQ(model->CellText(row, 0).text, FormatMoney(saved / 12, 2)) << "2027's own, as the plan pays it";
    }
    EXPECT_TRUE(found);
}

// The rebalancing report embedded in the action steps is given the lines its
// graph and its class rows take at the width it stands in, however small
// its window was made: each class row's colour mark is drawn in the report's
// picture inside the embedded window, below the graph, and the printed page
// holds the same rows.
TEST_F(AlertsStepsWindow, TheCouplesActionStepsShowEveryRebalancingRow) {
    CReportDefinitionCtl control(&doc);
    Show(control, 106, 740, 1300);
    CAssetAllocRepCtl* rebalancing = Embedded<CAssetAllocRepCtl>(control);
    ASSERT_NE(rebalancing, nullptr);
    ASSERT_NE(rebalancing->GetModel(), nullptr);
    ASSERT_EQ(rebalancing->GetGraphs().size(), 1u) << "one overall mix: one section";

    // The window holds all its lines, and stands inside the report's rows.
    const RECT inner = InReport(*rebalancing, control);
    EXPECT_GE(inner.bottom - inner.top + 2, rebalancing->m_totalLines * rebalancing->m_lineHeight);
    EXPECT_LE(inner.bottom, control.m_rowsArea.bottom);
    const RECT graph = InReport(*rebalancing->GetGraphs().front(), control);
    EXPECT_GT(graph.bottom - graph.top, 100) << "the graph of both mixes has its height";
    EXPECT_TRUE(::IsWindowVisible(rebalancing->GetGraphs().front()->m_hWnd));

    int classRows = 0;
    for (const CAARow& row : rebalancing->GetModel()->GetRows()) {
        const COLORREF colour = rebalancing->GetModel()->GetMarkColour(row, 0);
        if (colour == 0) continue;
        ++classRows;
        const RECT below{inner.left, graph.bottom, inner.right, inner.bottom};
        const int side = rebalancing->m_lineHeight - 4;
        EXPECT_GE(Count(control.m_hWnd, colour, below), (side - 2) * (side - 2))
            << "the mark of " << rebalancing->GetModel()->GetLabelText(row, 1, false);
    }
    EXPECT_GE(classRows, 4);

    // On paper: the same rows below the report's heading.
    const std::string text = PrintedReportText(control, "action_steps_106.pdf");
    const size_t heading = text.find("How to Rebalance Your Portfolios");
    ASSERT_NE(heading, std::string::npos) << text;
    for (const char* expected : {"Current Value", "Planned Value", "Canadian Large Cap", "Total", "(100%)"})
        EXPECT_NE(text.find(expected, heading), std::string::npos) << expected << "\n" << text;
}

}  // namespace alerts_steps_window_test
