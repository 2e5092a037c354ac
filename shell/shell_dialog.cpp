#include "shell/shell_dialog.h"

#include "platform/win/dialog.h"
#include "platform/win/messages.h"

IMPLEMENT_DYNAMIC(CShellDlg, CPanelDlg)

CShellDlg::CShellDlg(UINT templateId, CWnd* parent) : CPanelDlg(templateId, parent) { m_nIDHelp = templateId; }

CWnd* CShellDlg::Control(int id, const CRuntimeClass* kind) const {
    CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id));
    return control && control->IsKindOf(kind) ? control : nullptr;
}

BOOL CShellDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if ((id == kShellHelpButtonId || id == kPasswordHelpButtonId) && code == CN_COMMAND) {
        if (query == nullptr) PostMessage(WM_COMMANDHELP, 0, 0);
        return TRUE;
    }
    return CPanelDlg::OnCmdMsg(id, code, query);
}
