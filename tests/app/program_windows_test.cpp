// The plan windows in the main frame: activation choosing the plan, the
// sizes of each kind, the window limit; the main window's smallest size,
// its placement kept between runs, and a save reaching the profile library.

#include <fstream>
#include <iterator>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "results/model/report_ids.h"
#include "results/result_view.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_windows_test {

using ProgramWindows = ProgramTest;

SIZE SizeOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

CFrameWnd* FrameOf(CPlanTemplateDoc* doc, size_t view) { return doc->GetViews().at(view)->GetParentFrame(); }

TEST_F(ProgramWindows, ActivatingAWindowMakesItsPlanTheOneMenuCommandsActOn) {
    ASSERT_TRUE(Start());
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    CPlanTemplateDoc* a = Plans()[0];
    CPlanTemplateDoc* b = Plans()[1];
    CMainFrame* frame = app->GetMainFrame();
    frame->MDIActivate(FrameOf(b, 0));
    ASSERT_TRUE(frame->OnCmdMsg(kForecastGraphsCommand, CN_COMMAND, nullptr));
    CFrameWnd* graph = FrameOf(b, 1);
    ASSERT_TRUE(graph->IsKindOf(RUNTIME_CLASS(CMDIGraphWnd)));
    frame->MDIActivate(FrameOf(a, 0));
    EXPECT_EQ(frame->ActivePlanDocument(), a);
    frame->MDIActivate(graph);
    EXPECT_EQ(frame->ActivePlanDocument(), b);
    const int16_t shown = b->GetPlan().GetDeskTopBook()->GetGraphIdForView(CDeskTopBook::kTopicOption);
    EXPECT_EQ(dynamic_cast<CPlanView*>(b->GetViews().back())->GetReportId(), shown);
    EXPECT_EQ(graph->GetWindowText().rfind(b->GetTitle() + ": " + GetReportTitle(shown, false), 0), 0u)
        << graph->GetWindowText();

    // Reports > Plan Summary works on that plan.
    ASSERT_TRUE(frame->OnCmdMsg(kPlanSummaryCommand, CN_COMMAND, nullptr));
    ASSERT_EQ(b->GetViews().size(), 3u);
    auto* summary = dynamic_cast<CResultView*>(b->GetViews().back());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetReportId(), 105);
    EXPECT_EQ(a->GetViews().size(), 1u);
    SavePicture(frame->m_hWnd, "main_frame_plan_windows");
}

// The main window's title names the active window's plan after the
// product's name, on the desktop too, through a Save As and a second plan.
TEST_F(ProgramWindows, TheTitleNamesThePlanOfTheActiveWindow) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    CPlanTemplateDoc* first = Plans()[0];
    const std::string product = frame->GetWindowText().substr(0, frame->GetWindowText().find(" - "));
    ASSERT_FALSE(product.empty());
    EXPECT_EQ(frame->GetWindowText(), product + " - " + first->GetTitle());
    answerDialog = [&](const FileDialogRequest&) { return (documents / "Smith.bvp").string(); };
    ASSERT_TRUE(first->DoSaveAs());
    EXPECT_NE(first->GetTitle().find("Smith"), std::string::npos);
    EXPECT_EQ(GetFrameTitle(frame->m_hWnd), product + " - " + first->GetTitle());

    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    EXPECT_EQ(frame->GetWindowText(), product + " - " + Plans()[1]->GetTitle());
    frame->MDIActivate(FrameOf(first, 0));
    EXPECT_EQ(frame->GetWindowText(), product + " - " + first->GetTitle());
}

TEST_F(ProgramWindows, AGraphWindowOpensAtItsSmallestSizeAndGrowsOnly) {
    ASSERT_TRUE(Start());
    CFrameWnd* graph = app->OpenViewWindow(app->GetGraphTemplate(), *Plans()[0], 30);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(SizeOf(graph->m_hWnd).cx, 840);
    EXPECT_EQ(SizeOf(graph->m_hWnd).cy, 300);
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{600, 200, 840, 300}, {900, 400, 900, 400}, {700, 350, 840, 350}};
    for (const auto& c : cases) {
        MoveWindow(graph->m_hWnd, 0, 0, c.width, c.height, TRUE);
        EXPECT_EQ(SizeOf(graph->m_hWnd).cx, c.expectedWidth);
        EXPECT_EQ(SizeOf(graph->m_hWnd).cy, c.expectedHeight);
    }
}

SIZE NotebookOf400By300() { return SIZE{400, 300}; }

TEST_F(ProgramWindows, AWiderNotebookWindowCentresTheNotebook) {
    SetNotebookSizeQuery(NotebookOf400By300);
    ASSERT_TRUE(Start());
    CFrameWnd* notebook = FrameOf(Plans()[0], 0);
    CView* view = notebook->GetActiveView();
    const SIZE book = SizeOf(view->m_hWnd);
    MoveWindow(notebook->m_hWnd, 0, 0, book.cx + 200, book.cy + 100, TRUE);
    RECT r;
    GetWindowRect(view->m_hWnd, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(notebook->m_hWnd, &corner);
    EXPECT_EQ(corner.x, 100);
    EXPECT_EQ(corner.y, 50);
    MoveWindow(notebook->m_hWnd, 0, 0, 200, 100, TRUE);
    EXPECT_GE(SizeOf(notebook->m_hWnd).cx, 400) << "never smaller than the notebook";
    SetNotebookSizeQuery(nullptr);
}

// Ends the modal dialog (the disclaimer before a new plan) once it is up.
void EndDialogWhenShown(int tries = 200) {
    ScheduleInput(10, [tries] {
        HWND active = GetActiveWindow();
        CWnd* dialog = CWnd::FromHandlePermanent(active);
        if (dialog && dialog->IsKindOf(RUNTIME_CLASS(CDialog)) && IsWindowVisible(active))
            EndDialog(active, IDOK);
        else if (tries > 0)
            EndDialogWhenShown(tries - 1);
    });
}

// The plan the program made at start-up, untitled and left as it came,
// gives way to the plan the user makes or opens; a plan with a change stays.
TEST_F(ProgramWindows, TheUntouchedStartUpPlanGivesWayToTheUsersPlan) {
    ASSERT_TRUE(Start());
    // Named, to tell it from the new plan; the name changes nothing in it.
    Plans()[0]->SetTitle("Start-up");
    EndDialogWhenShown();
    app->OnFileNew();
    ASSERT_EQ(Plans().size(), 1u) << "File > New replaced it";
    EXPECT_EQ(Plans()[0]->GetTitle(), "Untitled");
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), Plans()[0]->GetViews().at(0)->GetParentFrame());

    const fs::path couple = documents / "couple.bvp";
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", couple);
    answerDialog = [&](const FileDialogRequest&) { return couple.string(); };
    app->OnFileOpen();
    ASSERT_EQ(Plans().size(), 1u) << "File > Open replaced the new plan, untouched too";
    EXPECT_EQ(Plans()[0]->GetTitle(), "couple.bvp");

    // A plan with a file, or one the user has changed, stays; the new plan's
    // window does not lie exactly over its window.
    EndDialogWhenShown();
    app->OnFileNew();
    ASSERT_EQ(Plans().size(), 2u);
    RECT first, second;
    GetWindowRect(Plans()[0]->GetViews().at(0)->GetParentFrame()->m_hWnd, &first);
    GetWindowRect(Plans()[1]->GetViews().at(0)->GetParentFrame()->m_hWnd, &second);
    EXPECT_NE(first.left, second.left);
    Plans()[0]->OnCloseDocument();
    ASSERT_EQ(Plans().size(), 1u);
    Plans()[0]->GetPlan().GetChanges().SetModified(true);
    EndDialogWhenShown();
    app->OnFileNew();
    EXPECT_EQ(Plans().size(), 2u);
    for (CPlanTemplateDoc* plan : Plans()) plan->GetPlan().GetChanges().SetModified(false);
}

TEST_F(ProgramWindows, TenWindowsAreTheLimit) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    for (int i = 0; i < 2; ++i) ASSERT_NE(app->OpenViewWindow(app->GetGraphTemplate(), *plan, 30 + i), nullptr);
    for (int i = 0; i < 6; ++i) ASSERT_NE(app->OpenViewWindow(app->GetReportTemplate(), *plan, 100 + i), nullptr);
    EXPECT_EQ(app->CountOpenViews(), 9);
    EXPECT_FALSE(app->CountOpenPlans(TRUE)) << "nine windows let File New go on";
    EXPECT_EQ(Shown(6819), 0);
    ASSERT_NE(app->OpenViewWindow(app->GetReportTemplate(), *plan, 11), nullptr);
    app->OnFileNew();
    EXPECT_EQ(Shown(6819), 1);
    EXPECT_EQ(Plans().size(), 1u);
    EXPECT_EQ(app->OpenViewWindow(app->GetReportTemplate(), *plan, 105), nullptr);
    EXPECT_EQ(Shown(6819), 2);
}

TEST_F(ProgramWindows, ASmallScreenMakesTheWholeScreenTheSmallestSize) {
    ASSERT_TRUE(Start());
    HWND frame = app->GetMainFrame()->m_hWnd;
    SetScreenMetrics(SIZE{640, 480}, SIZE{4, 4});
    MoveWindow(frame, 0, 0, 300, 200, TRUE);
    SetScreenMetrics(SIZE{1280, 1024}, SIZE{4, 4});
    EXPECT_EQ(SizeOf(frame).cx, 640);
    EXPECT_EQ(SizeOf(frame).cy, 481);
    MoveWindow(frame, 0, 0, 300, 200, TRUE);
    EXPECT_EQ(SizeOf(frame).cx, 840 + 2 * 4 + 1) << "a larger screen: the frame's own minimum";
}

TEST_F(ProgramWindows, ThePlacementWrittenAtExitReturnsAtTheNextStart) {
    ASSERT_TRUE(Start());
    MoveWindow(app->GetMainFrame()->m_hWnd, 120, 90, 900, 650, TRUE);
    Stop();
    app.reset();
    app = std::make_unique<CMoxProgram>();
    ASSERT_TRUE(Start());
    RECT r;
    GetWindowRect(app->GetMainFrame()->m_hWnd, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right - r.left, 900);
    EXPECT_EQ(r.bottom - r.top, 650);
}

TEST_F(ProgramWindows, ASaveHandsThePlansSummaryToTheProfileLibrary) {
    ASSERT_TRUE(Start());
    const fs::path smith = documents / "Smith.bvp";
    answerDialog = [&](const FileDialogRequest&) { return smith.string(); };
    ASSERT_TRUE(Plans()[0]->DoSaveAs());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].folder, documents.string()) << "Save As starts in the documents folder";
    EXPECT_EQ(dialogs[0].fileName, "Untitled.bvp");
    EXPECT_TRUE(fs::exists(smith));
    std::ifstream in(folder / "config" / "mox" / "oprof32.ini");
    const std::string summary((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(summary.find(smith.string()), std::string::npos) << summary;
    EXPECT_EQ(Plans()[0]->GetTitle(), "Smith.bvp");
}

}  // namespace program_windows_test
