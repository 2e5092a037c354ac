// The plan's notebook window: its view owns the notebook, the notebook keys
// reach it only while it is the active view, and the section left is where
// the plan reopens.

#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_notebook_test {

using ProgramNotebook = ProgramTest;

CMoxView* NotebookView(CPlanTemplateDoc* doc) {
    for (CView* view : doc->GetViews())
        if (auto* notebook = dynamic_cast<CMoxView*>(view)) return notebook;
    return nullptr;
}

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

}  // namespace program_notebook_test
