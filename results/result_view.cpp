/*
 * Ties a dialog view that holds a result page to the plan's projection, so that a recalculation
 * reaches the page. OnInitialUpdate registers the view, OnUpdate passes the news to the dialog
 * view's own update, and the destructor takes the view off again.
 */
#include "results/result_view.h"

#include "document/moxdoc.h"
#include "platform/win/messages.h"
#include "results/result_page_dlg.h"
#include "shell/plan_template_doc.h"

IMPLEMENT_DYNCREATE(CResultView, CDialogView)

CResultView::~CResultView() {
    // The projection must not be left with a pointer to a destroyed view. The document has to be
    // alive still at this point.
    if (m_registered) m_registered->GetPlan().GetProjection().RemoveView(this);
}

CResultPageDlg* CResultView::GetPage() const { return dynamic_cast<CResultPageDlg*>(GetDialog()); }

CPlanTemplateDoc* CResultView::GetPlanDocument() const {
    CDocument* doc = GetDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CPlanTemplateDoc)) ? static_cast<CPlanTemplateDoc*>(doc) : nullptr;
}

int CResultView::GetReportId() const {
    const CResultPageDlg* page = GetPage();
    return page ? page->GetShownId() : -1;
}

void CResultView::OnUpdate() { CDialogView::OnUpdate(nullptr, 0, nullptr); }

void CResultView::OnInitialUpdate() {
    // m_registered is also the flag that keeps a second initial update from adding the view twice.
    if (CPlanTemplateDoc* doc = GetPlanDocument(); doc && !m_registered) {
        doc->GetPlan().GetProjection().AddView(this);
        m_registered = doc;
    }
    CDialogView::OnInitialUpdate();
}

LRESULT CResultView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // F1 in the window: the help of what the page shows.
    if (msg == WM_COMMANDHELP) {
        CDialogSieve* page = GetDialog();
        return page && page->GetSafeHwnd() ? page->SendMessage(WM_COMMANDHELP, wParam, lParam) : FALSE;
    }
    return CDialogView::WindowProc(msg, wParam, lParam);
}
