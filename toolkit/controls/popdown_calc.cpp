/*
 * Runs a calculator that drops below an amount field and writes into it while the user types.
 * Clicked keys arrive as WM_COMMAND and typed characters are turned into the same commands, so all
 * input ends in RunCommand. The sum so far is in m_accumulator, the operator waiting for its
 * second number in m_pending and the number being typed in m_display. Keys are worked strictly
 * from left to right, so 2 + 3 x 4 gives 20. Show must start each use, since it resets this state.
 */
#include "toolkit/controls/popdown_calc.h"

#include <algorithm>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DPopdownCalc, C3DPopdownChild)

namespace {

// String 30405: "You cannot divide by zero."
constexpr uint32_t kDivideByZeroMessage = 30405;
// String 30102: "Enter", the caption of the Enter key.
constexpr uint32_t kEnterCaption = 30102;
constexpr std::size_t kDisplayMost = 13;
constexpr std::size_t kOwnerTextMost = 50;

// The keys in the order they are placed, from the bottom row up: kind (G the
// whole-row Enter key, R a double-width key in dark red, r dark red, b dark
// blue) and caption.
struct KeyPlace {
    char kind;
    const char* caption;
    UINT id;
};
// Layout places the keys in this order and starts a new row when the width runs out, so the order
// decides the position. Keys not listed, such as "=" and the memory keys, keep the zero size they
// were created with and work from the keyboard alone.
constexpr KeyPlace kLayout[] = {
    {'G', "", kCalcEnter},
    {'R', "0", 101},
    {'r', ".", kCalcPoint},
    {'b', "+", kCalcPlus},
    {'r', "1", 102},
    {'r', "2", 103},
    {'r', "3", 104},
    {'b', "-", kCalcMinus},
    {'r', "4", 105},
    {'r', "5", 106},
    {'r', "6", 107},
    {'b', "x", kCalcTimes},
    {'r', "7", 108},
    {'r', "8", 109},
    {'r', "9", 110},
    {'b', "/", kCalcDivide},
    {'b', "C", kCalcClearAll},
    {'b', "CE", kCalcClearEntry},
    {'b', "<-", kCalcBackspace},
    {'b', "%", kCalcPercent},
};

COLORREF KindColor(char kind) {
    switch (kind) {
    case 'G': return RGB(0, 0, 0);
    case 'R':
    case 'r': return RGB(127, 0, 0);
    case 'b': return RGB(0, 0, 127);
    default: return RGB(0, 127, 0);
    }
}

// The keys the keyboard presses.
UINT KeyOfChar(WPARAM ch) {
    if (ch >= '0' && ch <= '9') return kCalcDigit0 + static_cast<UINT>(ch - '0');
    switch (ch) {
    case '*': return kCalcTimes;
    case '+': return kCalcPlus;
    case '-': return kCalcMinus;
    case '.': return kCalcPoint;
    case '/': return kCalcDivide;
    case '=': return kCalcEquals;
    case 'c': return kCalcClearAll;
    case 'e': return kCalcClearEntry;
    case 'l': return kCalcMemoryClear;
    case 'm': return kCalcMemoryStore;
    case 'r': return kCalcMemoryRecall;
    case 's': return kCalcEnter;
    default: return 0;
    }
}

double DisplayValue(const std::string& display) {
    const ParsedAmount parsed = ParseAmount(display, ProgramRegionalSettings(), 1e300);
    return parsed ? parsed.value : 0;
}

}  // namespace

C3DCalcEdit* C3DPopdownCalc::CalcOwner() const { return dynamic_cast<C3DCalcEdit*>(m_owner); }

BOOL C3DPopdownCalc::CreatePopup() {
    if (!C3DPopdownChild::CreatePopup()) return FALSE;
    for (int i = 0; i < kCalcKeyCount; ++i) {
        C3DWidePicBtn& key = m_keys[static_cast<std::size_t>(i)];
        key.m_noFocus = 1;  // the calculator keeps the focus while its keys are clicked
        key.m_regularFont = ToolkitGlobals().GetRoleFont(2);
        key.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 0, 0}, this,
                   kCalcFirstKey + static_cast<UINT>(i));
    }
    for (const KeyPlace& place : kLayout) {
        C3DWidePicBtn* key = Key(place.id);
        key->m_textColor = KindColor(place.kind);
        if (place.kind == 'G') {
            std::string caption;
            LoadResString(caption, kEnterCaption);
            key->SetWindowText(caption.c_str());
            key->SetIconResource(static_cast<int>(kCalcEnterIcon));
        } else {
            key->SetWindowText(place.caption);
        }
    }
    return TRUE;
}

int C3DPopdownCalc::GetPopupWidth() { return 23 * RoleFontMetric(1, kMetricAverageWidth); }
int C3DPopdownCalc::GetPopupHeight() { return 12 * RoleFontMetric(1, kMetricHeight); }

void C3DPopdownCalc::Layout() {
    RECT client;
    GetClientRect(&client);
    const int width = client.right;
    const int row = client.bottom / 6;
    const int unit = width / 4;
    // For a width of 200, unit is 50 and x0 is 4: four 48-wide keys start at 4, 52, 100 and 148
    // and end at 196, leaving 4 on both sides.
    const int x0 = (width % 4 + 8) / 2;
    int x = x0;
    int y = 5 * row + 2;
    for (const KeyPlace& place : kLayout) {
        int keyWidth = unit - 2;
        if (place.kind == 'R') keyWidth += unit - 2;
        if (place.kind == 'G') keyWidth += 3 * unit - 4;
        ::MoveWindow(Key(place.id)->m_hWnd, x, y, keyWidth, row - 2, TRUE);
        x += keyWidth;
        // Starts a new row when one more single key would reach the edge: at width 200, 148 + 48
        // still fits and 196 + 48 does not.
        if (x + unit - 2 >= width) {
            x = x0;
            y -= row - 1;
        }
    }
    KeepOnScreen(GetPopupWidth(), GetPopupHeight());
}

void C3DPopdownCalc::Show() {
    C3DCalcEdit* owner = CalcOwner();
    if (!owner) return;
    SetOwner(owner);
    char text[kOwnerTextMost] = {};
    owner->SendMessage(C3DM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    // Must be taken before ShowValue rewrites the field; Cancel puts it back.
    m_savedText = text;
    m_accumulator = DisplayValue(m_savedText);
    m_entering = 0;
    m_pending = kStartOperator;
    ShowValue(m_accumulator);
    PositionBelowOwner();
    Layout();
    ShowPopup();
}

void C3DPopdownCalc::ShowValue(double v) {
    if (C3DCalcEdit* owner = CalcOwner()) {
        // The field formats the amount and its text is read back, so later sums use the number as
        // the user sees it.
        owner->SetAmount(v);
        m_display = owner->GetWindowText().substr(0, 48);
    } else if (v == 0) {
        m_display = '0';
    } else {
        m_display = FormatDecimals(v, 4);
        while (!m_display.empty() && m_display.back() == '0') m_display.pop_back();
    }
    m_displayLength = m_display.size();
}

void C3DPopdownCalc::ReturnValue(double v) {
    if (C3DCalcEdit* owner = CalcOwner()) {
        owner->SetAmount(v);
        owner->SetSel(0, -1);
    }
}

bool C3DPopdownCalc::Compute(UINT op, double a, double b, double* result) {
    *result = 0;
    double value = b;
    switch (op) {
    case kCalcPlus: value = a + b; break;
    case kCalcMinus: value = a - b; break;
    case kCalcTimes: value = a * b; break;
    case kCalcDivide:
        if (b == 0) {
            // The popup is hidden before the message box takes the focus, because OnLoseFocus runs
            // OK on a popup that is still visible.
            ShowValue(0);
            HidePopup();
            std::string text;
            LoadResString(text, kDivideByZeroMessage);
            AfxMessageBox(text.c_str(), MB_OK, kDivideByZeroMessage);
            return false;
        }
        value = a / b;
        break;
    case kCalcPercent: value = b * 0.01; break;
    default: break;  // "=" takes b
    }
    // Intermediate results are held to the field's range too: with a maximum of 100, 60 + 50 - 20
    // fails at 110 when "-" is pressed.
    if (C3DCalcEdit* owner = CalcOwner(); owner && (value < owner->m_min || value > owner->m_max)) {
        ShowValue(0);
        HidePopup();
        owner->ShowInvalidMessage();
        return false;
    }
    *result = value;
    return true;
}

void C3DPopdownCalc::Type(UINT id) {
    if (!m_entering) m_displayLength = 0;
    // m_displayLength can be 0 while m_display still shows a result, a recalled value or "0";
    // cutting to it makes the next key replace that text instead of extending it.
    std::string shown = m_display.substr(0, std::min(m_displayLength, m_display.size()));
    if (shown.size() < kDisplayMost) {
        const std::size_t point = shown.find('.');
        if (id == kCalcPoint) {
            if (point == std::string::npos) shown += '.';
        } else {
            const C3DCalcEdit* owner = CalcOwner();
            const std::size_t most = static_cast<std::size_t>(std::max(owner ? owner->m_decimals : 0, 4));
            // With 2 decimals in the field the limit is still 4: after 1.2345 a fifth decimal is
            // ignored.
            if (point == std::string::npos || shown.size() - point - 1 < most) {
                shown += static_cast<char>('0' + (id - kCalcDigit0));
            }
        }
    }
    m_display = shown;
    m_displayLength = shown.size();
    m_entering = 1;
}

void C3DPopdownCalc::RunCommand(UINT id) {
    const double current = DisplayValue(m_display);
    const bool operatorKey = id >= kCalcPlus && id <= kCalcPercent;
    if (operatorKey || id == kCalcEnter || id == kPopdownOk || id == kPopdownTab) {
        double result = 0;
        // The key just pressed only sets the next operator; what is computed now is the one before
        // it, with the display as second operand.
        if (!Compute(m_pending, m_accumulator, current, &result)) {
            m_accumulator = 0;
            id = kCalcClearAll;
        } else {
            m_accumulator = result;
            m_pending = id;
            if (id == kCalcPercent) {
                // The percent key ends the sum and takes a hundredth of it: 200 x 10 % first gives
                // 2000, then 20. Turned into "=", it then closes the popup, a path that returns
                // before the notification at the end, so that is posted here.
                id = Compute(kCalcPercent, 0, m_accumulator, &result) ? kCalcEquals : kCalcClearAll;
                m_accumulator = result;
                if (m_owner) ::PostMessage(::GetParent(m_owner->m_hWnd), C3DM_VALUECHANGED, 0, 0);
            }
            if (id != kCalcClearAll) {
                ShowValue(m_accumulator);
                m_entering = 0;
            }
        }
    }
    if (id == kCalcEquals || id == kCalcEnter) id = kPopdownOk;
    switch (id) {
    case kPopdownOk:
    case kPopdownTab:
    case kPopdownCancel:
        if (C3DCalcEdit* owner = CalcOwner()) {
            // The old text is posted, so m_savedText must stay unchanged until the message
            // arrives; a local string would be gone by then.
            if (id == kPopdownCancel) {
                ::PostMessage(owner->m_hWnd, C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_savedText.c_str()));
                ::PostMessage(owner->m_hWnd, EM_SETSEL, 0, -1);
            } else {
                ReturnValue(m_accumulator);
            }
            if (id == kPopdownTab) {
                ::PostMessage(owner->m_hWnd, WM_KEYDOWN, VK_TAB, 0);
                ::PostMessage(owner->m_hWnd, WM_KEYUP, VK_TAB, 0);
            }
        }
        HidePopup();
        return;
    // Show does not reset m_memory, so it lasts from one opening to the next.
    case kCalcMemoryStore: m_memory = current; break;
    case kCalcMemoryRecall:
        ShowValue(m_memory);
        // A length of 0 makes the next digit replace the recalled value and Backspace ignore it,
        // while an operator still reads it from m_display.
        m_displayLength = 0;
        m_entering = 1;
        break;
    case kCalcMemoryClear: m_memory = 0; break;
    case kCalcBackspace:
        if (m_entering && m_displayLength > 0) m_display = m_display.substr(0, --m_displayLength);
        break;
    case kCalcClearAll:
        m_accumulator = 0;
        m_entering = 0;
        m_pending = kStartOperator;
        [[fallthrough]];
    case kCalcClearEntry:
        // CE keeps the sum and its operator: 5 + 3 CE 4 Enter gives 9.
        ShowValue(0);
        m_displayLength = 0;
        break;
    default:
        if ((id >= kCalcDigit0 && id < kCalcDigit0 + 10) || id == kCalcPoint) Type(id);
        break;
    }
    if (m_owner) {
        m_owner->SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_display.c_str()));
        ::PostMessage(::GetParent(m_owner->m_hWnd), C3DM_VALUECHANGED, 0, 0);
    }
}

BOOL C3DPopdownCalc::OnCommand(WPARAM wParam, LPARAM) {
    RunCommand(LOWORD(static_cast<DWORD>(wParam)));
    return TRUE;
}

// A typed key takes the same way as a clicked one: the space release makes the button press and
// click itself, and its WM_COMMAND comes back to RunCommand.
void C3DPopdownCalc::PressKey(UINT id) {
    C3DWidePicBtn* key = Key(id);
    if (!key || !key->m_hWnd) return;
    RECT r;
    key->GetClientRect(&r);
    // A key without a place on the face ("=", the memory keys) has nothing
    // to press: its command runs at once.
    if (r.right <= 0 || r.bottom <= 0)
        SendMessage(WM_COMMAND, id);
    else
        key->SendMessage(WM_KEYUP, VK_SPACE, 0);
}

void C3DPopdownCalc::OnLoseFocus(HWND newFocus) {
    if (newFocus && ::IsChild(m_hWnd, newFocus)) return;
    if (C3DCalcEdit* owner = CalcOwner(); owner && owner->Button().m_hWnd) {
        POINT p;
        RECT button;
        GetCursorPos(&p);
        owner->Button().GetWindowRect(&button);
        // A pointer on the owner's button is taken to mean that a press there moved the focus; the
        // mark lets the owner tell it from a press that opens the popup.
        if (PtInRect(&button, p)) owner->m_skipOpen = 1;
    }
    // Leaving the calculator accepts the value as OK does; one already hidden runs no second
    // command.
    if (IsWindowVisible()) SendMessage(WM_COMMAND, kPopdownOk);
}

LRESULT C3DPopdownCalc::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
    case WM_MOVE:
    case WM_SIZE: return 0;
    case WM_CHAR:
        if (UINT key = KeyOfChar(wParam)) PressKey(key);
        return 0;
    case WM_KEYDOWN:
        // The WM_CHAR that follows each of these keys maps to 0 in KeyOfChar, so none of them runs
        // twice.
        switch (wParam) {
        case VK_BACK: PressKey(kCalcBackspace); return 0;
        case VK_TAB: PostMessage(WM_COMMAND, kPopdownTab); return 0;
        case VK_RETURN: PostMessage(WM_COMMAND, kPopdownOk); return 0;
        case VK_ESCAPE: PostMessage(WM_COMMAND, kPopdownCancel); return 0;
        default: break;
        }
        break;
    case WM_KILLFOCUS: OnLoseFocus(reinterpret_cast<HWND>(wParam)); break;
    default: break;
    }
    return C3DPopdownChild::WindowProc(msg, wParam, lParam);
}
