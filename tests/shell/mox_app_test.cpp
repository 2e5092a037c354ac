// The application's loop members: message boxes and their safe answers,
// help routing through its filters, the help commands, idle processing over
// the open plans, and the one progress panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/moxdoc.h"
#include "document/plan_view.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/input.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "shell/help_viewer.h"
#include "shell/progress_dialog.h"
#include "shell/splash_dialog.h"
#include "tax/tax_series.h"
#include "tests/shell/shell_ui_fixture.h"
#include "toolkit/controls/gauge_3d.h"

namespace {

using AppBoxes = ShellUiTest;

TEST_F(AppBoxes, FillArgumentsAndPartnerWordsAndAnswerSafelyWithoutText) {
    // The text holds both kinds of placeholder: PRODUCTNAME becomes kProductName, and %1 becomes
    // the argument passed to the call.
    ProgramStringTable().Set(90001, "PRODUCTNAME could not read %1.");
    boxAnswer = IDYES;
    EXPECT_EQ(MoxMessageBoxFmt(90001, MB_OK | MB_ICONEXCLAMATION, TRUE, "plan.bvp"), IDYES);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(kProductName) + " could not read plan.bvp.");
    EXPECT_EQ(boxes[0].helpId, 90001u) << "help asked for: the string id";
    // The same string without a help request: the -1 leaves the box with help id 0.
    EXPECT_EQ(MoxMessageBox(90001, MB_OK, -1), IDYES);
    EXPECT_EQ(boxes.back().helpId, 0u);

    // A text that cannot be loaded shows nothing and never says yes.
    boxes.clear();
    struct Case {
        UINT flags;
        int answer;
        const char* why;
    };
    // boxAnswer is still IDYES here, so an answer of No or Cancel can only come from the fallback
    // and not from the box hook. Where both No and Cancel are offered, Cancel wins.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO, "a question answers No"},
        {MB_YESNOCANCEL, IDCANCEL, "Cancel where it is offered"},
        {MB_OKCANCEL, IDCANCEL, "OK or Cancel: Cancel"},
        {MB_OK, IDOK, "an OK-only box still answers OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Neither 6996 nor 6997 yields a text, and both the formatting and the plain function must
        // fall back to the same answer.
        EXPECT_EQ(MoxMessageBoxFmt(6996, c.flags, FALSE, "x"), c.answer);
        EXPECT_EQ(MoxMessageBox(6997, c.flags, -1), c.answer);
    }
    EXPECT_EQ(MoxQuestionBox(6996, FALSE), IDNO);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppBoxes, ConfirmDeleteAsksUnlessTheWarningIsOff) {
    boxAnswer = IDYES;
    EXPECT_TRUE(ConfirmDelete(nullptr));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Delete item?");
    EXPECT_EQ(boxes[0].caption, "Confirmation...");
    EXPECT_EQ(boxes[0].type, MB_ICONQUESTION | MB_YESNO);
    boxAnswer = IDNO;
    EXPECT_FALSE(ConfirmDelete(nullptr));

    boxes.clear();
    app->GetProgramProfile().SetWarnBeforeDeleting(false);
    // boxAnswer is still IDNO from the step before, so a TRUE here shows that the delete was
    // allowed without asking.
    EXPECT_TRUE(ConfirmDelete(nullptr));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppBoxes, TheInBoxFlagIsSetOnlyWhileABoxIsUp) {
    bool flagInside = false;
    // The flag can only be seen from inside the box, so the hook records it while AfxMessageBox is
    // still running.
    onBox = [&](const MessageBoxRequest&) {
        flagInside = app->IsInMessageBox();
        // Help asked for from inside the box shows nothing.
        app->WinHelp(184368, HELP_CONTEXT);
    };
    // The framework's own function is called, not one of the Mox functions, so the flag must be
    // kept for these boxes too.
    AfxMessageBox("framework text");
    EXPECT_TRUE(flagInside);
    EXPECT_FALSE(app->IsInMessageBox());
    // 184368 has a topic and passes the filters at other times, so the empty list is due to the
    // open box.
    EXPECT_TRUE(help.empty());
}

using AppHelp = ShellUiTest;

TEST_F(AppHelp, FiltersContextIdsInOrder) {
    struct Case {
        UINT_PTR id;
        bool shown;
        const char* why;
    };
    // Two filters are tried at their edges. Ids up to 0x20000 (131072) are the framework's and
    // show nothing; above that, ids in the runs without topics are dropped. 134079 lies between
    // two such runs and passes.
    const Case cases[] = {
        {0x20000, false, "the framework's last id"},
        {0x20001, true, "the first id past it"},
        {134073, false, "first id without a topic"},
        {134077, false, "inside a run without topics"},
        {139286, false, "end of a run"},
        {184362, false, "start of the last run"},
        {184367, false, "end of the last run"},
        {184368, true, "184368 has its topic"},
        {184369, false, "the last id without a topic"},
        {134079, true, "between two runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied for each row, so that the count of 0 or 1 belongs to this id alone.
        help.clear();
        app->WinHelp(c.id, HELP_CONTEXT);
        ASSERT_EQ(help.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(help[0].data, c.id);
        }
        // HasHelpTopic knows only the runs without topics, not the framework limit: for 0x20000 it
        // answers true although WinHelp shows nothing. The list here repeats the ids of the table
        // that fall in a run, so a new row of that kind must be added to it as well.
        EXPECT_EQ(HasHelpTopic(c.id), c.id != 134073 && c.id != 134077 && c.id != 139286 && c.id != 184362 &&
                                          c.id != 184367 && c.id != 184369);
    }
}

TEST_F(AppHelp, WindowsRouteThroughTheFilters) {
    HWND dialog = MakeRecordingDialog(100, 60);
    // 0x20005 is past the framework's ids and in no run without topics, so the window's request
    // arrives. 134073 below is stopped on the same path.
    CWnd::FromHandle(dialog)->WinHelp(0x20000 + 5, HELP_CONTEXT);
    ASSERT_EQ(help.size(), 1u);
    help.clear();
    CWnd::FromHandle(dialog)->WinHelp(134073, HELP_CONTEXT);
    EXPECT_TRUE(help.empty());
    DestroyWindow(dialog);
}

TEST_F(AppHelp, NonClientAreasInContextHelpModeAskTheContents) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    // The application looks for help mode in its main window. The frame is a local object, so the
    // pointer is cleared before the frame is destroyed.
    app->m_pMainWnd = &frame;
    app->WinHelp(0x40005, HELP_CONTEXT);
    // The same id is asked before and after the mode is switched on. Only then does 0x40005 turn
    // into a request for the contents with data 0, while 0x40013 keeps its own id.
    frame.m_bHelpMode = TRUE;
    app->WinHelp(0x40005, HELP_CONTEXT);
    app->WinHelp(0x40013, HELP_CONTEXT);
    ASSERT_EQ(help.size(), 3u);
    EXPECT_EQ(help[0].command, HELP_CONTEXT) << "outside help mode the id passes as it is";
    EXPECT_EQ(help[1].command, HELP_CONTENTS);
    EXPECT_EQ(help[1].data, 0u);
    EXPECT_EQ(help[2].data, 0x40013u) << "past the non-client areas";
    app->m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST_F(AppHelp, CommandsAskTheFinderAndPrintPreviewsTopic) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    app->m_pMainWnd = &frame;
    // The command goes through the application's command routing, as a menu choice would, and not
    // straight to WinHelp.
    app->OnCmdMsg(kHelpIndexCommand, CN_COMMAND, nullptr);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].command, HELP_FINDER);
    EXPECT_EQ(help[0].data, 0u);

    // In print preview the preview's topic is asked past the filters.
    help.clear();
    CPreviewView preview;
    // The active view is what tells the application that print preview is up. It is taken out
    // again below, before the local preview object goes out of scope.
    frame.SetActiveView(&preview, FALSE);
    app->OnCmdMsg(kHelpOnWindowCommand, CN_COMMAND, nullptr);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, kPrintPreviewHelpContext);
    EXPECT_EQ(help[0].command, HELP_CONTEXT);
    frame.SetActiveView(nullptr, FALSE);
    app->m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST_F(AppHelp, TheViewerShowsTheContextsPageFromTheHelpFolder) {
    std::filesystem::create_directories(folder / "help");
    const std::string page = "<HTML><BODY><P>Entering a salary.</P></BODY></HTML>";
    std::ofstream(folder / "help" / "184368.htm") << page;
    // This hook replaces the one that records requests in help, so the request reaches the real
    // viewer.
    SetHelpHook([](const HelpRequest& r) { ShowHelpPage(r); });
    app->WinHelp(184368, HELP_CONTEXT);
    C3DHtmlView* view = GetHelpPageView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDocumentText(), nullptr);
    EXPECT_EQ(std::string(view->GetDocumentText()), page);
    // A request for the finder has no topic number and leads to contents.htm. Only the path is
    // worked out, so that page need not exist.
    EXPECT_EQ(HelpPagePath(HelpRequest{nullptr, 0, HELP_FINDER}), (folder / "help" / "contents.htm").string());
    // No 184370.htm was written to the folder, and the viewer reports this by returning false.
    EXPECT_FALSE(ShowHelpPage(HelpRequest{nullptr, 184370, HELP_CONTEXT})) << "a topic without a page";
    CloseHelpViewer();
    EXPECT_EQ(GetHelpPageView(), nullptr);
}

// A window of the plan that shows a projection result.
class ResultView : public CPlanView {
public:
    bool IsNotebook() const override { return false; }
    int GetReportId() const override { return 1; }
    // Counts the refreshes, so that a test can tell which plan's views were told of a new result.
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

// Opens two calculated sample plans in the application, each with one result view, so that the
// tests can see which of them idle processing touches.
class AppIdle : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ASSERT_TRUE(data.IsComplete());
        for (CMoxDoc* doc : {&first, &second}) {
            // The plan is current only while it is filled in and calculated; the scope ends with
            // each pass of the loop.
            ScopedCurrentPlan current(doc);
            doc->InitPlanDefaults();
            BuildSampleCouple(*doc);
            doc->Recalc(nullptr, false, false);
        }
        // The views are added after the first calculation, so their counts start at 0 and show
        // only what idle processing does.
        first.GetProjection().AddView(&firstView);
        second.GetProjection().AddView(&secondView);
        app->AddNotebookDocument(&first);
        app->AddNotebookDocument(&second);
    }
    void TearDown() override {
        // The views are declared after the plans and so are destroyed before them. Removing them
        // here keeps the projections from pointing to views that are gone.
        first.GetProjection().RemoveView(&firstView);
        second.GetProjection().RemoveView(&secondView);
        ShellUiTest::TearDown();
    }

    CShippedData data{MOX_RUNTIME_DIR};
    // Declared before the plans, so that the date is already fixed when they are made.
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc first{TaxSeriesCalculations()};
    CMoxDoc second{TaxSeriesCalculations()};
    ResultView firstView;
    ResultView secondView;
};

TEST_F(AppIdle, RecalculatesOnlyPlansWithAutomaticRecalculationAndRestoresTheCurrentPlan) {
    // Both plans are made dirty, and only this switch sets them apart.
    second.SetAutoRecalc(false);
    first.SetDirty(kDirtyRecalc);
    second.SetDirty(kDirtyRecalc);
    // The second plan is current although only the first will be recalculated, so OnIdle has to
    // put the current plan back.
    SetCurrentPlan(&second);

    EXPECT_FALSE(app->OnIdle(0));
    EXPECT_FALSE(first.GetChanges().TestDirty(kDirtyRecalc)) << "the first plan was recalculated";
    EXPECT_TRUE(second.GetChanges().TestDirty(kDirtyRecalc)) << "the second was left alone";
    EXPECT_EQ(firstView.updates, 1);
    EXPECT_EQ(secondView.updates, 0);
    EXPECT_EQ(CurrentPlan(), &second) << "the former current plan is current again";
    SetCurrentPlan(nullptr);
}

TEST_F(AppIdle, MoreWorkClosesAnExpiredSplashButKeepsTheProgressPanel) {
    const DWORD start = 1000;
    // The clock is given by address. It is handed back with nullptr at the end, before start and
    // later go out of scope.
    SetTickCountForTest(&start);
    app->ShowSplash();
    ASSERT_NE(app->GetSplash(), nullptr);
    ASSERT_TRUE(app->ShowProgress(kProgressTemplate));
    // Stands for a framework that still has idle work, which makes OnIdle return TRUE and put off
    // the recalculation.
    app->frameworkMore = TRUE;
    first.SetDirty(kDirtyRecalc);

    EXPECT_TRUE(app->OnIdle(0));
    EXPECT_NE(app->GetSplash(), nullptr) << "its time is not over";
    // 1000 + 2501 = 3501. The clock now shows the splash to have been up for 2501 ms, while at the
    // first call no time had passed.
    const DWORD later = start + 2501;
    SetTickCountForTest(&later);
    EXPECT_TRUE(app->OnIdle(1));
    EXPECT_EQ(app->GetSplash(), nullptr) << "closed while there is more work";
    EXPECT_NE(app->GetProgress(), nullptr) << "the panel waits for the idle pause";
    EXPECT_TRUE(first.GetChanges().TestDirty(kDirtyRecalc)) << "no recalculation while there is more work";

    app->frameworkMore = FALSE;
    // With no more work the pause is reached: the panel closes and OnIdle asks for no further
    // call.
    EXPECT_FALSE(app->OnIdle(2));
    EXPECT_EQ(app->GetProgress(), nullptr);
    SetTickCountForTest(nullptr);
}

using AppProgress = ShellUiTest;

TEST_F(AppProgress, OnePanelWhoseGaugeStepsToFull) {
    ASSERT_TRUE(app->ShowProgress(kProgressTemplate));
    CInProgressDlg* panel = app->GetProgress();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(app->ShowProgress(kProgressTemplate)) << "one at a time";
    EXPECT_EQ(app->GetProgress(), panel);
    EXPECT_EQ(TextOf(panel->GetSafeHwnd()), kProductName) << "the caption names the product";

    // Three steps of 0.3 add up to 0.9 only within rounding, hence the tolerance.
    for (int i = 0; i < 3; ++i) panel->StepProgress(0.3);
    EXPECT_NEAR(panel->GetProgressPos(), 0.9, 1e-12);
    SavePicture(panel->GetSafeHwnd(), kProgressTemplate);
    HWND gauge = GetDlgItem(panel->GetSafeHwnd(), kProgressGaugeId);
    // The bar (the gauge's upper part, over its scale) is filled green to
    // nine tenths of its width, grey beyond.
    RECT r{};
    GetClientRect(gauge, &r);
    // Six pixels below the top lies in the bar and not in the scale under it.
    const int y = r.top + 6;
    // The middle is at 50 % and so inside the 90 % that are filled; six pixels from the right edge
    // is past them.
    EXPECT_EQ(GetWindowPicturePixel(gauge, r.left + (r.right - r.left) / 2, y), RGB(0, 255, 0));
    EXPECT_NE(GetWindowPicturePixel(gauge, r.right - 6, y), RGB(0, 255, 0));

    // 0.9 + 0.3 would be 1.2, but the position stops at exactly 1.0.
    panel->StepProgress(0.3);
    EXPECT_DOUBLE_EQ(panel->GetProgressPos(), 1.0);
    app->SetProgressStatus("Reading the plan");
    // 6091 is the id of a text, "Delete item?", that a step normally puts in the status line. On
    // the full gauge the status set just before stays.
    app->SetProgressStep(6091);
    EXPECT_EQ(TextOf(GetDlgItem(panel->GetSafeHwnd(), kProgressStatusId)), "Reading the plan")
        << "a step on a full gauge changes nothing";
    EXPECT_DOUBLE_EQ(panel->GetProgressPos(), 1.0);
}

TEST_F(AppProgress, EscapeOnlySaysCanceling) {
    ASSERT_TRUE(app->ShowProgress(kProgressTemplate));
    CInProgressDlg* panel = app->GetProgress();
    app->SetProgressStep(6091);
    EXPECT_EQ(TextOf(GetDlgItem(panel->GetSafeHwnd(), kProgressStatusId)), "Delete item?");
    // Escape must neither close nor replace the panel, so the same object and a living window are
    // checked after the messages have run.
    DeliverKey(panel->GetSafeHwnd(), VK_ESCAPE, "");
    PumpMessages();
    EXPECT_EQ(app->GetProgress(), panel);
    ASSERT_TRUE(IsWindow(panel->GetSafeHwnd()));
    EXPECT_EQ(TextOf(GetDlgItem(panel->GetSafeHwnd(), kProgressStatusId)), "Canceling...");
    // The panel goes only here, once the application reaches its idle pause.
    app->OnIdle(0);
    EXPECT_EQ(app->GetProgress(), nullptr) << "closed at the next idle pause";
}

}  // namespace
