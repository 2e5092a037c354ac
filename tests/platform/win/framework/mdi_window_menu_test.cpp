// The Window menu of a multiple-document frame: where cascade, tile and
// arrange icons put the children, when the commands are enabled, F1 reaching
// the active child, and the Print Setup dialog over the application's
// device mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/mdi_layout.h"
#include "platform/win/framework/print_setup_dialog.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/global_memory.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/print_dialog.h"
#include "platform/win/printer.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "tests/platform/win/framework/framework_test_support.h"

namespace {

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::vector<std::string> Texts(const std::vector<RECT>& rects) {
    std::vector<std::string> texts;
    for (const RECT& r : rects) texts.push_back(Text(r));
    return texts;
}

TEST(MdiLayout, CascadeTileAndIconsCoverTheClientAsDocumented) {
    EXPECT_EQ(Texts(CascadeRects(SIZE{600, 400}, 3, 22)),
              (std::vector<std::string>{"0,0-556,356", "22,22-578,378", "44,44-600,400"}));
    EXPECT_EQ(Texts(CascadeRects(SIZE{600, 400}, 1, 22)), std::vector<std::string>{"0,0-600,400"});
    EXPECT_TRUE(CascadeRects(SIZE{600, 400}, 0, 22).empty());

    const struct {
        int count;
        bool horizontal;
        std::vector<std::string> rects;
    } tiles[] = {
        {1, true, {"0,0-600,400"}},
        {3, true, {"0,0-600,133", "0,133-600,266", "0,266-600,400"}},
        {3, false, {"0,0-200,400", "200,0-400,400", "400,0-600,400"}},
        // Two columns, the later one taking the odd window.
        {5, true, {"0,0-300,200", "0,200-300,400", "300,0-600,133", "300,133-600,266", "300,266-600,400"}},
        {4, false, {"0,0-300,200", "300,0-600,200", "0,200-300,400", "300,200-600,400"}},
    };
    for (const auto& t : tiles) {
        SCOPED_TRACE(std::to_string(t.count) + (t.horizontal ? " horizontal" : " vertical"));
        EXPECT_EQ(Texts(TileRects(SIZE{600, 400}, std::vector<SIZE>(t.count, SIZE{0, 0}), t.horizontal)), t.rects);
    }

    // Three icons per row of a 500-wide client: the fourth starts a row above.
    const std::vector<POINT> icons = IconPositions(SIZE{500, 400}, 4, SIZE{160, 24});
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[2].x, 320);
    EXPECT_EQ(icons[2].y, 376);
    EXPECT_EQ(icons[3].x, 0);
    EXPECT_EQ(icons[3].y, 352);
    EXPECT_EQ(IconRows(SIZE{500, 400}, 4, SIZE{160, 24}), 2);
}

// No window is tiled below its smallest size: the others share what it
// leaves, and where the usual grid cannot hold them all another number of
// rows (columns) does, so that none lies over another.
TEST(MdiLayout, TilingKeepsEveryWindowAtItsSmallestSize) {
    const struct {
        std::vector<SIZE> smallest;
        bool horizontal;
        std::vector<std::string> rects;
        const char* why;
    } tiles[] = {
        {{{300, 0}, {0, 0}, {0, 0}},
         false,
         {"0,0-300,400", "300,0-450,400", "450,0-600,400"},
         "the others share what the wide one leaves"},
        {{{0, 0}, {0, 250}, {0, 0}}, true, {"0,0-600,75", "0,75-600,325", "0,325-600,400"}, "a tall one stacked"},
        {{{350, 0}, {300, 0}, {100, 0}},
         false,
         {"0,0-600,200", "0,200-300,400", "300,200-600,400"},
         "too wide for one row: two"},
        {{{400, 0}, {400, 0}, {400, 0}, {400, 0}},
         true,
         {"0,0-600,100", "0,100-600,200", "0,200-600,300", "0,300-600,400"},
         "too wide for two columns: one"},
        {{{350, 150}, {250, 250}, {350, 150}},
         true,
         {"0,0-350,200", "350,0-600,400", "0,200-350,400"},
         "no even grid fits: the two wide ones share a column"},
        {{{500, 500}, {500, 500}}, true, {"0,0-600,500", "0,500-600,1000"}, "nothing fits: the usual grid"},
    };
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.why);
        const std::vector<RECT> rects = TileRects(SIZE{600, 400}, t.smallest, t.horizontal);
        EXPECT_EQ(Texts(rects), t.rects);
        EXPECT_EQ(LiesApartInside(rects, SIZE{600, 400}), t.rects.back() != "0,500-600,1000");
    }
}

// A child that answers F1 with what it was given.
class HelpChild : public CMDIChildWnd {
public:
    std::vector<LPARAM> helpAsked;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMANDHELP) {
            helpAsked.push_back(lParam);
            return TRUE;
        }
        return CMDIChildWnd::WindowProc(msg, wParam, lParam);
    }
};

class MdiWindowMenu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
        for (int i = 0; i < 3; ++i) {
            children.push_back(std::make_unique<HelpChild>());
            const RECT start{10 * i, 10 * i, 10 * i + 200, 10 * i + 150};
            ASSERT_TRUE(
                children.back()->Create(nullptr, ("Child " + std::to_string(i)).c_str(), WS_VISIBLE, start, &main));
        }
    }
    void TearDown() override { main.DestroyWindow(); }

    RECT RectOf(int child) const {
        RECT r;
        GetWindowRect(children[child]->m_hWnd, &r);
        MapWindowPoints(nullptr, main.m_hWndMDIClient, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    BOOL Enabled(UINT id) {
        CCmdUI state(id);
        state.DoUpdate(&main);
        return state.m_bEnabled;
    }
    void Command(UINT id) { main.SendMessage(WM_COMMAND, id, 0); }

    CMDIFrameWnd main;
    std::vector<std::unique_ptr<HelpChild>> children;
};

TEST_F(MdiWindowMenu, CascadeAndTileLayOutTheChildrenAndKeepTheirOrder) {
    // The last made is active and in front.
    ASSERT_EQ(main.MDIGetActive(), children[2].get());
    ShowWindow(children[0]->m_hWnd, SW_MAXIMIZE);
    Command(ID_WINDOW_CASCADE);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const RECT client{0, 0, 600, 400};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int offset = step * i;
        EXPECT_EQ(Text(RectOf(i)),
                  Text(RECT{offset, offset, client.right - 2 * step + offset, client.bottom - 2 * step + offset}))
            << "the front window ends at the bottom right";
    }
    EXPECT_FALSE(IsZoomed(children[0]->m_hWnd)) << "a maximised child is restored to take its place";
    EXPECT_EQ(main.MDIGetActive(), children[2].get());

    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(Text(RectOf(2)), "0,0-600,133") << "the front window first";
    EXPECT_EQ(Text(RectOf(1)), "0,133-600,266");
    EXPECT_EQ(Text(RectOf(0)), "0,266-600,400");
    Command(ID_WINDOW_TILE_VERT);
    EXPECT_EQ(Text(RectOf(2)), "0,0-200,400");
    EXPECT_EQ(Text(RectOf(0)), "400,0-600,400");
    EXPECT_EQ(GetWindow(main.m_hWndMDIClient, GW_CHILD), children[2]->m_hWnd) << "the order on screen stays";
}

TEST_F(MdiWindowMenu, MinimisedChildrenLineTheBottomAndTheOthersTileAboveThem) {
    ShowWindow(children[0]->m_hWnd, SW_MINIMIZE);
    Command(ID_WINDOW_ARRANGE);
    const int iconHeight = GetSystemMetrics(SM_CYMINIMIZED);
    EXPECT_EQ(Text(RectOf(0)), Text(RECT{0, 400 - iconHeight, GetSystemMetrics(SM_CXMINIMIZED), 400}));
    WINDOWPLACEMENT placement;
    GetWindowPlacement(children[0]->m_hWnd, &placement);
    EXPECT_EQ(placement.ptMinPosition.y, 400 - iconHeight) << "its minimised place from now on";

    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(Text(RectOf(2)), Text(RECT{0, 0, 600, (400 - iconHeight) / 2}));
    EXPECT_EQ(Text(RectOf(1)), Text(RECT{0, (400 - iconHeight) / 2, 600, 400 - iconHeight}));
    EXPECT_TRUE(IsIconic(children[0]->m_hWnd));
    EXPECT_EQ(Text(RectOf(0)), Text(RECT{0, 400 - iconHeight, GetSystemMetrics(SM_CXMINIMIZED), 400}));
}

TEST_F(MdiWindowMenu, TheCommandsNeedAnActiveChildAndHelpGoesToIt) {
    for (UINT id : {ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(main.SendMessage(WM_COMMANDHELP, 0, 0x20123), TRUE);
    EXPECT_EQ(children[2]->helpAsked, std::vector<LPARAM>{0x20123}) << "only the active child is asked";
    EXPECT_TRUE(children[1]->helpAsked.empty());

    for (auto& child : children) child->DestroyWindow();
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    for (UINT id : {ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(main.SendMessage(WM_COMMANDHELP, 0, 0), FALSE) << "no child: nobody answers";
}

TEST_F(MdiWindowMenu, TheWindowMenuListsTheChildrenAndChoosingOneActivatesIt) {
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
    AppendMenu(popup, MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile");
    const auto items = [&] {
        main.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            const int state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            texts.push_back(state & MF_SEPARATOR ? "-"
                                                 : GetMenuString(popup, static_cast<UINT>(i), MF_BYPOSITION) +
                                                       (state & MF_CHECKED ? " (checked)" : ""));
        }
        return texts;
    };
    EXPECT_EQ(items(),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Child 0", "&2 Child 1", "&3 Child 2 (checked)"}))
        << "in the order they were made, the active one checked";
    EXPECT_EQ(items().size(), 6u) << "opened again, the list is not repeated";
    EXPECT_TRUE(Enabled(AFX_IDM_FIRST_MDICHILD));

    ShowWindow(children[0]->m_hWnd, SW_MINIMIZE);
    Command(AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(main.MDIGetActive(), children[0].get());
    EXPECT_FALSE(IsIconic(children[0]->m_hWnd)) << "a minimised window chosen is restored";
    EXPECT_EQ(GetWindow(main.m_hWndMDIClient, GW_CHILD), children[0]->m_hWnd) << "and in front";

    children[1]->DestroyWindow();
    EXPECT_EQ(items(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Child 0 (checked)", "&2 Child 2"}));
    for (auto& child : children)
        if (child->m_hWnd) child->DestroyWindow();
    EXPECT_EQ(items(), (std::vector<std::string>{"&Cascade", "&Tile"})) << "no child: no list";

    HMENU other = CreatePopupMenu();
    AppendMenu(other, MF_STRING, 100, "&Other");
    main.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(other), 0);
    EXPECT_EQ(GetMenuItemCount(other), 1) << "only the Window menu lists them";
    DestroyMenu(other);
    DestroyMenu(popup);
}

// A child frame painted in one colour, with a view-like pane inside.
class ColourChild : public CMDIChildWnd {
public:
    explicit ColourChild(COLORREF c) : colour(c) {}
    COLORREF colour;
    BOOL OnEraseBkgnd(CDC* dc) override {
        RECT r;
        GetClientRect(&r);
        dc->FillSolidRect(r, colour);
        return TRUE;
    }
};

TEST(MdiChildren, TheFrontChildCoversTheOnesBehindAndItsPaneFollowsItsSize) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}));
    ColourChild back(RGB(200, 0, 0)), front(RGB(0, 0, 200));
    ASSERT_TRUE(back.Create(nullptr, "Back", WS_VISIBLE, RECT{0, 0, 200, 150}, &main));
    ASSERT_TRUE(front.Create(nullptr, "Front", WS_VISIBLE, RECT{100, 100, 300, 250}, &main));
    HWND pane = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 40, front.m_hWnd, AFX_IDW_PANE_FIRST,
                               nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    // The back one paints last: it must not show over the front one.
    SaveWindowPng(main.m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/mdi_children.png");
    InvalidateRect(back.m_hWnd, nullptr, TRUE);
    UpdateWindow(back.m_hWnd);
    EXPECT_EQ(GetWindowPicturePixel(main.m_hWndMDIClient, 150, 120), RGB(0, 0, 200)) << "the overlap is the front's";
    EXPECT_EQ(GetWindowPicturePixel(main.m_hWndMDIClient, 50, 50), RGB(200, 0, 0));

    // Brought to the front, the back one shows whole.
    main.MDIActivate(&back);
    EXPECT_EQ(GetWindowPicturePixel(main.m_hWndMDIClient, 150, 120), RGB(200, 0, 0));

    MoveWindow(front.m_hWnd, 100, 100, 260, 180, TRUE);
    RECT r;
    GetClientRect(pane, &r);
    EXPECT_EQ(r.right, 260);
    EXPECT_EQ(r.bottom, 180);
    main.DestroyWindow();
}

TEST(MdiLayout, AWindowIsMovedInsideTheClientAsFarAsItFits) {
    const struct {
        RECT window;
        const char* inside;
        const char* why;
    } cases[] = {
        {{100, 50, 300, 200}, "100,50-300,200", "inside already"},
        {{500, 350, 700, 500}, "400,250-600,400", "past the bottom right"},
        {{-30, -20, 170, 130}, "0,0-200,150", "past the top left"},
        {{100, 100, 800, 300}, "0,100-700,300", "wider than the client: its left edge shows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Text(KeepInside(c.window, SIZE{600, 400})), c.inside);
    }
}

// A child that cannot be made smaller than 500 x 300.
class LargeChild : public ColourChild {
public:
    LargeChild() : ColourChild(RGB(0, 160, 0)) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{500, 300};
            return 0;
        }
        return ColourChild::WindowProc(msg, wParam, lParam);
    }
};

RECT RectIn(HWND parent, HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Inside(const RECT& r, HWND client) {
    RECT c;
    GetClientRect(client, &c);
    return r.left >= 0 && r.top >= 0 && r.right <= c.right && r.bottom <= c.bottom;
}

// Moving, shrinking or maximising the frame neither wipes a child's picture
// nor leaves the child out of sight; cascade and tile keep a child larger
// than its place on screen.
TEST(MdiChildren, AChildStaysDrawnAndInSightWhateverTheFrameDoes) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, RECT{0, 0, 800, 600}));
    LargeChild large;
    ColourChild small(RGB(0, 0, 200));
    ASSERT_TRUE(large.Create(nullptr, "Large", WS_VISIBLE | WS_THICKFRAME, RECT{250, 250, 750, 550}, &main));
    ASSERT_TRUE(small.Create(nullptr, "Small", WS_VISIBLE, RECT{0, 0, 100, 80}, &main));
    main.MDIActivate(&large);
    HWND client = main.m_hWndMDIClient;
    ASSERT_EQ(GetWindowPicturePixel(client, 500, 400), RGB(0, 160, 0));

    MoveWindow(main.m_hWnd, 30, 20, 800, 600, TRUE);
    EXPECT_EQ(GetWindowPicturePixel(client, 500, 400), RGB(0, 160, 0)) << "moved, the frame keeps its picture";

    MoveWindow(main.m_hWnd, 30, 20, 620, 420, TRUE);
    EXPECT_EQ(Text(RectIn(client, large.m_hWnd)), "120,120-620,420") << "moved back into sight, its size kept";
    EXPECT_EQ(GetWindowPicturePixel(client, 600, 400), RGB(0, 160, 0));
    EXPECT_EQ(GetWindowPicturePixel(client, 50, 40), RGB(0, 0, 200));

    ShowWindow(main.m_hWnd, SW_MAXIMIZE);
    EXPECT_EQ(GetWindowPicturePixel(client, 600, 400), RGB(0, 160, 0)) << "maximised, the child still shows";
    ShowWindow(main.m_hWnd, SW_RESTORE);

    for (UINT command : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT}) {
        SCOPED_TRACE(command);
        main.SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(Inside(RectIn(client, large.m_hWnd), client)) << Text(RectIn(client, large.m_hWnd));
        EXPECT_TRUE(Inside(RectIn(client, small.m_hWnd), client)) << Text(RectIn(client, small.m_hWnd));
    }
    SaveWindowPng(main.m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/mdi_children_in_sight.png");
    main.DestroyWindow();
}

short Orientation() {
    PRINTDLG pd;
    AfxGetApp()->GetPrinterDeviceDefaults(&pd);
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    const short orientation = mode->dmOrientation;
    GlobalUnlock(pd.hDevMode);
    return orientation;
}

TEST(PrintSetup, TheDialogShowsThePrinterAndStoresTheOrientationChosen) {
    CWinApp app("Planner");
    BoxRecorder recorder;
    std::string printer;
    PrintSetupAnswer previous = SetPrintSetupAnswer([&](HWND dialog) {
        printer = GetDlgItemString(dialog, kPrintSetupPrinterName);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kPrintSetupPortrait), BST_CHECKED);
        SendDlgItemMessage(dialog, kPrintSetupLandscape, BM_CLICK, 0, 0);
        SaveWindowPng(dialog, std::string(MOX_TEST_OUTPUT_DIR) + "/print_setup.png");
        return IDOK;
    });
    EXPECT_EQ(ApplicationPrinterSetup().paperWidth, PrinterSetup{}.paperWidth);
    EXPECT_EQ(RunPrintSetupDialog(nullptr), IDOK);
    EXPECT_EQ(printer, DefaultPrinterName());
    EXPECT_EQ(Orientation(), DMORIENT_LANDSCAPE);
    // What prints from now on lies on its side.
    EXPECT_EQ(ApplicationPrinterSetup().paperWidth, PrinterSetup{}.paperHeight);
    EXPECT_EQ(ApplicationPrinterSetup().printableHeight, PrinterSetup{}.printableWidth);

    // Cancel keeps the choice, whatever was clicked.
    SetPrintSetupAnswer([](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, kPrintSetupLandscape), BST_CHECKED) << "shows the stored choice";
        SendDlgItemMessage(dialog, kPrintSetupPortrait, BM_CLICK, 0, 0);
        return IDCANCEL;
    });
    EXPECT_EQ(RunPrintSetupDialog(nullptr), IDCANCEL);
    EXPECT_EQ(Orientation(), DMORIENT_LANDSCAPE);

    // No printer: the user is told and nothing is asked.
    const std::string name = DefaultPrinterName();
    SetDefaultPrinterName("");
    EXPECT_EQ(RunPrintSetupDialog(nullptr), IDCANCEL);
    EXPECT_EQ(recorder.boxes.size(), 1u);
    SetDefaultPrinterName(name);
    SetPrintSetupAnswer(std::move(previous));
}

}  // namespace
