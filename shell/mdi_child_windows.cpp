#include "shell/mdi_child_windows.h"

#include <algorithm>
#include <utility>

#include "core/desk_top.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/framework/view.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "shell/mdi_client.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "toolkit/engines/desk_top_window.h"

IMPLEMENT_DYNCREATE(CMDIBaseWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMDINoteBookWnd, CMDIBaseWnd)
IMPLEMENT_DYNCREATE(CMDIReportWnd, CMDIBaseWnd)
IMPLEMENT_DYNCREATE(CMDIGraphWnd, CMDIBaseWnd)

namespace {

NotebookSizeQuery g_notebookSize = nullptr;

}  // namespace

void SetNotebookSizeQuery(NotebookSizeQuery query) { g_notebookSize = query; }

SIZE GetNotebookPixelSize() { return g_notebookSize ? g_notebookSize() : SIZE{0, 0}; }

SIZE LargeChildSize(HWND mdiClient, POINT corner, SIZE minimum) {
    RECT client{};
    if (mdiClient) ::GetClientRect(mdiClient, &client);
    return SIZE{std::max<LONG>(minimum.cx, client.right - corner.x),
                std::max<LONG>(minimum.cy, client.bottom - corner.y)};
}

CPlanTemplateDoc* CMDIBaseWnd::GetPlanDocument() const {
    CDocument* doc = GetActiveDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CPlanTemplateDoc)) ? static_cast<CPlanTemplateDoc*>(doc) : nullptr;
}

void CMDIBaseWnd::OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) {
    CMDIChildWnd::OnMDIActivate(activate, activateWnd, deactivateWnd);
    if (activate) UpdateTitle();
}

void CMDIBaseWnd::ActivateFrame(int showCommand) {
    CMDIChildWnd::ActivateFrame(showCommand);
    UpdateTitle();
}

void CMDIBaseWnd::SetTitleText(const std::string& title) {
    if (GetWindowText() != title) SetWindowText(title.c_str());
}

void CMDIBaseWnd::UpdateTitle() {
    CPlanTemplateDoc* doc = GetPlanDocument();
    CView* view = GetActiveView();
    if (doc && view) SetTitleText(doc->GetTitle() + ": " + view->GetWindowText());
}

LRESULT CMDIBaseWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // Never smaller than its kind needs; as large as the user likes.
        const SIZE minimum = GetMinimumSize();
        limits->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        return 0;
    }
    if (msg == WM_HELPHITTEST) return static_cast<LRESULT>(-1);
    if (msg == WM_WINDOWPOSCHANGED || msg == WM_SHOWWINDOW || msg == WM_DESTROY) {
        // The client's picture shows only where no plan window covers it.
        if (auto* client = dynamic_cast<CMdiClient*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
            client->PlanWindowChanged();
    }
    if (msg == WM_COMMANDHELP) {
        // A help id given with the request is the topic, whatever the window.
        if (lParam != 0)
            ShowHelpContext(static_cast<UINT_PTR>(lParam));
        else
            ShowOwnHelp();
        return TRUE;
    }
    return CMDIChildWnd::WindowProc(msg, wParam, lParam);
}

void CMDIBaseWnd::ShowHelpContext(UINT_PTR id) {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(id, HELP_CONTEXT);
}

void CMDIBaseWnd::ShowHelpContents() {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_CONTENTS);
}

void CMDIBaseWnd::ShowOwnHelp() {
    CView* view = GetActiveView();
    if (view && view->SendMessage(WM_COMMANDHELP, 0, 0)) return;
    ShowHelpContents();
}

void CMDINoteBookWnd::UpdateTitle() {
    if (CPlanTemplateDoc* doc = GetPlanDocument()) SetTitleText(doc->GetTitle());
}

SIZE CMDINoteBookWnd::GetMinimumSize() const {
    const SIZE book = GetNotebookPixelSize();
    if (book.cx <= 0 || book.cy <= 0) return SIZE{0, 0};
    return MdiFrameOuter(book, GetFrameMetrics());
}

void CMDINoteBookWnd::ActivateFrame(int showCommand) {
    // The plan's saved placement decides how its notebook first shows.
    if (m_firstActivation) {
        m_firstActivation = FALSE;
        CPlanTemplateDoc* doc = GetPlanDocument();
        if (CDeskTopFrame* desk = doc ? doc->GetPlan().GetDeskTops().GetFirstFrame() : nullptr) {
            const int saved = RestoreWindow(*desk, m_hWnd);
            if (saved != -1) showCommand = saved;
        }
    }
    CMDIBaseWnd::ActivateFrame(showCommand);
}

void CMDINoteBookWnd::OnSize(UINT type, int cx, int cy) {
    // Without a notebook size the view fills the window, as the framework
    // sizes it; with one it keeps its size. A print preview in the
    // notebook's place fills the window.
    CView* view = GetActiveView();
    const SIZE book = GetNotebookPixelSize();
    if (!view || !view->m_hWnd || book.cx <= 0 || ::IsIconic(m_hWnd) || view->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
        CMDIBaseWnd::OnSize(type, cx, cy);
        return;
    }
    RECT r;
    view->GetWindowRect(&r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The frame's own sizing shows the view again after a minimise and
    // redraws the caption across the new width; the notebook then goes back
    // to its own size, centred.
    CMDIBaseWnd::OnSize(type, cx, cy);
    const RECT inside = GetInsideRect();
    const int roomX = inside.right - inside.left;
    const int roomY = inside.bottom - inside.top;
    const int left = inside.left + (roomX > width ? (roomX - width) / 2 : 0);
    const int top = inside.top + (roomY > height ? (roomY - height) / 2 : 0);
    view->MoveWindow(RECT{left, top, left + width, top + height});
}

namespace {

// The window's rectangle in its parent's (the MDI client's) coordinates.
RECT PlacedRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void CMDINoteBookWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState*) {
    const bool grown = std::exchange(m_previewGrew, false);
    if (!preview) {
        if (grown && !::IsIconic(m_hWnd) && !::IsZoomed(m_hWnd) && SameRect(PlacedRect(m_hWnd), m_grownForPreview))
            MoveWindow(m_beforePreview);
        return;
    }
    // A maximised window is as large as it gets; a minimised one is not seen.
    if (::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd)) return;
    const HWND client = ::GetParent(m_hWnd);
    const RECT before = PlacedRect(m_hWnd);
    const SIZE room = LargeChildSize(client, POINT{before.left, before.top}, CMDIReportWnd::kMinimumSize);
    const LONG width = std::max(room.cx, before.right - before.left);
    const LONG height = std::max(room.cy, before.bottom - before.top);
    if (width == before.right - before.left && height == before.bottom - before.top) return;
    m_beforePreview = before;
    m_grownForPreview = RECT{before.left, before.top, before.left + width, before.top + height};
    m_previewGrew = true;
    MoveWindow(m_grownForPreview);
}

void CMDINoteBookWnd::ShowOwnHelp() {
    CMoxApp* app = GetMoxApp();
    const std::optional<ShownPage> page = app ? app->GetShownPage() : std::nullopt;
    if (page)
        ShowHelpContext(page->helpContext);
    else
        ShowHelpContents();
}

void CMDINoteBookWnd::OnClose() {
    CView* view = GetActiveView();
    if (view && view->SendMessage(kCloseRequestMessage) == kCloseRefused) return;
    CMDIBaseWnd::OnClose();
}
