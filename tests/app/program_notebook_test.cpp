// The plan's notebook window: its view owns the notebook, the notebook keys
// reach it only while it is the active view, the section left is where
// the plan reopens, and its pages reach the program's notebook window.

#include "interview/book_bar.h"
#include "interview/book_wnd.h"
#include "interview/go_to_book_page.h"
#include "interview/mox_view.h"
#include "pages/choose_plan_page.h"
#include "pages/cover_pages.h"
#include "pages/last_page.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_notebook_test {

using ProgramNotebook = ProgramTest;

TEST_F(ProgramNotebook, ANewPlanOpensOnTheFrontCoverAndTheKeysReachItsNotebook) {
    ASSERT_TRUE(Start());
    CMoxView* view = NotebookView(Plans()[0]);
    ASSERT_NE(view, nullptr);
    CBookWnd* book = view->GetBookWnd();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetCurrentTab(), kFrontCoverTab);
    CMainFrame* frame = app->GetMainFrame();
    SavePicture(frame->m_hWnd, "main_frame_notebook");

    // Ctrl+PgDn through the plan windows' accelerators: the next section.
    // (The splash holds the focus while it is up.)
    view->SetFocus();
    DeliverKey(view->m_hWnd, VK_NEXT, "", MK_CONTROL);
    PumpMessages();
    const int first = book->GetCurrentTab();
    EXPECT_GT(first, kFrontCoverTab);
    DeliverKey(view->m_hWnd, VK_END, "", MK_CONTROL);
    PumpMessages();
    const int last = book->GetCurrentTab();
    EXPECT_GT(last, first) << "Ctrl+End: the last section";
    DeliverKey(view->m_hWnd, VK_HOME, "", MK_CONTROL);
    PumpMessages();
    EXPECT_EQ(book->GetCurrentTab(), first) << "Ctrl+Home: the first section";

    // With a graph window active the keys leave the notebook alone.
    CFrameWnd* graph = app->OpenViewWindow(app->GetGraphTemplate(), *Plans()[0], 35);
    ASSERT_NE(graph, nullptr);
    DeliverKey(graph->GetActiveView()->m_hWnd, VK_NEXT, "", MK_CONTROL);
    PumpMessages();
    EXPECT_EQ(book->GetCurrentTab(), first);
    EXPECT_FALSE(frame->OnCmdMsg(kNextSectionCommand, CN_COMMAND, nullptr)) << "no notebook view active";
}

TEST_F(ProgramNotebook, APlanReopensAtTheSectionItWasSavedOn) {
    ASSERT_TRUE(Start());
    CBookWnd* book = NotebookView(Plans()[0])->GetBookWnd();
    ASSERT_TRUE(book->GoNextTab());
    ASSERT_TRUE(book->GoNextTab());
    const int section = book->GetCurrentTab();
    const fs::path plan = documents / "Smith.bvp";
    answerDialog = [&](const FileDialogRequest&) { return plan.string(); };
    ASSERT_TRUE(Plans()[0]->DoSaveAs());
    Stop();
    app.reset();
    app = std::make_unique<CMoxProgram>();

    ASSERT_TRUE(Start(plan.string()));
    ASSERT_EQ(Plans().size(), 1u);
    EXPECT_EQ(NotebookView(Plans()[0])->GetBookWnd()->GetCurrentTab(), section);
    Stop();
    app.reset();
    app = std::make_unique<CMoxProgram>();
    ASSERT_TRUE(Start());
    ASSERT_EQ(Plans().size(), 1u);
    EXPECT_EQ(Plans()[0]->GetPlan().GetPlanFile().GetPathName(), plan.string()) << "the recent plan, with no argument";
    EXPECT_EQ(NotebookView(Plans()[0])->GetBookWnd()->GetCurrentTab(), section);
}

// What the user does first: the front cover opened, Next through the
// Introduction to Choosing a Plan, RapidoPlan clicked, saved under a name
// and the program left; the plan comes back in RapidoPlan on that page, by
// name and from the recent list.
TEST_F(ProgramNotebook, ARapidoPlanChosenAndSavedReopensOnThePageLeft) {
    ASSERT_TRUE(Start());
    CBookWnd* book = NotebookView(Plans()[0])->GetBookWnd();
    auto* cover = dynamic_cast<CCoverFrontDlg*>(book->GetCurrentWindow());
    ASSERT_NE(cover, nullptr) << "a new plan opens on the front cover";
    const auto click = [](HWND button) {
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        PumpMessages();
    };
    click(::GetDlgItem(cover->m_hWnd, kOpenButtonId));
    ASSERT_NE(book->GetCurrentPageDlg(), nullptr);
    EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), 8006u) << "Welcome";
    for (int next = 0; next < 2; ++next) click(::GetDlgItem(book->GetCurrentPageDlg()->m_hWnd, kBookNextId));
    auto* choose = dynamic_cast<CIntroChoosePlanDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(choose, nullptr) << "Welcome, Planning Steps, Choosing a Plan";
    click(::GetDlgItem(choose->m_hWnd, kRapidoPlanRadioId));
    ASSERT_TRUE(Plans()[0]->GetPlan().IsRapidoPlan());

    const fs::path plan = documents / "Rapido.bvp";
    answerDialog = [&](const FileDialogRequest&) { return plan.string(); };
    ASSERT_TRUE(Plans()[0]->DoSaveAs());
    app->GetMainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    PumpMessages();
    EXPECT_TRUE(Plans().empty()) << "File > Exit closed the saved plan";
    EXPECT_TRUE(boxes.empty()) << "nothing left to ask";

    for (const std::string& commandLine : {plan.string(), std::string()}) {
        SCOPED_TRACE(commandLine.empty() ? "from the recent list" : "by name");
        Stop();
        app.reset();
        app = std::make_unique<CMoxProgram>();
        ASSERT_TRUE(Start(commandLine));
        ASSERT_EQ(Plans().size(), 1u);
        EXPECT_EQ(Plans()[0]->GetPlan().GetPlanFile().GetPathName(), plan.string());
        EXPECT_TRUE(Plans()[0]->GetPlan().IsRapidoPlan());
        EXPECT_NE(dynamic_cast<CIntroChoosePlanDlg*>(NotebookView(Plans()[0])->GetBookWnd()->GetCurrentPageDlg()),
                  nullptr);
    }
}

// The last page's Start Full Plan asks the program for the plan's notebook
// and shows Choosing a Plan; asked from behind a graph window, as the
// results' drill-down asks, the notebook comes forward.
TEST_F(ProgramNotebook, StartFullPlanShowsChoosingAPlanAndTheNotebookComesForward) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* doc = Plans()[0];
    CBookWnd* book = NotebookView(doc)->GetBookWnd();
    doc->GetPlan().SetRapidoPlanFlag(true);
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CLastPageDlg), 0));
    auto* last = dynamic_cast<CLastPageDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(last, nullptr);
    const HWND start = ::GetDlgItem(last->m_hWnd, kStartFullPlanButtonId);
    ASSERT_NE(start, nullptr) << "a RapidoPlan's last page";
    DeliverClick(start, 4, 4);
    PumpMessages();
    EXPECT_NE(dynamic_cast<CIntroChoosePlanDlg*>(book->GetCurrentPageDlg()), nullptr);

    const auto notebookActive = [&] {
        CMDIChildWnd* active = app->GetMainFrame()->MDIGetActive();
        return active && dynamic_cast<CMoxView*>(active->GetActiveView()) != nullptr;
    };
    ASSERT_NE(app->OpenViewWindow(app->GetGraphTemplate(), *doc, 35), nullptr);
    ASSERT_FALSE(notebookActive());
    EXPECT_TRUE(GoToBookPage(RUNTIME_CLASS(CLastPageDlg), 0, nullptr));
    EXPECT_TRUE(notebookActive()) << "the notebook brought forward";
    EXPECT_NE(dynamic_cast<CLastPageDlg*>(book->GetCurrentPageDlg()), nullptr);
}

}  // namespace program_notebook_test
