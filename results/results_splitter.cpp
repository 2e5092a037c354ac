#include "results/results_splitter.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

BOOL CResultsSplitter::Create(CWnd* page, const RECT& area, UINT id) {
    m_area = area;
    m_upper = 0;
    const RECT bar{area.left, area.top, area.right, area.top + kBarHeight};
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, bar, page, id);
}

void CResultsSplitter::SetPane(int row, CWnd* pane) { m_panes[static_cast<size_t>(row)] = pane; }

void CResultsSplitter::SetUpperHeight(int pixels) {
    m_upper = std::clamp(pixels, 0, std::max(GetClientHeight() - kBarHeight, 0));
    RecalcLayout();
}

void CResultsSplitter::RecalcLayout() {
    const int width = m_area.right - m_area.left;
    const int barTop = m_area.top + m_upper;
    const int lowerTop = barTop + kBarHeight;
    if (m_hWnd) ::MoveWindow(m_hWnd, m_area.left, barTop, width, kBarHeight, TRUE);
    if (CWnd* upper = m_panes[0]; upper && upper->m_hWnd)
        ::MoveWindow(upper->m_hWnd, m_area.left, m_area.top, width, m_upper, TRUE);
    if (CWnd* lower = m_panes[1]; lower && lower->m_hWnd)
        ::MoveWindow(lower->m_hWnd, m_area.left, lowerTop, width, std::max<int>(m_area.bottom - lowerTop, 0), TRUE);
    if (m_onLayout) m_onLayout();
}

void CResultsSplitter::DragTo(int pageY) { SetUpperHeight(pageY - m_grab - m_area.top); }

LRESULT CResultsSplitter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC paint(m_hWnd);
        RECT r{};
        ::GetClientRect(m_hWnd, &r);
        if (paint.GetSafeHdc()) ::FillRect(paint.GetSafeHdc(), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        return 0;
    }
    case WM_LBUTTONDOWN:
        m_dragging = true;
        m_grab = GET_Y_LPARAM(lParam);
        ::SetCapture(m_hWnd);
        return 0;
    case WM_MOUSEMOVE:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        if (m_dragging) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(m_hWnd, &p);
            ::ScreenToClient(::GetParent(m_hWnd), &p);
            DragTo(p.y);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (m_dragging) {
            m_dragging = false;
            ::ReleaseCapture();
        }
        return 0;
    default: break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
