#include "platform/win/framework/dialog_window.h"

#include "platform/win/framework/win_app.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_templateName(std::string("#").append(std::to_string(templateId))), m_pParentWnd(parent) {}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_templateName(templateName ? templateName : ""), m_pParentWnd(parent) {}

const DialogTemplate* CDialog::FindTemplate() const {
    if (m_templateName.empty()) return nullptr;
    return FindDialogTemplate(AfxGetResourceHandle(), m_templateName.c_str());
}

HWND CDialog::OwnerWindow() const {
    if (m_pParentWnd) return m_pParentWnd->GetSafeHwnd();
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

// The dialog manager gets no dialog procedure: the object, bound to the
// dialog before its first message, handles everything in its window procedure.
INT_PTR CDialog::DoModal() {
    const DialogTemplate* tmpl = FindTemplate();
    if (!tmpl || m_hWnd) return -1;
    BeginCreating();
    const INT_PTR result = DialogBoxIndirectParam(AfxGetResourceHandle(), tmpl, OwnerWindow(), nullptr, 0);
    EndCreating();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateName = std::string("#").append(std::to_string(templateId));
    return CreateFromTemplate(parent);
}

BOOL CDialog::Create(const char* templateName, CWnd* parent) {
    m_templateName = templateName ? templateName : "";
    return CreateFromTemplate(parent);
}

BOOL CDialog::CreateFromTemplate(CWnd* parent) {
    m_pParentWnd = parent;
    const DialogTemplate* tmpl = FindTemplate();
    if (!tmpl || m_hWnd) return FALSE;
    BeginCreating();
    HWND hwnd = CreateDialogIndirectParam(AfxGetResourceHandle(), tmpl, OwnerWindow(), nullptr, 0);
    EndCreating();
    return hwnd && hwnd == m_hWnd;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

BOOL CDialog::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (code == CN_COMMAND && (id == IDOK || id == IDCANCEL)) {
        if (query)
            query->Enable(TRUE);
        else if (id == IDOK)
            OnOK();
        else
            OnCancel();
        return TRUE;
    }
    return CWnd::OnCmdMsg(id, code, query);
}

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_INITDIALOG) {
        // A top-level dialog that did not place itself while starting is
        // centred on its owner (the screen without one) rather than left at
        // its template's corner.
        RECT before{};
        ::GetWindowRect(m_hWnd, &before);
        *result = OnInitDialog();
        RECT after{};
        if (::IsWindow(m_hWnd) && !(GetStyle() & WS_CHILD) && ::GetWindowRect(m_hWnd, &after) &&
            after.left == before.left && after.top == before.top)
            CenterWindow();
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
