#pragma once
// CShellDlg: what the shell's panel dialogs share: the program's control
// map (its push buttons, edits and texts), the dialog's template id as its
// help id, and Help (57670, or 32842 in the password dialog) posting the
// help request to the dialog, which routes it to the help file.

#include "shell/mox_auto_subclass.h"
#include "toolkit/panels/panel_dialog.h"

constexpr UINT kShellHelpButtonId = 57670;
constexpr UINT kPasswordHelpButtonId = 32842;

class CShellDlg : public CPanelDlg {
    DECLARE_DYNAMIC(CShellDlg)
public:
    CShellDlg(UINT templateId, CWnd* parent);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }

protected:
    // The control of an id when it is an object of that class (or one
    // derived from it); null otherwise.
    CWnd* Control(int id, const CRuntimeClass* kind) const;

private:
    CMoxAutoSubClass m_subclass;
};
