// "LISTBOX": a single-selection list of texts with item data, drawn by its
// parent when owner drawn. The list keeps the items, their order, the
// selection and the top index; the parent draws and measures.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"
#include "platform/win/scroll_bar.h"

namespace winsys {
namespace {

constexpr int kScrollBarId = 1;

struct ListItem {
    std::string text;
    UINT_PTR data = 0;
    int height = 0;
};

struct ListState : ControlState {
    std::vector<ListItem> items;
    int selection = -1;
    int topIndex = 0;
    int itemHeight = 0;  // 0 until measured
    bool focused = false;
    HWND bar = nullptr;
};

bool OwnerDrawn(HWND hwnd) { return Lookup(hwnd)->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool Variable(HWND hwnd) { return Lookup(hwnd)->style & LBS_OWNERDRAWVARIABLE; }
int Count(const ListState& s) { return static_cast<int>(s.items.size()); }

// Asks the parent for one item's height (all items when fixed: index 0).
int Measure(HWND hwnd, int index, UINT_PTR data) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    mis.itemID = static_cast<UINT>(std::max(0, index));
    mis.itemHeight = static_cast<UINT>(ControlTextHeight(hwnd));
    mis.itemData = data;
    if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return std::max(1, static_cast<int>(mis.itemHeight));
}

int ItemHeight(HWND hwnd, ListState& s, int index) {
    if (s.itemHeight <= 0) s.itemHeight = OwnerDrawn(hwnd) ? Measure(hwnd, 0, 0) : ControlTextHeight(hwnd);
    if (index >= 0 && index < Count(s) && s.items[static_cast<size_t>(index)].height > 0)
        return s.items[static_cast<size_t>(index)].height;
    return s.itemHeight;
}

// Whole items that fit below the top index, at least one.
int VisibleCount(HWND hwnd, ListState& s) {
    const RECT area = ListBoxItemArea(hwnd);
    int y = area.top, n = 0;
    for (int i = s.topIndex; y + ItemHeight(hwnd, s, i) <= area.bottom; ++i, ++n) y += ItemHeight(hwnd, s, i);
    return std::max(1, n);
}

int MaxTop(HWND hwnd, ListState& s) {
    const RECT area = ListBoxItemArea(hwnd);
    const int fit = std::max(1, static_cast<int>(area.bottom - area.top) / std::max(1, ItemHeight(hwnd, s, -1)));
    return std::max(0, Count(s) - fit);
}

void UpdateBar(HWND hwnd, ListState& s) {
    if (!s.bar) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(0, Count(s) - 1);
    si.nPage = static_cast<UINT>(VisibleCount(hwnd, s));
    si.nPos = s.topIndex;
    SetScrollInfo(s.bar, SB_CTL, &si, TRUE);
}

void SetTop(HWND hwnd, ListState& s, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, s));
    if (top == s.topIndex) return;
    s.topIndex = top;
    UpdateBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

RECT ItemRect(HWND hwnd, ListState& s, int index) {
    const RECT area = ListBoxItemArea(hwnd);
    int y = area.top;
    if (index >= s.topIndex) {
        for (int i = s.topIndex; i < index; ++i) y += ItemHeight(hwnd, s, i);
    } else {
        for (int i = index; i < s.topIndex; ++i) y -= ItemHeight(hwnd, s, i);
    }
    return RECT{area.left, y, area.right, y + ItemHeight(hwnd, s, index)};
}

void InvalidateItem(HWND hwnd, ListState& s, int index) {
    if (index < 0 || index >= Count(s)) return;
    const RECT r = ItemRect(hwnd, s, index);
    InvalidateRect(hwnd, &r, TRUE);
}

void EnsureVisible(HWND hwnd, ListState& s, int index) {
    if (index < 0) return;
    if (index < s.topIndex) {
        SetTop(hwnd, s, index);
    } else if (index >= s.topIndex + VisibleCount(hwnd, s)) {
        SetTop(hwnd, s, index - VisibleCount(hwnd, s) + 1);
    }
}

void Select(HWND hwnd, ListState& s, int index, bool notify) {
    index = std::clamp(index, -1, Count(s) - 1);
    if (index == s.selection) return;
    InvalidateItem(hwnd, s, s.selection);
    s.selection = index;
    InvalidateItem(hwnd, s, index);
    EnsureVisible(hwnd, s, index);
    if (notify && (Lookup(hwnd)->style & LBS_NOTIFY)) NotifyParent(hwnd, LBN_SELCHANGE);
}

void DrawItem(HWND hwnd, HDC hdc, ListState& s, int index, UINT action) {
    const ListItem& item = s.items[static_cast<size_t>(index)];
    const RECT r = ItemRect(hwnd, s, index);
    const bool selected = index == s.selection;
    if (OwnerDrawn(hwnd)) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = action;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (selected && s.focused ? ODS_FOCUS : 0) |
                        ((Lookup(hwnd)->style & WS_DISABLED) ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = r;
        dis.itemData = item.data;
        if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (action == ODA_FOCUS) {
        DrawFocusRect(hdc, &r);
        return;
    }
    HBRUSH bg = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(hdc, &r, bg);
    DeleteObject(bg);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(hdc, TRANSPARENT);
    RECT text{r.left + 2, r.top, r.right, r.bottom};
    DrawText(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (selected && s.focused) DrawFocusRect(hdc, &r);
}

void Paint(HWND hwnd, ListState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    const RECT area = ListBoxItemArea(hwnd);
    for (int i = s.topIndex; i < Count(s); ++i) {
        const RECT r = ItemRect(hwnd, s, i);
        if (r.top >= area.bottom) break;
        DrawItem(hwnd, hdc, s, i, ODA_DRAWENTIRE);
    }
    SelectObject(hdc, old);
    if (Lookup(hwnd)->style & WS_BORDER) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    EndPaint(hwnd, &ps);
}

// A focus change redraws the selected item's focus alone.
void DrawFocus(HWND hwnd, ListState& s) {
    if (s.selection < 0 || !IsWindowVisible(hwnd)) return;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    DrawItem(hwnd, hdc, s, s.selection, ODA_FOCUS);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
}

int ItemAt(HWND hwnd, ListState& s, POINT p) {
    const RECT area = ListBoxItemArea(hwnd);
    if (!PtInRect(&area, p)) return -1;
    for (int i = s.topIndex; i < Count(s); ++i) {
        const RECT r = ItemRect(hwnd, s, i);
        if (r.top >= area.bottom) break;
        if (p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

LRESULT OnKey(HWND hwnd, ListState& s, WPARAM key) {
    const int page = std::max(1, VisibleCount(hwnd, s) - 1);
    int to = s.selection;
    switch (key) {
    case VK_UP: to = s.selection - 1; break;
    case VK_DOWN: to = s.selection + 1; break;
    case VK_PRIOR: to = s.selection - page; break;
    case VK_NEXT: to = s.selection + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(s) - 1; break;
    default: return 0;
    }
    if (Count(s) > 0) Select(hwnd, s, std::clamp(to, 0, Count(s) - 1), true);
    return 0;
}

LRESULT OnScroll(HWND hwnd, ListState& s, WPARAM wParam) {
    const int page = VisibleCount(hwnd, s);
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case SB_LINEUP: SetTop(hwnd, s, s.topIndex - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, s, s.topIndex + 1); break;
    case SB_PAGEUP: SetTop(hwnd, s, s.topIndex - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, s, s.topIndex + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(hwnd, s, HIWORD(static_cast<DWORD>(wParam))); break;
    case SB_TOP: SetTop(hwnd, s, 0); break;
    case SB_BOTTOM: SetTop(hwnd, s, Count(s)); break;
    default: break;
    }
    return 0;
}

// Three rows a notch, the desktop's usual setting, but never more than a page.
LRESULT OnWheel(HWND hwnd, ListState& s, WPARAM wParam) {
    constexpr int kRowsPerNotch = 3;
    const int notches = static_cast<short>(HIWORD(static_cast<DWORD>(wParam))) / WHEEL_DELTA;
    const int rows = std::max(1, std::min(kRowsPerNotch, VisibleCount(hwnd, s)));
    SetTop(hwnd, s, s.topIndex - notches * rows);
    return 0;
}

void PlaceBar(HWND hwnd, ListState& s) {
    if (!s.bar) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int border = (Lookup(hwnd)->style & WS_BORDER) ? 1 : 0;
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(s.bar, rc.right - border - width, border, width, std::max(0, static_cast<int>(rc.bottom) - 2 * border),
               TRUE);
    UpdateBar(hwnd, s);
}

LRESULT Insert(HWND hwnd, ListState& s, std::intptr_t at, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    ListItem item;
    const bool strings = !OwnerDrawn(hwnd) || (w->style & LBS_HASSTRINGS);
    if (strings) {
        item.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    } else {
        item.data = static_cast<UINT_PTR>(lParam);
    }
    if (at < 0 || at > Count(s)) at = Count(s);
    if (Variable(hwnd)) item.height = Measure(hwnd, static_cast<int>(at), item.data);
    s.items.insert(s.items.begin() + at, std::move(item));
    if (s.selection >= at) ++s.selection;
    UpdateBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

LRESULT Delete(HWND hwnd, ListState& s, WPARAM wParam) {
    const auto at = static_cast<std::intptr_t>(wParam);
    if (at < 0 || at >= Count(s)) return LB_ERR;
    s.items.erase(s.items.begin() + at);
    if (s.selection == at) {
        s.selection = -1;
    } else if (s.selection > at) {
        --s.selection;
    }
    s.topIndex = std::clamp(s.topIndex, 0, MaxTop(hwnd, s));
    UpdateBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return Count(s);
}

LRESULT OnListMessage(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto index = static_cast<std::intptr_t>(wParam);
    const bool valid = index >= 0 && index < Count(s);
    switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lParam);
    case LB_INSERTSTRING: return Insert(hwnd, s, index, lParam);
    case LB_DELETESTRING: return Delete(hwnd, s, wParam);
    case LB_RESETCONTENT:
        s.items.clear();
        s.selection = -1;
        s.topIndex = 0;
        UpdateBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_SETCURSEL:
        if (index >= Count(s)) return LB_ERR;
        Select(hwnd, s, index < 0 ? -1 : static_cast<int>(index), false);
        return index < 0 ? LB_ERR : index;
    case LB_GETCURSEL: return s.selection;
    case LB_GETCOUNT: return Count(s);
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        if (!valid) return LB_ERR;
        const std::string& text = s.items[static_cast<size_t>(index)].text;
        if (msg == LB_GETTEXT && lParam) std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETITEMDATA: return valid ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        s.items[static_cast<size_t>(index)].data = static_cast<UINT_PTR>(lParam);
        return TRUE;
    case LB_GETTOPINDEX: return s.topIndex;
    case LB_SETTOPINDEX:
        if (index < 0 || (index >= Count(s) && Count(s) > 0)) return LB_ERR;
        SetTop(hwnd, s, static_cast<int>(index));
        return 0;
    case LB_GETITEMRECT:
        if (!valid || !lParam) return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, static_cast<int>(index));
        return TRUE;
    case LB_GETITEMHEIGHT: return ItemHeight(hwnd, s, Variable(hwnd) ? static_cast<int>(index) : -1);
    case LB_SETITEMHEIGHT:
        if (LOWORD(static_cast<DWORD>(lParam)) == 0) return LB_ERR;
        if (Variable(hwnd) && valid) {
            s.items[static_cast<size_t>(index)].height = LOWORD(static_cast<DWORD>(lParam));
        } else {
            s.itemHeight = LOWORD(static_cast<DWORD>(lParam));
        }
        UpdateBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_ITEMFROMPOINT: {
        const int at = ItemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return at >= 0 ? at : MAKELONG(static_cast<WORD>(std::max(0, Count(s) - 1)), 1);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace winsys

using namespace winsys;

RECT ListBoxItemArea(HWND hwnd) {
    RECT rc{0, 0, 0, 0};
    Window* w = Lookup(hwnd);
    if (!w) return rc;
    GetClientRect(hwnd, &rc);
    if (w->style & WS_BORDER) InflateRect(&rc, -1, -1);
    if (w->style & WS_VSCROLL) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* s = StateOf<ListState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        // A fixed owner-drawn list asks its item height once, when made.
        if (OwnerDrawn(hwnd) && !Variable(hwnd)) s->itemHeight = Measure(hwnd, 0, 0);
        if (Lookup(hwnd)->style & WS_VSCROLL) {
            s->bar = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd,
                                    kScrollBarId, nullptr, nullptr);
            PlaceBar(hwnd, *s);
        }
        return 0;
    case WM_SIZE:
        PlaceBar(hwnd, *s);
        s->topIndex = std::clamp(s->topIndex, 0, MaxTop(hwnd, *s));
        return 0;
    case WM_SETFONT:
        Lookup(hwnd)->font = reinterpret_cast<HFONT>(wParam);
        if (!OwnerDrawn(hwnd)) s->itemHeight = 0;
        if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH bg = ControlColors(hwnd, reinterpret_cast<HDC>(wParam), WM_CTLCOLORLISTBOX);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, bg ? bg : GetSysColorBrush(COLOR_WINDOW));
        return 1;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        s->focused = true;
        DrawFocus(hwnd, *s);
        if (Lookup(hwnd)->style & LBS_NOTIFY) NotifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s->focused) DrawFocus(hwnd, *s);
        s->focused = false;
        if (Lookup(hwnd)->style & LBS_NOTIFY) NotifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!(s = StateOf<ListState>(hwnd))) return 0;
        const int at = ItemAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (at >= 0) Select(hwnd, *s, at, true);
        if (msg == WM_LBUTTONDBLCLK && at >= 0 && (Lookup(hwnd)->style & LBS_NOTIFY)) NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: return OnKey(hwnd, *s, wParam);
    case WM_VSCROLL: return OnScroll(hwnd, *s, wParam);
    case WM_MOUSEWHEEL: return OnWheel(hwnd, *s, wParam);
    case WM_DESTROY: s->bar = nullptr; return 0;
    default: return OnListMessage(hwnd, *s, msg, wParam, lParam);
    }
}
