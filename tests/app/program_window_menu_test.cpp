// The plan windows' Window menu and the commands beside it: Cascade and Tile
// over the plan's windows (each kind keeping its smallest size), New Window
// opening the active result window again, F1 reaching the help of the
// active window, and File > Print Setup.

#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "platform/win/framework/print_setup_dialog.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/global_memory.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/print_dialog.h"
#include "platform/win/printer.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "results/model/report_ids.h"
#include "results/result_view.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/panels/dialog_sieve.h"

namespace program_window_menu_test {

using ProgramWindowMenu = ProgramTest;

// Tiled windows lie side by side inside the client, none below its
// smallest size, none over another.
void ExpectTiledApart(CMainFrame* frame, const HWND (&windows)[3]) {
    RECT client;
    GetClientRect(frame->m_hWndMDIClient, &client);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT r = RectInWindow(frame->m_hWndMDIClient, windows[i]);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom);
        MINMAXINFO limits{};
        ::SendMessage(windows[i], WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_GE(r.right - r.left, limits.ptMinTrackSize.x);
        EXPECT_GE(r.bottom - r.top, limits.ptMinTrackSize.y);
        for (size_t j = i + 1; j < 3; ++j) {
            const RECT o = RectInWindow(frame->m_hWndMDIClient, windows[j]);
            EXPECT_TRUE(r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top)
                << "over window " << j;
        }
    }
}

TEST_F(ProgramWindowMenu, CascadeAndTileLayOutThePlanWindows) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    CPlanTemplateDoc* plan = Plans()[0];
    auto* notebookFrame = dynamic_cast<CMDINoteBookWnd*>(plan->GetViews()[0]->GetParentFrame());
    ASSERT_NE(notebookFrame, nullptr);
    HWND notebook = notebookFrame->m_hWnd;
    // Tall enough for three windows, the notebook's among them, one above the other.
    const SIZE smallest = notebookFrame->GetMinimumSize();
    MoveWindow(frame->m_hWnd, 0, 0, 1600, 3 * smallest.cy + 60, TRUE);
    CFrameWnd* report = app->OpenViewWindow(app->GetReportTemplate(), *plan, 105);
    CFrameWnd* graph = app->OpenViewWindow(app->GetGraphTemplate(), *plan, 35);
    ASSERT_TRUE(report && graph);
    ASSERT_EQ(frame->MDIGetActive(), graph);
    for (UINT id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) EXPECT_TRUE(Enabled(frame, id)) << id;

    RECT client;
    GetClientRect(frame->m_hWndMDIClient, &client);
    const int w = client.right, h = client.bottom;
    ASSERT_GE(h / 3, smallest.cy) << "room for every kind's smallest height";
    frame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const struct {
        HWND window;
        int offset;
    } cascade[] = {{notebook, 0}, {report->m_hWnd, step}, {graph->m_hWnd, 2 * step}};
    for (const auto& c : cascade) {
        const RECT r = RectInWindow(frame->m_hWndMDIClient, c.window);
        EXPECT_EQ(r.left, c.offset);
        EXPECT_EQ(r.top, c.offset);
        EXPECT_EQ(r.right, w - 2 * step + c.offset);
        EXPECT_EQ(r.bottom, h - 2 * step + c.offset);
    }
    EXPECT_EQ(frame->MDIGetActive(), graph) << "the active window stays in front";
    SavePicture(frame->m_hWnd, "window_cascade");

    // Tile: the active window on top, each a third of the height.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    const HWND order[] = {graph->m_hWnd, report->m_hWnd, notebook};
    for (int i = 0; i < 3; ++i) {
        const RECT r = RectInWindow(frame->m_hWndMDIClient, order[i]);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, w);
        EXPECT_EQ(r.top, h / 3 * i);
        EXPECT_EQ(r.bottom, i == 2 ? h : h / 3 * (i + 1));
    }
    SavePicture(frame->m_hWnd, "window_tile");

    // Side by side the three do not fit their smallest widths in one row:
    // the graph takes a row of its own, the report and the notebook the
    // other, none over another.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
    ExpectTiledApart(frame, order);
    const RECT wide = RectInWindow(frame->m_hWndMDIClient, graph->m_hWnd);
    EXPECT_EQ(wide.right - wide.left, w);

    // Window > Tile in a client too low for three equal heights: the
    // notebook keeps its own, the report and the graph share the rest.
    MoveWindow(frame->m_hWnd, 0, 0, 1600, smallest.cy + 2 * CMDIGraphWnd::kMinimumSize.cy + 120, TRUE);
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    ExpectTiledApart(frame, order);
    const RECT book = RectInWindow(frame->m_hWndMDIClient, notebook);
    EXPECT_EQ(book.bottom - book.top, smallest.cy);
    SavePicture(frame->m_hWnd, "window_tile_notebook");

    app->CloseAllDocuments();
    for (UINT id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        EXPECT_FALSE(Enabled(frame, id)) << "no plan window: " << id;
}

// Window > Tile over two plans' notebooks and their result windows, in the
// frame as the program opens it, maximised and wider still: where the
// client holds them at their smallest sizes no window lies over another
// (a graph beside the notebooks takes a column with one of them); where it
// cannot, the user is told and the windows are cascaded. Either way every
// title bar lies in the client, uncovered, where the user can take it.
TEST_F(ProgramWindowMenu, TileLaysTheWindowsApartOrSaysWhyItCascadesThem) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    enum Frame { kAsOpened, kMaximised, kWide };
    const struct {
        const char* name;
        int graphs;     // of the second plan
        int reports;    // of the first plan
        bool apart[3];  // by frame
    } cases[] = {
        {"two plans", 0, 0, {false, true, true}},
        {"two plans and a graph", 1, 0, {false, false, true}},
        {"eight windows", 3, 3, {false, false, false}},
    };
    const char* frames[] = {"opened", "maximised", "wide"};
    RECT opened;
    GetWindowRect(frame->m_hWnd, &opened);
    const int titleBar = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    for (const auto& c : cases) {
        for (const Frame f : {kAsOpened, kMaximised, kWide}) {
            SCOPED_TRACE(std::string(c.name) + ", " + frames[f]);
            frame->ShowWindow(f == kMaximised ? SW_MAXIMIZE : SW_RESTORE);
            if (f == kAsOpened)
                MoveWindow(frame->m_hWnd, opened.left, opened.top, opened.right - opened.left,
                           opened.bottom - opened.top, TRUE);
            if (f == kWide) MoveWindow(frame->m_hWnd, 0, 0, 1600, 900, TRUE);
            PumpMessages();
            // Only the windows of the case are open.
            for (CPlanTemplateDoc* plan : Plans()) {
                std::vector<HWND> results;
                for (CView* view : plan->GetViews())
                    if (view != NotebookView(plan)) results.push_back(view->GetParentFrame()->m_hWnd);
                for (HWND result : results) ::SendMessage(result, WM_CLOSE, 0, 0);
            }
            PumpMessages();
            for (int i = 0; i < c.graphs; ++i)
                ASSERT_NE(app->OpenViewWindow(app->GetGraphTemplate(), *Plans().back(), 35), nullptr);
            for (int i = 0; i < c.reports; ++i)
                ASSERT_NE(app->OpenViewWindow(app->GetReportTemplate(), *Plans()[0], 105), nullptr);

            boxes.clear();
            frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
            PumpMessages();
            // Front to back.
            std::vector<HWND> windows;
            for (HWND h = GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
                if (IsWindowVisible(h)) windows.push_back(h);
            ASSERT_EQ(windows.size(), static_cast<size_t>(2 + c.graphs + c.reports));
            SavePicture(frame->m_hWnd, "window_tile_" + std::to_string(windows.size()) + "_" + frames[f]);
            EXPECT_EQ(Shown(6839), c.apart[f] ? 0 : 1) << "told when they are cascaded";
            RECT client;
            GetClientRect(frame->m_hWndMDIClient, &client);
            for (size_t i = 0; i < windows.size(); ++i) {
                SCOPED_TRACE(GetWindowTextString(windows[i]));
                const RECT r = RectInWindow(frame->m_hWndMDIClient, windows[i]);
                const RECT title{r.left, r.top, r.right, r.top + titleBar};
                EXPECT_TRUE(title.left >= 0 && title.top >= 0 && title.right <= client.right &&
                            title.bottom <= client.bottom)
                    << "title bar " << title.left << "," << title.top << "-" << title.right << "," << title.bottom
                    << " in " << client.right << " x " << client.bottom;
                for (size_t j = 0; j < windows.size(); ++j) {
                    if (j == i) continue;
                    const RECT o = RectInWindow(frame->m_hWndMDIClient, windows[j]);
                    const auto meets = [&o](const RECT& a) {
                        return a.left < o.right && o.left < a.right && a.top < o.bottom && o.top < a.bottom;
                    };
                    if (c.apart[f]) {
                        EXPECT_FALSE(meets(r)) << "over " << GetWindowTextString(windows[j]);
                    }
                    if (j < i) {
                        EXPECT_FALSE(meets(title)) << "title bar under " << GetWindowTextString(windows[j]);
                    }
                }
            }
        }
    }
}

bool InsideClient(CMainFrame* frame, HWND window) {
    RECT client;
    GetClientRect(frame->m_hWndMDIClient, &client);
    const RECT r = RectInWindow(frame->m_hWndMDIClient, window);
    return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
}

// At the main window's smallest size, tiled or cascaded, every plan window
// lies on screen; File > Close with a result window active closes that
// window alone, and with a notebook active its plan, every window of it,
// leaving the other plan in sight.
TEST_F(ProgramWindowMenu, AtTheSmallestSizeEveryPlanWindowStaysOnScreen) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    CPlanTemplateDoc* first = Plans()[0];
    CPlanTemplateDoc* second = Plans()[1];
    CFrameWnd* report = app->OpenViewWindow(app->GetReportTemplate(), *second, 105);
    ASSERT_NE(report, nullptr);
    MoveWindow(frame->m_hWnd, 0, 0, 100, 100, TRUE);
    std::vector<HWND> windows;
    for (CPlanTemplateDoc* plan : {first, second})
        for (CView* view : plan->GetViews()) windows.push_back(view->GetParentFrame()->m_hWnd);
    ASSERT_EQ(windows.size(), 3u);
    for (UINT command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_CASCADE}) {
        frame->SendMessage(WM_COMMAND, command, 0);
        for (HWND window : windows) EXPECT_TRUE(InsideClient(frame, window)) << command;
    }
    SavePicture(frame->m_hWnd, "window_smallest_cascade");

    ASSERT_EQ(frame->MDIGetActive(), report);
    CFrameWnd* graph = app->OpenViewWindow(app->GetGraphTemplate(), *second, 35);
    ASSERT_NE(graph, nullptr);
    for (CFrameWnd* result : {graph, report}) {
        ASSERT_EQ(frame->MDIGetActive(), result);
        const HWND window = result->m_hWnd;  // the object goes with its window
        frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
        PumpMessages();
        ASSERT_EQ(Plans().size(), 2u) << "the plan stays";
        EXPECT_FALSE(IsWindow(window));
    }
    ASSERT_EQ(second->GetViews().size(), 1u);
    EXPECT_NE(NotebookView(second), nullptr) << "its notebook stays open";
    SavePicture(frame->m_hWnd, "window_result_closed");

    frame->MDIActivate(NotebookView(second)->GetParentFrame());
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_EQ(Plans().size(), 1u);
    EXPECT_EQ(Plans()[0], first);
    CFrameWnd* notebook = first->GetViews().at(0)->GetParentFrame();
    EXPECT_EQ(frame->MDIGetActive(), notebook);
    EXPECT_TRUE(InsideClient(frame, notebook->m_hWnd));
}

// A plan opened second comes in front of the first and is the active one;
// the Window menu lists the plan windows, the active one checked, and
// choosing the first brings it back in front.
TEST_F(ProgramWindowMenu, ANewPlanComesInFrontAndTheWindowMenuListsEveryPlanWindow) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    Plans()[0]->SetTitle("First");
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    Plans()[1]->SetTitle("Second");
    CFrameWnd* first = Plans()[0]->GetViews().at(0)->GetParentFrame();
    CFrameWnd* second = Plans()[1]->GetViews().at(0)->GetParentFrame();
    EXPECT_EQ(frame->MDIGetActive(), second);
    EXPECT_EQ(GetWindow(frame->m_hWndMDIClient, GW_CHILD), second->m_hWnd) << "in front";
    EXPECT_EQ(frame->ActivePlanDocument(), Plans()[1]) << "menu commands act on it";

    HMENU window = nullptr;
    for (int i = 0; i < GetMenuItemCount(GetMenu(frame->m_hWnd)); ++i)
        if (GetMenuString(GetMenu(frame->m_hWnd), static_cast<UINT>(i), MF_BYPOSITION) == "&Window")
            window = GetSubMenu(GetMenu(frame->m_hWnd), i);
    ASSERT_NE(window, nullptr);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 0);
    const int count = GetMenuItemCount(window);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuString(window, static_cast<UINT>(count - 2), MF_BYPOSITION), "&1 First");
    EXPECT_EQ(GetMenuString(window, static_cast<UINT>(count - 1), MF_BYPOSITION), "&2 Second");
    EXPECT_TRUE(GetMenuState(window, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(window, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_GRAYED);

    frame->SendMessage(WM_COMMAND, GetMenuItemID(window, count - 2), 0);
    EXPECT_EQ(frame->MDIGetActive(), first);
    EXPECT_EQ(GetWindow(frame->m_hWndMDIClient, GW_CHILD), first->m_hWnd);
    EXPECT_EQ(frame->ActivePlanDocument(), Plans()[0]);
}

TEST_F(ProgramWindowMenu, NewWindowOpensTheActiveResultWindowAgain) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    CPlanTemplateDoc* plan = Plans()[0];
    EXPECT_FALSE(Enabled(frame, ID_WINDOW_NEW)) << "the notebook is not opened twice";
    ASSERT_TRUE(frame->OnCmdMsg(kPlanSummaryCommand, CN_COMMAND, nullptr));
    CMDIChildWnd* summary = frame->MDIGetActive();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(Enabled(frame, ID_WINDOW_NEW));

    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    ASSERT_EQ(plan->GetViews().size(), 3u);
    CMDIChildWnd* second = frame->MDIGetActive();
    ASSERT_NE(second, summary);
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMDIReportWnd)));
    auto* view = dynamic_cast<CResultView*>(second->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetReportId(), 105);
    EXPECT_EQ(view->GetDocument(), static_cast<CDocument*>(plan));
    EXPECT_EQ(second->GetWindowText(), summary->GetWindowText()) << "the plan's title and the report's";
    EXPECT_EQ(second->GetWindowText(), plan->GetTitle() + ": Plan Summary");
    SavePicture(frame->m_hWnd, "window_new");

    // At the window limit it is refused like any other window.
    while (app->CountOpenViews() < 10) ASSERT_TRUE(frame->OnCmdMsg(kPlanAssumptionsCommand, CN_COMMAND, nullptr));
    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    EXPECT_EQ(app->CountOpenViews(), 10);
    EXPECT_EQ(Shown(6819), 1);
}

TEST_F(ProgramWindowMenu, F1ShowsTheHelpOfTheActiveWindow) {
    ASSERT_TRUE(Start());
    std::vector<HelpRequest> help;
    SetHelpHook([&](const HelpRequest& r) { help.push_back(r); });
    CMainFrame* frame = app->GetMainFrame();
    CPlanTemplateDoc* plan = Plans()[0];
    CBookWnd* book = nullptr;
    for (CView* view : plan->GetViews())
        if (auto* notebook = dynamic_cast<CMoxView*>(view)) book = notebook->GetBookWnd();
    ASSERT_NE(book, nullptr);
    SetActiveWindow(frame->m_hWnd);
    // F1 through the plan windows' accelerators, from the notebook's page.
    const auto pressF1 = [&] {
        help.clear();
        CDialogSieve* page = book->GetCurrentPageDlg();
        page->SetFocus();
        DeliverKey(page->m_hWnd, VK_F1, "");
        PumpMessages();
    };

    // Choosing a Plan has no topic in the help file: nothing is shown, and
    // the menu does not offer it.
    ASSERT_TRUE(book->GoNextTab());
    ASSERT_TRUE(book->GoNextTab());
    ASSERT_NE(book->GetCurrentPageDlg(), nullptr);
    ASSERT_FALSE(HasHelpTopic(book->GetCurrentPageDlg()->GetHelpId() + kPageHelpBase));
    pressF1();
    EXPECT_TRUE(help.empty());
    EXPECT_FALSE(Enabled(frame, kHelpOnWindowCommand));

    // A page whose topic the help file has (the sections' first pages have
    // none): the topic is shown.
    constexpr UINT kPageWithTopic = 3002;
    ASSERT_TRUE(HasHelpTopic(kPageWithTopic + kPageHelpBase));
    CFrameWnd* notebook = plan->GetViews()[0]->GetParentFrame();
    app->SetShownPageQuery([frame, notebook]() -> std::optional<ShownPage> {
        if (frame->MDIGetActive() != notebook) return std::nullopt;
        return ShownPage{kPageWithTopic, kPageWithTopic, kPageWithTopic + kPageHelpBase};
    });
    const UINT_PTR topic = kPageWithTopic + kPageHelpBase;
    pressF1();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].command, HELP_CONTEXT);
    EXPECT_EQ(help[0].data, topic);
    EXPECT_TRUE(Enabled(frame, kHelpOnWindowCommand));

    // A result window without a dialog of its own: the contents.
    CFrameWnd* graph = app->OpenViewWindow(app->GetGraphTemplate(), *plan, 35);
    ASSERT_NE(graph, nullptr);
    help.clear();
    frame->SendMessage(WM_COMMAND, kHelpOnWindowCommand, 0);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].command, HELP_CONTENTS);
    EXPECT_FALSE(Enabled(frame, kHelpOnWindowCommand)) << "no help of its own to offer";

    // A help id given with the request is the topic, for any plan window.
    help.clear();
    graph->SendMessage(WM_COMMANDHELP, 0, 0x20123);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, 0x20123u);
}

short Orientation() {
    PRINTDLG pd;
    if (!AfxGetApp()->GetPrinterDeviceDefaults(&pd)) return 0;
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    const short orientation = mode->dmOrientation;
    GlobalUnlock(pd.hDevMode);
    return orientation;
}

TEST_F(ProgramWindowMenu, PrintSetupChangesThePrintersOrientation) {
    ASSERT_TRUE(Start());
    int asked = 0;
    PrintSetupAnswer previous = SetPrintSetupAnswer([&](HWND dialog) {
        ++asked;
        SendDlgItemMessage(dialog, kPrintSetupLandscape, BM_CLICK, 0, 0);
        SavePicture(dialog, "print_setup");
        return IDOK;
    });
    EXPECT_EQ(Orientation(), DMORIENT_PORTRAIT);
    app->GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Orientation(), DMORIENT_LANDSCAPE);
    SetPrintSetupAnswer(std::move(previous));
}

}  // namespace program_window_menu_test
