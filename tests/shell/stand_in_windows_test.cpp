// The frame's result commands in the shell alone: no result-window hook is
// installed and no results' view is registered, so Forecasts, Reports,
// Print Plan and New Window open the shell's own stand-in windows, each
// among its plan's views, kept up to date and bounded by the window limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/doc_dirty.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "document/plan_view.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/view.h"
#include "platform/win/message_loop.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/plan_template_doc.h"
#include "shell/stand_in_view.h"
#include "tests/platform/base/scoped_env.h"
#include "tests/shell/shell_ui_fixture.h"

namespace stand_in_windows_test {

namespace fs = std::filesystem;

// "Too many windows open": the window limit's message.
constexpr unsigned kTooManyWindowsText = 6819;

const char* const kRuntimeFiles[] = {"moxstr.sdb", "mox.rdb",    "moxres.rdb",   "moxrodat.ini", "TAXRATES.TBL",
                                     "files.ini",  "splash.bmp", "signatur.txt", "backgrou.bmp"};

class StandInWindows : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        for (const char* name : kRuntimeFiles) fs::copy_file(fs::path(MOX_RUNTIME_DIR) / name, folder / name);
        fs::create_directories(folder / "home" / "Documents");
        // Whatever the results would install, the shell answers alone.
        SetResultWindowHook(nullptr);
        app->SetCommandLine("");
        ASSERT_TRUE(app->InitInstance());
        SetHelpHook([this](const HelpRequest& r) { help.push_back(r); });
        PumpMessages();
        ASSERT_EQ(app->GetNotebookTemplate()->GetDocuments().size(), 1u);
        plan = static_cast<CPlanTemplateDoc*>(app->GetNotebookTemplate()->GetDocuments().front());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        if (app) {
            boxAnswer = IDNO;
            app->CloseAllDocuments();
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) app->m_pMainWnd->DestroyWindow();
            app->ExitInstance();
            PumpMessages();
        }
        ShellUiTest::TearDown();
    }
    // The stand-in of the active window after the command; null when the
    // active window is no result window.
    CStandInView* Run(UINT command) {
        EXPECT_TRUE(frame->OnCmdMsg(command, CN_COMMAND, nullptr)) << command;
        PumpMessages();
        CMDIChildWnd* child = frame->MDIGetActive();
        auto* view = child ? dynamic_cast<CStandInView*>(child->GetActiveView()) : nullptr;
        return view && !view->IsNotebook() ? view : nullptr;
    }

    ScopedEnv config{"XDG_CONFIG_HOME", (folder / "config").c_str()};
    ScopedEnv data{"XDG_DATA_HOME", (folder / "data").c_str()};
    ScopedEnv home{"HOME", (folder / "home").c_str()};
    CPlanTemplateDoc* plan = nullptr;
    CMainFrame* frame = nullptr;
};

TEST_F(StandInWindows, EachResultCommandOpensAStandInOfItsReport) {
    const CDeskTopBook& book = *plan->GetPlan().GetDeskTopBook();
    struct Case {
        UINT command;
        int id;
        bool graph;
    };
    const Case cases[] = {
        {kPlanSummaryCommand, 105, false},
        {kPlanActionStepsCommand, 106, false},
        {kInvestmentScheduleCommand, 11, false},
        {kForecastGraphsCommand, book.GetGraphIdForView(CDeskTopBook::kTopicOption), true},
        {kForecastTablesCommand, book.GetTableIdForView(), false},
        {kForecastAnalysisCommand, book.GetReportIdForView(), false},
        {kPrintPlanCommand, 1000, false},
    };
    size_t views = plan->GetViews().size();
    for (const Case& c : cases) {
        CStandInView* view = Run(c.command);
        ASSERT_NE(view, nullptr) << c.command;
        EXPECT_EQ(plan->GetViews().size(), ++views) << c.command;
        EXPECT_EQ(view->GetDocument(), static_cast<CDocument*>(plan)) << c.command;
        EXPECT_EQ(view->GetReportId(), c.id) << c.command;
        EXPECT_EQ(view->GetCaption(), "Report " + std::to_string(c.id)) << c.command;
        CFrameWnd* window = view->GetParentFrame();
        EXPECT_EQ(window->IsKindOf(RUNTIME_CLASS(CMDIGraphWnd)), c.graph) << c.command;
        EXPECT_EQ(window->IsKindOf(RUNTIME_CLASS(CMDIReportWnd)), !c.graph) << c.command;
    }
    SavePicture(frame->m_hWnd, 104);

    // New Window opens the active window's report again.
    const int shown = Run(kPlanSummaryCommand)->GetReportId();
    CStandInView* again = Run(ID_WINDOW_NEW);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetReportId(), shown);
    EXPECT_EQ(plan->GetViews().size(), views + 2);

    // A recalculation with the stand-ins open tells each of them without
    // fault; a new plan has no holdings, so the balance schedule stays off
    // and opens nothing.
    plan->GetPlan().SetDirty(kDirtyRecalc);
    plan->GetPlan().Recalc(nullptr, false, true);
    PumpMessages();
    const size_t before = plan->GetViews().size();
    CCmdUI state(kBalanceScheduleCommand);
    state.DoUpdate(frame);
    EXPECT_FALSE(state.m_bEnabled);
    frame->SendMessage(WM_COMMAND, kBalanceScheduleCommand, 0);
    EXPECT_EQ(plan->GetViews().size(), before);
}

TEST_F(StandInWindows, AtTheWindowLimitACommandIsToldOnceAndOpensNothing) {
    while (app->CountOpenViews() < kMaxOpenViews) ASSERT_NE(Run(kPlanAlertsCommand), nullptr);
    for (UINT command :
         {kForecastGraphsCommand, kPlanSummaryCommand, kPrintPlanCommand, static_cast<UINT>(ID_WINDOW_NEW)}) {
        boxes.clear();
        frame->SendMessage(WM_COMMAND, command, 0);
        ASSERT_EQ(boxes.size(), 1u) << command;
        EXPECT_EQ(boxes[0].text, ResText(kTooManyWindowsText)) << command;
        EXPECT_EQ(app->CountOpenViews(), kMaxOpenViews) << command;
    }
    // Closing a stand-in takes it from its plan's views.
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_EQ(app->CountOpenViews(), kMaxOpenViews - 1);
}

}  // namespace stand_in_windows_test
