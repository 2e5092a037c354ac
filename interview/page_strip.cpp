#include "interview/page_strip.h"

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(CRapidoPlanPageCtrl, C3DPageCtl)

CRapidoPlanPageCtrl::CRapidoPlanPageCtrl() = default;

void CRapidoPlanPageCtrl::SetPages(int currentPage, int pageCount, int availableCount) {
    m_currentPage = static_cast<WORD>(currentPage);
    m_pageCount = static_cast<WORD>(pageCount);
    m_availableCount = static_cast<WORD>(availableCount);
}

void CRapidoPlanPageCtrl::Draw(HDC hdc) {
    const CDrawingObject background(CreateSolidBrush(m_backColor));
    const CDrawingObject shadow(CreateSolidBrush(m_shadow));
    const CDrawingObject highlight(CreateSolidBrush(m_highlight));
    const CDrawingObject band(CreateSolidBrush(m_bandColor));
    HPEN nullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    const CDrawingObject textPen(CreatePen(PS_SOLID, 1, m_textColor));
    const CDrawingObject outlinePen(CreatePen(PS_SOLID, 1, m_outlineColor));
    const HGDIOBJ made[] = {background, shadow, highlight, band, textPen, outlinePen};
    bool ready = nullPen != nullptr;
    for (HGDIOBJ o : made) ready = ready && o != nullptr;
    if (ready) {
        const int pitch = m_symbolWidth, height = m_symbolHeight;
        RECT k;
        ::GetClientRect(m_hWnd, &k);
        if (!m_noBackground) FillRect(hdc, &k, background);
        Draw3DRect(hdc, k, m_textColor, m_textColor);
        RECT in = k;
        InflateRect(&in, -1, -1);
        m_stripTopOffset = static_cast<WORD>(((in.bottom - in.top) - height) / 2);
        const int top = in.top + static_cast<short>(m_stripTopOffset);
        const int width = m_availableCount * pitch;
        m_strip = RECT{in.right - m_rightMargin - width, top, in.right - m_rightMargin, top + height};

        CSelectedObject brush(hdc, shadow);
        CSelectedObject pen(hdc, textPen);
        int right = m_strip.right;
        for (int i = 0; i < m_pageCount && right - pitch >= in.left; ++i) {
            const int page = m_pageCount - i;
            if (!IsAvailable(page)) continue;
            const bool lit = page == m_currentPage || (m_trackMode && page == m_pressedPage);
            brush.Select(lit ? highlight : shadow);
            pen.Select(lit ? outlinePen : textPen);
            DrawPageTab(hdc, RECT{right - pitch, top, right, top + height - 1}, highlight, background, band, nullPen);
            right -= pitch;
        }
    }
}

short CRapidoPlanPageCtrl::PageFromPoint(POINT p) {
    if (!PtInRect(&m_strip, p) || m_symbolWidth == 0) return -1;
    const int k = (p.x - m_strip.left) / m_symbolWidth + 1;
    for (int page = k; page <= m_pageCount; ++page)
        if (IsAvailable(page)) return page == m_currentPage ? -1 : static_cast<short>(page);
    return -1;
}

LRESULT CRapidoPlanPageCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_LBUTTONUP && msg != WM_LBUTTONDOWN) return C3DPageCtl::WindowProc(msg, wParam, lParam);
    const WORD shown = m_currentPage;
    const LRESULT result = C3DPageCtl::WindowProc(msg, wParam, lParam);
    if (m_currentPage != shown) {
        m_chosenPage = m_currentPage;
        m_currentPage = shown;
        Invalidate(TRUE);
    }
    return result;
}
