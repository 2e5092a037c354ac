#include "interview/enter_key_option_dialog.h"

#include "platform/win/framework/data_exchange.h"
#include "shell/mox_app.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNAMIC(CEnterKeyOptionDlg, CShellDlg)

CEnterKeyOptionDlg::CEnterKeyOptionDlg(CWnd* parent) : CShellDlg(kEnterKeyOptionTemplate, parent) {
    static const ControlClassEntry controls[] = {
        {kStandardEnterRadioId, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kEnterAsTabRadioId, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
}

BOOL CEnterKeyOptionDlg::OnInitDialog() {
    m_choice = 0;
    CShellDlg::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// The radio group is saved whether or not the user touched it: OK alone
// answers "standard".
void CEnterKeyOptionDlg::DoDataExchange(CDataExchange* dx) {
    CShellDlg::DoDataExchange(dx);
    DDX_Radio(dx, kStandardEnterRadioId, m_choice);
    if (dx->m_bSaveAndValidate) WriteChoice();
}

BOOL CEnterKeyOptionDlg::UpdateData(BOOL save) {
    if (save) m_modified = TRUE;
    return CShellDlg::UpdateData(save);
}

void CEnterKeyOptionDlg::OnCancel() {
    m_choice = 0;
    WriteChoice();
    CShellDlg::OnCancel();
}

void CEnterKeyOptionDlg::WriteChoice() const {
    if (CMoxApp* app = GetMoxApp()) app->GetProgramProfile().SetEnterAsTab(m_choice);
}
