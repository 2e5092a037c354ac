// The plan windows in the main frame: activation choosing the plan, the
// sizes of each kind, the window limit; the main window's smallest size,
// its placement kept between runs, and a save reaching the profile library.

#include <fstream>
#include <iterator>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "pages/taxes_page.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/mdi_frame_parts.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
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

RECT RectIn(HWND parent, HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Presses at a point of the client, moves to another and lets go, as a
// hand on the mouse does.
void Drag(HWND client, POINT from, POINT to) {
    DeliverMouseMove(client, from.x, from.y);
    DeliverMouseDown(client, from.x, from.y);
    DeliverMouseMove(client, (from.x + to.x) / 2, (from.y + to.y) / 2);
    DeliverMouseMove(client, to.x, to.y);
    DeliverMouseUp(client, to.x, to.y);
    PumpMessages();
}

// A result window opens from its corner to the far corner of the client,
// never smaller than its kind; the mouse sizes it by its border and corners
// down to that size and no further, moves it by its caption, and its
// caption's button or a double click maximises it and brings it back.
TEST_F(ProgramWindows, AResultWindowOpensLargeAndTheMouseSizesMovesAndMaximisesIt) {
    ASSERT_TRUE(Start());
    HWND client = app->GetMainFrame()->m_hWndMDIClient;
    RECT area;
    GetClientRect(client, &area);
    auto* graph = dynamic_cast<CMDIChildWnd*>(app->OpenViewWindow(app->GetGraphTemplate(), *Plans()[0], 30));
    ASSERT_NE(graph, nullptr);
    RECT r = RectIn(client, graph->m_hWnd);
    EXPECT_GT(r.left, 0) << "on a corner of its own, clear of the notebook's";
    EXPECT_EQ(r.right, area.right);
    EXPECT_EQ(r.bottom, area.bottom);
    const SIZE smallest = CMDIGraphWnd::kMinimumSize;
    ASSERT_GT(r.right - r.left, smallest.cx);

    const int edge = GetSystemMetrics(SM_CXFRAME) / 2;
    // The bottom-right corner pulled up and left: the height follows, the
    // width stops at the smallest.
    const POINT corner{r.right - 1 - edge, r.bottom - 1 - edge};
    Drag(client, corner, POINT{corner.x - 300, corner.y - 200});
    RECT sized = RectIn(client, graph->m_hWnd);
    EXPECT_EQ(sized.left, r.left);
    EXPECT_EQ(sized.top, r.top);
    EXPECT_EQ(sized.right - sized.left, smallest.cx) << "never narrower than a graph window may be";
    EXPECT_EQ(sized.bottom - sized.top, r.bottom - r.top - 200);
    // The left edge pulled further left.
    Drag(client, POINT{sized.left + edge, CentreOf(sized).y}, POINT{sized.left + edge - 20, CentreOf(sized).y});
    EXPECT_EQ(RectIn(client, graph->m_hWnd).left, sized.left - 20);
    EXPECT_EQ(RectIn(client, graph->m_hWnd).right, sized.right);
    // The caption moves it whole.
    sized = RectIn(client, graph->m_hWnd);
    const POINT onCaption{sized.left + 40, sized.top + GetSystemMetrics(SM_CYFRAME) + 4};
    Drag(client, onCaption, POINT{onCaption.x + 10, onCaption.y + 15});
    r = RectIn(client, graph->m_hWnd);
    EXPECT_EQ(r.left, sized.left + 10);
    EXPECT_EQ(r.top, sized.top + 15);
    EXPECT_EQ(r.right - r.left, sized.right - sized.left);
    SavePicture(app->GetMainFrame()->m_hWnd, "result_window_sized");

    // Its maximise button fills the client; the same button restores it.
    const auto maximiseButton = [&] {
        RECT inner;
        GetClientRect(graph->m_hWnd, &inner);
        return CentreOf(
            MdiFrameButton(SIZE{inner.right, inner.bottom}, graph->GetFrameMetrics(), MdiFramePart::MaximiseButton));
    };
    POINT button = maximiseButton();
    DeliverClick(graph->m_hWnd, button.x, button.y);
    PumpMessages();
    EXPECT_TRUE(IsZoomed(graph->m_hWnd));
    EXPECT_EQ(RectText(RectIn(client, graph->m_hWnd)), RectText(area));
    SavePicture(app->GetMainFrame()->m_hWnd, "result_window_maximised");
    button = maximiseButton();
    DeliverClick(graph->m_hWnd, button.x, button.y);
    PumpMessages();
    EXPECT_FALSE(IsZoomed(graph->m_hWnd));
    EXPECT_EQ(RectText(RectIn(client, graph->m_hWnd)), RectText(r));
    // A double click on the caption does the same.
    DeliverDesktopClick(graph->m_hWnd, 40, GetSystemMetrics(SM_CYFRAME) + 4, 2);
    PumpMessages();
    EXPECT_TRUE(IsZoomed(graph->m_hWnd));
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
    // Inside the window's border and under its caption.
    const int border = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(corner.x, border + (200 - 2 * border) / 2);
    EXPECT_EQ(corner.y, border + caption + (100 - 2 * border - caption) / 2);
    MoveWindow(notebook->m_hWnd, 0, 0, 200, 100, TRUE);
    EXPECT_GE(SizeOf(notebook->m_hWnd).cx, 400) << "never smaller than the notebook";
    SetNotebookSizeQuery(nullptr);
}

SIZE InsideSizeOf(CMDIChildWnd* frame) {
    const RECT inside = frame->GetInsideRect();
    return SIZE{inside.right - inside.left, inside.bottom - inside.top};
}

TEST_F(ProgramWindows, ANotebookWindowHoldsItsWholeNotebookWhateverTheBorderIsLike) {
    SetNotebookSizeQuery(NotebookOf400By300);
    // A sizing border reported taller than it is wide; the frame draws the
    // width all round.
    SetScreenMetrics(SIZE{1280, 1024}, SIZE{3, 7});
    struct Restore {
        ~Restore() {
            SetScreenMetrics(SIZE{1280, 1024}, SIZE{4, 4});
            SetNotebookSizeQuery(nullptr);
        }
    } restore;
    ASSERT_TRUE(Start());
    auto* notebook = static_cast<CMDIChildWnd*>(FrameOf(Plans()[0], 0));
    SIZE inside = InsideSizeOf(notebook);
    EXPECT_EQ(inside.cx, 400) << "a new plan window opens around its notebook";
    EXPECT_EQ(inside.cy, 300) << "a new plan window opens around its notebook";
    MoveWindow(notebook->m_hWnd, 0, 0, 200, 100, TRUE);
    inside = InsideSizeOf(notebook);
    EXPECT_EQ(inside.cx, 400) << "at its smallest it holds the whole notebook and no more";
    EXPECT_EQ(inside.cy, 300) << "at its smallest it holds the whole notebook and no more";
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

// Made as small as it goes and large again, the main window shows the whole
// notebook; Window > Cascade with two plans shows each plan's caption, the
// one behind as well as the one in front.
TEST_F(ProgramWindows, ThePlansStayInSightAndCascadeShowsEachPlansCaption) {
    ASSERT_TRUE(Start());
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    CMainFrame* frame = app->GetMainFrame();
    HWND client = frame->m_hWndMDIClient;
    MoveWindow(frame->m_hWnd, 0, 0, 300, 200, TRUE);
    PumpMessages();
    MoveWindow(frame->m_hWnd, 0, 0, 1100, 800, TRUE);
    PumpMessages();
    RECT area;
    GetClientRect(client, &area);
    for (CPlanTemplateDoc* plan : Plans()) {
        const RECT r = RectIn(client, FrameOf(plan, 0)->m_hWnd);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom) << RectText(r);
    }

    frame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
    PumpMessages();
    SavePicture(frame->m_hWnd, "plans_cascaded");
    const int captionRow = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (CPlanTemplateDoc* plan : Plans()) {
        CMDIChildWnd* child = static_cast<CMDIChildWnd*>(FrameOf(plan, 0));
        const RECT r = RectIn(client, child->m_hWnd);
        const bool active = frame->MDIGetActive() == child;
        EXPECT_EQ(GetWindowPicturePixel(client, r.left + 8, r.top + captionRow),
                  GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION))
            << plan->GetTitle() << ": its caption shows";
    }
}

// The notebook window's minimise button takes it down to its caption; its
// restore button brings it back with the focus in the field that had it.
TEST_F(ProgramWindows, ANotebookMinimisedAndRestoredKeepsTheFocusInItsField) {
    ASSERT_TRUE(Start());
    CBookWnd* book = NotebookView(Plans()[0])->GetBookWnd();
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CTaxesDlgCan), 0));
    PumpMessages();
    HWND field = nullptr;
    EnumChildWindows(
        book->GetCurrentPageDlg()->m_hWnd,
        [](HWND child, LPARAM found) {
            if (GetClassNameText(child) != "EDIT" || !IsWindowVisible(child) || !IsWindowEnabled(child)) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&field));
    ASSERT_NE(field, nullptr);
    ::SetFocus(field);
    auto* notebook = static_cast<CMDIChildWnd*>(FrameOf(Plans()[0], 0));
    const auto click = [&] {
        RECT inner;
        GetClientRect(notebook->m_hWnd, &inner);
        const RECT r =
            MdiFrameButton(SIZE{inner.right, inner.bottom}, notebook->GetFrameMetrics(), MdiFramePart::MinimiseButton);
        DeliverClick(notebook->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    };
    click();
    ASSERT_TRUE(IsIconic(notebook->m_hWnd));
    SavePicture(app->GetMainFrame()->m_hWnd, "notebook_minimised");
    click();
    ASSERT_FALSE(IsIconic(notebook->m_hWnd));
    EXPECT_TRUE(notebook->GetActiveView()->IsWindowVisible());
    app->GetMainFrame()->MDIActivate(notebook);
    notebook->GetActiveView()->SetFocus();
    EXPECT_EQ(::GetFocus(), field);
}

TEST_F(ProgramWindows, ANotebookMinimisedAndRestoredShowsItsNotebookWhereItWas) {
    ASSERT_TRUE(Start());
    auto* notebook = static_cast<CMDIChildWnd*>(FrameOf(Plans()[0], 0));
    CView* view = notebook->GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsWindowVisible());
    RECT before;
    view->GetWindowRect(&before);
    notebook->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    ASSERT_TRUE(IsIconic(notebook->m_hWnd));
    EXPECT_FALSE(view->IsWindowVisible()) << "a minimised notebook window shows its caption only";
    notebook->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages();
    ASSERT_FALSE(IsIconic(notebook->m_hWnd));
    EXPECT_TRUE(view->IsWindowVisible()) << "the notebook comes back with its window";
    // Restored to where it was, the notebook keeps its size and place in it.
    RECT after;
    view->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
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
