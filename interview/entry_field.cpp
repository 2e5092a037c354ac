#include "interview/entry_field.h"

#include "platform/win/input.h"
#include "platform/win/message_loop.h"

IMPLEMENT_DYNAMIC(CEntryField, C3DBtnEdit)

namespace {

constexpr int kMaxText = 99;

}  // namespace

std::string CEntryField::Text() const {
    char text[kMaxText + 1] = {};
    ::GetWindowText(m_hWnd, text, sizeof text);
    return text;
}

void CEntryField::RejectText() { RejectTypedKey(MB_ICONHAND); }

void CEntryField::NotifyTypedChange() const {
    if (m_typed) ::SendMessage(::GetParent(m_hWnd), C3DM_VALUECHANGED, 0, 0);
}

BOOL CEntryField::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) NotifyTypedChange();
    return C3DBtnEdit::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CEntryField::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHAR:
        if (wParam >= ' ' && GetKeyState(VK_CONTROL) >= 0) m_typed = 1;
        break;
    case WM_KILLFOCUS: OnLeaveField(); break;
    case C3DM_SETTEXT: {
        m_typed = 0;
        const LRESULT result = C3DBtnEdit::WindowProc(msg, wParam, lParam);
        OnTextSetByCode();
        return result;
    }
    case C3DM_REFLECTCOMMAND:
        // A list that hosts the field reflects its EN_CHANGE here.
        if (HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) {
            NotifyTypedChange();
            return 0;
        }
        break;
    default: break;
    }
    return C3DBtnEdit::WindowProc(msg, wParam, lParam);
}
