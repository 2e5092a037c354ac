/*
 * Shows one of two reports on a page, as a pair of radio buttons says. The choice is read from the
 * plan on construction, and a click selects the other report and writes the choice back. Without a
 * plan it starts at 0 and is not stored.
 */
#include "results/res_assumptions_dlg.h"

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "results/model/results_page.h"
#include "results/model/summary_pages.h"

IMPLEMENT_DYNCREATE(CResAssumptionsDlg, CSummaryReportPage)

namespace {
int StoredChoice(const CMoxDoc* plan) { return plan ? ReadPageChoice(*plan, results_page::kSummaryChoiceOption) : 0; }
}  // namespace

// The plan can be asked for only once the base is built, so the base starts with the report of
// choice 0 and the body then selects the stored one.
CResAssumptionsDlg::CResAssumptionsDlg()
    : CSummaryReportPage(kTemplate, AssumptionsPageReportId(0), false), m_choice(StoredChoice(GetPlan())) {
    SelectReport(AssumptionsPageReportId(m_choice));
}

BOOL CResAssumptionsDlg::OnInitDialog() {
    CSummaryReportPage::OnInitDialog();
    if (CWnd* introduction = GetDlgItem(kIntroduction)) {
        const CMoxDoc* plan = GetPlan();
        const std::string note = ResText(AssumptionsNoteTextId(plan && plan->IsRapidoPlan()));
        // The control's own text serves as the template that the note is filled into.
        introduction->SetWindowText(FormatTemplate(introduction->GetWindowText(), note).c_str());
    }
    ::SetFocus(::GetDlgItem(m_hWnd, m_choice == 1 ? kAlertsRadio : kAssumptionsRadio));
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CResAssumptionsDlg::DoDataExchange(CDataExchange* dx) {
    CSummaryReportPage::DoDataExchange(dx);
    DDX_Radio(dx, kAssumptionsRadio, m_choice);
}

BOOL CResAssumptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kAssumptionsRadio || id == kAlertsRadio)) {
        m_choice = id == kAlertsRadio ? 1 : 0;
        SelectReport(AssumptionsPageReportId(m_choice));
        if (CMoxDoc* plan = GetPlan()) WritePageChoice(*plan, results_page::kSummaryChoiceOption, m_choice);
    }
    return CSummaryReportPage::OnCommand(wParam, lParam);
}
