#include "interview/active_view.h"

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"

bool IsInActiveView(HWND window) {
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
    CView* view = active ? active->GetActiveView() : nullptr;
    return view && view->m_hWnd && window && IsChild(view->m_hWnd, window);
}
