#include "platform/win/framework/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) { m_nCheck = check; }

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
    m_bEnableChanged = false;
    const bool handled = target && target->OnCmdMsg(m_nID, CN_COMMAND, this);
    // A handler that took the query without answering leaves the command
    // enabled; a command nobody handles is disabled.
    if (!m_bEnableChanged && (handled || disableIfNoHandler)) Enable(handled ? TRUE : FALSE);
    return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT, int, CCmdUI*) { return FALSE; }
