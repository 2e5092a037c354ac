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
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

// The framework's own resources: the preview toolbar.
const char* const kFrameworkScript = R"(
DIALOG 30723 0 0 380 16 "" STYLE WS_CHILD|WS_VISIBLE|DS_CONTROL|DS_SETFONT FONT 8 "MS Sans Serif"
  CONTROL "&Print..." 58116 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 2 2 50 12
  CONTROL "&Next Page" 58114 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 54 2 50 12
  CONTROL "Pre&v Page" 58115 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 106 2 50 12
  CONTROL "Zoom &In" 58117 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 158 2 50 12
  CONTROL "Zoom &Out" 58118 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 210 2 50 12
  CONTROL "&Close" 58112 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 262 2 50 12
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
           id == AFX_ID_PREVIEW_PRINT || id == AFX_ID_PREVIEW_ZOOMIN || id == AFX_ID_PREVIEW_ZOOMOUT;
}

// Blank space around the paper, in pixels.
constexpr int kPaperMargin = 8;
constexpr int kShadow = 3;
// The screen's pixels an inch, for the paper's size at the closest zoom.
constexpr int kScreenDpi = 96;
// How far an arrow key or a scroll bar's arrow moves, in pixels; a notch of
// the wheel moves three times as far.
constexpr int kScrollLine = 16;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The toolbar along the preview's top. Its buttons end up as commands of
// the preview; they are posted, because Close and Print destroy this
// toolbar, which must not happen inside its own message.
class CPreviewToolBar : public CDialog {
public:
    using CDialog::Create;
    BOOL Create(UINT templateId, CWnd* preview) override {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(FrameworkModule());
        const BOOL made = CDialog::Create(templateId, preview);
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
    ::EnableWindow(::GetDlgItem(bar, AFX_ID_PREVIEW_ZOOMIN), m_zoom < kMaxZoom);
    ::EnableWindow(::GetDlgItem(bar, AFX_ID_PREVIEW_ZOOMOUT), m_zoom > 0);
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

SIZE CPreviewView::PaperSize(int zoom, SIZE area) const {
    const POINT sheet = GetSheetSize();
    const int roomX = std::max(1, static_cast<int>(area.cx) - 2 * kPaperMargin - kShadow);
    const int roomY = std::max(1, static_cast<int>(area.cy) - 2 * kPaperMargin - kShadow);
    // The whole sheet fits, its shape kept.
    SIZE fit{roomX, MulDiv(roomX, sheet.y, sheet.x)};
    if (fit.cy > roomY) fit = SIZE{MulDiv(roomY, sheet.x, sheet.y), roomY};
    if (zoom <= 0) return fit;
    // The sheet as large as on paper, or the whole sheet where that is larger.
    const int dpi = m_printerDC.m_hDC ? GetDeviceCaps(m_printerDC.m_hDC, LOGPIXELSX) : 0;
    const int actual = std::max(fit.cx, dpi > 0 ? MulDiv(sheet.x, kScreenDpi, dpi) : fit.cx);
    const int width = zoom >= kMaxZoom ? actual : (fit.cx + actual) / 2;
    return SIZE{width, MulDiv(width, sheet.y, sheet.x)};
}

CPreviewView::Layout CPreviewView::ComputeLayout() const {
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    RECT bar{};
    if (m_toolBar && m_toolBar->m_hWnd) ::GetWindowRect(m_toolBar->m_hWnd, &bar);
    Layout layout;
    layout.area = RECT{0, std::min(Height(bar), static_cast<int>(client.bottom)), client.right, client.bottom};
    // The zoom is measured on the whole area, so that the sheet keeps its
    // size as the scroll bars come and go.
    const SIZE paper = PaperSize(m_zoom, SIZE{Width(layout.area), Height(layout.area)});
    layout.extent = SIZE{paper.cx + 2 * kPaperMargin + kShadow, paper.cy + 2 * kPaperMargin + kShadow};
    for (int pass = 0; pass < 2; ++pass) {
        layout.hBar = layout.hBar || layout.extent.cx > Width(layout.area);
        layout.vBar = layout.vBar || layout.extent.cy > Height(layout.area);
        layout.area.right = client.right - (layout.vBar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        layout.area.bottom = client.bottom - (layout.hBar ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        layout.area.right = std::max(layout.area.right, layout.area.left);
        layout.area.bottom = std::max(layout.area.bottom, layout.area.top);
    }
    const int left = layout.hBar ? kPaperMargin - m_scroll.x : (Width(layout.area) - paper.cx) / 2;
    const int top = layout.area.top + kPaperMargin - (layout.vBar ? m_scroll.y : 0);
    layout.paper = RECT{left, top, left + paper.cx, top + paper.cy};
    return layout;
}

RECT CPreviewView::GetPaperRect() const { return ComputeLayout().paper; }

void CPreviewView::Relayout() {
    if (!m_hWnd) return;
    RECT client;
    GetClientRect(&client);
    if (m_toolBar && m_toolBar->m_hWnd) {
        RECT bar;
        m_toolBar->GetWindowRect(&bar);
        m_toolBar->SetWindowPos(nullptr, 0, 0, client.right, Height(bar), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout layout = ComputeLayout();
    const POINT most{std::max(0, static_cast<int>(layout.extent.cx) - Width(layout.area)),
                     std::max(0, static_cast<int>(layout.extent.cy) - Height(layout.area))};
    const POINT kept{std::clamp(static_cast<int>(m_scroll.x), 0, static_cast<int>(most.x)),
                     std::clamp(static_cast<int>(m_scroll.y), 0, static_cast<int>(most.y))};
    if (kept.x != m_scroll.x || kept.y != m_scroll.y) {
        m_scroll = kept;
        layout = ComputeLayout();
    }
    // A bar along the right and the bottom of the area, where the sheet is
    // larger than it.
    const auto place = [this](HWND& bar, bool shown, DWORD style, const RECT& at, int extent, int page, int pos) {
        if (!shown) {
            if (bar) ::DestroyWindow(bar);
            bar = nullptr;
            return;
        }
        if (!bar)
            bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hWnd, 0, nullptr,
                                 nullptr);
        ::MoveWindow(bar, at.left, at.top, Width(at), Height(at), TRUE);
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = extent - 1;
        info.nPage = static_cast<UINT>(std::max(0, page));
        info.nPos = pos;
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
    };
    const RECT& area = layout.area;
    place(m_hBar, layout.hBar, SBS_HORZ, RECT{area.left, area.bottom, area.right, client.bottom}, layout.extent.cx,
          Width(area), m_scroll.x);
    place(m_vBar, layout.vBar, SBS_VERT, RECT{area.right, area.top, client.right, area.bottom}, layout.extent.cy,
          Height(area), m_scroll.y);
    UpdateButtons();
    Invalidate(TRUE);
}

void CPreviewView::SetZoom(int zoom, POINT at) {
    zoom = std::clamp(zoom, 0, kMaxZoom);
    if (zoom == m_zoom) return;
    // The spot of the sheet under the point, as fractions of the paper.
    const RECT before = GetPaperRect();
    const double fx = std::clamp(double(at.x - before.left) / std::max(1, Width(before)), 0.0, 1.0);
    const double fy = std::clamp(double(at.y - before.top) / std::max(1, Height(before)), 0.0, 1.0);
    m_zoom = zoom;
    const Layout layout = ComputeLayout();
    const int width = Width(layout.paper), height = Height(layout.paper);
    m_scroll = POINT{kPaperMargin + static_cast<int>(fx * width) - at.x,
                     layout.area.top + kPaperMargin + static_cast<int>(fy * height) - at.y};
    Relayout();
}

void CPreviewView::ScrollBy(int dx, int dy) {
    m_scroll = POINT{m_scroll.x + dx, m_scroll.y + dy};
    Relayout();
}

void CPreviewView::Scroll(int bar, UINT code, UINT pos) {
    const Layout layout = ComputeLayout();
    const int page = bar == SB_HORZ ? Width(layout.area) : Height(layout.area);
    int delta = 0;
    switch (code) {
    case SB_LINEUP: delta = -kScrollLine; break;
    case SB_LINEDOWN: delta = kScrollLine; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: delta = static_cast<int>(pos) - (bar == SB_HORZ ? m_scroll.x : m_scroll.y); break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollBy(delta, 0);
    else
        ScrollBy(0, delta);
}

void CPreviewView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    Relayout();
}

void CPreviewView::OnHScroll(UINT code, UINT pos, CScrollBar*) { Scroll(SB_HORZ, code, pos); }
void CPreviewView::OnVScroll(UINT code, UINT pos, CScrollBar*) { Scroll(SB_VERT, code, pos); }

void CPreviewView::OnLButtonDown(UINT flags, POINT p) {
    // A click on the sheet zooms in there, and from the closest zoom back
    // to the whole sheet.
    SetFocus();
    const RECT paper = GetPaperRect();
    if (PtInRect(&paper, p)) {
        SetZoom(m_zoom < kMaxZoom ? m_zoom + 1 : 0, p);
        return;
    }
    CView::OnLButtonDown(flags, p);
}

// Clicks in quick succession zoom step by step.
void CPreviewView::OnLButtonDblClk(UINT flags, POINT p) { OnLButtonDown(flags, p); }

void CPreviewView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_NEXT: ShowPage(GetCurrentPage() + 1); return;
    case VK_PRIOR: ShowPage(GetCurrentPage() - 1); return;
    case VK_UP: ScrollBy(0, -kScrollLine); return;
    case VK_DOWN: ScrollBy(0, kScrollLine); return;
    case VK_LEFT: ScrollBy(-kScrollLine, 0); return;
    case VK_RIGHT: ScrollBy(kScrollLine, 0); return;
    default: CView::OnKeyDown(key, repeat, flags);
    }
}

LRESULT CPreviewView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEWHEEL) {
        // Over a zoomed sheet the wheel scrolls it, else it turns the pages.
        const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        if (ComputeLayout().vBar)
            ScrollBy(0, -notches * 3 * kScrollLine);
        else if (notches != 0)
            ShowPage(notches < 0 ? GetCurrentPage() + 1 : GetCurrentPage() - 1);
        return 0;
    }
    return CView::WindowProc(msg, wParam, lParam);
}

void CPreviewView::OnDraw(CDC* dc) {
    const HDC out = dc->m_hDC;
    const Layout layout = ComputeLayout();
    FillRect(out, &layout.area, GetSysColorBrush(COLOR_BTNSHADOW));
    if (layout.hBar && layout.vBar) {
        // The corner between the two scroll bars.
        RECT client;
        GetClientRect(&client);
        const RECT corner{layout.area.right, layout.area.bottom, client.right, client.bottom};
        FillRect(out, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    const RECT& paper = layout.paper;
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
        else if (id == AFX_ID_PREVIEW_ZOOMIN)
            query->Enable(m_zoom < kMaxZoom);
        else if (id == AFX_ID_PREVIEW_ZOOMOUT)
            query->Enable(m_zoom > 0);
        else
            query->Enable(TRUE);
        return TRUE;
    }
    // The keys go on turning pages and scrolling after a button's command.
    if (id != AFX_ID_PREVIEW_CLOSE && id != AFX_ID_PREVIEW_PRINT && m_hWnd) SetFocus();
    switch (id) {
    case AFX_ID_PREVIEW_NEXT: ShowPage(GetCurrentPage() + 1); break;
    case AFX_ID_PREVIEW_PREV: ShowPage(GetCurrentPage() - 1); break;
    case AFX_ID_PREVIEW_ZOOMIN:
    case AFX_ID_PREVIEW_ZOOMOUT: {
        const RECT area = ComputeLayout().area;
        SetZoom(m_zoom + (id == AFX_ID_PREVIEW_ZOOMIN ? 1 : -1),
                POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
        break;
    }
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
        SetWindowLongPtr(m_printViewWindow, GWLP_ID, m_printViewId);
        printView->ShowWindow(SW_SHOW);
        if (frame) frame->SetActiveView(printView);
    }
    if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    // The state goes with this object.
    const std::unique_ptr<CPrintPreviewState> state = std::move(m_state);
    DestroyWindow();
    if (printView && frame && frame->m_hWnd) frame->OnSetPreviewMode(FALSE, state.get());
    // The frame lays its view out again for the size it took meanwhile.
    if (printView && frame && frame->m_hWnd && !::IsIconic(frame->m_hWnd)) {
        RECT client;
        frame->GetClientRect(&client);
        frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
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
    frame->OnSetPreviewMode(TRUE, state.get());
    // The preview takes the frame's pane, so that it follows the frame's
    // size, and its place, inside the caption and border the frame draws;
    // the printing view waits hidden under another id.
    const RECT inside = frame->GetInsideRect();
    preview->m_printViewId = printView->GetDlgCtrlID();
    SetWindowLongPtr(printView->m_hWnd, GWLP_ID, AFX_IDW_PANE_SAVE);
    if (!preview->Create(frame, nullptr, inside, AFX_IDW_PANE_FIRST)) {
        SetWindowLongPtr(printView->m_hWnd, GWLP_ID, preview->m_printViewId);
        frame->OnSetPreviewMode(FALSE, state.get());
        return FALSE;
    }
    owner.release();
    preview->m_toolBar = std::make_unique<CPreviewToolBar>();
    if (!preview->m_toolBar->Create(toolbarId, preview)) {
        SetWindowLongPtr(printView->m_hWnd, GWLP_ID, preview->m_printViewId);
        preview->DestroyWindow();
        frame->OnSetPreviewMode(FALSE, state.get());
        return FALSE;
    }
    preview->m_state = std::move(state);
    printView->ShowWindow(SW_HIDE);
    preview->Relayout();
    frame->SetActiveView(preview);
    return TRUE;
}
