#pragma once
// Menus and accelerator tables. A menu is a list of items (a text with a
// command id, a separator, or a pop-up holding a menu of its own), edited by
// position or by command as the program's menu code expects; a window shows
// the menu set on it as its menu bar. Accelerator tables turn keys into
// WM_COMMAND for a window. Both load from resource scripts:
//
//   MENU 8000                       ACCELERATORS 8000
//     POPUP "&File"                   "N" 57600 CONTROL
//       MENUITEM "&New" 57600         VK_TAB 32780 CONTROL SHIFT
//       MENUITEM SEPARATOR            VK_F1 57670
//     END                           END
//   END
//
// (MENUITEM may end in GRAYED.)

#include <string>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

struct MenuTag;
struct AccelTag;
using HMENU = MenuTag*;
using HACCEL = AccelTag*;

// Item flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu as a resource script states it.
struct MenuTemplateItem {
    std::string text;
    UINT id = 0;
    UINT flags = MF_STRING;
    std::vector<MenuTemplateItem> popup;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its pop-ups; false for no menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU CreateMenuFromTemplate(const std::vector<MenuTemplateItem>& items);
// From the resource module (null: the current one); null when missing.
HMENU LoadMenu(HINSTANCE module, const char* name);

// With MF_POPUP, idOrPopup is the pop-up's HMENU (which the menu then owns).
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
// Removes the item and destroys its pop-up (RemoveMenu keeps the pop-up).
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL ModifyMenuText(HMENU menu, UINT position, UINT flags, const char* text);
int GetMenuItemCount(HMENU menu);
// The command of the item at a position; 0 for a separator, -1 for a
// pop-up or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's text ("" for none); the item found by position or by command
// (searched through the pop-ups).
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
// Returns the previous enabling flags, or -1 for no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Checks (MF_CHECKED) or unchecks the item: the previous check, -1 for no
// such item. A checked item shows a check mark in its pop-up.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_GRAYED, MF_SEPARATOR, MF_POPUP), -1 for no such item.
int GetMenuState(HMENU menu, UINT item, UINT flags);

// The menu bar of a top-level window: a strip along its top, which the
// window's client area leaves out. Setting one returns the old one (the
// caller owns both).
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
// Redraws the bar after its items changed.
BOOL DrawMenuBar(HWND hwnd);
// The height of the bar (0 without one).
int GetMenuBarHeight(HWND hwnd);
// Opens a pop-up under the bar item at the position: WM_INITMENUPOPUP to
// the window first, then the chosen item's WM_COMMAND. Returns the command
// chosen (0 for none). Opened from the keyboard, the pop-up starts on its
// first item that can be chosen, so that Return takes it; opened by the
// mouse, on none. In every pop-up Home and End go to the first and last
// such item. Offscreen there is no one to choose: a pop-up answer installed
// by tests stands in, or keys delivered to the open pop-up.
enum class MenuOpenedBy { Mouse, Keyboard };
UINT OpenMenuBarItem(HWND hwnd, int position, MenuOpenedBy openedBy);
using PopupMenuAnswer = UINT (*)(HMENU popup);
void SetPopupMenuAnswer(PopupMenuAnswer answer);
// Alt and a key: opens the bar item of the window whose text underlines
// that letter or digit ("&File" for F); false when none does.
bool OpenMenuBarByMnemonic(HWND hwnd, UINT virtualKey);
// A key (a virtual-key code) pressed in the open pop-up, as the desktop
// delivers it, for tests and automation; false when no pop-up is open.
bool DeliverMenuKey(UINT virtualKey);

// Accelerators.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};
HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries);
BOOL DestroyAcceleratorTable(HACCEL table);
HACCEL LoadAccelerators(HINSTANCE module, const char* name);
std::vector<ACCEL> GetAcceleratorEntries(HACCEL table);
// A WM_KEYDOWN or WM_SYSKEYDOWN whose key and shift state match an entry
// sends hwnd WM_COMMAND (the entry's command, 1 in the high word, no
// control) and answers TRUE. When hwnd's menu bar has the command in a
// pop-up, that pop-up gets WM_INITMENUPOPUP first, and a greyed or disabled
// item takes the key without sending the command.
BOOL TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
