/*
 * Draws and runs a spin control: two stacked halves that step a value through a range and can
 * write it into a buddy window. A press steps once, captures the mouse and starts a timer; OnTrack
 * then pauses or resumes the stepping and OnRepeat speeds it up, until EndPress clears the state
 * and tells the buddy. SetStep gives m_step its sign, negative when the range runs downwards, and
 * stepping, clamping and the arrow tests all rely on that sign.
 */
#include "toolkit/controls/up_down.h"

#include <algorithm>
#include <cmath>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "toolkit/controls/draw_3d.h"

IMPLEMENT_DYNCREATE(C3DUpDown, CWnd)

namespace {

RECT RectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // GetWindowRect gives screen coordinates, while MoveWindow wants a child's place in its
    // parent's client area.
    MapWindowPoints(nullptr, GetParent(hwnd), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void MoveTo(HWND hwnd, const RECT& r) { MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); }

// A triangle of `lines` rows from its tip at (x, y), each row one pixel wider
// on both sides, growing down (dy 1) or up (dy -1).
void Triangle(HDC hdc, int x, int y, int lines, int dy, COLORREF color) {
    // Row i spans x - i to x + i, so the rows are 1, 3, 5 pixels wide and so on; the right and
    // bottom edges are exclusive.
    for (int i = 0; i < lines; ++i) FillSolid(hdc, RECT{x - i, y + dy * i, x + i + 1, y + dy * i + 1}, color);
}

}  // namespace

BOOL C3DUpDown::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, HWND buddy) {
    m_buddy = buddy;
    RECT r = rect;
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    // With an alignment style the caller's rect is ignored and the spin takes its room from the
    // buddy. For w = 17 and a buddy from 0 to 100, right alignment puts the spin at 84 to 100 and
    // ends the buddy at 82.
    if (buddy && (style & (kSpinAlignRight | kSpinAlignLeft))) {
        RECT b = RectInParent(buddy);
        if (style & kSpinAlignRight) {
            r = RECT{b.right - w + 1, b.top, b.right, b.bottom};
            b.right -= w + 1;
        } else {
            r = RECT{b.left, b.top, b.left + w - 1, b.bottom};
            b.left += w + 1;
        }
        MoveTo(buddy, b);
    }
    return CWnd::Create(nullptr, "", style | WS_BORDER, r, parent, id);
}

// Places the spin beside the buddy as it now stands. Pass true only for a buddy that has not yet
// given up its room, since each such call narrows it by another w + 1 pixels.
void C3DUpDown::LayOut(bool narrowBuddy) {
    if (!m_buddy || !m_hWnd) return;
    const DWORD style = GetStyle();
    if (!(style & (kSpinAlignRight | kSpinAlignLeft))) return;
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    RECT b = RectInParent(m_buddy);
    RECT r;
    if (style & kSpinAlignRight) {
        if (narrowBuddy) b.right -= w + 1;
        r = RECT{b.right + 2, b.top, b.right + w + 1, b.bottom};
    } else {
        if (narrowBuddy) b.left += w + 1;
        r = RECT{b.left - w - 1, b.top, b.left - 2, b.bottom};
    }
    if (narrowBuddy) MoveTo(m_buddy, b);
    MoveTo(m_hWnd, r);
}

HWND C3DUpDown::SetBuddy(HWND buddy) {
    HWND previous = m_buddy;
    const bool same = previous == buddy;
    if (!same && previous && ::IsWindow(previous) && m_hWnd) {
        // The old buddy takes back the room the spin had.
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        RECT b = RectInParent(previous);
        if (GetStyle() & kSpinAlignRight)
            b.right += w + 1;
        else if (GetStyle() & kSpinAlignLeft)
            b.left -= w + 1;
        MoveTo(previous, b);
    }
    m_buddy = buddy;
    // Setting the same buddy again only moves the spin back beside it, for instance after the
    // buddy was resized.
    LayOut(!same);
    return previous;
}

// The spacing that typed values must keep, in the units the field shows, or 0 when any value will
// do.
double C3DUpDown::TypedGrid() const {
    const double step = std::fabs(m_step) * (m_percent ? 100 : 1);
    const double lastDecimal = std::pow(10.0, -m_decimals);
    constexpr double kSlack = 1e-9;
    // A step of 0.25 shown with 2 decimals is coarser than 0.01, so 0.25 is the grid. A step of
    // 0.01 is not, because the decimals themselves already limit the value; the slack keeps
    // rounding noise from making it look coarser.
    if (m_rounding == kSpinRoundValue && step > lastDecimal * (1 + kSlack)) return step;
    // A whole field rounds a fraction away when it shows its value: one that
    // rounds to its step, and a whole percentage whatever its stepping.
    if (m_decimals == 0 && (m_percent || m_rounding == kSpinRoundValue)) return 1;
    return 0;
}

bool C3DUpDown::HoldsTypedValue(double value) const {
    const double grid = TypedGrid();
    if (grid == 0) return true;
    // With a percentage step of 0.05 and rounding to the step the grid is 5: 0.15 gives 3 steps
    // and is held, 0.12 gives 2.4 and is not.
    const double steps = value * (m_percent ? 100 : 1) / grid;
    constexpr double kSlack = 1e-6;  // a multiple typed in decimals reads back within it
    return std::fabs(steps - std::round(steps)) < kSlack;
}

double C3DUpDown::SetValue(double value, BOOL notify) {
    const double previous = m_value;
    // Rounds to the nearest multiple of the step, counted from zero and not from m_first: with
    // step 5, 12 becomes 10 and 13 becomes 15. Clamping follows, so a range end that is no
    // multiple can still be the result.
    if (m_rounding == kSpinRoundValue && m_step != 0) value = std::floor(value / m_step + 0.5) * m_step;
    if (m_step >= 0) {
        if (value > m_second) value = m_second;
        if (value < m_first) value = m_first;
    } else {
        if (value < m_second) value = m_second;
        if (value > m_first) value = m_first;
    }
    m_value = value;
    if (notify && m_buddy && m_hWnd && (GetStyle() & kSpinSetBuddyText)) UpdateBuddy();
    if (m_hWnd) Invalidate(FALSE);
    return previous;
}

double C3DUpDown::SetStep(double step) {
    const double previous = m_step;
    // The sign the caller passes is dropped; only the direction of the range decides it.
    m_step = std::fabs(step);
    if (m_first > m_second) m_step = -m_step;
    // Setting the value again rounds and clamps it under the new step and range.
    SetValue(m_value, TRUE);
    return previous;
}

void C3DUpDown::SetRange(double first, double second) {
    m_first = first;
    m_second = second;
    // Both ends must be stored first, as SetStep reads them for the sign and the clamping.
    SetStep(m_step);
}

// Up means towards m_second, so in a range from 10 to 0 it lowers the value. The result is false
// when the value did not change, as at the end of a range that does not wrap.
BOOL C3DUpDown::StepUp() {
    const double before = m_value;
    m_value += m_step;
    // Snapping lands on the multiple just passed: with step 5, 7 goes to 12 and then back to 10.
    // The 0.0001 keeps a quotient such as 2.9999999 from losing a whole step.
    if (m_rounding == kSpinSnapSteps && m_step != 0) m_value = std::floor(m_value / m_step + 0.0001) * m_step;
    // Only going beyond the end wraps; landing exactly on it stays. In a range of 0 to 10 with
    // step 3, 9 goes to 12 and so to 0 with wrapping, or to 10 without.
    if ((m_step > 0 && m_value > m_second) || (m_step < 0 && m_value < m_second)) m_value = m_wrap ? m_first : m_second;
    if (m_buddy && m_hWnd && (GetStyle() & kSpinSetBuddyText)) UpdateBuddy();
    if (m_hWnd) Invalidate(FALSE);
    return m_value != before;
}

BOOL C3DUpDown::StepDown() {
    const double before = m_value;
    m_value -= m_step;
    // The mirror of StepUp, rounding the other way: with step 5, 7 goes to 2 and then up to 5.
    if (m_rounding == kSpinSnapSteps && m_step != 0) m_value = std::ceil(m_value / m_step - 0.0001) * m_step;
    if ((m_step > 0 && m_value < m_first) || (m_step < 0 && m_value > m_first)) m_value = m_wrap ? m_second : m_first;
    if (m_buddy && m_hWnd && (GetStyle() & kSpinSetBuddyText)) UpdateBuddy();
    if (m_hWnd) Invalidate(FALSE);
    return m_value != before;
}

BOOL C3DUpDown::CanStepUp() const {
    // Wrapping keeps the half usable even at the end of the range; without it a step of 0 disables
    // both halves.
    return m_wrap || (m_step > 0 && m_value < m_second) || (m_step < 0 && m_value > m_second);
}

BOOL C3DUpDown::CanStepDown() const {
    return m_wrap || (m_step > 0 && m_value > m_first) || (m_step < 0 && m_value < m_first);
}

void C3DUpDown::UpdateBuddy() {
    if (!m_buddy) return;
    const double v = m_percent ? m_value * 100 : m_value;
    std::string text;
    if (m_amountFormat) {
        text = FormatAmount(v, m_decimals, true, false);
    } else {
        text = FormatDecimals(v, m_decimals);
    }
    // Comparing first spares the buddy a WM_SETTEXT when its text is already right.
    if (GetWindowTextString(m_buddy) != text) ::SetWindowText(m_buddy, text.c_str());
}

void C3DUpDown::OnPress(POINT p) {
    RECT client;
    GetClientRect(&client);
    const bool up = p.y < client.bottom / 2;
    // A press on a half that cannot step is ignored entirely: no capture, no timer and no
    // kSpinPressEnded.
    if (!(up ? CanStepUp() : CanStepDown())) return;
    SetCapture(m_hWnd);
    m_upPressed = m_upInside = up;
    m_downPressed = m_downInside = !up;
    if (up)
        StepUp();
    else
        StepDown();
    // Stepping may write the buddy's text, and what that sets off may destroy this window; no
    // timer must be started then.
    if (!m_hWnd) return;
    Invalidate(FALSE);
    // Paints the pressed look at once instead of waiting for the queue to empty.
    UpdateWindow();
    m_repeatCount = 0;
    m_repeatInterval = kSpinFirstDelay;
    m_repeatTimer = SetTimer(m_hWnd, kSpinRepeatTimer, m_repeatInterval, nullptr);
}

void C3DUpDown::OnTrack(POINT p) {
    RECT client;
    GetClientRect(&client);
    const bool inClient = PtInRect(&client, p) != 0;
    const int half = client.bottom / 2;
    // Only the half that was pressed can become active again; sliding onto the other one just
    // pauses the repeat.
    const BOOL upInside = m_upPressed && inClient && p.y < half;
    const BOOL downInside = m_downPressed && inClient && p.y >= half;
    if (upInside != m_upInside || downInside != m_downInside) {
        m_upInside = upInside;
        m_downInside = downInside;
        Invalidate(FALSE);
    }
}

void C3DUpDown::OnRepeat() {
    // The capture can go to another window without a button-up arriving here, so the timer also
    // has to notice the end of a press.
    if (GetCapture() != m_hWnd) {
        EndPress();
        return;
    }
    if (!m_upInside && !m_downInside) return;  // paused while the pointer is off the half
    if (!(m_upInside ? CanStepUp() : CanStepDown())) {
        // The timer keeps running on purpose: its next tick finds the capture gone and calls
        // EndPress, which tells the buddy.
        ReleaseCapture();
        return;
    }
    if (m_upInside)
        StepUp();
    else
        StepDown();
    if (!m_hWnd || m_repeatInterval <= kSpinFastestDelay) return;
    ++m_repeatCount;
    // The first repeat switches from the initial delay to the repeat delay; after that every third
    // one cuts the interval by a quarter, down to kSpinFastestDelay. An interval of 100 would go
    // to 75, 56 and 42.
    UINT interval = m_repeatInterval;
    if (m_repeatCount == 1)
        interval = kSpinRepeatDelay;
    else if (m_repeatCount % 3 == 0)
        interval = std::max(kSpinFastestDelay, m_repeatInterval * 75 / 100);
    if (interval != m_repeatInterval) {
        m_repeatInterval = interval;
        // The same timer id replaces the running timer, so there is never a second one.
        SetTimer(m_hWnd, kSpinRepeatTimer, m_repeatInterval, nullptr);
    }
}

void C3DUpDown::EndPress() {
    if (GetCapture() == m_hWnd) ReleaseCapture();
    if (m_repeatTimer) KillTimer(m_hWnd, kSpinRepeatTimer);
    m_repeatTimer = 0;
    m_upPressed = m_downPressed = m_upInside = m_downInside = 0;
    Invalidate(FALSE);
    UpdateWindow();
    // Sent last, so the buddy's handler finds the spin idle and its value final for this press.
    if (m_buddy) {
        ::SendMessage(m_buddy, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kSpinPressEnded),
                      reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void C3DUpDown::DrawHalf(HDC hdc, const RECT& r, bool up, bool sunken, bool active) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    FillSolid(hdc, r, face);
    if (sunken)
        DrawTopLeftEdge(hdc, r, shadow);
    else
        Draw3DRect(hdc, r, highlight, shadow);
    const int innerWidth = r.right - r.left - 2;
    const int innerHeight = r.bottom - r.top - 2;
    // Rows are limited so that the widest, 2 * lines - 1 pixels, fits inside the edges: a half 16
    // wide and 10 high gets min(7, 8) = 7 rows.
    const int lines = std::max(0, std::min(innerWidth / 2, innerHeight));
    const int shift = sunken ? 1 : 0;
    const int x = (r.left + r.right - 1) / 2 + shift;
    // The tip, so that the triangle stands in the middle of the half.
    const int middle = (r.top + r.bottom) / 2 + shift;
    // For that half, with its top at 0, the middle is 5: the up tip is at 2 and the down tip at 8,
    // so both triangles fill rows 2 to 8.
    const int tip = up ? middle - lines / 2 : middle + (lines - 1) / 2;
    const int dy = up ? 1 : -1;
    if (active) {
        Triangle(hdc, x, tip, lines, dy, GetSysColor(COLOR_BTNTEXT));
    } else {
        // The light copy, one pixel down and right, must come first so that the shadow copy covers
        // it and leaves an engraved edge.
        Triangle(hdc, x + 1, tip + 1, lines, dy, highlight);
        Triangle(hdc, x, tip, lines, dy, shadow);
    }
}

void C3DUpDown::Draw(HDC hdc) {
    RECT client;
    GetClientRect(&client);
    const int height = client.bottom;
    const int odd = height % 2;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    FillSolid(hdc, RECT{client.right - 1, 0, client.right, height}, shadow);
    // An odd height leaves one spare row, filled here so that the halves stay equal: 21 gives rows
    // 0 to 9, 10 to 19 and the spare row 20.
    if (odd) FillSolid(hdc, RECT{0, height - 1, client.right, height}, shadow);
    const int half = height / 2;
    const BOOL enabled = IsWindowEnabled();
    DrawHalf(hdc, RECT{0, 0, client.right - 1, half}, true, m_upPressed && m_upInside, enabled && CanStepUp());
    DrawHalf(hdc, RECT{0, half, client.right - 1, height - odd}, false, m_downPressed && m_downInside,
             enabled && CanStepDown());
    if (m_frame == 1) Draw3DControlFrame(m_hWnd, FALSE);
}

LRESULT C3DUpDown::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Meaningful for mouse messages only. The signed macros matter because a captured pointer left
    // of or above the window has negative coordinates.
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        Draw(hdc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Draw covers the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; it has to step like any other
    // press.
    case WM_LBUTTONDBLCLK: OnPress(p); return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == m_hWnd) OnTrack(p);
        return 0;
    case WM_TIMER:
        if (wParam == kSpinRepeatTimer) {
            OnRepeat();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (GetCapture() == m_hWnd) EndPress();
        return 0;
    case WM_DESTROY:
        // Ends the press while the handle is still valid, so that the timer is stopped and the
        // buddy still gets its kSpinPressEnded.
        if (m_repeatTimer || GetCapture() == m_hWnd) EndPress();
        break;
    default: break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
