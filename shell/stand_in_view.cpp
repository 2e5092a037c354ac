#include "shell/stand_in_view.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/styles.h"
#include "shell/plan_template_doc.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(CStandInView, CCoreView)

CStandInView::~CStandInView() {
    if (m_registered) m_registered->GetPlan().GetProjection().RemoveView(this);
}

CPlanTemplateDoc* CStandInView::PlanDocument() const {
    CDocument* doc = GetDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CPlanTemplateDoc)) ? static_cast<CPlanTemplateDoc*>(doc) : nullptr;
}

void CStandInView::SetReportId(int id) {
    m_reportId = id;
    if (m_hWnd) SetWindowText(GetCaption().c_str());
}

std::string CStandInView::GetCaption() const {
    if (m_reportId >= 0) return "Report " + std::to_string(m_reportId);
    CPlanTemplateDoc* doc = PlanDocument();
    return doc ? doc->GetTitle() : std::string();
}

void CStandInView::OnInitialUpdate() {
    if (CPlanTemplateDoc* doc = PlanDocument(); doc && !m_registered) {
        doc->GetPlan().GetProjection().AddView(this);
        m_registered = doc;
    }
    SetWindowText(GetCaption().c_str());
    CCoreView::OnInitialUpdate();
}

void CStandInView::OnDraw(CDC* dc) {
    RECT client;
    GetClientRect(&client);
    FillRect(dc->m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
    // Without a caption of its own the window shows its edge.
    FrameRect(dc->m_hDC, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    const CSelectedObject font(dc->m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc->m_hDC, TRANSPARENT);
    SetTextColor(dc->m_hDC, GetSysColor(COLOR_WINDOWTEXT));
    const std::string caption = GetCaption();
    DrawText(dc->m_hDC, caption.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
