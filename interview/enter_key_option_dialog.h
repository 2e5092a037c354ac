#pragma once
// CEnterKeyOptionDlg (template 3057): asked once, the first time the user
// presses Enter in a field of a notebook page while the Enter-key option
// has never been chosen. OK records the choice (0 standard Enter, 1 Enter
// moves to the next field) as "EnterAsTab" of the program's options;
// Cancel records 0, so the question is never asked again.

#include "interview/interview_ids.h"
#include "shell/shell_dialog.h"

class CProgramProfile;

class CEnterKeyOptionDlg : public CShellDlg {
    DECLARE_DYNAMIC(CEnterKeyOptionDlg)
public:
    explicit CEnterKeyOptionDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    // OK saves even when nothing was clicked.
    BOOL UpdateData(BOOL save = TRUE) override;

    int m_choice = 0;

private:
    void WriteChoice() const;
};
