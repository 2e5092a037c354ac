/*
 * Runs an edit box that asks for all keys and decides itself where they go. WindowProc offers each
 * message first to OnControlMessage, which answers the toolkit's messages through the virtual
 * methods; what is left gets the edit's own handling or goes on to CEdit. Key presses pass through
 * OnKey, which may move the focus, hand the key to the owner or let the edit have it. A check of
 * the text ends in Validate, which a derived class overrides to set its own rule.
 */
#include "toolkit/controls/edit_3d.h"

#include <cstring>

#include "core/text_string_table.h"
#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/navigation_key.h"

IMPLEMENT_DYNCREATE(C3DEdit, CEdit)

namespace {

// String 30400: "This field cannot be left blank."
constexpr uint32_t kBlankFieldMessage = 30400;

}  // namespace

const char* EditWndClassName() { return WC_EDIT; }
const char* ComboWndClassName() { return WC_COMBOBOX; }

LRESULT DrawValueInCell(CellRecord* record) {
    if (!record) return 0;
    // The rectangle in the caller's record is changed even when the text is empty, so the caller
    // finds the same rectangle either way.
    record->rect.left += 3;
    record->rect.right -= 4;
    if (!record->text.empty()) {
        DrawText(record->hdc, record->text.c_str(), static_cast<int>(record->text.size()), &record->rect,
                 record->format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    return 0;
}

void InvalidateParentAround(HWND hwnd, int grow, BOOL erase) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    // The corners are grown in screen coordinates and then mapped to the parent's client area.
    // With grow 4, a window of 100 x 20 pixels invalidates 108 x 28.
    POINT corners[2] = {{r.left - grow, r.top - grow}, {r.right + grow, r.bottom + grow}};
    MapWindowPoints(nullptr, parent, corners, 2);
    const RECT area{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ::InvalidateRect(parent, &area, erase);
}

BOOL C3DEdit::Validate(const std::string&) { return TRUE; }

BOOL C3DEdit::FormatValue(ValueRecord*) { return TRUE; }

// The text arrives as WM_SETTEXT in WindowProc, so setting the text already shown has no effect
// here either.
void C3DEdit::SetText(const char* text) { SetWindowText(text ? text : ""); }

void C3DEdit::GetText(char* buffer, int size) { ::GetWindowText(m_hWnd, buffer, size); }

void C3DEdit::ShowInvalidMessage() {
    std::string text;
    LoadResString(text, kBlankFieldMessage);
    AfxMessageBox(text.c_str(), MB_OK, kBlankFieldMessage);
}

BOOL C3DEdit::IsTextValid() {
    const std::string text = GetWindowText();
    // With m_validateEmpty left at 1 an empty text goes to Validate like any other, and the base
    // Validate accepts it.
    if (!m_validateEmpty && text.empty()) return FALSE;
    return Validate(text) ? TRUE : FALSE;
}

void C3DEdit::RejectTypedKey(UINT beep) {
    // Sent, not posted, because the parent's answer decides whether there is a beep.
    const LRESULT answer =
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kCalcCharRejected),
                      reinterpret_cast<LPARAM>(m_hWnd));
    if (answer != -1) MessageBeep(beep);
}

BOOL C3DEdit::OnControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (msg) {
    case C3DM_DRAWCELL: *result = DrawValueInCell(reinterpret_cast<CellRecord*>(lParam)); return TRUE;
    case C3DM_GETTEXT:
        // wParam is the buffer's size and lParam the buffer. If either is 0 nothing is copied, yet
        // the message still counts as handled.
        if (lParam && wParam) GetText(reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        return TRUE;
    case C3DM_SETTEXT: SetText(lParam ? reinterpret_cast<const char*>(lParam) : ""); return TRUE;
    case C3DM_REFLECTCOMMAND: {
        const WORD code = HIWORD(static_cast<DWORD>(wParam));
        // The parent hears of a change through one message, whether it came from typing or from
        // the spin buttons.
        if (code == EN_CHANGE || code == kSpinValueChanged) ::SendMessage(::GetParent(m_hWnd), C3DM_VALUECHANGED, 0, 0);
        return TRUE;
    }
    case C3DM_FORMATVALUE: *result = FormatValue(reinterpret_cast<ValueRecord*>(lParam)); return TRUE;
    case C3DM_VALIDATE: *result = IsTextValid(); return TRUE;
    case C3DM_SELECTALL:
        SetSel(0, -1);
        *result = CEdit::WindowProc(msg, wParam, lParam);
        return TRUE;
    case C3DM_SETFOCUS: SetFocus(); return TRUE;
    // Asks by message instead of calling IsTextValid, so a derived WindowProc that answers
    // C3DM_VALIDATE itself is respected here too.
    case C3DM_ISINVALID: *result = SendMessage(C3DM_VALIDATE) ? 0 : 1; return TRUE;
    case C3DM_SHOWERROR:
        ShowInvalidMessage();
        *result = CEdit::WindowProc(msg, wParam, lParam);
        return TRUE;
    case C3DM_SETEDITORMODE:
        m_editorMode = 1;
        *result = CEdit::WindowProc(msg, wParam, lParam);
        return TRUE;
    case C3DM_ISEMPTY: *result = GetWindowTextLength(m_hWnd) == 0 ? 1 : 0; return TRUE;
    default: return FALSE;
    }
}

LRESULT C3DEdit::OnKey(WPARAM key, LPARAM lParam) {
    // Has to come first: in a list's in-place editor the navigation keys belong to the list, and
    // the tests below would otherwise act on Tab, Enter or Esc.
    if (m_editorMode && ForwardNavigationKey(m_hWnd, static_cast<UINT>(key))) return 1;
    if (key == VK_TAB || (key == VK_RETURN && m_enterAsTab)) {
        // The last argument is 1 when the text is invalid and 0 when it is acceptable.
        TabOutOfField(m_hWnd, LOWORD(static_cast<DWORD>(SendMessage(C3DM_ISINVALID))));
        return 1;
    }
    // Enter gets here only when it does not act as Tab. An edit with ES_WANTRETURN keeps it as a
    // line break. The key is posted, so the owner handles it after this method has returned.
    if (key == VK_ESCAPE || (key == VK_RETURN && !(GetStyle() & ES_WANTRETURN))) {
        ::PostMessage(ControlOwner(m_hWnd), WM_KEYDOWN, key, lParam);
        return 1;
    }
    return CEdit::WindowProc(WM_KEYDOWN, key, lParam);
}

LRESULT C3DEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnControlMessage(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    // Without this answer a dialog would use Tab, Enter and Esc itself and OnKey would not see
    // them.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
        if (m_editorMode) NotifyEditorFocus(m_hWnd);
        SetSel(0, -1);
        return CEdit::WindowProc(msg, wParam, lParam);
    case WM_SETTEXT: {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The same text again changes nothing and tells nobody.
        if (GetWindowText() == text) return 0;
        return CEdit::WindowProc(msg, wParam, lParam);
    }
    case WM_PAINT:
        result = CEdit::WindowProc(msg, wParam, lParam);
        // Comes after the edit's own painting, which has to be finished before the frame is added.
        if (m_frame == 1) Draw3DControlFrame(m_hWnd, TRUE);
        return result;
    case WM_SHOWWINDOW:
        result = CEdit::WindowProc(msg, wParam, lParam);
        // The frame around it lies in the parent.
        if (!wParam) InvalidateParentAround(m_hWnd, 4, TRUE);
        return result;
    case WM_DESTROY: ::EnableWindow(m_hWnd, FALSE); return CEdit::WindowProc(msg, wParam, lParam);
    case WM_KEYDOWN: return OnKey(wParam, lParam);
    case WM_CHAR:
        // A key already handled in OnKey still arrives as a character. Passed on, it could make
        // the edit beep or insert it, so it is dropped; '\n' is what Ctrl+Enter produces.
        if (wParam == VK_TAB || wParam == '\n' || wParam == VK_ESCAPE) return 0;
        if (wParam == VK_RETURN && !(GetStyle() & ES_WANTRETURN)) return 0;
        return CEdit::WindowProc(msg, wParam, lParam);
    default: return CEdit::WindowProc(msg, wParam, lParam);
    }
}
