/*
 * Asks for, sets, changes and removes a plan's password by working directly on the plan's file
 * header. RunPasswordCommand picks the dialog by whether the header already holds a password, and
 * marks the plan modified only after OK. AskPlanPassword leaves the header alone and just returns
 * the typed text. In each dialog OnOK checks the input first and returns early on a refusal, which
 * keeps the box open; the edits are emptied before EndDialog on success.
 */
#include "shell/password_dialogs.h"

#include "document/moxdoc.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "shell/mox_app.h"
#include "toolkit/controls/icon_3d.h"

IMPLEMENT_DYNAMIC(CPasswordDlg, CShellDlg)
IMPLEMENT_DYNAMIC(CPasswordRequiredDlg, CPasswordDlg)
IMPLEMENT_DYNAMIC(CSetPasswordDlg, CPasswordDlg)
IMPLEMENT_DYNAMIC(CChangePasswordDlg, CPasswordDlg)

namespace {

constexpr UINT kNoPasswordTextId = 4016;
constexpr UINT kWrongOldPasswordTextId = 4019;
constexpr UINT kMismatchTextId = 4020;

// Only the letters A to Z are folded: "Abc1" equals "aBC1", while accented letters must match byte
// for byte. Texts of different length never match.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const ControlClassEntry kPasswordControls[] = {
    {kPasswordIconId, RUNTIME_CLASS(C3DIcon)},
    {kControlMapEnd, nullptr},
};

void Warn(UINT textId) { MoxMessageBoxFmt(textId, MB_OK | MB_ICONEXCLAMATION, FALSE); }

}  // namespace

const ControlClassEntry* CPasswordDlg::GetControlClassMap() { return kPasswordControls; }

// The templates hold different subsets of the three edits, so each id is looked up and an absent
// one skipped.
BOOL CPasswordDlg::OnInitDialog() {
    CShellDlg::OnInitDialog();
    // The toolkit's edits take a longer limit of their own when attached.
    for (int id : {kOldPasswordEditId, kPasswordEditId, kConfirmPasswordEditId})
        if (HWND edit = ::GetDlgItem(m_hWnd, id)) ::SendMessage(edit, EM_LIMITTEXT, kPasswordMaxLength, 0);
    if (C3DIcon* icon = static_cast<C3DIcon*>(Control(kPasswordIconId, RUNTIME_CLASS(C3DIcon))))
        icon->LoadIconResource(kPasswordIcon);
    return TRUE;
}

std::string CPasswordDlg::EditText(int id) const { return GetDlgItemString(m_hWnd, id); }

void CPasswordDlg::EmptyEdit(int id) {
    if (::GetDlgItem(m_hWnd, id)) ::SetDlgItemText(m_hWnd, id, "");
}

void CPasswordDlg::EmptyEdits() {
    for (int id : {kOldPasswordEditId, kPasswordEditId, kConfirmPasswordEditId}) EmptyEdit(id);
}

CPasswordRequiredDlg::CPasswordRequiredDlg(CWnd* parent) : CPasswordDlg(kPasswordRequiredTemplate, parent) {}

// The text has to be copied before the edits are emptied, or m_password would end up blank. An
// empty entry is accepted here.
void CPasswordRequiredDlg::OnOK() {
    m_password = EditText(kPasswordEditId);
    EmptyEdits();
    EndDialog(IDOK);
}

CSetPasswordDlg::CSetPasswordDlg(CMoxFileHeader& header, CWnd* parent)
    : CPasswordDlg(kSetPasswordTemplate, parent), m_header(header) {}

BOOL CSetPasswordDlg::OnInitDialog() {
    CPasswordDlg::OnInitDialog();
    ::SetFocus(::GetDlgItem(m_hWnd, kPasswordEditId));
    // FALSE tells the dialog manager that the focus is already placed; TRUE would let it move the
    // focus to its own first control.
    return FALSE;
}

void CSetPasswordDlg::OnOK() {
    const std::string password = EditText(kPasswordEditId);
    // An empty first password is refused before the comparison, since two empty fields would
    // otherwise match.
    if (password.empty()) {
        MoxMessageBoxFmt(kNoPasswordTextId, MB_OK | MB_ICONASTERISK, FALSE);
        return;
    }
    if (!SameIgnoringCase(password, EditText(kConfirmPasswordEditId))) {
        Warn(kMismatchTextId);
        EmptyEdits();
        ::SetFocus(::GetDlgItem(m_hWnd, kPasswordEditId));
        return;
    }
    // When the header refuses the password, the dialog stays open with the typed text in place.
    if (!m_header.SetPassword(password)) return;
    EmptyEdits();
    EndDialog(IDOK);
}

CChangePasswordDlg::CChangePasswordDlg(CMoxFileHeader& header, CWnd* parent)
    : CPasswordDlg(kChangePasswordTemplate, parent), m_header(header) {}

BOOL CChangePasswordDlg::OnInitDialog() {
    CPasswordDlg::OnInitDialog();
    EnableOk();
    return TRUE;
}

BOOL CChangePasswordDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    const int edit = static_cast<int>(id);
    // A non-null query only asks about a command's state, so it goes on to the base class with
    // everything else.
    if (code == EN_CHANGE && query == nullptr &&
        (edit == kOldPasswordEditId || edit == kPasswordEditId || edit == kConfirmPasswordEditId)) {
        EnableOk();
        return TRUE;
    }
    return CPasswordDlg::OnCmdMsg(id, code, query);
}

// Equal flags mean both new fields are filled or both are empty. With the old password typed, new
// "b" and an empty confirmation disable OK, while two empty fields enable it and mean removal.
// Whether the two texts match is left to OnOK.
void CChangePasswordDlg::EnableOk() {
    const bool haveNew = !EditText(kPasswordEditId).empty();
    const bool haveConfirm = !EditText(kConfirmPasswordEditId).empty();
    const bool enable = !EditText(kOldPasswordEditId).empty() && haveNew == haveConfirm;
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::EnableWindow(ok, enable ? TRUE : FALSE);
}

void CChangePasswordDlg::OnOK() {
    if (!m_header.IsPassword(EditText(kOldPasswordEditId))) {
        Warn(kWrongOldPasswordTextId);
        EmptyEdit(kOldPasswordEditId);
        ::SetFocus(::GetDlgItem(m_hWnd, kOldPasswordEditId));
        return;
    }
    const std::string password = EditText(kPasswordEditId);
    if (!SameIgnoringCase(password, EditText(kConfirmPasswordEditId))) {
        Warn(kMismatchTextId);
        // The old password has already been accepted, so it stays and only the new pair is typed
        // again.
        EmptyEdit(kPasswordEditId);
        EmptyEdit(kConfirmPasswordEditId);
        ::SetFocus(::GetDlgItem(m_hWnd, kPasswordEditId));
        return;
    }
    // The comparison has passed, so an empty password here means that both new fields are empty:
    // the password is removed.
    if (password.empty()) {
        m_header.ClearPassword();
    } else if (!m_header.SetPassword(password)) {
        return;
    }
    EmptyEdits();
    EndDialog(IDOK);
}

// An empty optional means the dialog was not confirmed; an empty string means OK with nothing
// typed. Callers must keep the two apart. The move is explicit because a member of a local object
// is not moved implicitly on return.
std::optional<std::string> AskPlanPassword(CWnd* parent) {
    CPasswordRequiredDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return std::move(dialog.m_password);
}

void RunPasswordCommand(CMoxDoc& doc, CWnd* parent) {
    CMoxFileHeader& header = doc.GetPlanFile().GetFileHeader();
    INT_PTR answer = IDCANCEL;
    if (header.HasPassword()) {
        CChangePasswordDlg dialog(header, parent);
        answer = dialog.DoModal();
    } else {
        CSetPasswordDlg dialog(header, parent);
        answer = dialog.DoModal();
    }
    if (answer == IDOK) doc.GetChanges().SetModified(true);
}
