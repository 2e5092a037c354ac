/*
 * Paints a row of page symbols at the right of a static control and lets the mouse choose one.
 * Draw computes m_strip from the client area and the symbol sizes, and PageFromPoint maps clicks
 * against that stored rectangle, so hits follow the last painted layout. Without track mode a
 * press changes the page at once; with it, a press captures the mouse, moves shift the pressed
 * look, and the release decides. A page chosen by mouse is reported through Notify, while
 * SetCurrentPage only repaints.
 */
#include "toolkit/controls/page_control.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(C3DPageCtl, C3DStatic)

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void FillIfAny(HDC hdc, const RECT& r, HBRUSH brush) {
    if (!IsEmpty(r)) FillRect(hdc, &r, brush);
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

C3DPageCtl::C3DPageCtl() {
    // The text colour draws the frame and the outline of ordinary pages.
    m_textColor = RGB(0, 0, 0);
    m_backColor = RGB(192, 192, 192);
}

void C3DPageCtl::SetPageCount(int count) { m_pageCount = static_cast<WORD>(count); }

void C3DPageCtl::SetCurrentPage(int page) {
    m_currentPage = static_cast<WORD>(page);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void C3DPageCtl::SetShownPageCount(int count) { m_shownPageCount = static_cast<WORD>(count); }

void C3DPageCtl::Paint() {
    CPaintDC paint(m_hWnd);
    if (paint.GetSafeHdc()) Draw(paint.GetSafeHdc());
}

// Pages count from 1 at the left: with the strip at 100 and symbols 20 wide, x 145 gives 45 / 20 +
// 1 = 3. The zero test guards the division.
short C3DPageCtl::PageFromPoint(POINT p) {
    if (!PtInRect(&m_strip, p) || m_symbolWidth == 0) return -1;
    return static_cast<short>((p.x - m_strip.left) / m_symbolWidth + 1);
}

void C3DPageCtl::Draw(HDC hdc) {
    const CDrawingObject background(CreateSolidBrush(m_backColor));
    const CDrawingObject shadow(CreateSolidBrush(m_shadow));
    const CDrawingObject highlight(CreateSolidBrush(m_highlight));
    const CDrawingObject dropShadow(CreateSolidBrush(m_dropShadowColor));
    const CDrawingObject band(CreateSolidBrush(m_bandColor));
    HPEN nullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    const CDrawingObject textPen(CreatePen(PS_SOLID, 1, m_textColor));
    const CDrawingObject outlinePen(CreatePen(PS_SOLID, 1, m_outlineColor));
    const HGDIOBJ made[] = {background, shadow, highlight, dropShadow, band, textPen, outlinePen};
    bool ready = nullPen != nullptr;
    for (HGDIOBJ o : made) ready = ready && o != nullptr;

    if (ready) {
        const int w = m_symbolWidth, h = m_symbolHeight, c = m_cornerSize, m = m_rightMargin, n = m_pageCount;
        RECT k;
        ::GetClientRect(m_hWnd, &k);
        Draw3DRect(hdc, k, m_textColor, m_textColor);
        RECT in = k;
        InflateRect(&in, -1, -1);
        m_stripTopOffset = static_cast<WORD>(((in.bottom - in.top) - h) / 2);
        // The offset is negative when the symbols are taller than the frame's inside. An inner
        // height of 20 and symbols of 24 give -2, stored in the WORD as 65534; the cast to short
        // brings back -2.
        const int t = in.top + static_cast<short>(m_stripTopOffset);
        m_strip = RECT{in.right - m - w * n, t, in.right - m, t + h};

        const RECT leftPart{in.left, in.top, in.right - w * n - m, in.bottom};
        // When the symbols fill the width there is no left part, and the remaining pieces start at
        // the frame's inner edge.
        const int x0 = IsEmpty(leftPart) ? in.left : leftPart.right;
        const RECT below{x0, t + h, in.right, in.bottom};
        if (!m_noBackground) {
            FillIfAny(hdc, leftPart, background);
            FillIfAny(hdc, RECT{x0, in.top, in.right, t}, background);
            FillIfAny(hdc, below, background);
            FillIfAny(hdc, RECT{in.right - m, t, in.right, t + h}, background);
        }
        if (!IsEmpty(below)) FillIfAny(hdc, RECT{x0 + 2, t + h, in.right - m + 3, t + h + 2}, dropShadow);
        FillIfAny(hdc, RECT{in.right - m, t + c + 2, in.right - m + 3, t + h}, dropShadow);

        // Declared after the brushes and pens, so these selectors are destroyed first; GDI objects
        // must not be deleted while selected.
        CSelectedObject brush(hdc, shadow);
        CSelectedObject pen(hdc, textPen);
        for (int i = 0; i < n; ++i) {
            const RECT symbol{in.right - m - w * (i + 1), t, in.right - m - w * i, t + h - 1};
            // Symbols are drawn from the right, highest page first, so in a narrow control it is
            // the low pages that are left out.
            if (symbol.left < in.left) break;
            const int page = n - i;
            const bool lit = page == m_currentPage || (m_trackMode && page == m_pressedPage);
            brush.Select(lit ? highlight : shadow);
            pen.Select(lit ? outlinePen : textPen);
            DrawPageTab(hdc, symbol, highlight, background, band, nullPen);
        }
    }
}

// The outline leaves out the top right square of m_cornerSize. The fold fills that square's lower
// left half, and the last polygon paints the upper right half in the background colour, without a
// pen and one pixel in, so the fold's diagonal stays visible. With a corner of 8 the title band
// reaches 8 / 2 + 1 = 5 pixels down.
void C3DPageCtl::DrawPageTab(HDC hdc, const RECT& r, HBRUSH highlight, HBRUSH background, HBRUSH band, HPEN nullPen) {
    const int c = m_cornerSize;
    const LONG l = r.left, t = r.top, rt = r.right, b = r.bottom;
    // The outline takes the pen and brush the caller selected.
    const POINT outline[] = {{rt - c, t}, {rt - c, t + c}, {rt, t + c}, {rt, b}, {l, b}, {l, t}};
    Polygon(hdc, outline, 6);
    CSelectedObject brush(hdc, highlight);
    const POINT fold[] = {{rt - c, t}, {rt - c, t + c}, {rt, t + c}};
    Polygon(hdc, fold, 3);
    if (m_titleBand) {
        brush.Select(band);
        const POINT title[] = {{rt - c, t}, {rt - c, t + c / 2 + 1}, {l, t + c / 2 + 1}, {l, t}};
        Polygon(hdc, title, 4);
    }
    CSelectedObject pen(hdc, nullPen);
    brush.Select(background);
    const POINT cut[] = {{rt - c + 1, t}, {rt, t}, {rt, t + c - 1}};
    Polygon(hdc, cut, 3);
}

// Posted, so the owner acts after the mouse handler is done; callers set m_currentPage first so
// that it is already readable then.
void C3DPageCtl::Notify() {
    HWND owner = m_hWndOwner ? m_hWndOwner : ::GetParent(m_hWnd);
    ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void C3DPageCtl::OnButtonDown(POINT p) {
    const short page = PageFromPoint(p);
    if (page == -1) return;
    if (m_trackMode) {
        SetCapture(m_hWnd);
        m_pressedPage = page;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (page != m_currentPage) {
        m_currentPage = static_cast<WORD>(page);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        Notify();
    }
}

void C3DPageCtl::OnMove(POINT p) {
    if (!m_trackMode || m_pressedPage == -1) return;
    const short page = PageFromPoint(p);
    if (page == -1) {
        // Zero matches no page but differs from -1, so the pressed look goes while tracking
        // continues and can return to a symbol.
        m_pressedPage = 0;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (page != m_pressedPage) {
        m_pressedPage = page;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void C3DPageCtl::OnButtonUp(POINT p) {
    if (!m_trackMode || m_pressedPage == -1) return;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    m_pressedPage = -1;
    // The release point decides, not the page first pressed; letting go outside the strip cancels
    // the choice.
    const short page = PageFromPoint(p);
    if (page == -1 || page == m_currentPage) {
        // The pressed look goes.
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return;
    }
    m_currentPage = static_cast<WORD>(page);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    Notify();
}

LRESULT C3DPageCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // A plain static control can answer as transparent to the mouse, which would pass the clicks
    // to the window beneath.
    case WM_NCHITTEST: return HTCLIENT;
    case WM_ENABLE: return 0;
    case WM_LBUTTONDOWN: OnButtonDown(PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnMove(PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnButtonUp(PointOf(lParam)); return 0;
    case WM_CANCELMODE:
        // Ends the tracking without changing the page or notifying the owner.
        if (m_trackMode && m_pressedPage != -1) {
            if (GetCapture() == m_hWnd) ReleaseCapture();
            m_pressedPage = -1;
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 0;
    default: return C3DStatic::WindowProc(msg, wParam, lParam);
    }
}
