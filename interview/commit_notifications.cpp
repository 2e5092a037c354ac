#include "interview/commit_notifications.h"

#include "interview/sdate_ctl.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/control_messages.h"
#include "toolkit/controls/mini_picture_button.h"
#include "toolkit/controls/state_button.h"

namespace {

bool IsControlOfClass(HWND hwnd, const char* name) { return IsWindowOfClass(hwnd, name) != 0; }

// The focus went to the field's own pop-down (or into it).
bool FocusInPopdown(C3DBtnEdit* field) {
    CWnd* popdown = field->GetPopdown();
    const HWND focus = ::GetFocus();
    return popdown && popdown->m_hWnd && focus && (focus == popdown->m_hWnd || IsChild(popdown->m_hWnd, focus));
}

bool Commits(CWnd* control, UINT code) {
    if (code == kPopdownValueChosen) return true;
    const HWND hwnd = control->m_hWnd;
    if (auto* date = dynamic_cast<CSDateCtl*>(control)) return code == EN_KILLFOCUS && !FocusInPopdown(date);
    if (auto* calc = dynamic_cast<C3DCalcEdit*>(control)) return code == EN_KILLFOCUS && !FocusInPopdown(calc);
    if (IsControlOfClass(hwnd, "EDIT")) return code == EN_KILLFOCUS || code == 0x1000;
    if (IsControlOfClass(hwnd, "COMBOBOX")) return code == CBN_KILLFOCUS || code == CBN_SELCHANGE;
    if (IsControlOfClass(hwnd, "LISTBOX")) return code == LBN_KILLFOCUS || code == LBN_SELCHANGE;
    return false;
}

}  // namespace

CommitOn CommitOnNotification(CWnd* control, UINT code) {
    if (!control || !control->m_hWnd) return CommitOn::Nothing;
    if (control->IsKindOf(RUNTIME_CLASS(C3DStateBtn)))
        return code == BN_CLICKED ? CommitOn::Request : CommitOn::Nothing;
    if (IsControlOfClass(control->m_hWnd, "BUTTON"))
        return code == BN_CLICKED && !control->IsKindOf(RUNTIME_CLASS(C3DMiniPicBtn)) ? CommitOn::ButtonClicked
                                                                                      : CommitOn::Nothing;
    return Commits(control, code) ? CommitOn::Request : CommitOn::Nothing;
}
