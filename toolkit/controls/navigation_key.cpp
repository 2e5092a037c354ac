/*
 * Carries keys and focus out of an in-place editor. Complaints about invalid text are sent, so
 * they are dealt with before the code goes on, while accepted keys are posted and reach the owner
 * after the current message.
 */
#include "toolkit/controls/navigation_key.h"

#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "toolkit/controls/control_messages.h"

// A child window has no GW_OWNER, so the answer is then its parent.
HWND ControlOwner(HWND control) {
    if (HWND owner = GetWindow(control, GW_OWNER)) return owner;
    return GetParent(control);
}

void MoveToNextTabStop(HWND control) {
    HWND parent = GetParent(control);
    if (!parent) return;
    // A negative key state means Shift is down, which turns the search backwards.
    if (HWND next = GetNextDlgTabItem(parent, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
}

void TabOutOfField(HWND control, WORD invalidCode) {
    if (invalidCode) {
        SendMessage(ControlOwner(control), C3DM_INVALIDKEY,
                    MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), invalidCode),
                    reinterpret_cast<LPARAM>(control));
    }
    MoveToNextTabStop(control);
}

void NotifyEditorFocus(HWND control) {
    SendMessage(GetParent(control), C3DM_EDITORFOCUS, reinterpret_cast<WPARAM>(control), 0);
}

BOOL ForwardNavigationKey(HWND control, UINT key) {
    const WPARAM idAnd = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(key));
    const LPARAM self = reinterpret_cast<LPARAM>(control);
    HWND owner = ControlOwner(control);
    if (GetKeyState(VK_CONTROL) < 0) {
        if (key == 'D' || key == 'd') {
            PostMessage(owner, C3DM_EDITORKEY, idAnd, self);
            return 1;
        }
        if (key != VK_RETURN) return 0;
    }
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_F1:
        // The control judges its own text. Invalid text sends the report one level higher, still
        // naming this editor, and the key counts as taken even if there is no owner to tell.
        if (SendMessage(control, C3DM_ISINVALID, 0, 0)) {
            if (owner) SendMessage(ControlOwner(owner), C3DM_INVALIDKEY, idAnd, self);
        } else {
            PostMessage(owner, C3DM_EDITORKEY, idAnd, self);
        }
        return 1;
    default: return 0;
    }
}
