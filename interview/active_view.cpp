#include "interview/active_view.h"

#include "interview/book_wnd.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"

namespace {

CView* ActiveView() {
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
    CView* view = active ? active->GetActiveView() : nullptr;
    return view && view->m_hWnd ? view : nullptr;
}

}  // namespace

bool IsInActiveView(HWND window) {
    CView* view = ActiveView();
    return view && window && IsChild(view->m_hWnd, window);
}

HWND ActiveNotebookWindow() {
    CView* view = ActiveView();
    for (HWND child = view ? ::GetWindow(view->m_hWnd, GW_CHILD) : nullptr; child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (dynamic_cast<CBookWnd*>(CWnd::FromHandlePermanent(child))) return child;
    return nullptr;
}
