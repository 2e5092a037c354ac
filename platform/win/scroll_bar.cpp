// "SCROLLBAR": two arrow buttons, the track between them and a thumb sized by
// the page, up and down (SBS_VERT) or left and right. Pressing an arrow or the
// track scrolls a line or a page and repeats while the button is held over
// that part; dragging the thumb reports each new position and, on release,
// the last one. A size box (SBS_SIZEBOX) is a plain face with a grip and
// answers nothing.

#include <algorithm>
#include <cstdint>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/control_helpers.h"
#include "platform/win/scroll_bar.h"

namespace winsys {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatDelay = 200;  // milliseconds from the press to the first repeat
constexpr UINT kRepeatDelay = 50;
constexpr int kMinThumb = 8;  // pixels; a track too short for it shows no thumb

enum class Part { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

struct ScrollBarState : ControlState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    Part pressed = Part::None;  // the part the button went down on, while it is held
    bool over = false;          // the mouse is over that part (arrows and track draw pressed)
    int trackPos = 0;           // the dragged thumb's position
    int grip = 0;               // where in the thumb it was taken, pixels from its top
    int mouseAt = 0;            // the last place the held button was seen, along the bar
    bool vertical = true;
    bool sizeBox = false;
};

// Measured along the bar (length) and across it (breadth).
struct Geometry {
    int breadth = 0;
    int length = 0;
    int arrow = 0;  // length of each arrow button
    int trackTop = 0;
    int trackBottom = 0;
    int thumbTop = 0;
    int thumbHeight = 0;  // 0: no thumb
};

// The last position a full page may start at.
int LastPos(const ScrollBarState& s) {
    const std::int64_t last = static_cast<std::int64_t>(s.max) - std::max<std::int64_t>(std::int64_t{s.page} - 1, 0);
    return static_cast<int>(std::max<std::int64_t>(last, s.min));
}

int ClampPos(const ScrollBarState& s, int pos) { return std::clamp(pos, s.min, LastPos(s)); }

void ClampPage(ScrollBarState& s) {
    const std::int64_t span = static_cast<std::int64_t>(s.max) - s.min + 1;
    if (span <= 0)
        s.page = 0;
    else if (s.page > span)
        s.page = static_cast<UINT>(span);
}

Geometry Measure(HWND hwnd, const ScrollBarState& s, int pos) {
    Geometry g;
    RECT rc;
    GetClientRect(hwnd, &rc);
    g.breadth = s.vertical ? rc.right : rc.bottom;
    g.length = s.vertical ? rc.bottom : rc.right;
    g.arrow = std::min(g.breadth, g.length / 2);
    g.trackTop = g.arrow;
    g.trackBottom = g.length - g.arrow;
    const int track = g.trackBottom - g.trackTop;
    const Window* w = Lookup(hwnd);
    const std::int64_t steps = static_cast<std::int64_t>(LastPos(s)) - s.min;
    if ((w && (w->style & WS_DISABLED)) || steps <= 0) return g;
    const std::int64_t span = static_cast<std::int64_t>(s.max) - s.min + 1;
    int thumb = s.page ? static_cast<int>(track * std::int64_t{s.page} / span) : g.breadth;
    thumb = std::max(thumb, kMinThumb);
    if (thumb >= track) return g;
    g.thumbHeight = thumb;
    g.thumbTop = g.trackTop + static_cast<int>((track - thumb) * (static_cast<std::int64_t>(pos) - s.min) / steps);
    return g;
}

Part HitPart(const Geometry& g, int y) {
    if (y < 0 || y >= g.length) return Part::None;
    if (y < g.arrow) return Part::UpArrow;
    if (y >= g.trackBottom) return Part::DownArrow;
    if (g.thumbHeight == 0) return Part::None;
    if (y < g.thumbTop) return Part::PageUp;
    if (y < g.thumbTop + g.thumbHeight) return Part::Thumb;
    return Part::PageDown;
}

WORD RequestOf(Part p) {
    switch (p) {
    case Part::UpArrow: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    case Part::DownArrow: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

void Notify(HWND hwnd, const ScrollBarState& s, WORD request, int pos) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, s.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, static_cast<WORD>(pos)),
                reinterpret_cast<LPARAM>(hwnd));
}

// A rectangle given along and across the bar, in client coordinates.
RECT Across(const ScrollBarState& s, int from, int to, int breadth) {
    return s.vertical ? RECT{0, from, breadth, to} : RECT{from, 0, to, breadth};
}

// A triangle four rows deep, pointing back (up or left) or forward, centred
// in the button.
void ArrowGlyph(HDC hdc, const RECT& r, bool vertical, bool up, COLORREF c) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        if (vertical)
            FillSolid(hdc, RECT{cx - half, cy - 2 + row, cx + half + 1, cy - 1 + row}, c);
        else
            FillSolid(hdc, RECT{cx - 2 + row, cy - half, cx - 1 + row, cy + half + 1}, c);
    }
}

void PaintArrow(HDC hdc, RECT r, bool vertical, bool up, bool pushed, bool disabled) {
    if (r.bottom <= r.top || r.right <= r.left) return;
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : 0));
    if (pushed) OffsetRect(&r, 1, 1);
    if (disabled) {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        ArrowGlyph(hdc, shadow, vertical, up, GetSysColor(COLOR_BTNHIGHLIGHT));
        ArrowGlyph(hdc, r, vertical, up, GetSysColor(COLOR_GRAYTEXT));
    } else {
        ArrowGlyph(hdc, r, vertical, up, GetSysColor(COLOR_BTNTEXT));
    }
}

// The classic track: face and highlight pixels in a checker pattern.
void PaintTrack(HDC hdc, const RECT& r) {
    if (r.bottom <= r.top || r.right <= r.left) return;
    // Rows of 8 bits, each padded to 16.
    const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_BTNFACE));
    const COLORREF oldBack = SetBkColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillRect(hdc, &r, brush);
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBack);
    DeleteObject(brush);
}

// The size box: the face with three diagonal grip lines in its corner.
void PaintSizeBox(HWND hwnd, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillSolid(hdc, rc, GetSysColor(COLOR_BTNFACE));
    for (int line = 0; line < 3; ++line) {
        const int from = 4 * line + 3;
        for (int i = 0; i + from < rc.right - 1 && i + from < rc.bottom - 1; ++i) {
            SetPixel(hdc, rc.right - 2 - i, rc.bottom - from + i - 1, GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

void Paint(HWND hwnd, HDC hdc, const ScrollBarState& s) {
    if (s.sizeBox) {
        PaintSizeBox(hwnd, hdc);
        return;
    }
    const Window* w = Lookup(hwnd);
    const bool disabled = w->style & WS_DISABLED;
    const Geometry g = Measure(hwnd, s, s.pressed == Part::Thumb ? s.trackPos : s.pos);
    const bool held = s.pressed != Part::None && s.over;
    PaintArrow(hdc, Across(s, 0, g.arrow, g.breadth), s.vertical, true, held && s.pressed == Part::UpArrow, disabled);
    PaintArrow(hdc, Across(s, g.trackBottom, g.length, g.breadth), s.vertical, false,
               held && s.pressed == Part::DownArrow, disabled);
    PaintTrack(hdc, Across(s, g.trackTop, g.trackBottom, g.breadth));
    if (g.thumbHeight > 0) {
        RECT thumb = Across(s, g.thumbTop, g.thumbTop + g.thumbHeight, g.breadth);
        DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void StopTracking(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == Part::None) return;
    s.pressed = Part::None;
    s.over = false;
    KillTimer(hwnd, kRepeatTimer);
    Redraw(hwnd);
}

void ButtonDown(HWND hwnd, ScrollBarState& s, int y) {
    const Geometry g = Measure(hwnd, s, s.pos);
    const Part part = HitPart(g, y);
    if (part == Part::None) return;
    s.mouseAt = y;
    SetCapture(hwnd);
    s.pressed = part;
    s.over = true;
    Redraw(hwnd);
    if (part == Part::Thumb) {
        s.trackPos = s.pos;
        s.grip = y - g.thumbTop;
        return;
    }
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatDelay, nullptr);
    Notify(hwnd, s, RequestOf(part), 0);
}

void MouseMove(HWND hwnd, ScrollBarState& s, int y) {
    if (s.pressed == Part::None) return;
    s.mouseAt = y;
    const Geometry g = Measure(hwnd, s, s.pos);
    if (s.pressed != Part::Thumb) {
        const bool over = HitPart(g, y) == s.pressed;
        if (over != s.over) {
            s.over = over;
            Redraw(hwnd);
        }
        return;
    }
    if (g.thumbHeight == 0) return;
    const int room = g.trackBottom - g.trackTop - g.thumbHeight;
    const int top = std::clamp(y - s.grip, g.trackTop, g.trackTop + room);
    const std::int64_t steps = static_cast<std::int64_t>(LastPos(s)) - s.min;
    // The nearest position to the thumb's new top.
    const int pos = s.min + static_cast<int>(((top - g.trackTop) * steps * 2 + room) / (2 * std::int64_t{room}));
    if (pos == s.trackPos) return;
    s.trackPos = pos;
    Redraw(hwnd);
    Notify(hwnd, s, SB_THUMBTRACK, pos);
}

void ButtonUp(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == Part::None) return;
    // The track position still answers while the owner takes the last one.
    if (s.pressed == Part::Thumb) Notify(hwnd, s, SB_THUMBPOSITION, s.trackPos);
    if (!Lookup(hwnd)) return;
    StopTracking(hwnd, s);
    if (GetCapture() == hwnd) ReleaseCapture();
    Notify(hwnd, s, SB_ENDSCROLL, 0);
}

void Repeat(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == Part::None || s.pressed == Part::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // A page part shrinks as the thumb comes towards the mouse: ask again.
    s.over = HitPart(Measure(hwnd, s, s.pos), s.mouseAt) == s.pressed;
    SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
    if (s.over) Notify(hwnd, s, RequestOf(s.pressed), 0);
}

int SetInfo(HWND hwnd, ScrollBarState& s, const SCROLLINFO& info, bool redraw) {
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = info.nMax;
    }
    if (info.fMask & SIF_PAGE) s.page = info.nPage;
    ClampPage(s);
    if (info.fMask & SIF_POS) s.pos = info.nPos;
    s.pos = ClampPos(s, s.pos);
    if (redraw) Redraw(hwnd);
    return s.pos;
}

int Along(const ScrollBarState& s, LPARAM lParam) { return s.vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

// The orientation, and the aligned forms: a right-aligned vertical bar takes
// the system width at the right edge of the rectangle it is created with, a
// bottom-aligned horizontal bar the system height at its bottom, and a size
// box aligned bottom-right the corner of that size.
void Create(HWND hwnd, ScrollBarState& s, const CREATESTRUCT& cs) {
    s.sizeBox = cs.style & SBS_SIZEBOX;
    s.vertical = cs.style & SBS_VERT;
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (s.sizeBox) {
        if (cs.style & SBS_SIZEBOXBOTTOMRIGHTALIGN) {
            SetWindowPos(hwnd, nullptr, cs.x + cs.cx - width, cs.y + cs.cy - height, width, height, flags);
        }
    } else if (s.vertical && (cs.style & SBS_RIGHTALIGN)) {
        SetWindowPos(hwnd, nullptr, cs.x + cs.cx - width, cs.y, width, cs.cy, flags);
    } else if (!s.vertical && (cs.style & SBS_BOTTOMALIGN)) {
        SetWindowPos(hwnd, nullptr, cs.x, cs.y + cs.cy - height, cs.cx, height, flags);
    }
}

}  // namespace
}  // namespace winsys

using namespace winsys;

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    auto* s = StateOf<ScrollBarState>(hwnd);
    if (!w || !s) return 0;
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs) Create(hwnd, *s, *cs);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc) Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_ENABLE:
        if (!wParam) StopTracking(hwnd, *s);
        Redraw(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!s->sizeBox) ButtonDown(hwnd, *s, Along(*s, lParam));
        return 0;
    case WM_MOUSEMOVE: MouseMove(hwnd, *s, Along(*s, lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(hwnd, *s); return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) Repeat(hwnd, *s);
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: StopTracking(hwnd, *s); return 0;
    case SBM_SETPOS: {
        const int old = s->pos;
        s->pos = ClampPos(*s, static_cast<int>(wParam));
        if (lParam) Redraw(hwnd);
        return old;
    }
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = s->pos;
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        info.nMin = static_cast<int>(wParam);
        info.nMax = static_cast<int>(lParam);
        SetInfo(hwnd, *s, info, msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        return info ? SetInfo(hwnd, *s, *info, wParam != 0) : s->pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info) return FALSE;
        if (info->fMask & SIF_RANGE) {
            info->nMin = s->min;
            info->nMax = s->max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = s->page;
        if (info->fMask & SIF_POS) info->nPos = s->pos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->pressed == Part::Thumb ? s->trackPos : s->pos;
        return TRUE;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar != SB_CTL || !info) return 0;
    return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (bar != SB_CTL || !info) return FALSE;
    return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar != SB_CTL || !Lookup(hwnd)) return FALSE;
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}
