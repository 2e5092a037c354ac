// "BUTTON": push and default push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons, with mouse and space-bar clicking.

#include <algorithm>
#include <optional>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"

namespace winsys {
namespace {

struct ButtonState : ControlState {
    LRESULT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;  // pressed by the mouse or the space bar, and held
};

DWORD TypeOf(const Window* w) { return w->style & BS_TYPEMASK; }
bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// The highest check state a type shows; push buttons, group boxes and
// owner-drawn buttons have none.
LRESULT MaxCheck(DWORD t) {
    if (t == BS_3STATE || t == BS_AUTO3STATE) return BST_INDETERMINATE;
    return IsCheck(t) || IsRadio(t) ? BST_CHECKED : BST_UNCHECKED;
}

void Edges(HDC hdc, RECT r, COLORREF topLeft, COLORREF bottomRight) {
    FillSolid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void Caption(HWND hwnd, HDC hdc, RECT r, UINT format) {
    Window* w = Lookup(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    std::string text = w->text;
    if (w->style & WS_DISABLED) {
        RECT shifted = r;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(hdc, text.c_str(), -1, &shifted, format);
        SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    }
    DrawText(hdc, text.c_str(), -1, &r, format);
    SelectObject(hdc, old);
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s, RECT rc) {
    Window* w = Lookup(hwnd);
    FillSolid(hdc, rc, GetSysColor(COLOR_BTNFACE));
    RECT r = rc;
    if (TypeOf(w) == BS_DEFPUSHBUTTON) {
        HBRUSH black = CreateSolidBrush(0);
        FrameRect(hdc, &r, black);
        DeleteObject(black);
        InflateRect(&r, -1, -1);
    }
    if (s.pushed) {
        HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(hdc, &r, shadow);
        DeleteObject(shadow);
    } else {
        Edges(hdc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Edges(hdc, inner, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    }
    RECT text = r;
    if (s.pushed) OffsetRect(&text, 1, 1);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (w->style & BS_MULTILINE) format = DT_CENTER | DT_WORDBREAK;
    Caption(hwnd, hdc, text, format);
    if (s.focused) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

// The radio circle, 12 x 12 pixels: a sunken two-tone ring like the check
// box's frame (shadow and dark shadow on the upper left, highlight and light
// on the lower right) around the fill, with a round dot in the middle.
// 'o' outer ring, 'i' inner ring, 'f' fill, 'd' dot; '.' stays as it is.
void PaintRadioCircle(HDC hdc, int left, int top, COLORREF fill, COLORREF dot) {
    // clang-format off
    static const char* const kCircle[12] = {
        "....oooo....",
        "..ooiiiioo..",
        ".oiiffffiio.",
        ".oiffffffio.",
        "oifffddfffio",
        "oiffddddffio",
        "oiffddddffio",
        "oifffddfffio",
        ".oiffffffio.",
        ".oiiffffiio.",
        "..ooiiiioo..",
        "....oooo....",
    };
    // clang-format on
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The split between the dark and the light half runs along the
            // diagonal from the lower left to the upper right.
            const bool upperLeft = x + y <= 10;
            COLORREF c;
            switch (kCircle[y][x]) {
            case 'o': c = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT); break;
            case 'i': c = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT); break;
            case 'f': c = fill; break;
            case 'd': c = dot; break;
            default: continue;
            }
            SetPixel(hdc, left + x, top + y, c);
        }
    }
}

void PaintCheckOrRadio(HWND hwnd, HDC hdc, const ButtonState& s, RECT rc, bool radio) {
    Window* w = Lookup(hwnd);
    // Like labels, check boxes and radio buttons ask for the static colours:
    // a page that paints its labels' background paints theirs too.
    HBRUSH bg = ControlColors(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (bg) FillRect(hdc, &rc, bg);
    const int box = 13;
    const bool leftText = w->style & BS_LEFTTEXT;
    int top = rc.top + (rc.bottom - rc.top - box) / 2;
    int left = leftText ? rc.right - box : rc.left;
    RECT b{left, top, left + box, top + box};
    COLORREF face = (s.pushed || (w->style & WS_DISABLED)) ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    if (radio) {
        const COLORREF dot = (w->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        PaintRadioCircle(hdc, b.left, b.top, face, s.check == BST_CHECKED ? dot : face);
    } else {
        Edges(hdc, b, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT inner = b;
        InflateRect(&inner, -1, -1);
        Edges(hdc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        InflateRect(&inner, -1, -1);
        FillSolid(hdc, inner, s.check == BST_INDETERMINATE ? GetSysColor(COLOR_BTNFACE) : face);
        if (s.check != BST_UNCHECKED) {
            // A check mark three pixels thick, from the left down to the bottom and up to the right.
            COLORREF mark = (w->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
            for (int i = 0; i < 7; ++i) {
                int x = inner.left + 1 + i;
                int y = i < 3 ? inner.top + 3 + i : inner.top + 5 - (i - 2);
                FillSolid(hdc, RECT{x, y + 1, x + 1, y + 4}, mark);
            }
        }
    }
    RECT text = rc;
    if (leftText)
        text.right = b.left - 4;
    else
        text.left = b.right + 4;
    Caption(hwnd, hdc, text, DT_SINGLELINE | DT_VCENTER | ((w->style & BS_MULTILINE) ? 0 : 0));
    if (s.focused && !w->text.empty()) {
        HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
        RECT measure = text;
        DrawText(hdc, w->text.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        SelectObject(hdc, old);
        int h = measure.bottom - measure.top;
        RECT focus{text.left - 1, text.top + (text.bottom - text.top - h) / 2 - 1, measure.right + 1, 0};
        focus.bottom = focus.top + h + 2;
        DrawFocusRect(hdc, &focus);
    }
}

void PaintGroup(HWND hwnd, HDC hdc, RECT rc) {
    Window* w = Lookup(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    RECT frame = rc;
    frame.top += tm.tmHeight / 2;
    // An etched groove: shadow outline, then a highlight one pixel in.
    RECT outer{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
    HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    HBRUSH hilite = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT inner{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
    FrameRect(hdc, &inner, hilite);
    FrameRect(hdc, &outer, shadow);
    DeleteObject(shadow);
    DeleteObject(hilite);
    if (!w->text.empty()) {
        SelectObject(hdc, ControlFont(hwnd));
        RECT measure{0, 0, 0, 0};
        DrawText(hdc, w->text.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        SelectObject(hdc, old);
        RECT text{rc.left + 8, rc.top, rc.left + 8 + (measure.right - measure.left) + 4, rc.top + tm.tmHeight};
        HBRUSH bg = ControlColors(hwnd, hdc, WM_CTLCOLORSTATIC);
        if (bg) FillRect(hdc, &text, bg);
        text.left += 2;
        Caption(hwnd, hdc, text, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
}

void PaintButton(HWND hwnd, HDC hdc) {
    Window* w = Lookup(hwnd);
    auto* s = StateOf<ButtonState>(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD t = TypeOf(w);
    if (t == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(w->ctrlId);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) |
                        ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(w->ctrlId), reinterpret_cast<LPARAM>(&dis));
    } else if (t == BS_GROUPBOX) {
        PaintGroup(hwnd, hdc, rc);
    } else if (IsCheck(t) || IsRadio(t)) {
        PaintCheckOrRadio(hwnd, hdc, *s, rc, IsRadio(t));
    } else {
        PaintPush(hwnd, hdc, *s, rc);
    }
}

// The radio buttons of the group that holds hwnd, in order.
std::vector<HWND> RadioGroup(HWND hwnd) {
    std::vector<HWND> group;
    Window* w = Lookup(hwnd);
    if (!w || !w->parent) return group;
    const auto& list = w->parent->children;
    size_t at = 0;
    while (at < list.size() && list[at] != w) ++at;
    size_t start = at;
    while (start > 0 && !(list[start]->style & WS_GROUP)) --start;
    for (size_t i = start; i < list.size(); ++i) {
        if (i > start && (list[i]->style & WS_GROUP)) break;
        if (list[i]->cls->name == "BUTTON" && IsRadio(TypeOf(list[i]))) group.push_back(Handle(list[i]));
    }
    return group;
}

void SetPushed(HWND hwnd, bool pushed) {
    auto* s = StateOf<ButtonState>(hwnd);
    if (s && s->pushed != pushed) {
        s->pushed = pushed;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// An automatic button's check moves on with a click.
void ToggleCheck(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return;
    DWORD t = TypeOf(w);
    auto* s = StateOf<ButtonState>(hwnd);
    if (t == BS_AUTOCHECKBOX) {
        SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (t == BS_AUTO3STATE) {
        SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((s->check + 1) % 3), 0);
    } else if (t == BS_AUTORADIOBUTTON) {
        CheckRadioAlone(hwnd);
    }
}

// The press starts: capture, focus, and the pushed look through BM_SETSTATE,
// so that a subclass sees it.
void Press(HWND hwnd, bool byMouse) {
    SetCapture(hwnd);
    if (byMouse) SetFocus(hwnd);
    auto* s = StateOf<ButtonState>(hwnd);
    if (!s) return;
    s->tracking = true;
    SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
}

// The press ends (button or space bar up): a click when the button is still
// pushed and, for the mouse, the pointer is over it. The capture goes before
// the parent hears of the click.
void Release(HWND hwnd, bool inside) {
    auto* s = StateOf<ButtonState>(hwnd);
    if (!s || !s->tracking) return;
    s->tracking = false;
    if (!s->pushed) {
        ReleaseCapture();
        return;
    }
    SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
    if (!inside || !Lookup(hwnd)) {
        ReleaseCapture();
        return;
    }
    ToggleCheck(hwnd);
    ReleaseCapture();
    if (Lookup(hwnd)) NotifyParent(hwnd, BN_CLICKED);
}

bool InClient(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

}  // namespace

void CheckRadioAlone(HWND button) {
    for (HWND other : RadioGroup(button)) {
        if (other != button) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace winsys

using namespace winsys;

namespace {

using Answer = std::optional<LRESULT>;

// Painting, text, font and what the dialog manager asks of the button.
Answer OnButtonWindowMessage(HWND hwnd, Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD t = TypeOf(&w);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintButton(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
    case WM_ENABLE: {
        LRESULT r = msg == WM_SETTEXT ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        w.font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w.font);
    case WM_NCHITTEST: return t == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_GETDLGCODE:
        if (t == BS_GROUPBOX) return DLGC_STATIC;
        if (IsRadio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    default: return std::nullopt;
    }
}

// The focus, the mouse and the space bar: a press and its release.
Answer OnButtonInputMessage(HWND hwnd, Window& w, ButtonState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD t = TypeOf(&w);
    switch (msg) {
    case WM_SETFOCUS:
        s.focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (w.style & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        // A press in progress ends without a click (WM_CAPTURECHANGED lets it go).
        if (s.tracking && GetCapture() == hwnd) ReleaseCapture();
        if (Lookup(hwnd) && (Lookup(hwnd)->style & BS_NOTIFY)) NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (t != BS_GROUPBOX) Press(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if ((wParam & MK_LBUTTON) && s.tracking && GetCapture() == hwnd)
            SendMessage(hwnd, BM_SETSTATE, InClient(hwnd, lParam), 0);
        return 0;
    case WM_LBUTTONUP: Release(hwnd, InClient(hwnd, lParam)); return 0;
    case WM_CAPTURECHANGED:
        if (s.tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
            s.tracking = false;
            if (s.pushed) SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && t != BS_GROUPBOX) Press(hwnd, false);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) Release(hwnd, true);
        return 0;
    case WM_CHAR: return 0;
    default: return std::nullopt;
    }
}

// The button messages: check, state, style and a click.
Answer OnButtonStateMessage(HWND hwnd, Window& w, ButtonState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD t = TypeOf(&w);
    switch (msg) {
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK: {
        // A state beyond what the type shows is its highest one: a two-state
        // box takes the third as checked, a push button stays unchecked.
        LRESULT value = static_cast<LRESULT>(std::min<WPARAM>(wParam, static_cast<WPARAM>(MaxCheck(t))));
        if (s.check != value) {
            s.check = value;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        if (IsRadio(t)) {
            // The checked radio button is the group's only tab stop.
            if (value == BST_CHECKED)
                w.style |= WS_TABSTOP;
            else
                w.style &= ~WS_TABSTOP;
        }
        return 0;
    }
    case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE:
        w.style = (w.style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        // The mouse's own steps, at the button's top-left corner.
        if (!(w.style & WS_DISABLED)) {
            SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
            SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    default: return std::nullopt;
    }
}

}  // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    auto* s = StateOf<ButtonState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (Answer a = OnButtonWindowMessage(hwnd, *w, msg, wParam, lParam)) return *a;
    if (Answer a = OnButtonInputMessage(hwnd, *w, *s, msg, wParam, lParam)) return *a;
    if (Answer a = OnButtonStateMessage(hwnd, *w, *s, msg, wParam, lParam)) return *a;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
