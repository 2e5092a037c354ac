#include "platform/win/framework/preview_view.h"

#include <algorithm>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/paint.h"
#include "platform/win/printer.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

// The framework's own resources: the preview toolbar.
const char* const kFrameworkScript = R"(
DIALOG 30723 0 0 300 16 "" STYLE WS_CHILD|WS_VISIBLE|DS_CONTROL|DS_SETFONT FONT 8 "MS Sans Serif"
  CONTROL "&Print..." 58116 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 2 2 50 12
  CONTROL "&Next Page" 58114 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 54 2 50 12
  CONTROL "Pre&v Page" 58115 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 106 2 50 12
  CONTROL "&Close" 58112 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 158 2 50 12
END
)";

HINSTANCE FrameworkModule() {
    static HINSTANCE module = [] {
        std::string error;
        return CreateResourceModule("framework", kFrameworkScript, {}, &error);
    }();
    return module;
}

bool IsPreviewCommand(UINT id) {
    return id == AFX_ID_PREVIEW_CLOSE || id == AFX_ID_PREVIEW_NEXT || id == AFX_ID_PREVIEW_PREV ||
           id == AFX_ID_PREVIEW_PRINT;
}

// Blank space around the paper, in pixels.
constexpr int kPaperMargin = 8;
constexpr int kShadow = 3;

}  // namespace

// The toolbar over the preview. Its buttons end up as commands of the frame
// (whose active view is the preview); they are posted, because Close and
// Print destroy this toolbar, which must not happen inside its own message.
class CPreviewToolBar : public CDialog {
public:
    BOOL Create(UINT templateId, CWnd* frame) {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(FrameworkModule());
        const BOOL made = CDialog::Create(templateId, frame);
        AfxSetResourceHandle(previous);
        return made;
    }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        if (code == CN_COMMAND && !query && IsPreviewCommand(id)) {
            if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
            return TRUE;
        }
        return CDialog::OnCmdMsg(id, code, query);
    }
    // Enter and Esc in a toolbar end nothing.
    void OnOK() override {}
    void OnCancel() override {}
};

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() { EndJob(); }

CWnd* CPreviewView::GetToolBar() const { return m_toolBar.get(); }

UINT CPreviewView::GetLastPage() const { return m_info.GetLastPage(); }

BOOL CPreviewView::SetPrintView(CView* printView) {
    m_pPrintView = printView;
    m_printViewWindow = printView->GetSafeHwnd();
    m_info.m_bPreview = TRUE;
    const BOOL prepared = printView->OnPreparePrinting(&m_info);
    if (m_info.m_hPrinterDC) m_printerDC.Attach(m_info.m_hPrinterDC);
    DOCINFO doc;
    if (!prepared || !m_printerDC.m_hDC || StartDoc(m_printerDC.m_hDC, &doc) <= 0) {
        if (m_printerDC.m_hDC) DeleteDC(m_printerDC.Detach());
        return FALSE;
    }
    printView->OnBeginPrinting(&m_printerDC, &m_info);
    m_jobRunning = true;
    ShowPage(m_info.GetMinPage());
    return TRUE;
}

void CPreviewView::ShowPage(UINT page) {
    if (!m_jobRunning) return;
    m_info.m_nCurPage = std::max(m_info.GetMinPage(), std::min(page, GetLastPage()));
    const HDC printer = m_printerDC.m_hDC;
    m_info.m_rectDraw = RECT{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    if (StartPage(printer) > 0) {
        m_pPrintView->OnPrint(&m_printerDC, &m_info);
        EndPage(printer);
    }
    UpdateButtons();
    if (m_hWnd) Invalidate(TRUE);
}

void CPreviewView::UpdateButtons() {
    if (!m_toolBar || !m_toolBar->m_hWnd) return;
    const HWND bar = m_toolBar->m_hWnd;
    ::EnableWindow(::GetDlgItem(bar, AFX_ID_PREVIEW_NEXT), GetCurrentPage() < GetLastPage());
    ::EnableWindow(::GetDlgItem(bar, AFX_ID_PREVIEW_PREV), GetCurrentPage() > GetFirstPage());
}

void CPreviewView::EndJob() {
    if (m_jobRunning) {
        m_jobRunning = false;
        // A printing view destroyed first (its frame closing) has nothing
        // left to end.
        if (::IsWindow(m_printViewWindow) && CWnd::FromHandlePermanent(m_printViewWindow) == m_pPrintView)
            m_pPrintView->OnEndPrinting(&m_printerDC, &m_info);
        EndDoc(m_printerDC.m_hDC);
    }
    if (m_printerDC.m_hDC) DeleteDC(m_printerDC.Detach());
}

POINT CPreviewView::GetSheetSize() const {
    const HDC printer = m_printerDC.m_hDC;
    if (!printer) return POINT{1, 1};
    POINT sheet{0, 0};
    // A printer that does not tell its paper is taken to print all of it.
    if (!Escape(printer, GETPHYSPAGESIZE, 0, nullptr, &sheet) || sheet.x <= 0 || sheet.y <= 0)
        sheet = POINT{GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    return sheet;
}

RECT CPreviewView::GetPaperRect() const {
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    const POINT paper = GetSheetSize();
    const int roomX = std::max(1, static_cast<int>(client.right) - 2 * kPaperMargin - kShadow);
    const int roomY = std::max(1, static_cast<int>(client.bottom) - 2 * kPaperMargin - kShadow);
    // The whole sheet fits, its shape kept.
    int width = roomX, height = MulDiv(roomX, paper.y, paper.x);
    if (height > roomY) {
        height = roomY;
        width = MulDiv(roomY, paper.x, paper.y);
    }
    const int left = (static_cast<int>(client.right) - width) / 2, top = kPaperMargin;
    return RECT{left, top, left + width, top + height};
}

void CPreviewView::OnDraw(CDC* dc) {
    const HDC out = dc->m_hDC;
    RECT client;
    GetClientRect(&client);
    FillRect(out, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    const RECT paper = GetPaperRect();
    RECT shadow = paper;
    OffsetRect(&shadow, kShadow, kShadow);
    FillRect(out, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(out, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (m_jobRunning) {
        // The printable area lies the printing offset inside the sheet.
        const HDC printer = m_printerDC.m_hDC;
        const POINT sheet = GetSheetSize();
        POINT offset{0, 0};
        if (!Escape(printer, GETPRINTINGOFFSET, 0, nullptr, &offset)) offset = POINT{0, 0};
        const int paperW = paper.right - paper.left, paperH = paper.bottom - paper.top;
        const int horz = GetDeviceCaps(printer, HORZRES), vert = GetDeviceCaps(printer, VERTRES);
        POINT origin{0, 0};
        SetViewportOrgEx(printer, 0, 0, &origin);
        const int oldMode = SetStretchBltMode(out, HALFTONE);
        StretchBlt(out, paper.left + MulDiv(offset.x, paperW, sheet.x), paper.top + MulDiv(offset.y, paperH, sheet.y),
                   MulDiv(horz, paperW, sheet.x), MulDiv(vert, paperH, sheet.y), printer, 0, 0, horz, vert, SRCCOPY);
        SetStretchBltMode(out, oldMode);
        SetViewportOrgEx(printer, origin.x, origin.y, nullptr);
    }
    FrameRect(out, &paper, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

BOOL CPreviewView::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (code != CN_COMMAND || !IsPreviewCommand(id)) return CView::OnCmdMsg(id, code, query);
    if (query) {
        if (id == AFX_ID_PREVIEW_NEXT)
            query->Enable(GetCurrentPage() < GetLastPage());
        else if (id == AFX_ID_PREVIEW_PREV)
            query->Enable(GetCurrentPage() > GetFirstPage());
        else
            query->Enable(TRUE);
        return TRUE;
    }
    switch (id) {
    case AFX_ID_PREVIEW_NEXT: ShowPage(GetCurrentPage() + 1); break;
    case AFX_ID_PREVIEW_PREV: ShowPage(GetCurrentPage() - 1); break;
    case AFX_ID_PREVIEW_CLOSE: OnPreviewClose(); break;  // this object is gone
    default: OnPreviewPrint(); break;                    // this object is gone
    }
    return TRUE;
}

void CPreviewView::OnPreviewClose() {
    EndJob();
    CFrameWnd* frame = GetParentFrame();
    CView* printView = ::IsWindow(m_printViewWindow) ? m_pPrintView : nullptr;
    const HWND focus = m_state ? m_state->hWndFocus : nullptr;
    if (m_toolBar) m_toolBar->DestroyWindow();
    if (printView) {
        printView->ShowWindow(SW_SHOW);
        if (frame) frame->SetActiveView(printView);
    }
    if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    DestroyWindow();
}

void CPreviewView::OnPreviewPrint() {
    CView* printView = m_pPrintView;
    const HWND printWindow = m_printViewWindow;
    OnPreviewClose();
    if (::IsWindow(printWindow)) printView->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnDestroy() {
    EndJob();
    CView::OnDestroy();
}

BOOL CView::DoPrintPreview(UINT toolbarId, CView* printView, const CRuntimeClass* previewViewClass,
                           std::unique_ptr<CPrintPreviewState> state) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !printView || !previewViewClass || !state) return FALSE;
    CObject* made = previewViewClass->CreateObject();
    auto* preview = dynamic_cast<CPreviewView*>(made);
    if (!preview) {
        delete made;
        return FALSE;
    }
    // Owned here until its window exists; from then on it deletes itself.
    std::unique_ptr<CPreviewView> owner(preview);
    state->hWndFocus = ::GetFocus();
    if (!preview->SetPrintView(printView)) return FALSE;
    preview->m_toolBar = std::make_unique<CPreviewToolBar>();
    if (!preview->m_toolBar->Create(toolbarId, frame)) return FALSE;
    RECT client;
    frame->GetClientRect(&client);
    RECT bar;
    preview->m_toolBar->GetWindowRect(&bar);
    const int barHeight = bar.bottom - bar.top;
    preview->m_toolBar->SetWindowPos(nullptr, 0, 0, client.right, barHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!preview->Create(frame, nullptr, RECT{0, barHeight, client.right, client.bottom}, 0)) return FALSE;
    owner.release();
    preview->m_state = std::move(state);
    preview->UpdateButtons();
    printView->ShowWindow(SW_HIDE);
    frame->SetActiveView(preview);
    return TRUE;
}
