#include "platform/win/framework/view.h"

#include "platform/win/framework/dc.h"
#include "platform/win/framework/document.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/print_info.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
    if (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame && frame->m_pViewActive == this) {
        frame->m_pViewActive = nullptr;
    }
}

BOOL CView::Create(CFrameWnd* frame, CDocument* doc, const RECT& rect, UINT id) {
    if (!frame) return FALSE;
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, frame, id)) return FALSE;
    if (doc) doc->AddView(this);
    return TRUE;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
    if (activate && activateView == this) SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (CWnd::OnCmdMsg(id, code, query)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, query);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) {
    const int answer = CWnd::OnMouseActivate(topParent, hitTest, message);
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
    // A click in a view makes it its frame's active view.
    if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
    return answer;
}

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (!info) return FALSE;
    return info->m_bPreview || info->m_bDirect;
}
