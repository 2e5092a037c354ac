/*
 * Runs a dialog as a page inside a host window, from placement through keyboard handling to the
 * final save. Placement needs CreateSieve to succeed before the window is sized. Outside help
 * mode, a message is offered to the windows above the page first, then to the page's Enter and Esc
 * rules, and remaining keyboard messages go to dialog navigation.
 */
#include "toolkit/panels/dialog_sieve.h"

#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"

IMPLEMENT_DYNAMIC(CDialogSieve, CPanelDlg)

namespace {

constexpr UINT kKeyLast = 0x0108;  // the last keyboard message

}  // namespace

BOOL CDialogSieve::PlaceAt(const RECT& r, CWnd* parent) {
    if (!CreateSieve(parent)) return FALSE;
    // The +1 turns inclusive edges into a size: {0, 0, 99, 49} gives 100 by 50.
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return TRUE;
}

BOOL CDialogSieve::CommitAndDestroy() {
    // Validate comes first, so a refusal there leaves the data unexchanged.
    if (!Validate() || !UpdateData(TRUE)) return FALSE;
    DestroyWindow();
    return TRUE;
}

BOOL CDialogSieve::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    return TRUE;
}

BOOL CDialogSieve::PreTranslateMessage(MSG* msg) {
    CWnd* top = GetTopLevelParent();
    if (auto* frame = dynamic_cast<CFrameWnd*>(top); frame && frame->m_bHelpMode) return FALSE;
    // The windows above the page translate first: its owner, that one's
    // frame, then the main window.
    CWnd* owner = GetOwner();
    if (!owner) owner = GetParent();
    if (!owner) owner = GetParentFrame();
    // Without the test against this, a page that is its own owner would call itself endlessly.
    if (owner && owner != this) {
        if (owner->PreTranslateMessage(msg)) return TRUE;
        CFrameWnd* ownerFrame = owner->GetParentFrame();
        if (ownerFrame && ownerFrame != owner && ownerFrame->PreTranslateMessage(msg)) return TRUE;
    }
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (main && main != owner && main->PreTranslateMessage(msg)) return TRUE;

    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // With Ctrl or Shift the focused control gets Enter as a character.
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) {
            ::TranslateMessage(msg);
            ::DispatchMessage(msg);
            return TRUE;
        }
        // On FALSE the key may have been rewritten in msg, and IsDialogMessage below then receives
        // the changed message.
        if (TranslatePanelKey(msg)) return TRUE;
    } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        if (TranslatePanelKey(msg)) return TRUE;
    }
    if (msg->message >= WM_KEYDOWN && msg->message <= kKeyLast) return IsDialogMessage(m_hWnd, msg);
    return FALSE;
}

LRESULT CDialogSieve::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        // A CUserException thrown by a handler stops here; other exceptions pass on to the caller.
        return CPanelDlg::WindowProc(msg, wParam, lParam);
    } catch (const CUserException&) {
        // The handler has told the user already.
        return 1;
    }
}
