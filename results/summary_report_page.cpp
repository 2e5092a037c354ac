#include "results/summary_report_page.h"

#include <memory>

#include "document/moxdoc.h"
#include "platform/win/messages.h"
#include "results/report_copy_window.h"
#include "results/report_definition_ctl.h"

IMPLEMENT_DYNAMIC(CSummaryReportPage, CReportDlg)

CSummaryReportPage::CSummaryReportPage(UINT templateId, int16_t reportId, bool reportHelp)
    : CReportDlg(templateId, std::make_unique<CReportDefinitionCtl>(), nullptr) {
    PlaceInNotebook(reportHelp);
    GetTextReport().SetPlan(GetPlan());
    SelectReport(reportId);
}

CSummaryReportPage::~CSummaryReportPage() = default;

CReportDefinitionCtl& CSummaryReportPage::GetTextReport() const {
    return *static_cast<CReportDefinitionCtl*>(m_control.get());
}

void CSummaryReportPage::PrepareControl() {
    // A page made before its notebook named the plan has it now.
    GetTextReport().SetPlan(GetPlan());
    CReportDlg::PrepareControl();
}

void CSummaryReportPage::SelectReport(int16_t id) { GetTextReport().SetSelection(id); }

BOOL CSummaryReportPage::OnPageCommand(int id, int code) {
    if (id != kFullWindowButton) return CReportDlg::OnPageCommand(id, code);
    if (code == BN_CLICKED)
        if (CMoxDoc* plan = GetPlan()) OpenReportCopy(*plan, GetTextReport());
    return TRUE;
}
