#pragma once
// C3DPageCtl: the page strip of a multi-page dialog's control bar. A framed
// band shows one small page symbol (a rectangle with a folded top-right
// corner) per page at its right end; the current page is drawn light with a
// navy outline, the others grey. Choosing another page makes it current and
// posts WM_COMMAND (the control id, code 0) to the owner, which reads the page
// with GetCurrentPage.

#include "toolkit/controls/static_3d.h"

class C3DPageCtl : public C3DStatic {
    DECLARE_DYNCREATE(C3DPageCtl)
public:
    C3DPageCtl();

    void Paint() override;
    virtual void Draw(HDC hdc);
    // The 1-based page whose symbol holds the point, or -1 off the strip.
    virtual short PageFromPoint(POINT p);
    // One symbol with the brush and pen the caller selected.
    void DrawPageTab(HDC hdc, const RECT& r, HBRUSH highlight, HBRUSH background, HBRUSH band, HPEN nullPen);

    void SetPageCount(int count);  // no repaint
    void SetCurrentPage(int page);
    int GetCurrentPage() const { return m_currentPage; }
    void SetShownPageCount(int count);

    WORD m_shownPageCount = 0;  // for derived strips that size themselves by it
    WORD m_pageCount = 0;
    WORD m_currentPage = 0;  // 1-based; 0 none
    WORD m_symbolWidth = 11;
    WORD m_symbolHeight = 14;
    WORD m_cornerSize = 5;
    WORD m_stripTopOffset = 0;  // worked out at every paint
    WORD m_rightMargin = 11;
    RECT m_strip{0, 0, 0, 0};  // worked out at every paint; the hit-test area
    COLORREF m_outlineColor = RGB(0, 0, 128);
    COLORREF m_bandColor = RGB(0, 0, 255);
    WORD m_titleBand = 0;  // 1: a band across the top of every symbol
    // -1 idle; while tracking 0 off the symbols, else the page under the pointer.
    short m_pressedPage = -1;
    BOOL m_trackMode = 1;  // 1: chosen on the release over a page; 0: on the press
    BOOL m_noBackground = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnButtonDown(POINT p);
    void OnMove(POINT p);
    void OnButtonUp(POINT p);
    void Notify();
};
