/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives: set, controls are read; clear, they are filled. Each exchange first prepares its control,
 * which records it in the CDataExchange. When text doesn't parse or a number is out of range, a
 * message is shown and Fail uses that record to return the focus, then throws CUserException to
 * end the pass. Variables stored earlier in the pass keep their new values.
 */
#include "platform/win/framework/data_exchange.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/win/controls.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"

IMPLEMENT_DYNAMIC(CUserException, CObject)

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_hWndLastControl = control;
    m_bEditLastControl = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    // The handle was recorded earlier, so IsWindow checks that the control still exists before it
    // gets the focus.
    if (m_bSaveAndValidate && m_hWndLastControl && IsWindow(m_hWndLastControl)) {
        SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text, so typing replaces the rejected entry.
        if (m_bEditLastControl) SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

namespace {

// A whole number, blanks around it allowed; false for anything else or a
// number outside the type.
template <typename T>
bool ParseWhole(const std::string& text, T* out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars accepts no leading plus, so it is skipped here: " +12 " parses as 12.
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, *out);
    // Requiring stop to reach the end rejects "12x", where from_chars succeeds after two digits.
    return error == std::errc() && stop == last;
}

template <typename T>
void ExchangeWhole(CDataExchange* dx, int id, T& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetWindowText(control, std::to_string(value).c_str());
        return;
    }
    // Parsing into a local leaves value untouched when the text is rejected, since Fail throws
    // before the assignment.
    T parsed{};
    if (!ParseWhole(GetWindowTextString(control), &parsed)) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = parsed;
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = GetWindowTextString(control);
    else
        SetWindowText(control, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeWhole(dx, id, value); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(control, BM_GETCHECK, 0, 0));
    else
        SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Maps a radio group to the zero-based index of its checked button: with the second of three
// checked, value becomes 1. Saving with none checked gives -1, and filling from -1 unchecks them
// all.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareCtrl(id);
    if (!first) return;
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT)) {
        // WS_GROUP on a later window starts the next group; the first button is exempt because it
        // may carry the style itself.
        if (button != first && (GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP)) break;
        // Other controls between the buttons are passed over without using up an index.
        if (!(SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (dx->m_bSaveAndValidate) {
            if (SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An object that already has a window is left alone, so repeated passes don't subclass it
    // twice.
    if (control.m_hWnd) return;
    HWND hwnd = dx->PrepareCtrl(id);
    control.SubclassWindow(hwnd);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum) {
    // Both limits are allowed: with 1 and 10, 10 passes and 11 fails. Fail focuses the control
    // prepared last, so this check must follow its own field's exchange before another control is
    // prepared.
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    const std::string text =
        AfxFormatString2(AFX_IDP_PARSE_INT_RANGE, std::to_string(minimum).c_str(), std::to_string(maximum).c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
    dx->Fail();
}
