#include "shell/expert_topics_dialog.h"

#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "shell/expert_topics.h"
#include "shell/mox_app.h"

IMPLEMENT_DYNAMIC(CExpertTopicsDlg, CShellDlg)

namespace {

// Segments 5 and 14 have no topic of their own.
bool HasTopic(int segment) { return segment != 5 && segment != 14; }

}  // namespace

CExpertTopicsDlg::CExpertTopicsDlg(CWnd* parent) : CShellDlg(kExpertTopicsTemplate, parent) {}

BOOL CExpertTopicsDlg::OnInitDialog() {
    CShellDlg::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kExpertTopicListId);
    if (list) {
        ::SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (int segment = 1; segment < kAllSegments; ++segment) {
            if (!HasTopic(segment)) continue;
            const std::string title = SegmentTitle(segment);
            const LRESULT at = ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
            if (at >= 0) ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), segment);
        }
        ::SendMessage(list, LB_SETCURSEL, 0, 0);
    }
    CMoxApp* app = GetMoxApp();
    const bool multimedia = app && app->GetProgramProfile().GetMultiMediaExperts();
    if (HWND playAll = ::GetDlgItem(m_hWnd, kExpertPlayAllId)) ::EnableWindow(playAll, multimedia ? TRUE : FALSE);
    return TRUE;
}

void CExpertTopicsDlg::PlaySelected() {
    HWND list = ::GetDlgItem(m_hWnd, kExpertTopicListId);
    if (!list) return;
    const LRESULT at = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at < 0) return;
    const int segment = static_cast<int>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    ShowMultimediaExpert(segment, SegmentWorkbookTopic(segment));
}

BOOL CExpertTopicsDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    const int control = static_cast<int>(id);
    const bool play =
        (control == kExpertPlayId && code == CN_COMMAND) || (control == kExpertTopicListId && code == LBN_DBLCLK);
    if (play || (control == kExpertPlayAllId && code == CN_COMMAND)) {
        if (query == nullptr) {
            if (play) {
                PlaySelected();
            } else {
                ShowMultimediaExpert(kAllSegments, 0);
            }
        }
        return TRUE;
    }
    return CShellDlg::OnCmdMsg(id, code, query);
}
