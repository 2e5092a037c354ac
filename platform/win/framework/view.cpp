#include "platform/win/framework/view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/document.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/print_info.h"
#include "platform/win/framework/print_setup_dialog.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/print_dialog.h"
#include "platform/win/printer.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
    if (CDocument* doc = m_pDocument) {
        doc->RemoveView(this);
        doc->OnChangedViewList();
    }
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

void CView::PostNcDestroy() {
    if (m_autoDelete) delete this;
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

namespace {

PrintDialogProc& ThePrintDialog() {
    static PrintDialogProc dialog = nullptr;
    return dialog;
}

}  // namespace

PrintDialogProc SetPrintDialog(PrintDialogProc dialog) { return std::exchange(ThePrintDialog(), dialog); }

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (!info) return FALSE;
    if (info->m_bPreview) {
        // A preview draws for the default printer without asking.
        if (DefaultPrinterName().empty()) return FALSE;
        info->m_hPrinterDC = CreatePreviewPrinterDC(ApplicationPrinterSetup());
        return info->m_hPrinterDC != nullptr;
    }
    if (!ThePrintDialog()) return info->m_bDirect;
    // The dialog starts from the application's printer: its Print Setup.
    PRINTDLG pd;
    if (CWinApp* app = AfxGetApp()) app->GetPrinterDeviceDefaults(&pd);
    pd.hwndOwner = m_hWnd;
    pd.Flags = PD_RETURNDC;
    pd.nMinPage = static_cast<WORD>(info->GetMinPage());
    pd.nMaxPage = static_cast<WORD>(std::min<UINT>(info->GetMaxPage(), 0xFFFF));
    if (m_pDocument) pd.outputFile = m_pDocument->GetPrintFileName();
    if (!ThePrintDialog()(&pd)) return FALSE;
    if (pd.Flags & PD_PAGENUMS) info->SetPageRange(pd.nFromPage, pd.nToPage);
    info->m_hPrinterDC = pd.hDC;
    return info->m_hPrinterDC != nullptr;
}

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    CPrintInfo info;
    const BOOL prepared = OnPreparePrinting(&info);
    if (!info.m_hPrinterDC) return;
    CDC dc;
    dc.Attach(info.m_hPrinterDC);
    // The job is named after the document, in the print queue and the PDF.
    const std::string title = m_pDocument ? m_pDocument->GetTitle() : std::string();
    DOCINFO doc;
    if (!title.empty()) doc.lpszDocName = title.c_str();
    if (prepared && StartDoc(dc.m_hDC, &doc) <= 0) {
        // The file could not be written, or the printer took no job.
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
    } else if (prepared) {
        OnBeginPrinting(&dc, &info);
        for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
            info.m_rectDraw = RECT{0, 0, GetDeviceCaps(dc.m_hDC, HORZRES), GetDeviceCaps(dc.m_hDC, VERTRES)};
            if (StartPage(dc.m_hDC) <= 0) break;
            OnPrint(&dc, &info);
            EndPage(dc.m_hDC);
        }
        OnEndPrinting(&dc, &info);
        EndDoc(dc.m_hDC);
    }
    DeleteDC(dc.Detach());
}
