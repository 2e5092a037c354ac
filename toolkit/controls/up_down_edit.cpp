/*
 * Ties an edit's text to the value held by its spin member. Typed text is parsed and handed to the
 * spin without touching the text, while Enter, a text query, a newly set text and the loss of
 * focus also bring the text into the spin's form. The spin is a sibling window, so the edit passes
 * its own moves, size changes, visibility and enabled state on to it. Steps, whether by arrow key
 * or by mouse, reach the parent as kSpinValueChanged under the edit's own id.
 */
#include "toolkit/controls/up_down_edit.h"

#include <limits>

#include "core/format_amount.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/amount_exchange.h"

IMPLEMENT_DYNCREATE(C3DUpDownEdit, C3DEdit)

namespace {

constexpr UINT kSpinId = 0xFFFF;  // the spin's control id (-1)

}  // namespace

C3DUpDown* C3DUpDownEdit::GetSpinButton() {
    // The spin needs the edit's window as its buddy, so before that exists the bare member is
    // returned and the setters below work on an object without a window.
    if (m_hWnd && !m_spin.m_hWnd) {
        m_spin.Create(WS_CHILD | WS_VISIBLE | kSpinSetBuddyText | kSpinAlignRight, RECT{0, 0, 0, 0}, GetParent(),
                      kSpinId, m_hWnd);
    }
    return &m_spin;
}

void C3DUpDownEdit::SetRange(double first, double second) { GetSpinButton()->SetRange(first, second); }
void C3DUpDownEdit::SetStep(double step) { GetSpinButton()->SetStep(step); }
void C3DUpDownEdit::SetRoundingMode(WORD mode) { GetSpinButton()->m_rounding = mode; }
void C3DUpDownEdit::SetPercent(BOOL percent) { GetSpinButton()->m_percent = percent; }
void C3DUpDownEdit::SetDecimals(int decimals) { GetSpinButton()->m_decimals = decimals; }
void C3DUpDownEdit::SetAmountFormat(BOOL amountFormat) { GetSpinButton()->m_amountFormat = amountFormat; }

BOOL C3DUpDownEdit::ReadValue(BOOL notify) {
    // The spin's range is checked here, so the parser sets no largest.
    const ParsedAmount parsed =
        ParseAmount(GetWindowText(), ProgramRegionalSettings(), std::numeric_limits<double>::infinity());
    // A text that is no number answers TRUE with the value unchanged, so that WM_KILLFOCUS goes on
    // to replace it with the last good value.
    if (!parsed) return TRUE;
    // In percent a typed 12.5 becomes 0.125, and the checks below compare in these units.
    const double value = m_spin.m_percent ? parsed.value / 100 : parsed.value;
    // This must come before SetValue, which would clamp the value into the range.
    if (m_spin.m_refuseOutside && (value < m_spin.Lowest() || value > m_spin.Highest())) return FALSE;
    if (!m_spin.HoldsTypedValue(value)) return FALSE;
    m_spin.SetValue(value, notify);
    return TRUE;
}

void C3DUpDownEdit::RejectKey() { RejectTypedKey(0xFFFFFFFF); }

void C3DUpDownEdit::NotifyStepped() {
    ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kSpinValueChanged),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT C3DUpDownEdit::OnKey(WPARAM key, LPARAM lParam) {
    // Both arrows are consumed here, and the parent is notified even when the step returns FALSE.
    // Without a spin window they go to the base as ordinary keys.
    if (m_spin.m_hWnd && (key == VK_UP || key == VK_DOWN)) {
        if (key == VK_UP)
            m_spin.StepUp();
        else
            m_spin.StepDown();
        NotifyStepped();
        return 0;
    }
    if (key == VK_RETURN) ReadValue(TRUE);
    return C3DEdit::WindowProc(WM_KEYDOWN, key, lParam);
}

BOOL C3DUpDownEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Typing moves the value without rewriting the text under the caret.
    if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) ReadValue(FALSE);
    return C3DEdit::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT C3DUpDownEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (msg) {
    case C3DM_GETTEXT:
        if (lParam) {
            ReadValue(TRUE);
            GetText(reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        }
        return 0;
    case WM_CHAR: {
        const char c = static_cast<char>(wParam);
        // Control characters such as Backspace pass because they lie below the space. The 0x80
        // test keeps codes that don't fit a plain char away from IsAmountChar.
        if (wParam <= ' ' || c == '-' || (wParam < 0x80 && IsAmountChar(c))) break;
        RejectKey();
        return 0;
    }
    case WM_KEYDOWN: return OnKey(wParam, lParam);
    case WM_SETTEXT: {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The correction below can set the text again from inside this message; an equal text
        // stops here.
        if (GetWindowText() == text) return 0;
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        // A value outside the range or off the step is corrected at once.
        ReadValue(TRUE);
        return result;
    }
    case WM_KILLFOCUS:
        // ReadValue(FALSE) leaves the text alone, so the rewrite is explicit, and a refused text
        // stays as typed.
        if (m_spin.m_hWnd && ReadValue(FALSE)) m_spin.UpdateBuddy();
        break;
    case WM_COMMAND:
        // The id is compared as a WORD because kSpinId is 0xFFFF, which may also be read back as
        // -1.
        if (m_spin.m_hWnd && HIWORD(static_cast<DWORD>(wParam)) == kSpinPressEnded &&
            reinterpret_cast<HWND>(lParam) == m_spin.m_hWnd &&
            LOWORD(static_cast<DWORD>(wParam)) == static_cast<WORD>(m_spin.GetDlgCtrlID())) {
            return ::SendMessage(::GetParent(m_hWnd), WM_COMMAND,
                                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kSpinValueChanged),
                                 reinterpret_cast<LPARAM>(m_hWnd));
        }
        break;
    case WM_MOVE:
    case WM_SIZE:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        // The base goes first so that the spin is laid out against the edit's new rectangle.
        if (m_spin.m_hWnd) m_spin.SetBuddy(m_hWnd);
        return result;
    case WM_SHOWWINDOW:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        if (m_spin.m_hWnd) m_spin.ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
        return result;
    case WM_ENABLE:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        if (m_spin.m_hWnd) {
            m_spin.EnableWindow(static_cast<BOOL>(wParam));
            m_spin.Invalidate();
        }
        return result;
    default: break;
    }
    return C3DEdit::WindowProc(msg, wParam, lParam);
}
