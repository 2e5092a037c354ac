#pragma once
// CEnterKeyOptionDlg (template 3057): asked once, the first time the user
// presses Enter in a field of a notebook page while the Enter-key option
// has never been chosen. OK records the choice (0 standard Enter, 1 Enter
// moves to the next field) as "EnterAsTab" of the program's options;
// Cancel records 0, so the question is never asked again.

#include "shell/shell_dialog.h"

class CProgramProfile;

constexpr UINT kEnterKeyOptionTemplate = 3057;
// The radio group: standard Enter (first), Enter moves between fields.
constexpr int kStandardEnterRadioId = 1683;
constexpr int kEnterAsTabRadioId = 1682;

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
