#include "shell/workbook_dialog.h"

#include <optional>

#include "platform/win/messages.h"
#include "shell/model/outside_settings.h"
#include "shell/model/workbook_document.h"
#include "shell/mox_app.h"
#include "toolkit/engines/html_view_control.h"

IMPLEMENT_DYNAMIC(CWorkbookInfoDlg, CShellDlg)

namespace {

const ControlClassEntry kWorkbookControls[] = {
    {kWorkbookViewId, RUNTIME_CLASS(C3DHtmlView)},
    {kControlMapEnd, nullptr},
};

}  // namespace

CWorkbookInfoDlg::CWorkbookInfoDlg(unsigned topic) : CShellDlg(kWorkbookTemplate, nullptr), m_topic(topic) {}

const ControlClassEntry* CWorkbookInfoDlg::GetControlClassMap() { return kWorkbookControls; }

BOOL CWorkbookInfoDlg::OnInitDialog() {
    CShellDlg::OnInitDialog();
    m_view = static_cast<C3DHtmlView*>(Control(kWorkbookViewId, RUNTIME_CLASS(C3DHtmlView)));
    if (m_view) m_view->AttachEngine();
    LoadTopic(m_topic);
    if (HWND back = ::GetDlgItem(m_hWnd, kWorkbookBackId)) ::EnableWindow(back, FALSE);
    SetWindowText(m_caption.c_str());
    return TRUE;
}

void CWorkbookInfoDlg::Show(const std::string& text) {
    m_text = text;
    if (!m_view) return;
    // A document the program may not open, or one that cannot be read,
    // leaves the view empty.
    const std::optional<std::string> document = WorkbookDocumentName(m_text, AppProgramFolder());
    if (!document || !m_view->LoadDocument(document->c_str())) m_view->SetDocumentText(nullptr);
}

void CWorkbookInfoDlg::LoadTopic(unsigned topic) {
    m_topic = topic;
    std::string text;
    if (m_view) GetOutsideSettings().GetPartnerString(topic, 0, &text);
    Show(text);
}

LRESULT CWorkbookInfoDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kHtmlLinkClickedMessage) {
        OnLink(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    return CShellDlg::WindowProc(msg, wParam, lParam);
}

void CWorkbookInfoDlg::OnLink(const char* target) {
    if (!m_view || !target) return;
    m_view->PushHistory(m_text.c_str());
    Show(target);
    if (HWND back = ::GetDlgItem(m_hWnd, kWorkbookBackId)) ::EnableWindow(back, TRUE);
}

void CWorkbookInfoDlg::OnBack() {
    std::string earlier;
    if (!m_view || !m_view->PopHistory(earlier)) return;
    Show(earlier);
    std::string more;
    if (m_view->PopHistory(more)) {
        m_view->PushHistory(more.c_str());
    } else if (HWND back = ::GetDlgItem(m_hWnd, kWorkbookBackId)) {
        ::EnableWindow(back, FALSE);
    }
}

BOOL CWorkbookInfoDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (static_cast<int>(id) == kWorkbookBackId && code == CN_COMMAND) {
        if (query == nullptr) OnBack();
        return TRUE;
    }
    return CShellDlg::OnCmdMsg(id, code, query);
}
