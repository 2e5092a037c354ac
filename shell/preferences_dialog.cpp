/*
 * Carries the options from the profile to the dialog's controls and back. OnInitDialog fills the
 * members from the profile, DoDataExchange moves them to and from the controls, and on a save it
 * also writes them to the profile. UpdateData forces that save even when nothing was edited.
 */
#include "shell/preferences_dialog.h"

#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/messages.h"
#include "shell/model/outside_settings.h"
#include "shell/model/program_profile.h"

IMPLEMENT_DYNAMIC(CPreferencesDlg, CShellDlg)

namespace {

int MultiMediaSwitch() { return GetOutsideSettings().GetPartnerSwitch("EnableMMExpert"); }

}  // namespace

// The template and m_multiMediaEnabled follow the same switch, so the exchange never addresses
// multimedia controls the template lacks.
CPreferencesDlg::CPreferencesDlg(CProgramProfile& profile, CWnd* parent)
    : CShellDlg(MultiMediaSwitch() ? kPreferencesTemplate : kShortPreferencesTemplate, parent),
      m_multiMediaEnabled(MultiMediaSwitch() ? 1 : 0), m_profile(profile) {}

BOOL CPreferencesDlg::OnInitDialog() {
    m_enterAsTabOption = m_profile.GetEnterAsTab();
    m_enterKeyAsked = m_enterAsTabOption == 2;
    if (m_enterKeyAsked) m_enterAsTabOption = 0;
    m_beepOnRecord = m_profile.GetBeepOnRecord() ? 1 : 0;
    m_warnBeforeDeleting = m_profile.GetWarnBeforeDeleting() ? 1 : 0;
    m_printColorGraphs = m_profile.GetPrintColorGraphs();
    if (m_multiMediaEnabled) {
        m_multiMediaExperts = m_profile.GetMultiMediaExperts() ? 1 : 0;
        m_multiMediaPath = m_profile.GetMultiMediaPath();
    }
    // The members must be filled first, because the base class's initialisation passes them to the
    // controls.
    CShellDlg::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CPreferencesDlg::DoDataExchange(CDataExchange* dx) {
    CShellDlg::DoDataExchange(dx);
    DDX_Check(dx, kEnterAsTabCheckId, m_enterAsTabOption);
    DDX_Check(dx, kBeepOnRecordCheckId, m_beepOnRecord);
    DDX_Check(dx, kWarnBeforeDeletingCheckId, m_warnBeforeDeleting);
    DDX_Radio(dx, kPrintByPrinterRadioId, m_printColorGraphs);
    if (m_multiMediaEnabled) {
        DDX_Check(dx, kMultiMediaCheckId, m_multiMediaExperts);
        DDX_Text(dx, kMultiMediaPathEditId, m_multiMediaPath);
    }
    // Filling the controls ends here; only a save goes on to the profile.
    if (!dx->m_bSaveAndValidate) return;
    // With 2 stored, OK without a click writes 2 again; one click writes 1, and a second click,
    // which clears the box, writes 0.
    m_profile.SetEnterAsTab(m_enterKeyAsked && !m_enterKeyClicked ? 2 : m_enterAsTabOption);
    m_profile.SetBeepOnRecord(m_beepOnRecord != 0);
    m_profile.SetWarnBeforeDeleting(m_warnBeforeDeleting != 0);
    m_profile.SetPrintColorGraphs(m_printColorGraphs);
    if (m_multiMediaEnabled) {
        m_profile.SetMultiMediaExperts(m_multiMediaExperts != 0);
        m_profile.SetMultiMediaPath(m_multiMediaPath);
    }
}

BOOL CPreferencesDlg::UpdateData(BOOL save) {
    // The panel skips saving an unmodified dialog; these options are saved
    // anyway, so that the defaults become explicit values.
    if (save) m_modified = TRUE;
    return CShellDlg::UpdateData(save);
}

BOOL CPreferencesDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    // The click is noted and applied at once, then still passed on to the base class.
    if (static_cast<int>(id) == kEnterAsTabCheckId && code == BN_CLICKED && query == nullptr) {
        m_enterKeyClicked = true;
        SetEnterAsTab(IsDlgButtonChecked(m_hWnd, kEnterAsTabCheckId) == BST_CHECKED ? 1 : 0);
    }
    return CShellDlg::OnCmdMsg(id, code, query);
}
