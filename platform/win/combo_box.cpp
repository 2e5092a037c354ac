// "ComboBox": a selection field (or, with CBS_DROPDOWN, an edit field) with a
// button that drops a list of items. The list is a top-level window of its
// own ("ComboLBox") that never takes the activation: the combo box keeps the
// focus and moves the selection while the list is down. Before painting, the
// list asks the combo box for its colours (WM_CTLCOLORLISTBOX), which passes
// the question on to its parent; whoever answers may also move and size the
// list, which then keeps that size when it drops again.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"

namespace winsys {
namespace {

// Runs the combo box and its popup list as two window procedures around one shared state, which is
// kept with the combo box; the list's own state adds just the way back to it. A message to the
// combo box passes through four groups of handlers until one answers. Keys, clicks and typed
// characters end in Choose, which moves the selection, or in Drop, which shows or hides the list.
// Both tell the parent by sending it a message, and the parent may destroy the control while it
// answers, which is why many paths look the state up again before they go on.
constexpr int kEditId = 1001;
// Two pixels, one for each of the two rings DrawEdge draws for EDGE_SUNKEN.
constexpr int kEdge = 2;       // the sunken edge
constexpr int kListLines = 8;  // items a new list shows without room given

struct ComboState : ControlState {
    std::vector<std::string> items;
    // Either -1 for no selection or a valid index into items; painting and SyncText index with it
    // after testing just for >= 0, so inserting and deleting items must keep it in step.
    int selection = -1;
    bool dropped = false;
    // Set for the combo box as a whole: it stays true while the focus sits in the edit field.
    bool focused = false;
    int dropGeneration = 0;  // changes on every drop
    // Height of one row in the list; mouse positions and the number of visible rows are worked out
    // from it.
    int itemHeight = 0;
    // Height of the selection or edit field without the edge. It starts as itemHeight + 2 but can
    // be set apart from it with CB_SETITEMHEIGHT.
    int fieldHeight = 0;
    int topIndex = 0;  // first item the list shows
    HWND list = nullptr;
    // Null unless the style is CBS_DROPDOWN; the handlers test this pointer to tell the editable
    // kind from the plain one.
    HWND edit = nullptr;
};

struct ComboListState : ControlState {
    // Set by Create right after the list window exists, so it is still null for messages that
    // arrive while the list is being created.
    HWND combo = nullptr;
};

// Compares both low style bits instead of testing one, because CBS_DROPDOWNLIST contains the bit
// of CBS_DROPDOWN. The window must exist, as the lookup is used directly.
bool Editable(HWND hwnd) { return (Lookup(hwnd)->style & 0x3) == CBS_DROPDOWN; }

LRESULT OnKey(HWND hwnd, ComboState& s, WPARAM key, bool alt);

// The edit class's own procedure, stored when a field is subclassed. One variable serves every
// combo box, since their fields are all created from the same class.
WNDPROC& EditProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

// The edit field is part of the combo box: the keys that move the selection
// or drop the list are the combo box's, and the focus entering or leaving
// the field enters or leaves the combo box.
LRESULT ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(edit);
    ComboState* s = combo ? StateOf<ComboState>(combo) : nullptr;
    // Until the state names this window as its field, messages go straight to the edit procedure.
    if (s && s->edit == edit) {
        const bool alt = msg == WM_SYSKEYDOWN;
        // Alt is known from the message being WM_SYSKEYDOWN. F4 is taken without Alt, so that
        // Alt+F4 keeps its usual meaning of closing the window.
        if ((msg == WM_KEYDOWN || alt) && (wParam == VK_UP || wParam == VK_DOWN || (!alt && wParam == VK_F4)))
            return OnKey(combo, *s, wParam, alt);
        // Reached when the focus comes directly to the field, for instance by a click in it. If it
        // came through the combo box, focused is already true and CBN_SETFOCUS is not sent from
        // here.
        if (msg == WM_SETFOCUS && !s->focused) {
            const LRESULT r = CallWindowProc(EditProc(), edit, msg, wParam, lParam);
            // The edit procedure has run in between, so the combo box may be gone by now.
            if ((s = StateOf<ComboState>(combo)) != nullptr) {
                s->focused = true;
                InvalidateRect(combo, nullptr, FALSE);
                NotifyParent(combo, CBN_SETFOCUS);
            }
            return r;
        }
        // Focus going to the combo box itself is no departure. Any other target is passed on as
        // the combo box's own WM_KILLFOCUS, which closes the list and tells the parent.
        if (msg == WM_KILLFOCUS && reinterpret_cast<HWND>(wParam) != combo) {
            const LRESULT r = CallWindowProc(EditProc(), edit, msg, wParam, lParam);
            if (StateOf<ComboState>(combo)) SendMessage(combo, WM_KILLFOCUS, wParam, 0);
            return r;
        }
    }
    return CallWindowProc(EditProc(), edit, msg, wParam, lParam);
}

// The field plus, above and below, the edge and one pixel of space: a field of 18 gives 18 + 2 * 3
// = 24.
int WindowHeight(const ComboState& s) { return s.fieldHeight + 2 * (kEdge + 1); }

RECT ButtonRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The button is as wide as a vertical scroll bar and sits inside the edge at the right.
    return RECT{rc.right - kEdge - GetSystemMetrics(SM_CXVSCROLL), kEdge, rc.right - kEdge, rc.bottom - kEdge};
}

// The text a selection shows, and the window text that follows it.
void SyncText(HWND hwnd, ComboState& s) {
    // A copy, because setting the field's text can lead to a notification during which the parent
    // changes the items.
    std::string text = s.selection >= 0 ? s.items[static_cast<size_t>(s.selection)] : std::string();
    if (s.edit) {
        SetWindowText(s.edit, text.c_str());
        // Selects the whole text, so that typing replaces it.
        SendMessage(s.edit, EM_SETSEL, 0, -1);
    }
    if (Window* w = Lookup(hwnd)) w->text = std::move(text);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ShowSelectionInList(ComboState& s) {
    if (!s.list || s.itemHeight <= 0) return;
    RECT rc;
    GetClientRect(s.list, &rc);
    // At least one row counts as visible even if the list is lower than a row, which keeps the
    // scrolling sums below meaningful.
    const int visible = std::max(1, static_cast<int>(rc.bottom) / s.itemHeight);
    if (s.selection < s.topIndex) s.topIndex = std::max(0, s.selection);
    // Scrolls just far enough to make the selection the last visible row: with 8 rows, topIndex 0
    // and selection 10, topIndex becomes 10 - 8 + 1 = 3 and rows 3 to 10 show.
    if (s.selection >= s.topIndex + visible) s.topIndex = s.selection - visible + 1;
    InvalidateRect(s.list, nullptr, TRUE);
}

// A new selection, told to the parent as CBN_SELCHANGE when it changed.
void Choose(HWND hwnd, ComboState& s, int index, bool notify) {
    // With no items the range shrinks to -1 alone, so callers may pass 0 or the last index for an
    // empty list.
    index = std::clamp(index, -1, static_cast<int>(s.items.size()) - 1);
    // Choosing the current item again neither repaints nor notifies.
    if (index == s.selection) return;
    s.selection = index;
    SyncText(hwnd, s);
    ShowSelectionInList(s);
    // Sent last, when selection, text and list already agree, so a parent that queries the control
    // from its handler sees the new state. The state may no longer exist after this call.
    if (notify) NotifyParent(hwnd, CBN_SELCHANGE);
}

int FindItem(const ComboState& s, WPARAM start, const char* text, bool exact) {
    if (!text || s.items.empty()) return static_cast<int>(CB_ERR);
    const QString wanted = QString::fromUtf8(text);
    const int count = static_cast<int>(s.items.size());
    // Goes through the signed type so that a WPARAM of -1, meaning from the beginning, arrives as
    // -1.
    const int first = static_cast<int>(static_cast<std::intptr_t>(start));
    for (int n = 1; n <= count; ++n) {
        // The search begins after the start item, wraps around and tries the start item last. With
        // 5 items and start 3 the order is 4, 0, 1, 2, 3; with start -1 it is 0 to 4.
        const int i = ((first < 0 ? -1 : first) + n) % count;
        const QString item = QString::fromStdString(s.items[static_cast<size_t>(i)]);
        if (exact ? item.compare(wanted, Qt::CaseInsensitive) == 0 : item.startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return static_cast<int>(CB_ERR);
}

void Drop(HWND hwnd, ComboState& s, bool down) {
    if (down == s.dropped || !s.list) return;
    if (!down) {
        // Cleared before the window is hidden and the parent is told, so a nested call to close
        // finds nothing left to do.
        s.dropped = false;
        SetWindowPos(s.list, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_CLOSEUP);
        return;
    }
    // Told before the list shows, which gives the parent the chance to fill or resize it; the list
    // is measured after this for that reason.
    NotifyParent(hwnd, CBN_DROPDOWN);
    ComboState* again = StateOf<ComboState>(hwnd);
    // The parent may have destroyed the combo box or dropped the list itself while answering.
    if (!again || again->dropped) return;
    s.dropped = true;
    ++s.dropGeneration;
    RECT combo, list;
    GetWindowRect(hwnd, &combo);
    GetWindowRect(s.list, &list);
    const int height = list.bottom - list.top;
    int top = combo.bottom;
    // Opens upwards when there is no room below: on a screen 1080 high, a combo box from 978 to
    // 1002 with a list of 130 would reach 1132, so the list starts at 978 - 130 = 848.
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = combo.top - height;
    // Width follows the combo box at every drop, while the height is the list's own, as last set
    // at creation or by a resize.
    SetWindowPos(s.list, nullptr, combo.left, top, combo.right - combo.left, height,
                 SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowSelectionInList(s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void PaintCombo(HWND hwnd, HDC hdc, ComboState& s) {
    Window* w = Lookup(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool disabled = w->style & WS_DISABLED;
    HBRUSH bg = ControlColors(hwnd, hdc, disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // Asking for the colours runs the parent's code, after which the window may not exist any
    // more.
    if (!(w = Lookup(hwnd))) return;
    if (bg) FillRect(hdc, &rc, bg);
    RECT edge = rc;
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    RECT button = ButtonRect(hwnd);
    RECT face = button;
    // While the list is down the button looks pressed, and the arrow moves one pixel right and
    // down with it.
    DrawEdge(hdc, &face, s.dropped ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    // The arrow: a small triangle pointing down.
    const int cx = (button.left + button.right) / 2 + (s.dropped ? 1 : 0);
    const int cy = (button.top + button.bottom) / 2 - 1 + (s.dropped ? 1 : 0);
    HBRUSH arrow = CreateSolidBrush(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    // Four rows centred on cx, each two pixels narrower than the one above: 7, 5, 3 and 1 pixels
    // wide.
    for (int i = 0; i < 4; ++i) {
        RECT line{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i};
        FillRect(hdc, &line, arrow);
    }
    DeleteObject(arrow);
    // The edit field is a child window and paints its own text and selection.
    if (s.edit) return;
    RECT field{kEdge + 1, kEdge + 1, button.left - 1, rc.bottom - kEdge - 1};
    // The highlight shows in the field just while the list is up; once it is down, the list
    // carries the highlight.
    if (s.focused && !s.dropped) {
        HBRUSH hb = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(hdc, &field, hb);
        DeleteObject(hb);
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (disabled) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (s.selection >= 0) {
        const std::string& text = s.items[static_cast<size_t>(s.selection)];
        HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
        SetBkMode(hdc, TRANSPARENT);
        RECT textRect{field.left + 2, field.top, field.right, field.bottom};
        DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(hdc, old);
    }
    if (s.focused && !s.dropped) DrawFocusRect(hdc, &field);
}

void PaintList(HWND list, HWND combo) {
    // The colours first: whoever answers may close, size and drop the list
    // again, and the painting below then covers all of it.
    HDC probe = GetDC(list);
    auto bg = reinterpret_cast<HBRUSH>(
        SendMessage(combo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(probe), reinterpret_cast<LPARAM>(list)));
    ReleaseDC(list, probe);
    // The answering parent may have destroyed the list, and there is then nothing left to paint.
    if (!IsWindow(list)) return;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    // Fetched after the question to the parent, since a pointer from before it could be stale.
    ComboState* s = StateOf<ComboState>(combo);
    // A list that was closed meanwhile still goes through BeginPaint and EndPaint, so the pending
    // paint is used up.
    if (!s || !s->dropped) {
        EndPaint(list, &ps);
        return;
    }
    RECT rc;
    GetClientRect(list, &rc);
    FillRect(hdc, &rc, bg ? bg : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(hdc, ControlFont(combo));
    SetBkMode(hdc, TRANSPARENT);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // Items fill the list from its top; the frame is drawn over their edges.
    int y = 0;
    // Stops at the first row that starts below the list; a row cut by the bottom edge is still
    // drawn.
    for (int i = s->topIndex; i < static_cast<int>(s->items.size()) && y < rc.bottom; ++i, y += s->itemHeight) {
        RECT item{1, y, rc.right - 1, y + s->itemHeight};
        if (i == s->selection) {
            HBRUSH hb = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(hdc, &item, hb);
            DeleteObject(hb);
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(hdc, text);
        }
        const std::string& label = s->items[static_cast<size_t>(i)];
        RECT textRect{item.left + 2, item.top, item.right, item.bottom};
        DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &textRect,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(hdc, &rc, frame);
    DeleteObject(frame);
    EndPaint(list, &ps);
}

void Create(HWND hwnd, ComboState& s, const CREATESTRUCT* cs) {
    s.itemHeight = ControlTextHeight(hwnd);
    s.fieldHeight = s.itemHeight + 2;
    const int height = WindowHeight(s);
    // A creation height beyond the field is room for the list. With rows of 16 the window needs
    // 24, so a height of 150 gives a list of 126, while a height of 24 or less gives 8 * 16 + 2 =
    // 130.
    const int listHeight = cs && cs->cy > height ? cs->cy - height : kListLines * s.itemHeight + 2;
    s.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_COMBOLBOX, "", WS_POPUP, 0, 0,
                            cs ? cs->cx : 0, listHeight, hwnd, 0, nullptr, nullptr);
    if (s.list) StateOf<ComboListState>(s.list)->combo = hwnd;
    if (Editable(hwnd)) {
        // What remains of the width beside the edge, the button and two pixels of space;
        // KeepHeight uses the same sum on every resize.
        const int width = (cs ? cs->cx : 0) - 2 * kEdge - GetSystemMetrics(SM_CXVSCROLL) - 2;
        s.edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kEdge + 1, kEdge + 1,
                                std::max(0, width), s.fieldHeight, hwnd, kEditId, nullptr, nullptr);
        // Done after s.edit is set, because ComboEditProc checks that pointer before it treats the
        // window as part of the combo box.
        if (s.edit) EditProc() = SubclassWindowProc(s.edit, ComboEditProc);
    }
}

// The window keeps the height of its field; a taller height given becomes
// room for the list.
void KeepHeight(HWND hwnd, ComboState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (s.edit) {
        MoveWindow(s.edit, kEdge + 1, kEdge + 1,
                   std::max(0, static_cast<int>(rc.right) - 2 * kEdge - GetSystemMetrics(SM_CXVSCROLL) - 2),
                   s.fieldHeight, TRUE);
    }
    // Ends the round trip: the resize at the end of this method brings another WM_SIZE, which
    // finds the height right and stops here.
    if (rc.bottom == WindowHeight(s)) return;
    // A height of 150 where 24 is needed sets the list to 126 and puts the window back to 24. A
    // height that is too small just grows back, and the list keeps its size.
    if (rc.bottom > WindowHeight(s) && s.list) {
        RECT list;
        GetWindowRect(s.list, &list);
        SetWindowPos(s.list, nullptr, 0, 0, rc.right, rc.bottom - WindowHeight(s),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(hwnd, nullptr, 0, 0, rc.right, WindowHeight(s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnKey(HWND hwnd, ComboState& s, WPARAM key, bool alt) {
    if ((alt && (key == VK_DOWN || key == VK_UP)) || key == VK_F4) {
        Drop(hwnd, s, !s.dropped);
        return 0;
    }
    // -1 for an empty list; every index worked out below then ends as -1 in Choose and changes
    // nothing.
    const int last = static_cast<int>(s.items.size()) - 1;
    switch (key) {
    // From no selection, both Up and Down go to the first item.
    case VK_UP: Choose(hwnd, s, std::max(0, s.selection - 1), true); return 0;
    case VK_DOWN: Choose(hwnd, s, std::min(last, s.selection + 1), true); return 0;
    case VK_HOME:
        // In the editable kind Home and End belong to the caret, so they fall through to the edit
        // field below.
        if (!s.edit) Choose(hwnd, s, 0, true);
        break;
    case VK_END:
        if (!s.edit) Choose(hwnd, s, last, true);
        break;
    case VK_RETURN:
        if (s.dropped) {
            // The parent learns whether the choice was accepted or cancelled before it hears
            // CBN_CLOSEUP from Drop.
            NotifyParent(hwnd, CBN_SELENDOK);
            Drop(hwnd, s, false);
        }
        return 0;
    case VK_ESCAPE:
        if (s.dropped) {
            NotifyParent(hwnd, CBN_SELENDCANCEL);
            Drop(hwnd, s, false);
        }
        return 0;
    default: break;
    }
    // Cannot loop: ComboEditProc sends back just Up, Down and F4, and those have returned above.
    if (s.edit) return SendMessage(s.edit, WM_KEYDOWN, key, 0);
    return 0;
}

}  // namespace
}  // namespace winsys

using namespace winsys;

LRESULT ComboListWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* ls = StateOf<ComboListState>(hwnd);
    if (!ls) return DefWindowProc(hwnd, msg, wParam, lParam);
    HWND combo = ls->combo;
    switch (msg) {
    case WM_PAINT: PaintList(hwnd, combo); return 0;
    // PaintList fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // A click must not activate the popup, or the combo box would lose the focus and close the
    // list before the button is released.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONUP: {
        ComboState* s = StateOf<ComboState>(combo);
        if (!s || s->itemHeight <= 0) return 0;
        // The row under the mouse, counted from the first one shown: topIndex 3, y 40 and rows of
        // 16 give 3 + 2 = 5.
        const int index = s->topIndex + GET_Y_LPARAM(lParam) / s->itemHeight;
        if (index >= 0 && index < static_cast<int>(s->items.size())) Choose(combo, *s, index, true);
        // A release below the last item changes no selection but still closes the list. The state
        // is looked up after each notification, because the parent may have destroyed the combo
        // box.
        if ((s = StateOf<ComboState>(combo)) != nullptr) {
            NotifyParent(combo, CBN_SELENDOK);
            if ((s = StateOf<ComboState>(combo)) != nullptr) Drop(combo, *s, false);
        }
        return 0;
    }
    case WM_LBUTTONDOWN: return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

namespace {

// Each handler answers one group of messages; nullopt leaves the message to
// the next group, and the last to the default procedure.
using Answer = std::optional<LRESULT>;

// Creation, size, painting, enabling and the font.
Answer OnWindowMessage(HWND hwnd, Window& w, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Create(hwnd, *s, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_SIZE: KeepHeight(hwnd, *s); return 0;
    case WM_DESTROY:
        // The list is a popup and not a child, so it is destroyed here. The pointer is cleared
        // first, so that nothing running during the destruction uses the window.
        if (s->list) DestroyWindow(std::exchange(s->list, nullptr));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintCombo(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
        if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        // Stored before measuring, because ControlTextHeight reads the font from the window. The
        // new heights replace any set by CB_SETITEMHEIGHT.
        w.font = reinterpret_cast<HFONT>(wParam);
        if (s->edit) SendMessage(s->edit, WM_SETFONT, wParam, lParam);
        s->itemHeight = ControlTextHeight(hwnd);
        s->fieldHeight = s->itemHeight + 2;
        KeepHeight(hwnd, *s);
        return 0;
    case WM_CTLCOLORLISTBOX: {
        HWND parent = GetParent(hwnd);
        // Without a parent to ask, the list gets the default colours of an edit field.
        return parent ? SendMessage(parent, msg, wParam, lParam) : DefWindowProc(hwnd, WM_CTLCOLOREDIT, wParam, lParam);
    }
    default: return std::nullopt;
    }
}

// Focus, mouse, keys, and what the edit field reports.
Answer OnInputMessage(HWND hwnd, Window& w, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // While the list is down the control claims every key, so that a dialog does not take Return
    // and Escape for its own buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        // Set before the focus moves on, so that ComboEditProc sees it and leaves the notification
        // to this handler.
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s->edit) SetFocus(s->edit);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS: {
        HWND next = reinterpret_cast<HWND>(wParam);
        // Handing the focus to the own edit field is not leaving the combo box.
        if (next && (next == s->edit)) return 0;
        s->focused = false;
        if (s->dropped) {
            // Losing the focus with the list down counts as a cancel, though a selection already
            // moved with the keys stays.
            NotifyParent(hwnd, CBN_SELENDCANCEL);
            if ((s = StateOf<ComboState>(hwnd)) != nullptr) Drop(hwnd, *s, false);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd && GetFocus() != s->edit) SetFocus(hwnd);
        if (!(s = StateOf<ComboState>(hwnd))) return 0;
        const RECT button = ButtonRect(hwnd);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Without an edit field a click anywhere toggles the list; with one, the button alone
        // does.
        if (!s->edit || PtInRect(&button, p)) Drop(hwnd, *s, !s->dropped);
        return 0;
    }
    case WM_KEYDOWN: return OnKey(hwnd, *s, wParam, false);
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) return OnKey(hwnd, *s, wParam, true);
        return std::nullopt;
    case WM_CHAR:
        if (s->edit) return SendMessage(s->edit, WM_CHAR, wParam, lParam);
        if (wParam > ' ') {
            const char typed[2] = {static_cast<char>(wParam), '\0'};
            // Starts after the current item, so repeating a letter walks through the matches: with
            // Bar, Baz, Foo and Bar selected, b goes to Baz and the next b wraps back to Bar.
            const int found = FindItem(*s, static_cast<WPARAM>(s->selection), typed, false);
            if (found != CB_ERR) Choose(hwnd, *s, found, true);
        }
        return 0;
    case WM_COMMAND:
        if (s->edit && reinterpret_cast<HWND>(lParam) == s->edit) {
            const WORD code = HIWORD(static_cast<DWORD>(wParam));
            if (code == EN_CHANGE || code == EN_UPDATE) {
                // The window text is brought up to date before the parent is told, so reading it
                // from the handler gives the typed text.
                w.text = GetWindowTextString(s->edit);
                NotifyParent(hwnd, code == EN_CHANGE ? CBN_EDITCHANGE : CBN_EDITUPDATE);
            }
        }
        return 0;
    default: return std::nullopt;
    }
}

size_t InsertPosition(const Window& w, const ComboState& s, UINT msg, WPARAM wParam, const std::string& text) {
    size_t at = s.items.size();
    // An index of -1 or one past the end means appending.
    if (msg == CB_INSERTSTRING && static_cast<std::intptr_t>(wParam) >= 0)
        at = std::min(at, static_cast<size_t>(wParam));
    if (msg == CB_ADDSTRING && (w.style & CBS_SORT)) {
        // Finds the place after equal texts, ignoring case: banana added to apple, Banana, cherry
        // goes to 2. This needs the items to be in that order already; CB_INSERTSTRING does not
        // keep it.
        at = static_cast<size_t>(std::upper_bound(s.items.begin(), s.items.end(), text,
                                                  [](const std::string& a, const std::string& b) {
                                                      return QString::fromStdString(a).compare(
                                                                 QString::fromStdString(b), Qt::CaseInsensitive) < 0;
                                                  }) -
                                 s.items.begin());
    }
    return at;
}

// The items, the selection among them and the shown text.
Answer OnItemMessage(HWND hwnd, Window& w, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT:
        if (s->edit) return SetWindowText(s->edit, lParam ? reinterpret_cast<const char*>(lParam) : "");
        {
            // Without an edit field the text can only be that of an item, so setting it selects
            // the item with the same text, ignoring case. No match leaves everything as it was.
            const int found = FindItem(*s, static_cast<WPARAM>(-1), reinterpret_cast<const char*>(lParam), true);
            if (found == CB_ERR) return CB_ERR;
            Choose(hwnd, *s, found, false);
            return TRUE;
        }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const size_t at = InsertPosition(w, *s, msg, wParam, text);
        s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at), text);
        // Keeps the same item selected when one is put at or before it: selection 2 and an
        // insertion at 1 give 3.
        if (s->selection >= static_cast<int>(at)) ++s->selection;
        if (s->list) InvalidateRect(s->list, nullptr, TRUE);
        return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING: {
        const auto at = static_cast<size_t>(wParam);
        // A negative index turns into a huge unsigned one and is refused here too.
        if (at >= s->items.size()) return CB_ERR;
        s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(at));
        if (s->selection == static_cast<int>(at)) {
            // Deleting the selected item leaves no selection and an empty text; the neighbour does
            // not take its place.
            s->selection = -1;
            SyncText(hwnd, *s);
        } else if (s->selection > static_cast<int>(at)) {
            --s->selection;
        }
        if (s->list) InvalidateRect(s->list, nullptr, TRUE);
        return static_cast<LRESULT>(s->items.size());
    }
    case CB_RESETCONTENT:
        s->items.clear();
        s->selection = -1;
        s->topIndex = 0;
        SyncText(hwnd, *s);
        return 0;
    case CB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case CB_GETCURSEL: return s->selection;
    case CB_SETCURSEL: {
        const auto index = static_cast<std::intptr_t>(wParam);
        if (index >= static_cast<std::intptr_t>(s->items.size())) return CB_ERR;
        Choose(hwnd, *s, index < 0 ? -1 : static_cast<int>(index), false);
        // Clearing the selection with -1 succeeds but returns CB_ERR, as the message is defined;
        // an index past the end returns the same and changes nothing.
        return index < 0 ? CB_ERR : index;
    }
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        const auto at = static_cast<size_t>(wParam);
        if (at >= s->items.size()) return CB_ERR;
        const std::string& text = s->items[at];
        // Copies the closing NUL as well, so the caller's buffer needs one byte more than
        // CB_GETLBTEXTLEN reports. Lengths count UTF-8 bytes, not characters.
        if (msg == CB_GETLBTEXT && lParam) std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(*s, wParam, reinterpret_cast<const char*>(lParam), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        const int found = FindItem(*s, wParam, reinterpret_cast<const char*>(lParam), false);
        // Selections made by message are silent; CBN_SELCHANGE is for those the user makes.
        if (found != CB_ERR) Choose(hwnd, *s, found, false);
        return found;
    }
    default: return std::nullopt;
    }
}

// The drop-down list, the heights, and the edit field's text limit and
// selection.
Answer OnDropDownMessage(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_SHOWDROPDOWN: Drop(hwnd, *s, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam && s->list) GetWindowRect(s->list, reinterpret_cast<RECT*>(lParam));
        return TRUE;
    // An index of -1 means the field, and any other value the rows of the list, which share one
    // height.
    case CB_GETITEMHEIGHT: return static_cast<std::intptr_t>(wParam) == -1 ? s->fieldHeight : s->itemHeight;
    case CB_SETITEMHEIGHT: {
        const int height = static_cast<int>(lParam);
        if (height <= 0) return CB_ERR;
        if (static_cast<std::intptr_t>(wParam) == -1) {
            s->fieldHeight = height;
            KeepHeight(hwnd, *s);
        } else {
            s->itemHeight = height;
        }
        return 0;
    }
    case CB_LIMITTEXT: return s->edit ? SendMessage(s->edit, EM_LIMITTEXT, wParam, 0) : TRUE;
    case CB_GETEDITSEL: return s->edit ? SendMessage(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        return s->edit
                   ? SendMessage(s->edit, EM_SETSEL, LOWORD(static_cast<std::uintptr_t>(lParam)),
                                 static_cast<LPARAM>(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))))
                   : CB_ERR;
    default: return std::nullopt;
    }
}

}  // namespace

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    auto* s = StateOf<ComboState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    // A group returns nullopt without having changed anything, so w and s are still good for the
    // next group.
    if (Answer a = OnWindowMessage(hwnd, *w, s, msg, wParam, lParam)) return *a;
    if (Answer a = OnInputMessage(hwnd, *w, s, msg, wParam, lParam)) return *a;
    if (Answer a = OnItemMessage(hwnd, *w, s, msg, wParam, lParam)) return *a;
    if (Answer a = OnDropDownMessage(hwnd, s, msg, wParam, lParam)) return *a;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
