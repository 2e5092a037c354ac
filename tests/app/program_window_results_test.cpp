// The frame's Forecasts and Reports commands open the results' windows:
// the page each holds, its title, Print Plan opening none, the window limit
// for every command, and a recalculation reaching every open window.

#include <utility>
#include <vector>

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/ef_report_ctl.h"
#include "results/graph_dlg.h"
#include "results/model/report_ids.h"
#include "results/report_dlg.h"
#include "results/result_view.h"
#include "results/result_window_opener.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_window_results_test {

class ProgramResultWindows : public ProgramTest {
protected:
    void TearDown() override {
        SetPrintPlanRunner(nullptr);
        ProgramTest::TearDown();
    }
    // The page of the active window after the command.
    CResultPageDlg* Run(UINT command) {
        CMainFrame* frame = app->GetMainFrame();
        EXPECT_TRUE(frame->OnCmdMsg(command, CN_COMMAND, nullptr));
        CMDIChildWnd* child = frame->MDIGetActive();
        auto* view = child ? dynamic_cast<CResultView*>(child->GetActiveView()) : nullptr;
        return view ? view->GetPage() : nullptr;
    }
};

TEST_F(ProgramResultWindows, EachCommandOpensItsPage) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    const CDeskTopBook& book = *plan->GetPlan().GetDeskTopBook();
    CMainFrame* frame = app->GetMainFrame();

    CResultPageDlg* summary = Run(kPlanSummaryCommand);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->IsKindOf(RUNTIME_CLASS(CReportDlg)));
    EXPECT_EQ(summary->GetPageTemplateId(), 3059u);
    EXPECT_EQ(summary->GetShownId(), 105);
    EXPECT_EQ(frame->MDIGetActive()->GetWindowText(), plan->GetTitle() + ": Plan Summary");

    struct Case {
        UINT command;
        UINT templateId;
        int16_t id;
        bool graph;
    };
    const Case cases[] = {
        {kForecastGraphsCommand, 8166, book.GetGraphIdForView(CDeskTopBook::kTopicOption), true},
        {kForecastTablesCommand, 8164, book.GetTableIdForView(), false},
        {kForecastAnalysisCommand, 3044, book.GetReportIdForView(), false},
        {kPlanAlertsCommand, 3059, 100, false},
        {kPlanAssumptionsCommand, 3059, 101, false},
        {kPlanActionStepsCommand, 3059, 106, false},
        {kInvestmentScheduleCommand, 3059, 11, false},
    };
    for (const Case& c : cases) {
        CResultPageDlg* page = Run(c.command);
        ASSERT_NE(page, nullptr) << c.command;
        EXPECT_EQ(page->GetPageTemplateId(), c.templateId) << c.command;
        EXPECT_EQ(page->GetShownId(), c.id) << c.command;
        EXPECT_EQ(page->IsKindOf(RUNTIME_CLASS(CGraphDlg)), c.graph) << c.command;
        EXPECT_TRUE(page->GetKeepOptions()) << c.command;
        EXPECT_EQ(frame->MDIGetActive()->IsKindOf(RUNTIME_CLASS(CMDIGraphWnd)), c.graph) << c.command;
    }
    SavePicture(frame->m_hWnd, "result_windows");

    // The balance schedule, offered only when the plan has holdings.
    OpenResultWindowFor(*plan, kReportTemplateId, 52);
    auto* view = dynamic_cast<CResultView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetReportId(), 52);
    EXPECT_EQ(view->GetPage()->GetPageTemplateId(), 3059u);
}

TEST_F(ProgramResultWindows, ATopicOutOfRangeShowsTheFirstTopic) {
    ASSERT_TRUE(Start());
    Plans()[0]->GetPlan().GetDeskTopBook()->SetOption(CDeskTopBook::kTopicOption, 99);
    for (auto [command, id] : {std::pair<UINT, int>{kForecastGraphsCommand, 35},
                               {kForecastTablesCommand, 6},
                               {kForecastAnalysisCommand, 86}}) {
        CResultPageDlg* page = Run(command);
        ASSERT_NE(page, nullptr) << command;
        EXPECT_EQ(page->GetShownId(), id) << command;
    }
}

TEST_F(ProgramResultWindows, PrintPlanRunsAndOpensNoWindow) {
    ASSERT_TRUE(Start());
    std::vector<CMoxDoc*> printed;
    SetPrintPlanRunner([&](CMoxDoc& plan) { printed.push_back(&plan); });
    CPlanTemplateDoc* plan = Plans()[0];
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kPrintPlanCommand, CN_COMMAND, nullptr));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], &plan->GetPlan());
    EXPECT_EQ(plan->GetViews().size(), 1u);
}

TEST_F(ProgramResultWindows, AtTenWindowsEveryCommandIsToldOnceAndOpensNothing) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    while (app->CountOpenViews() < kMaxOpenViews) ASSERT_NE(Run(kPlanAlertsCommand), nullptr);
    int told = 0;
    for (UINT command : {kForecastGraphsCommand, kForecastTablesCommand, kForecastAnalysisCommand, kPlanAlertsCommand,
                         kPlanAssumptionsCommand, kPlanSummaryCommand, kPlanActionStepsCommand,
                         kInvestmentScheduleCommand, static_cast<UINT>(ID_WINDOW_NEW)}) {
        app->GetMainFrame()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(Shown(6819), ++told) << command;
        EXPECT_EQ(app->CountOpenViews(), kMaxOpenViews) << command;
    }
    EXPECT_EQ(plan->GetViews().size(), static_cast<size_t>(kMaxOpenViews));
}

TEST_F(ProgramResultWindows, ARecalculationUpdatesEveryResultWindow) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    std::vector<CResultPageDlg*> pages = {Run(kForecastGraphsCommand), Run(kForecastTablesCommand)};
    for (CResultPageDlg* page : pages) {
        ASSERT_NE(page, nullptr);
        const std::string before = page->GetParentFrame()->GetWindowText();
        // Narrower years show once the window is brought up to date.
        page->GetOptions()->start = CSDate(2030, 1);
        page->GetOptions()->end = CSDate(2039, 12);
        EXPECT_EQ(page->GetParentFrame()->GetWindowText(), before);
    }
    plan->GetPlan().SetDirty(kDirtyRecalc);
    plan->GetPlan().Recalc(nullptr, false, true);
    for (CResultPageDlg* page : pages)
        EXPECT_NE(page->GetParentFrame()->GetWindowText().find("2030 to 2039"), std::string::npos)
            << page->GetParentFrame()->GetWindowText();
}

// Zoom, Later and Earlier, clicked as the user does, change the years the
// graph shows, and the window's caption names the years shown each time.
TEST_F(ProgramResultWindows, AGraphsCaptionFollowsTheYearsItsButtonsShow) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    CResultPageDlg* page = Run(kForecastGraphsCommand);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetControl(), nullptr);
    CFrameWnd* frame = page->GetParentFrame();
    const auto shownTitle = [&] {
        std::string title;
        page->GetControl()->GetTitle(title, -1);
        return title;
    };
    std::string before = frame->GetWindowText();
    ASSERT_EQ(before, plan->GetTitle() + ": " + shownTitle());
    for (const auto& [button, name] : {std::pair<int, const char*>{result_page::kZoom, "Zoom"},
                                       {result_page::kLater, "Later"},
                                       {result_page::kEarlier, "Earlier"}}) {
        SCOPED_TRACE(name);
        const HWND hwnd = ::GetDlgItem(page->m_hWnd, button);
        ASSERT_TRUE(hwnd && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd));
        DeliverClick(hwnd, 4, 4);
        PumpMessages();
        const std::string now = frame->GetWindowText();
        EXPECT_NE(now, before) << "other years are shown";
        EXPECT_EQ(now, plan->GetTitle() + ": " + shownTitle());
        before = now;
    }
    SavePicture(app->GetMainFrame()->m_hWnd, "graph_caption_after_earlier");
}

TEST_F(ProgramResultWindows, AWindowKeepsShowingItsOwnPlan) {
    ASSERT_TRUE(Start());
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    CPlanTemplateDoc* a = Plans()[0];
    CPlanTemplateDoc* b = Plans()[1];
    CResultPageDlg* page = Run(kForecastTablesCommand);
    ASSERT_NE(page, nullptr);
    auto* table = dynamic_cast<CEFReportCtl*>(page->GetControl());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(page->GetPlan(), &b->GetPlan());
    app->GetMainFrame()->MDIActivate(a->GetViews().front()->GetParentFrame());
    a->GetPlan().SetDirty(kDirtyRecalc);
    a->GetPlan().Recalc(nullptr, false, true);
    EXPECT_EQ(page->GetPlan(), &b->GetPlan());
    EXPECT_EQ(table->GetPlan(), &b->GetPlan());
    EXPECT_EQ(page->GetParentFrame()->GetWindowText().rfind(b->GetTitle() + ": ", 0), 0u);
}

TEST_F(ProgramResultWindows, CloseTakesTheWindowAndItsPageAway) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    CResultPageDlg* page = Run(kForecastGraphsCommand);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(plan->GetViews().size(), 2u);
    page->SendMessage(WM_COMMAND, result_page::kClose, 0);
    PumpMessages();
    // The page, its graph and the graph's own options go with the window
    // (the leak checker sees any left).
    EXPECT_EQ(plan->GetViews().size(), 1u);
}

}  // namespace program_window_results_test
