#pragma once
// Print preview: CView::DoPrintPreview puts a CPreviewView (or a class
// derived from it) into the printing view's frame, in place of that view:
// the preview is the frame's pane, filling it as the frame's size changes,
// with a toolbar made from a dialog template along its top. The preview runs
// the printing view's print job on the default printer's device without
// writing a file: preparation and begin once, each page it shows through the
// view's OnPrint, scaled into the window, and end when the preview closes.
// The toolbar's buttons page through the job, zoom, close the preview, or
// close it and print the view. The sheet shows whole at first; zoomed in
// (the Zoom buttons, or a click on the sheet, which zooms at that point and,
// at the closest zoom, back out) it grows up to its size on paper, and scroll
// bars, the arrow keys and the wheel move over it.

#include <memory>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/print_info.h"
#include "platform/win/framework/view.h"

// The framework's preview toolbar template and its buttons.
constexpr UINT AFX_IDD_PREVIEW_TOOLBAR = 30723;
constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_NEXT = 58114;
constexpr UINT AFX_ID_PREVIEW_PREV = 58115;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58117;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58118;
// The printing view's id while a preview holds the frame's pane.
constexpr int AFX_IDW_PANE_SAVE = 0xEA21;
// The framework's "Command failed." text.
constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;

// What the frame looked like before the preview, put back when it ends.
struct CPrintPreviewState {
    HWND hWndFocus = nullptr;
};

class CPreviewToolBar;

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // The page shown, and the first and last page of the job.
    UINT GetCurrentPage() const { return m_info.m_nCurPage; }
    UINT GetFirstPage() const { return m_info.GetMinPage(); }
    UINT GetLastPage() const;
    // Where the paper shows in the client area.
    RECT GetPaperRect() const;
    // How close the sheet is shown: 0 whole in the window, kMaxZoom at its
    // size on paper (the screen's 96 pixels an inch), 1 halfway.
    static constexpr int kMaxZoom = 2;
    int GetZoom() const { return m_zoom; }
    // Zooms to the level, keeping the spot of the sheet under the point
    // (client coordinates) where it was.
    void SetZoom(int zoom, POINT at);
    CView* GetPrintView() const { return m_pPrintView; }
    CWnd* GetToolBar() const;

    void OnDraw(CDC* dc) override;
    // Close, next and previous page, zoom, and Print, with their enabling.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // Ends the job, gives the frame back to the printing view and destroys
    // the preview (this object with it).
    virtual void OnPreviewClose();
    // Closes the preview, then sends Print to the printing view.
    void OnPreviewPrint();
    // Ends the printing view's job (once). The frame calls it as it starts
    // to go, while the printing view and what it prints still stand.
    void EndJob();

protected:
    void OnDestroy() override;
    void PostNcDestroy() override { delete this; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnLButtonDblClk(UINT flags, POINT p) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CView;
    // Where the sheet lies: the area below the toolbar less the scroll bars
    // it needs, the paper in it, and the whole extent that scrolls.
    struct Layout {
        RECT area{};
        RECT paper{};
        SIZE extent{};
        bool hBar = false;
        bool vBar = false;
    };
    Layout ComputeLayout() const;
    // The paper's size in pixels at a zoom level, in an area of that size.
    SIZE PaperSize(int zoom, SIZE area) const;
    // Places the toolbar and the scroll bars for the client's size, the zoom
    // and the scrolled position (kept within the extent).
    void Relayout();
    void ScrollBy(int dx, int dy);
    void Scroll(int bar, UINT code, UINT pos);
    // Runs the view's preparation and begins its job on the preview's
    // printer; false when the view refuses or there is no printer.
    BOOL SetPrintView(CView* printView);
    void ShowPage(UINT page);
    void UpdateButtons();
    // The paper in printer pixels.
    POINT GetSheetSize() const;

    CView* m_pPrintView = nullptr;
    HWND m_printViewWindow = nullptr;  // to tell whether the view still exists
    CPrintInfo m_info;
    CDC m_printerDC;  // the preview's printer, holding the page shown
    bool m_jobRunning = false;
    int m_zoom = 0;
    POINT m_scroll{0, 0};  // pixels of the extent scrolled past, left and top
    HWND m_hBar = nullptr;
    HWND m_vBar = nullptr;
    int m_printViewId = 0;  // the printing view's id, given back when the preview ends
    std::unique_ptr<CPrintPreviewState> m_state;
    std::unique_ptr<CPreviewToolBar> m_toolBar;
};
