// Menus and accelerators from a resource script, the edits the program's
// menu code makes, keys turned into commands, the recent-file items, and the
// size limits a sizable window asks for.

#include <gtest/gtest.h>

#include "platform/win/framework/doc_template.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "tests/platform/win/window_test_support.h"

namespace menu_test {

const char* const kScript = R"(
MENU 8000
  POPUP "&File"
    MENUITEM "&New\tCtrl+N" 57600
    MENUITEM SEPARATOR
    MENUITEM "Recent File" 57616 GRAYED
    MENUITEM "E&xit" 57665
  END
  POPUP "&Online"
    MENUITEM "Maker's page" 32840
  END
END
ACCELERATORS 8000
  "N" 57600 CONTROL
  VK_TAB 32780 CONTROL SHIFT
  VK_F1 57670
END
)";

HINSTANCE Module() {
    std::string error;
    static HINSTANCE module = CreateResourceModule("menu_test", kScript, {}, &error);
    EXPECT_NE(module, nullptr) << error;
    return module;
}

// The menu as lines: "text id" per item, pop-ups indented.
std::string Dump(HMENU menu, const std::string& indent = "") {
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            out += indent + GetMenuString(menu, i, MF_BYPOSITION) + "\n" + Dump(sub, indent + "  ");
            continue;
        }
        const int state = GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            out += indent + "-\n";
            continue;
        }
        out += indent + GetMenuString(menu, i, MF_BYPOSITION) + " " + std::to_string(GetMenuItemID(menu, i)) +
               (state & MF_GRAYED ? " grayed" : "") + "\n";
    }
    return out;
}

TEST(Menus, LoadAndEditByPositionOrCommand) {
    HMENU menu = LoadMenu(Module(), MAKEINTRESOURCE(8000));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Dump(menu),
              "&File\n  &New\tCtrl+N 57600\n  -\n  Recent File 57616 grayed\n  E&xit 57665\n"
              "&Online\n  Maker's page 32840\n");
    HMENU online = GetSubMenu(menu, 1);
    EXPECT_TRUE(InsertMenu(online, 0, MF_BYPOSITION | MF_STRING, 32854, "News"));
    EXPECT_TRUE(InsertMenu(online, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(DeleteMenu(menu, 32840, MF_BYCOMMAND)) << "found inside the pop-up";
    EXPECT_EQ(EnableMenuItem(menu, 57665, MF_GRAYED), 0);
    EXPECT_TRUE(ModifyMenuText(menu, 57600, MF_BYCOMMAND, "&New plan"));
    EXPECT_EQ(Dump(menu),
              "&File\n  &New plan 57600\n  -\n  Recent File 57616 grayed\n  E&xit 57665 grayed\n"
              "&Online\n  News 32854\n  -\n");
    EXPECT_TRUE(DeleteMenu(menu, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(online)) << "deleting a pop-up's item destroys the pop-up";
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuState(menu, 12345, MF_BYCOMMAND), -1);
    DestroyMenu(menu);
    EXPECT_EQ(LoadMenu(Module(), MAKEINTRESOURCE(8001)), nullptr);
}

TEST(Menus, ScriptErrorsNameTheirLine) {
    std::string error;
    EXPECT_EQ(CreateResourceModule("bad", "MENU 1\n  MENUITEM \"x\"\nEND\n", {}, &error), nullptr);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(CreateResourceModule("bad", "ACCELERATORS 1\n  \"N\" 5 CTRL\nEND\n", {}, &error), nullptr);
    EXPECT_EQ(CreateResourceModule("bad", "MENU 1\n  POPUP \"x\"\n", {}, &error), nullptr);
}

TEST(Menus, AcceleratorsSendTheirCommandForTheirKeysOnly) {
    HWND frame = MakeFrame();
    HACCEL table = LoadAccelerators(Module(), MAKEINTRESOURCE(8000));
    ASSERT_NE(table, nullptr);
    const struct {
        UINT key;
        bool control;
        bool shift;
        UINT command;
    } cases[] = {
        {'N', true, false, 57600}, {'N', false, false, 0},       {VK_TAB, true, true, 32780},
        {VK_TAB, true, false, 0},  {VK_F1, false, false, 57670}, {VK_F1, true, false, 0},
    };
    const int filter = AddMessageFilter([&](MSG& m) { return TranslateAccelerator(frame, table, &m) != FALSE; });
    for (const auto& c : cases) {
        ClearRecorded();
        DeliverKey(frame, c.key, "", (c.control ? MK_CONTROL : 0) | (c.shift ? MK_SHIFT : 0));
        const auto commands = RecordedOf(WM_COMMAND);
        ASSERT_EQ(commands.size(), c.command ? 1u : 0u) << c.key;
        if (!commands.empty()) {
            EXPECT_EQ(LOWORD(commands[0].wParam), c.command);
        }
    }
    RemoveMessageFilter(filter);
    DestroyAcceleratorTable(table);
    DestroyWindow(frame);
}

// A key stands for its menu item: the item's pop-up is brought up to date
// first, and a command that comes out greyed is not sent.
TEST(Menus, AcceleratorOfAGreyedMenuItemSendsNothing) {
    HWND frame = MakeFrame();
    HMENU bar = CreateMenu();
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, 57670, "&Help on this Window\tF1");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    SetMenu(frame, bar);
    HACCEL table = LoadAccelerators(Module(), MAKEINTRESOURCE(8000));
    const int filter = AddMessageFilter([&](MSG& m) { return TranslateAccelerator(frame, table, &m) != FALSE; });
    for (const UINT state : {MF_GRAYED, MF_ENABLED}) {
        EnableMenuItem(help, 57670, MF_BYCOMMAND | state);
        ClearRecorded();
        DeliverKey(frame, VK_F1, "", 0);
        EXPECT_EQ(RecordedOf(WM_INITMENUPOPUP).size(), 1u);
        EXPECT_EQ(RecordedOf(WM_COMMAND).size(), state == MF_GRAYED ? 0u : 1u);
    }
    // A command no menu item names is sent as before.
    ClearRecorded();
    DeliverKey(frame, 'N', "", MK_CONTROL);
    EXPECT_EQ(RecordedOf(WM_COMMAND).size(), 1u);
    RemoveMessageFilter(filter);
    DestroyAcceleratorTable(table);
    SetMenu(frame, nullptr);
    DestroyMenu(bar);
    DestroyWindow(frame);
}

// Alt and the letter a bar item underlines opens that item's pop-up, from
// whichever window has the focus; a letter no item marks opens none.
TEST(Menus, AltAndAnUnderlinedLetterOpensItsMenu) {
    static HMENU opened = nullptr;
    SetPopupMenuAnswer([](HMENU popup) -> UINT {
        opened = popup;
        return 0;
    });
    HWND frame = MakeFrame();
    HWND child = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 40, 50, 20, frame, 0, nullptr, nullptr);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU help = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    SetMenu(frame, bar);
    SetFocus(child);
    const struct {
        UINT key;
        HMENU popup;
    } cases[] = {{'F', file}, {'H', help}, {'Q', nullptr}};
    for (const auto& c : cases) {
        opened = nullptr;
        DeliverKey(child, c.key, std::string(1, static_cast<char>(c.key + 'a' - 'A')), MK_ALT);
        PumpMessages();
        EXPECT_EQ(opened, c.popup) << static_cast<char>(c.key);
    }
    SetPopupMenuAnswer(nullptr);
    SetMenu(frame, nullptr);
    DestroyMenu(bar);
    DestroyWindow(frame);
}

TEST(Menus, RecentFilesReplaceTheirItems) {
    HMENU menu = LoadMenu(Module(), MAKEINTRESOURCE(8000));
    CRecentFileList list(4);
    for (const char* path : {"/p/a.bvp", "/p/b.bvp", "/p/c.bvp", "/p/a.bvp", "/p/d.bvp", "/p/e.bvp"}) list.Add(path);
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"/p/e.bvp", "/p/d.bvp", "/p/a.bvp", "/p/c.bvp"}));
    list.UpdateMenu(menu);
    EXPECT_EQ(Dump(GetSubMenu(menu, 0)),
              "&New\tCtrl+N 57600\n-\n&1 e.bvp 57616\n&2 d.bvp 57617\n&3 a.bvp 57618\n"
              "&4 c.bvp 57619\nE&xit 57665\n");
    list.SetEntries({});
    list.UpdateMenu(menu);
    EXPECT_EQ(Dump(GetSubMenu(menu, 0)), "&New\tCtrl+N 57600\n-\nRecent File 57616 grayed\nE&xit 57665\n");
    DestroyMenu(menu);
}

// A sizable window that keeps at least 300 x 200.
LRESULT LimitedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = POINT{300, 200};
        limits->ptMaxTrackSize = POINT{600, 400};
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(Menus, ASizableWindowStaysWithinItsLimits) {
    WNDCLASS wc;
    wc.lpfnWndProc = LimitedProc;
    wc.lpszClassName = "MenuTestLimited";
    RegisterClass(&wc);
    HWND frame = MakeFrame(700, 500);
    HWND child = CreateWindowEx(0, "MenuTestLimited", "", WS_CHILD | WS_VISIBLE | WS_THICKFRAME, 0, 0, 350, 250, frame,
                                0, nullptr, nullptr);
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{100, 100, 300, 200}, {800, 900, 600, 400}, {400, 300, 400, 300}};
    for (const auto& c : cases) {
        MoveWindow(child, 0, 0, c.width, c.height, TRUE);
        RECT r;
        GetWindowRect(child, &r);
        EXPECT_EQ(r.right - r.left, c.expectedWidth);
        EXPECT_EQ(r.bottom - r.top, c.expectedHeight);
    }
    DestroyWindow(frame);
}

}  // namespace menu_test
