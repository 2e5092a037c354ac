#include "interview/mox_view.h"

#include "core/desk_top.h"
#include "document/desk_top_book.h"
#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/go_to_book_page.h"
#include "interview/interview_messages.h"
#include "interview/worksheet_wnd.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/styles.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "toolkit/engines/desk_top_window.h"

IMPLEMENT_DYNCREATE(CMoxView, CCoreView)

namespace {

constexpr int kSections = 13;

// The notebook view of a plan; null when its notebook window is not open.
CMoxView* NotebookViewOf(CPlanTemplateDoc& doc) {
    for (CView* view : doc.GetViews())
        if (view->IsKindOf(RUNTIME_CLASS(CMoxView))) return static_cast<CMoxView*>(view);
    return nullptr;
}

class CNotebookServices : public CNotebookHooks {
public:
    bool CommitEdits(CPlanTemplateDoc& doc) override {
        CMoxView* view = NotebookViewOf(doc);
        return view == nullptr || view->CommitEdits();
    }
    void CaptureState(CPlanTemplateDoc& doc) override {
        CMoxView* view = NotebookViewOf(doc);
        if (!view) return;
        view->CaptureNotebookState();
        CFrameWnd* frame = view->GetParentFrame();
        if (CDeskTopFrame* desk = doc.GetPlan().GetDeskTops().GetFirstFrame(); desk && frame)
            CaptureWindow(*desk, frame->m_hWnd);
    }
};

// The active view of the main window's active plan window, when a notebook.
CMoxView* ActiveNotebookView() {
    CMoxApp* app = GetMoxApp();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    return view && view->IsKindOf(RUNTIME_CLASS(CMoxView)) ? static_cast<CMoxView*>(view) : nullptr;
}

SIZE NotebookSize() { return CBookWnd::GetNotebookPixelSize(); }

// The notebook view of an open plan; null when the plan has none open.
CMoxView* NotebookViewOfPlan(const CMoxDoc& plan) {
    CMoxApp* app = GetMoxApp();
    if (!app || !app->GetNotebookTemplate()) return nullptr;
    for (CDocument* doc : app->GetNotebookTemplate()->GetDocuments()) {
        auto* planDoc = static_cast<CPlanTemplateDoc*>(doc);
        if (&planDoc->GetPlan() == &plan) return NotebookViewOf(*planDoc);
    }
    return nullptr;
}

void TellPageThePreferences(CMoxDoc& plan, int enterAsTab, BOOL beep) {
    CMoxView* view = NotebookViewOfPlan(plan);
    CBookDlg* page = view && view->GetBookWnd() ? view->GetBookWnd()->GetCurrentPageDlg() : nullptr;
    if (!page) return;
    page->SetEnterAsTab(enterAsTab);
    page->PostMessage(kBeepOnRecordMessage, beep ? 1 : 0);
}

// Brings the plan's notebook window to the front and answers its notebook.
CBookWnd* ShowPlansNotebook(CMoxDoc* plan) {
    CMoxView* view = plan ? NotebookViewOfPlan(*plan) : nullptr;
    if (!view) return nullptr;
    CFrameWnd* frame = view->GetParentFrame();
    // A print preview in the notebook's place ends first: the notebook is
    // what is to show, and the page it goes to takes the place of the page
    // the preview may be printing.
    if (auto* preview = frame ? dynamic_cast<CPreviewView*>(frame->GetActiveView()) : nullptr)
        preview->OnPreviewClose();
    CMoxApp* app = GetMoxApp();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    if (main && frame) main->MDIActivate(frame);
    return view->GetBookWnd();
}

}  // namespace

void InstallNotebookServices() {
    static CNotebookServices services;
    SetNotebookHooks(&services);
    SetNotebookSizeQuery(NotebookSize);
    SetShowNotebookHook(ShowPlansNotebook);
    CMainFrame::SetPreferencesNotice(TellPageThePreferences);
    if (CMoxApp* app = GetMoxApp()) {
        app->SetShownPageQuery([]() -> std::optional<ShownPage> {
            CMoxView* view = ActiveNotebookView();
            CBookDlg* page = view && view->GetBookWnd() ? view->GetBookWnd()->GetCurrentPageDlg() : nullptr;
            if (!page) return std::nullopt;
            return ShownPage{page->GetTemplateId(), page->GetHelpId(),
                             static_cast<UINT_PTR>(page->SendMessage(WM_HELPHITTEST))};
        });
    }
}

CMoxView::CMoxView() : m_book(std::make_unique<CBookWnd>()) {}

CMoxView::~CMoxView() {
    if (m_registered) m_registered->GetPlan().GetProjection().RemoveView(this);
}

CPlanTemplateDoc* CMoxView::GetPlanDocument() const {
    CDocument* doc = GetDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CPlanTemplateDoc)) ? static_cast<CPlanTemplateDoc*>(doc) : nullptr;
}

void CMoxView::OnInitialUpdate() {
    CPlanTemplateDoc* doc = GetPlanDocument();
    if (doc && !m_registered) {
        doc->GetPlan().GetProjection().AddView(this);
        m_registered = doc;
    }
    if (m_book && !m_book->m_hWnd) {
        if (doc) m_book->SetPlan(&doc->GetPlan());
        m_book->Create(this, 1);
        RestoreNotebookState();
    }
    CCoreView::OnInitialUpdate();
}

void CMoxView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    if (activate && m_book && m_book->m_hWnd && !m_book->IsWindowVisible()) m_book->ShowWindow(SW_SHOW);
    CCoreView::OnActivateView(activate, activateView, deactiveView);
}

int CMoxView::GetReportId() const {
    const C3DPrintableObject* shown = m_hWnd ? FindEnabledPrintable(m_hWnd) : nullptr;
    return shown ? static_cast<short>(shown->m_selectedItem) : -1;
}

void CMoxView::OnUpdate(CView*, LPARAM hint, CObject*) {
    // A cover has nothing of the plan to show again.
    if (CBookDlg* page = m_book ? m_book->GetCurrentPageDlg() : nullptr) page->RefreshPage(0, 0, hint);
}

BOOL CMoxView::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    const ScopedWindowPlan plan(m_book ? m_book->GetPlan() : nullptr);
    if (code == CN_COMMAND && m_book && m_book->m_hWnd && id >= kPrevTabCommand && id <= kPreviousTabCommand) {
        if (query)
            query->Enable(TRUE);
        else
            m_book->DoKeyCommand(id);
        return TRUE;
    }
    return CCoreView::OnCmdMsg(id, code, query);
}

void CMoxView::CaptureNotebookState() {
    CPlanTemplateDoc* doc = GetPlanDocument();
    CDeskTopBook* desk = doc ? doc->GetPlan().GetDeskTopBook() : nullptr;
    if (!desk || !m_book || !m_book->m_hWnd) return;
    // The section shown keeps the page it stands on.
    if (CWorksheetWnd* worksheet = m_book->GetWorksheet(); worksheet && m_book->GetCurrentTab() >= 0)
        m_book->SavePosition(worksheet->GetCurrentTabNumber(), worksheet->GetCurrentPageNumber());
    for (int section = 0; section < kSections; ++section) {
        const TabPage position = m_book->GetSectionPosition(section);
        desk->SetSectionState(section, CDeskTopBook::SectionState{static_cast<int16_t>(position.tab),
                                                                  static_cast<int16_t>(position.page)});
    }
    desk->SetOption(0, m_book->GetCurrentTab());
    desk->MarkRecorded();
}

void CMoxView::RestoreNotebookState() {
    CPlanTemplateDoc* doc = GetPlanDocument();
    const CDeskTopBook* desk = doc ? doc->GetPlan().GetDeskTopBook() : nullptr;
    if (!desk || !desk->IsRecorded() || !m_book || !m_book->m_hWnd) return;
    for (int section = 0; section < kSections; ++section) {
        const CDeskTopBook::SectionState state = desk->GetSectionState(section);
        m_book->SetSectionPosition(section, TabPage{state.first, state.second});
    }
    m_book->SelectNotebookTab(static_cast<int>(desk->GetOption(0)));
}

BOOL CMoxView::CommitEdits() {
    CBookDlg* page = m_book ? m_book->GetCurrentPageDlg() : nullptr;
    return page == nullptr || (page->Validate() && page->UpdateData(TRUE));
}

BOOL CMoxView::CloseNotebook() {
    if (!m_book || !m_book->m_hWnd) return TRUE;
    if (!m_book->Close()) return FALSE;
    if (CMoxApp* app = GetMoxApp()) app->SetOpeningFlag(0);
    return TRUE;
}

LRESULT CMoxView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const ScopedWindowPlan plan(m_book ? m_book->GetPlan() : nullptr);
    if (msg == kCloseRequestMessage) return CloseNotebook() ? 1 : kCloseRefused;
    return CCoreView::WindowProc(msg, wParam, lParam);
}

void CMoxView::OnDestroy() {
    if (m_book && m_book->m_hWnd) m_book->Close();
    m_book.reset();
    if (CMoxApp* app = GetMoxApp()) app->SetOpeningFlag(1);
    CCoreView::OnDestroy();
}
