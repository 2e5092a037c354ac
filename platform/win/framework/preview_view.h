#pragma once
// Print preview: CView::DoPrintPreview puts a CPreviewView (or a class
// derived from it) into the printing view's frame, in place of that view,
// under a toolbar made from a dialog template. The preview runs the printing
// view's print job on the default printer's device without writing a file:
// preparation and begin once, each page it shows through the view's
// OnPrint, scaled into the window, and end when the preview closes. The
// toolbar's buttons page through the job, close the preview, or close it
// and print the view.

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
    CView* GetPrintView() const { return m_pPrintView; }
    CWnd* GetToolBar() const;

    void OnDraw(CDC* dc) override;
    // Close, next and previous page, and Print, with their enabling.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // Ends the job, gives the frame back to the printing view and destroys
    // the preview (this object with it).
    virtual void OnPreviewClose();
    // Closes the preview, then sends Print to the printing view.
    void OnPreviewPrint();

protected:
    void OnDestroy() override;
    void PostNcDestroy() override { delete this; }

private:
    friend class CView;
    // Runs the view's preparation and begins its job on the preview's
    // printer; false when the view refuses or there is no printer.
    BOOL SetPrintView(CView* printView);
    void ShowPage(UINT page);
    void UpdateButtons();
    void EndJob();
    // The paper in printer pixels.
    POINT GetSheetSize() const;

    CView* m_pPrintView = nullptr;
    HWND m_printViewWindow = nullptr;  // to tell whether the view still exists
    CPrintInfo m_info;
    CDC m_printerDC;  // the preview's printer, holding the page shown
    bool m_jobRunning = false;
    std::unique_ptr<CPrintPreviewState> m_state;
    std::unique_ptr<CPreviewToolBar> m_toolBar;
};
