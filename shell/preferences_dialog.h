#pragma once
// CPreferencesDlg: the user's options kept in the program's profile:
// Enter-key behaviour, beep when recording, warning before deleting, how
// graphs print, and, for partners that enable it, the multimedia expert and
// its folder. Template 3151 has the multimedia controls, 3169 not; without
// them the multimedia keys are neither read nor written. OK writes every
// option, changed or not.

#include <string>

#include "shell/shell_dialog.h"
#include "shell/shell_ids.h"

class CProgramProfile;

class CPreferencesDlg : public CShellDlg {
    DECLARE_DYNAMIC(CPreferencesDlg)
public:
    CPreferencesDlg(CProgramProfile& profile, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    // Every option is saved, changed or not.
    BOOL UpdateData(BOOL save = TRUE) override;

    int m_enterAsTabOption = 0;
    int m_beepOnRecord = 0;
    int m_warnBeforeDeleting = 1;
    int m_multiMediaExperts = 0;
    int m_printColorGraphs = 0;
    std::string m_multiMediaPath;
    int m_multiMediaEnabled = 0;

private:
    CProgramProfile& m_profile;
    // "Ask" (2) shows unchecked and stays "ask" unless the user clicks the
    // box: OK alone does not answer the question the notebook asks once.
    bool m_enterKeyAsked = false;
    bool m_enterKeyClicked = false;
};
