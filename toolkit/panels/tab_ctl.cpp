#include "toolkit/panels/tab_ctl.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/paint.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(CTabCtl, CStatic)

void CTabCtl::SetTabStop() {
    m_tabStop = 1;
    if (m_hWnd) {
        ModifyStyle(0, WS_TABSTOP);
        Invalidate(TRUE);
    }
}

void CTabCtl::ClearTabStop() {
    m_tabStop = 0;
    if (m_hWnd) {
        ModifyStyle(WS_TABSTOP, 0);
        Invalidate(TRUE);
    }
}

void CTabCtl::Paint() {
    CPaintDC paint(m_hWnd);
    HDC hdc = paint.GetSafeHdc();
    if (!hdc) return;
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    // The strip under the window draws the tab and its caption; the window
    // only puts the face colour back where a focus rectangle was, and draws
    // one while it has the focus.
    if (const CDrawingObject face(CreateSolidBrush(RGB(192, 192, 192))); face.Get()) FrameRect(hdc, &r, face);
    if (m_focused) DrawFocusRect(hdc, &r);
}

void CTabCtl::PostToOwner(UINT msg, WPARAM wParam) const {
    CWnd* owner = GetOwner();
    if (!owner) owner = GetParent();
    if (owner) owner->PostMessage(msg, wParam, 0);
}

LRESULT CTabCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the strip below draws the caption
    case WM_SETFOCUS:
        m_focused = 1;
        Invalidate(TRUE);
        // The selected tab's window takes the focus when its tab is
        // chosen; any other tab window asks for its tab.
        if (!m_tabStop) PostToOwner(kTabSelectMessage, static_cast<WPARAM>(static_cast<WORD>(m_tabIndex)));
        return 0;
    case WM_KILLFOCUS:
        m_focused = 0;
        Invalidate(TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT) {
            PostToOwner(kTabPreviousMessage, 0);
            return 0;
        }
        if (wParam == VK_RIGHT) {
            PostToOwner(kTabNextMessage, 0);
            return 0;
        }
        break;
    default: break;
    }
    return CStatic::WindowProc(msg, wParam, lParam);
}
