#include "platform/win/framework/frame_wnd.h"

#include <functional>

#include "platform/win/framework/document.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/window.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent) {
    return CreateEx(0, className, title, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    parent ? parent->m_hWnd : nullptr, 0);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    if (view == old) return;
    m_pViewActive = view;
    if (!notify) return;
    if (old) old->OnActivateView(FALSE, view, old);
    if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::ActivateFrame(int showCommand) {
    ShowWindow(showCommand == -1 ? SW_SHOW : showCommand);
    BringWindowToTop(m_hWnd);
}

void CFrameWnd::InitialUpdateFrame(BOOL makeVisible) {
    CView* first = nullptr;
    std::function<void(HWND)> visit = [&](HWND parent) {
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            CWnd* object = FromHandlePermanent(child);
            if (object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd))) continue;  // a frame of its own
            if (object && object->IsKindOf(RUNTIME_CLASS(CView))) {
                auto* view = static_cast<CView*>(object);
                if (!first) first = view;
                view->OnInitialUpdate();
            }
            visit(child);
        }
    };
    visit(m_hWnd);
    if (!m_pViewActive && first) SetActiveView(first, FALSE);
    if (makeVisible) ActivateFrame();
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*) {}

RECT CFrameWnd::GetInsideRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return client;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimised frame keeps its pane's size for when it comes back.
    if (::IsIconic(m_hWnd)) return;
    const RECT inside = GetInsideRect();
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top, TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, query)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, query)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, query);
}

void CFrameWnd::NotifyActiveView(BOOL active) {
    if (!m_pViewActive) return;
    CView* view = m_pViewActive;
    view->OnActivateFrame(active ? WA_ACTIVE : WA_INACTIVE, this);
    view->OnActivateView(active, view, view);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    // The view that hears is the one of the active frame: an MDI frame's
    // active child's.
    GetActiveFrame()->NotifyActiveView(state != WA_INACTIVE);
}

void CFrameWnd::OnDestroy() {
    // The frame hears WM_DESTROY before the windows inside it: a print
    // preview ends its job now, while the view it prints and the controls of
    // that view still stand.
    if (auto* preview = dynamic_cast<CPreviewView*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
        preview->EndJob();
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    if (doc) {
        bool othersShowIt = false;
        for (CView* view : doc->GetViews()) othersShowIt = othersShowIt || view->GetParentFrame() != this;
        if (!othersShowIt) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    if (m_autoDelete) delete this;
}
