// The application's document commands: new and open with the window limit,
// print setup, the recent files; the windows of a plan; the invoke window.

#include <algorithm>
#include <filesystem>

#include "core/text_string_table.h"
#include "platform/win/file_dialog.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/print_setup_dialog.h"
#include "platform/win/framework/view.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/legal_disclaimer_dialog.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/model/plan_backup.h"
#include "shell/mox_app.h"
#include "shell/opening_scope.h"
#include "shell/plan_template_doc.h"
#include "shell/stand_in_view.h"

namespace {

constexpr UINT kTooManyWindowsId = 6819;
constexpr UINT kPlanFilterId = 50126;
// How far apart the corners of the plan windows' cascade lie, and how many
// corners it has before it starts again at the top left.
constexpr int kCascadeStep = 24;
constexpr int kCascadeCorners = 8;
constexpr const char* kInvokeClass = "MOXTConCls";
constexpr const char* kInvokeWindowName = "MOX TConWnd";
constexpr const char* kInvokedMessageName = "MOX_MSG_INVOKED";

LRESULT InvokeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE) {
        PostMessage(hwnd, CMoxApp::GetInvokedMessage(), 0, 0);
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    if (msg == CMoxApp::GetInvokedMessage()) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) {
            HWND main = app->m_pMainWnd->GetSafeHwnd();
            ShowWindow(main, SW_SHOW);
            BringWindowToTop(main);
            // A dialog open on the main window comes forward with it.
            if (HWND active = GetActiveWindow(); active && active != main && GetWindow(active, GW_OWNER) == main)
                BringWindowToTop(active);
        }
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

UINT CMoxApp::GetInvokedMessage() {
    static const UINT message = RegisterWindowMessage(kInvokedMessageName);
    return message;
}

void CMoxApp::CreateInvokeWindow() {
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = InvokeWindowProc;
        wc.lpszClassName = kInvokeClass;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return;
    GetInvokedMessage();
    m_invokeWindow = CreateWindowEx(0, kInvokeClass, kInvokeWindowName, WS_OVERLAPPEDWINDOW, 0, 0, 5, 5, nullptr, 0,
                                    nullptr, nullptr);
}

CMainFrame* CMoxApp::GetMainFrame() const {
    return m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(m_pMainWnd)
                                                                         : nullptr;
}

RECT CMoxApp::NewChildRect(UINT templateId) const {
    // Each new window on the first corner of a cascade where no open window
    // starts, so that it never lies exactly over another one.
    std::vector<POINT> taken;
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWndMDIClient) {
        for (HWND child = GetWindow(frame->m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(frame->m_hWndMDIClient, &corner);
            taken.push_back(corner);
        }
    }
    int step = kCascadeStep * (CountOpenViews() % kCascadeCorners);
    for (int corner = 0; corner < kCascadeCorners; ++corner) {
        const int at = kCascadeStep * corner;
        if (std::none_of(taken.begin(), taken.end(), [at](POINT p) { return p.x == at && p.y == at; })) {
            step = at;
            break;
        }
    }
    // A plan window holds its notebook inside its caption and border; a
    // result window opens as large as the client leaves room for, and never
    // smaller than its kind allows.
    const MdiFrameMetrics metrics = CMDIChildWnd::SizableFrameMetrics();
    SIZE size = MdiFrameOuter(SIZE{640, 440}, metrics);
    if (templateId == kNotebookTemplateId) {
        const SIZE book = GetNotebookPixelSize();
        if (book.cx > 0) size = MdiFrameOuter(book, metrics);
    } else if (templateId == kGraphTemplateId || templateId == kReportTemplateId) {
        const SIZE minimum = templateId == kGraphTemplateId ? CMDIGraphWnd::kMinimumSize : CMDIReportWnd::kMinimumSize;
        const CMainFrame* frame = GetMainFrame();
        size = LargeChildSize(frame ? frame->m_hWndMDIClient : nullptr, POINT{step, step}, minimum);
    }
    return RECT{step, step, step + size.cx, step + size.cy};
}

int CMoxApp::CountOpenViews() const {
    int views = 0;
    if (m_notebookTemplate)
        for (CDocument* doc : m_notebookTemplate->GetDocuments()) views += static_cast<int>(doc->GetViews().size());
    return views;
}

BOOL CMoxApp::CountOpenPlans(BOOL showMessage) {
    if (CountOpenViews() < kMaxOpenViews) return FALSE;
    if (showMessage) MoxMessageBox(kTooManyWindowsId, MB_OK, -1);
    return TRUE;
}

BOOL CMoxApp::OnDocumentCommand(UINT id, CCmdUI* query) {
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + m_recentFiles.GetMaxSize()) {
        const size_t index = id - ID_FILE_MRU_FILE1;
        if (query) {
            query->Enable(index < m_recentFiles.GetEntries().size());
        } else if (index < m_recentFiles.GetEntries().size()) {
            const std::string path = m_recentFiles.GetEntries()[index];
            CPlanTemplateDoc* untouched = LoneUntouchedPlan();
            if (!OpenDocumentFile(path)) {
                m_recentFiles.Remove(index);
                m_profile.SetRecentFiles(m_recentFiles.GetEntries());
            }
            ReplaceUntouchedPlan(untouched);
        }
        return TRUE;
    }
    if (id != ID_FILE_NEW && id != ID_FILE_OPEN && id != ID_FILE_PRINT_SETUP) return FALSE;
    if (query) {
        query->Enable(TRUE);
        return TRUE;
    }
    if (id == ID_FILE_NEW) OnFileNew();
    if (id == ID_FILE_OPEN) OnFileOpen();
    if (id == ID_FILE_PRINT_SETUP) OnFilePrintSetup();
    return TRUE;
}

// The plan of the active plan window commits its open page's edits; TRUE
// without one.
static BOOL CommitActivePlan() {
    CMoxApp* app = GetMoxApp();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    CPlanTemplateDoc* planDoc = frame ? frame->ActivePlanDocument() : nullptr;
    return planDoc ? planDoc->CommitEdits(planDoc->GetPlan()) : TRUE;
}

CPlanTemplateDoc* CMoxApp::LoneUntouchedPlan() const {
    if (!m_notebookTemplate || m_notebookTemplate->GetDocuments().size() != 1) return nullptr;
    auto* plan = static_cast<CPlanTemplateDoc*>(m_notebookTemplate->GetDocuments().front());
    const bool untouched = plan->GetPlan().GetPlanFile().GetPathName().empty() &&
                           !plan->GetPlan().GetChanges().GetModified() && plan->GetViews().size() == 1;
    return untouched ? plan : nullptr;
}

void CMoxApp::ReplaceUntouchedPlan(CPlanTemplateDoc* untouched) {
    if (!untouched || !m_notebookTemplate) return;
    const std::vector<CDocument*>& plans = m_notebookTemplate->GetDocuments();
    // Only once the user's plan is open beside it, and only while it is still
    // as it came.
    if (plans.size() < 2 || std::find(plans.begin(), plans.end(), untouched) == plans.end()) return;
    if (!untouched->GetPlan().GetChanges().GetModified() && untouched->GetViews().size() == 1)
        untouched->OnCloseDocument();
}

void CMoxApp::OnFileNew() {
    if (CountOpenPlans(TRUE) || !CommitActivePlan()) return;
    CPlanTemplateDoc* untouched = LoneUntouchedPlan();
    // However the page is closed, the new plan follows.
    CLegalDisclaimerDlg disclaimer(m_pMainWnd);
    disclaimer.DoModal();
    NewPlanNoDisclaimer();
    ReplaceUntouchedPlan(untouched);
}

void CMoxApp::OnFileOpen() {
    if (CountOpenPlans(TRUE) || !CommitActivePlan()) return;
    FileDialogRequest request;
    request.title = "Open";
    // Beside the plan in use, where its neighbours are likely kept.
    CMainFrame* frame = GetMainFrame();
    CPlanTemplateDoc* inUse = frame ? frame->ActivePlanDocument() : nullptr;
    request.folder = PlanFolder(inUse ? inUse->GetPlan().GetPlanFile().GetPathName() : std::string());
    request.filter = ResText(kPlanFilterId);
    request.defaultExtension = kPlanExtension;
    const std::optional<std::string> chosen = RunFileDialog(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, request);
    if (!chosen) return;
    CPlanTemplateDoc* untouched = LoneUntouchedPlan();
    OpenDocumentFile(*chosen);
    ReplaceUntouchedPlan(untouched);
}

void CMoxApp::OnFilePrintSetup() {
    if (!CommitActivePlan()) return;
    RunPrintSetupDialog(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
}

void CMoxApp::NewPlanNoDisclaimer() {
    CMainFrame* frame = GetMainFrame();
    if (!m_notebookTemplate || !frame) return;
    const COpeningScope opening(this);
    m_notebookTemplate->OpenDocumentFile(nullptr, frame, NewChildRect(kNotebookTemplateId));
}

CPlanTemplateDoc* CMoxApp::OpenDocumentFile(const std::string& path) {
    CMainFrame* frame = GetMainFrame();
    if (!m_notebookTemplate || !frame) return nullptr;
    // A plan open already comes forward instead of opening twice.
    for (CDocument* doc : m_notebookTemplate->GetDocuments()) {
        auto* plan = static_cast<CPlanTemplateDoc*>(doc);
        if (!IsSameFile(plan->GetPlan().GetPlanFile().GetPathName(), path) || plan->GetViews().empty()) continue;
        if (CFrameWnd* child = plan->GetViews().front()->GetParentFrame()) child->ActivateFrame();
        return plan;
    }
    const COpeningScope opening(this);
    CDocument* doc = m_notebookTemplate->OpenDocumentFile(path.c_str(), frame, NewChildRect(kNotebookTemplateId));
    return static_cast<CPlanTemplateDoc*>(doc);
}

CFrameWnd* CMoxApp::OpenViewWindow(CMultiDocTemplate* tmpl, CPlanTemplateDoc& doc, int reportId) {
    CMainFrame* frame = GetMainFrame();
    if (!tmpl || !frame || CountOpenPlans(TRUE)) return nullptr;
    CFrameWnd* child = tmpl->CreateNewFrame(&doc, frame, NewChildRect(tmpl->GetResourceId()));
    if (!child) return nullptr;
    if (CView* view = child->GetActiveView(); view && view->IsKindOf(RUNTIME_CLASS(CStandInView)))
        static_cast<CStandInView*>(view)->SetReportId(reportId);
    child->InitialUpdateFrame(TRUE);
    return child;
}

BOOL CMoxApp::CloseAllDocuments() {
    if (!m_notebookTemplate) return TRUE;
    for (CDocument* doc : std::vector<CDocument*>(m_notebookTemplate->GetDocuments())) {
        if (!doc->SaveModified()) return FALSE;
        doc->OnCloseDocument();
    }
    return TRUE;
}
