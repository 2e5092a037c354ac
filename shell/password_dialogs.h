#pragma once
// The plan password dialogs, each a shell panel dialog with icon 314 and
// password edits of at most 15 characters:
// - CPasswordRequiredDlg (3091): asks for the password of a plan being opened;
// - CSetPasswordDlg (3111): a first password, typed twice;
// - CChangePasswordDlg (3049): the old password, then a new one typed twice,
//   or none to remove it.
// Set Up and Change act on the plan's file header themselves: the old
// password is checked by the header, the new one handed to it, and the
// edits emptied, so no password text outlives the dialog. Comparisons
// ignore letter case.

#include <optional>
#include <string>

#include "shell/shell_dialog.h"
#include "shell/shell_ids.h"

class CMoxDoc;
class CMoxFileHeader;

constexpr UINT kPasswordCommand = 32778;
constexpr UINT kPasswordIcon = 314;
constexpr int kPasswordMaxLength = 15;

// What the three share: the icon and the length of the edits.
class CPasswordDlg : public CShellDlg {
    DECLARE_DYNAMIC(CPasswordDlg)
public:
    using CShellDlg::CShellDlg;
    BOOL OnInitDialog() override;
    const ControlClassEntry* GetControlClassMap() override;

protected:
    std::string EditText(int id) const;
    void EmptyEdit(int id);
    // Empties every password edit of the template.
    void EmptyEdits();
};

class CPasswordRequiredDlg : public CPasswordDlg {
    DECLARE_DYNAMIC(CPasswordRequiredDlg)
public:
    explicit CPasswordRequiredDlg(CWnd* parent = nullptr);
    void OnOK() override;

    // The typed text after OK.
    std::string m_password;
};

class CSetPasswordDlg : public CPasswordDlg {
    DECLARE_DYNAMIC(CSetPasswordDlg)
public:
    CSetPasswordDlg(CMoxFileHeader& header, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMoxFileHeader& m_header;
};

class CChangePasswordDlg : public CPasswordDlg {
    DECLARE_DYNAMIC(CChangePasswordDlg)
public:
    CChangePasswordDlg(CMoxFileHeader& header, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    void OnOK() override;

private:
    // OK only with the old password and either both new fields or neither.
    void EnableOk();

    CMoxFileHeader& m_header;
};

// The Password Required dialog, modal: the typed text, or nothing when it
// ended other than with OK.
std::optional<std::string> AskPlanPassword(CWnd* parent);
// The Password command: Change Password when the plan has one, else Set Up
// Password; OK marks the plan modified.
void RunPasswordCommand(CMoxDoc& doc, CWnd* parent);
