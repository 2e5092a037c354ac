// Menus, the menu bar a top-level window shows, and accelerator tables.

#include "platform/win/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

namespace {

// Keeps menus as item lists behind numeric handles, shows one as a strip across a window's top,
// and turns bar clicks, mnemonics and accelerator keys into WM_COMMAND. Handles are keys into
// shared tables, so a stale one is simply not found. Edit calls go through one recursive lookup by
// position or command. Opening a bar item sends WM_INITMENUPOPUP first, then copies the stored
// items into a temporary Qt menu, runs it and posts the choice. The bar window holds no items of
// its own: it looks the menu up on each message.
struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT flags = MF_STRING;
    HMENU popup = nullptr;  // owned
};

// Held through a unique_ptr, so a Menu stays at its address while other menus are added to or
// erased from the table.
struct Menu {
    std::vector<MenuItem> items;
};

// Built on first use, so a call made during static initialisation still finds a constructed map.
std::map<std::uintptr_t, std::unique_ptr<Menu>>& Menus() {
    static std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    return menus;
}
// Only ever counts up, so a destroyed menu's handle is not handed out again and checks such as
// IsMenu stay meaningful after a destroy.
std::uintptr_t g_nextMenu = 0x70000;

std::map<std::uintptr_t, std::vector<ACCEL>>& Tables() {
    static std::map<std::uintptr_t, std::vector<ACCEL>> tables;
    return tables;
}
// Menu handles would reach this range after 8192 menus (0x8000 / 4). That does no harm, because
// tables and menus are looked up in separate maps.
std::uintptr_t g_nextTable = 0x78000;

// The bar window of each top-level window with a menu, and its menu.
struct Bar {
    // Not owned: taking down the bar leaves the menu alive for whoever created it.
    HMENU menu = nullptr;
    // Created by SetMenu when a menu is first set, then kept while one menu replaces another.
    HWND window = nullptr;
};
std::map<HWND, Bar>& Bars() {
    static std::map<HWND, Bar> bars;
    return bars;
}
// When set, it replaces the Qt pop-up entirely, and the command it returns is posted like a user's
// choice.
PopupMenuAnswer g_popupAnswer = nullptr;

Menu* Find(HMENU h) {
    auto it = Menus().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Menus().end() ? nullptr : it->second.get();
}

// The item an edit call names: by position, or by command through the
// pop-ups. Answers its menu and index.
bool Locate(HMENU h, UINT item, UINT flags, Menu** menu, size_t* index) {
    // The outputs are written only on success, so callers must test the result before using them.
    // Menus must form a tree: one that contained itself would make the command search recurse
    // without end.
    Menu* m = Find(h);
    if (!m) return false;
    // A position counts within this menu alone and can name a pop-up or a separator. MF_BYCOMMAND
    // is 0, so the absence of this bit is what selects the command search.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return false;
        *menu = m;
        *index = item;
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // The search is depth first and the first match wins when a command occurs twice. A pop-up
        // item is searched but does not match itself.
        if (it.popup) {
            // The flags go down unchanged; they lack MF_BYPOSITION here, so the nested call
            // searches by command too.
            if (Locate(it.popup, item, flags, menu, index)) return true;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            *menu = m;
            *index = i;
            return true;
        }
    }
    return false;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, const char* text) {
    MenuItem item;
    // Callers pass lookup bits in the same word, so only item bits are kept: MF_BYPOSITION |
    // MF_GRAYED (0x0401) is stored as 0x0001.
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else if (!(flags & MF_SEPARATOR))
        item.id = static_cast<UINT>(idOrPopup);
    // A null text leaves the item's text empty, and a separator drops whatever text it was given.
    if (text && !(flags & MF_SEPARATOR)) item.text = text;
    return item;
}

constexpr int kBarItemPadding = 8;

// Where each item of the bar lies, left to right.
std::vector<RECT> BarItemRects(HWND bar, HMENU menu) {
    // Painting, hit testing and pop-up placement all use these rectangles, so a layout change here
    // moves all three together. An unknown menu gives an empty list.
    std::vector<RECT> rects;
    Menu* m = Find(menu);
    if (!m) return rects;
    HDC dc = GetDC(bar);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int x = 2;
    const int height = GetSystemMetrics(SM_CYMENU);
    for (const MenuItem& item : m->items) {
        RECT r{0, 0, 0, 0};
        // DT_CALCRECT only measures: it fills r with the text's extent and draws nothing.
        DrawText(dc, item.text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        // Padding goes on both sides: a text 30 wide takes 46, so the first item spans 2 to 48 and
        // the next starts at 48.
        const int width = r.right - r.left + 2 * kBarItemPadding;
        rects.push_back(RECT{x, 0, x + width, height});
        x += width;
    }
    ReleaseDC(bar, dc);
    return rects;
}

LRESULT BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND frame = GetParent(hwnd);
    // Read again for each message, so a menu replaced by SetMenu takes effect without telling the
    // bar window.
    HMENU menu = GetMenu(frame);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        const std::vector<RECT> rects = BarItemRects(hwnd, menu);
        for (size_t i = 0; i < rects.size(); ++i) {
            // The index into the rectangles is also the item's position, since BarItemRects adds
            // one rectangle per item in order.
            const int state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            SetTextColor(dc, GetSysColor(state & MF_GRAYED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            RECT r = rects[i];
            DrawText(dc, GetMenuString(menu, static_cast<UINT>(i), MF_BYPOSITION).c_str(), -1, &r,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // The halves are signed: 0xFFFF must become -1, not 65535, for a point left of or above
        // the bar.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const std::vector<RECT> rects = BarItemRects(hwnd, menu);
        for (size_t i = 0; i < rects.size(); ++i)
            if (PtInRect(&rects[i], at)) OpenMenuBarItem(frame, static_cast<int>(i), MenuOpenedBy::Mouse);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

const char* BarClass() {
    // The initialiser of a local static runs once, so the class is registered before the first bar
    // is created and not again.
    static const char* name = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = BarProc;
        wc.lpszClassName = "#menubar";
        RegisterClass(&wc);
        return "#menubar";
    }();
    return name;
}

// The first (or last) item of a pop-up that can be chosen: no separator,
// enabled and shown; null when none can.
QAction* EndItem(const QMenu& menu, bool first) {
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // Walks from the chosen end: with five actions and first false, it tries indices 4, 3, 2,
        // 1, 0.
        QAction* a = actions[first ? i : actions.size() - 1 - i];
        if (!a->isSeparator() && a->isEnabled() && a->isVisible()) return a;
    }
    return nullptr;
}

// Home and End in a pop-up go to its first and last item that can be
// chosen, as in the desktop's menus; the pop-up itself would keep the item.
class CMenuEndKeys : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* menu = qobject_cast<QMenu*>(target);
        if (!menu || (key != Qt::Key_Home && key != Qt::Key_End)) return false;
        if (QAction* item = EndItem(*menu, key == Qt::Key_Home)) menu->setActiveAction(item);
        // The key is consumed even when no item can be chosen, so QMenu's own handling does not
        // run.
        return true;
    }
};

// The pop-up open now, while its loop runs.
QMenu* g_openMenu = nullptr;

// The pop-up as the desktop shows it: a Qt menu with the same items, in the
// menu bar's font (a pop-up is a window of its own and takes no font from
// its parent menu).
void FillQtMenu(QMenu* qt, HMENU popup, std::map<QAction*, UINT>* commands) {
    Menu* m = Find(popup);
    if (!m) return;
    // One filter serves every pop-up. It keeps no state and finds the menu from the event's
    // target.
    static CMenuEndKeys endKeys;
    qt->installEventFilter(&endKeys);
    qt->setFont(winsys::QFontForHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    for (const MenuItem& item : m->items) {
        if (item.flags & MF_SEPARATOR) {
            qt->addSeparator();
        } else if (item.popup) {
            // Sub-menus share the same command map, so a choice at any depth can be looked up by
            // the outermost caller. The parent QMenu owns the one addMenu creates.
            FillQtMenu(qt->addMenu(QString::fromStdString(item.text)), item.popup, commands);
        } else {
            QAction* action = qt->addAction(QString::fromStdString(item.text));
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            if (item.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            (*commands)[action] = item.id;
        }
    }
}

}  // namespace

HMENU CreateMenu() {
    const std::uintptr_t id = g_nextMenu;
    g_nextMenu += 4;
    Menus()[id] = std::make_unique<Menu>();
    return reinterpret_cast<HMENU>(id);
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL DestroyMenu(HMENU menu) {
    Menu* m = Find(menu);
    if (!m) return FALSE;
    // Goes depth first. Erasing the pop-ups' table entries does not move this Menu, so the loop
    // over its items stays valid; its own entry must go last.
    for (const MenuItem& item : m->items)
        if (item.popup) DestroyMenu(item.popup);
    Menus().erase(reinterpret_cast<std::uintptr_t>(menu));
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) != nullptr; }

HMENU CreateMenuFromTemplate(const std::vector<MenuTemplateItem>& items) {
    HMENU menu = CreateMenu();
    for (const MenuTemplateItem& item : items) {
        if (item.flags & MF_POPUP)
            AppendMenu(menu, item.flags, reinterpret_cast<UINT_PTR>(CreateMenuFromTemplate(item.popup)),
                       item.text.c_str());
        else
            AppendMenu(menu, item.flags, item.id, item.text.c_str());
    }
    return menu;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
    Menu* m = Find(menu);
    if (!m) return FALSE;
    m->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
    Menu* m = Find(menu);
    if (!m) return FALSE;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // A position at or past the end appends: 9 in a menu of three items inserts at index 3.
        if (position < at) at = position;
    } else {
        Menu* holder = nullptr;
        size_t index = 0;
        // The new item goes in front of the one found, in whichever pop-up holds it. An unknown
        // command inserts nothing, and the caller keeps any pop-up it passed.
        if (!Locate(menu, position, flags, &holder, &index)) return FALSE;
        m = holder;
        at = index;
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, position, flags, &m, &index)) return FALSE;
    // A pop-up on the item stays in the table under its handle, and the caller must destroy it or
    // attach it again.
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, position, flags, &m, &index)) return FALSE;
    // Copied out first, because the erase destroys the item that holds the handle.
    HMENU popup = m->items[index].popup;
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup) DestroyMenu(popup);
    return TRUE;
}

BOOL ModifyMenuText(HMENU menu, UINT position, UINT flags, const char* text) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, position, flags, &m, &index)) return FALSE;
    // Only the text changes; the flags serve the lookup and do not alter the item's state.
    m->items[index].text = text ? text : "";
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = m->items[static_cast<size_t>(position)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    return m->items[static_cast<size_t>(position)].popup;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    return Locate(menu, item, flags, &m, &index) ? m->items[index].text : std::string();
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, item, flags, &m, &index)) return -1;
    UINT& state = m->items[index].flags;
    const int previous = static_cast<int>(state & (MF_GRAYED | MF_DISABLED));
    // Both bits are replaced together, so MF_ENABLED (0) clears them. A checked, greyed item
    // (0x0009) given MF_DISABLED becomes 0x000A, and the call returns 1.
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, item, flags, &m, &index)) return -1;
    UINT& state = m->items[index].flags;
    const int previous = static_cast<int>(state & MF_CHECKED);
    // MF_UNCHECKED is 0, so leaving out MF_CHECKED clears the mark. The enabling bits are
    // untouched.
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

int GetMenuState(HMENU menu, UINT item, UINT flags) {
    Menu* m = nullptr;
    size_t index = 0;
    if (!Locate(menu, item, flags, &m, &index)) return -1;
    const MenuItem& it = m->items[index];
    // An enabled, unchecked command gives 0, so callers must test for a negative result to detect
    // a missing item.
    return static_cast<int>(it.flags | (it.popup ? MF_POPUP : 0));
}

HMENU GetMenu(HWND hwnd) {
    auto it = Bars().find(hwnd);
    return it == Bars().end() ? nullptr : it->second.menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!IsWindow(hwnd)) return FALSE;
    Bar& bar = Bars()[hwnd];
    // Set before the bar window is created, since BarProc gets its items through GetMenu.
    bar.menu = menu;
    if (menu && !IsWindow(bar.window)) {
        RECT client;
        GetClientRect(hwnd, &client);
        bar.window = CreateWindowEx(0, BarClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                    GetSystemMetrics(SM_CYMENU), hwnd, 0, nullptr, nullptr);
    }
    if (!menu && IsWindow(bar.window)) {
        DestroyWindow(bar.window);
        Bars().erase(hwnd);
        return TRUE;
    }
    return DrawMenuBar(hwnd);
}

BOOL DrawMenuBar(HWND hwnd) {
    auto it = Bars().find(hwnd);
    if (it == Bars().end() || !IsWindow(it->second.window)) return FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    // Moved without repainting, because the invalidation that follows covers the whole bar. The
    // move also fits the bar to a changed client width.
    MoveWindow(it->second.window, 0, 0, client.right, GetSystemMetrics(SM_CYMENU), FALSE);
    InvalidateRect(it->second.window, nullptr, TRUE);
    return TRUE;
}

int GetMenuBarHeight(HWND hwnd) {
    auto it = Bars().find(hwnd);
    return it != Bars().end() && IsWindow(it->second.window) ? GetSystemMetrics(SM_CYMENU) : 0;
}

void SetPopupMenuAnswer(PopupMenuAnswer answer) { g_popupAnswer = answer; }

bool OpenMenuBarByMnemonic(HWND hwnd, UINT virtualKey) {
    HMENU menu = GetMenu(hwnd);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const std::string text = GetMenuString(menu, static_cast<UINT>(position), MF_BYPOSITION);
        // Stepping by two passes over a doubled ampersand, which stands for a literal one: in
        // "A&&B&C" the pair at 1 is skipped and the mnemonic is C, found at 4.
        for (size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size(); at = text.find('&', at + 2)) {
            if (text[at + 1] == '&') continue;
            // Only the item's first mnemonic counts; a mismatch moves on to the next bar item.
            // Letters are upper-cased because virtual-key codes for letters are the capitals.
            if (static_cast<UINT>(std::toupper(static_cast<unsigned char>(text[at + 1]))) != virtualKey) break;
            // A greyed match ends the search, so a later item with the same letter is not tried.
            if (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) return false;
            OpenMenuBarItem(hwnd, position, MenuOpenedBy::Keyboard);
            return true;
        }
    }
    return false;
}

UINT OpenMenuBarItem(HWND hwnd, int position, MenuOpenedBy openedBy) {
    HMENU menu = GetMenu(hwnd);
    HMENU popup = GetSubMenu(menu, position);
    if (!popup) return 0;
    // Sent, not posted: the window must finish updating the items before they are copied into the
    // Qt menu.
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELONG(position, 0));
    // The handler can destroy or rebuild its menus, so the handle is checked again before use.
    if (!IsMenu(popup)) return 0;
    UINT chosen = 0;
    if (g_popupAnswer) {
        chosen = g_popupAnswer(popup);
    } else {
        QMenu qt;
        std::map<QAction*, UINT> commands;
        FillQtMenu(&qt, popup, &commands);
        auto it = Bars().find(hwnd);
        RECT bar{};
        GetWindowRect(it->second.window, &bar);
        const std::vector<RECT> rects = BarItemRects(it->second.window, menu);
        // The rectangles are measured after the handler ran; if the position no longer exists, the
        // pop-up opens at the bar's left edge.
        const int x = bar.left + (static_cast<size_t>(position) < rects.size() ? rects[position].left : 0);
        if (openedBy == MenuOpenedBy::Keyboard) qt.setActiveAction(EndItem(qt, true));
        // exec runs a nested event loop, which may open another pop-up, so the previous pointer is
        // saved and put back afterwards.
        QMenu* const outer = std::exchange(g_openMenu, &qt);
        QAction* action = qt.exec(QPoint(x, bar.bottom));
        g_openMenu = outer;
        // A dismissed pop-up returns null and leaves the command at 0, which posts nothing.
        if (action) chosen = commands[action];
    }
    // Posted, so the command is handled from the message queue, after this call and its temporary
    // menu are finished.
    if (chosen != 0) PostMessage(hwnd, WM_COMMAND, chosen, 0);
    return chosen;
}

bool DeliverMenuKey(UINT virtualKey) {
    if (!g_openMenu) return false;
    // A sub-menu opened from it takes the keys while it is open.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = g_openMenu;
    const int key = winsys::QtKeyFromVirtual(virtualKey);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // The press may have closed the pop-up or opened a sub-menu, so the release goes to whichever
    // pop-up is active now, or nowhere.
    if (QWidget* still = QApplication::activePopupWidget()) QCoreApplication::sendEvent(still, &release);
    return true;
}

HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries) {
    const std::uintptr_t id = g_nextTable;
    g_nextTable += 4;
    Tables()[id] = entries;
    return reinterpret_cast<HACCEL>(id);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return Tables().erase(reinterpret_cast<std::uintptr_t>(table)) != 0 ? TRUE : FALSE;
}

std::vector<ACCEL> GetAcceleratorEntries(HACCEL table) {
    auto it = Tables().find(reinterpret_cast<std::uintptr_t>(table));
    return it == Tables().end() ? std::vector<ACCEL>() : it->second;
}

BOOL TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || !IsWindow(hwnd)) return FALSE;
    auto it = Tables().find(reinterpret_cast<std::uintptr_t>(table));
    if (it == Tables().end()) return FALSE;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : it->second) {
        // Modifiers must match exactly in both directions: an entry for Control+N does not fire
        // while Shift is also down.
        if (a.key != msg->wParam || control != ((a.fVirt & FCONTROL) != 0) || shift != ((a.fVirt & FSHIFT) != 0) ||
            alt != ((a.fVirt & FALT) != 0))
            continue;
        // As the system does, the menu item the key stands for is brought
        // up to date as if its pop-up were opened, and a greyed item sends
        // nothing: a key never runs a command its menu offers disabled.
        HMENU menu = GetMenu(hwnd);
        // Without a menu the count is -1 and the loop is skipped, so the command is sent with no
        // check.
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            HMENU popup = GetSubMenu(menu, position);
            // A negative state means the command is not in this pop-up or its sub-menus, so the
            // window is not asked to update it.
            if (!popup || GetMenuState(popup, a.cmd, MF_BYCOMMAND) < 0) continue;
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELONG(position, 0));
            // Returning TRUE reports the key as handled although no command was sent.
            if (IsMenu(popup) && (GetMenuState(popup, a.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) return TRUE;
            // Only the first bar pop-up holding the command is updated and checked.
            break;
        }
        // For command 57600 (0xE100) wParam is 0x1E100; the 1 tells an accelerator from a menu
        // choice, which posts 0 there.
        SendMessage(hwnd, WM_COMMAND, MAKELONG(a.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}
