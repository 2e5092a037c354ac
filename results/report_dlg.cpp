/*
 * Hosts a report control on a result page: attaches it to its dialog item, shows the switches its
 * report id offers and rebuilds it when one changes. The printed plan takes separate branches for
 * loading its options, storing the totals switch and customising. Which branch applies is read
 * from the control's class, so it needs no flag kept in step.
 */
#include "results/report_dlg.h"

#include "core/display_options.h"
#include "document/moxdoc.h"
#include "platform/win/window.h"
#include "results/customize_plan_dlg.h"
#include "results/model/desk_top_options.h"
#include "results/model/printed_plan.h"
#include "results/model/report_ids.h"
#include "results/model/result_page_rules.h"
#include "results/pp_report_ctl.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/engines/report_control.h"

IMPLEMENT_DYNAMIC(CReportDlg, CResultPageDlg)

CReportDlg::CReportDlg(UINT templateId, std::unique_ptr<C3DReport> control, CWnd* parent)
    : CResultPageDlg(templateId, std::move(control), parent) {}

CReportDlg::~CReportDlg() = default;

// The constructor accepts only a C3DReport, and the unchecked cast relies on that.
C3DReport* CReportDlg::GetReport() const { return static_cast<C3DReport*>(m_control.get()); }

// May be called again: once the control has a window nothing happens. If the template has no such
// item, subclassing fails and no report is created.
void CReportDlg::CreateControl() {
    C3DReport* report = GetReport();
    if (!report || report->GetSafeHwnd() || !report->SubclassDlgItem(ControlId(), this)) return;
    report->CreateReport(HasTopicButtons(), kFrameSunken, TRUE);
}

void CReportDlg::RebuildControl() {
    if (C3DReport* report = GetReport(); report && report->GetSafeHwnd()) report->Rebuild(TRUE, TRUE);
}

void CReportDlg::ShowOptionControls() {
    CResultPageDlg::ShowOptionControls();
    const PageOptionControls controls = ReportPageControls(GetShownId());
    ShowControl(result_page::kCustomize, controls.customize);
    // A switch is offered only when there are options behind it to change.
    ShowControl(result_page::kTotalsOnly, controls.totalsOnly && GetOptions());
    ShowControl(result_page::kTodaysDollars, controls.todaysDollars && GetOptions());
    // Only a page with the person choice decides it (and may reset it).
    if (GetDlgItem(result_page::kPerson)) {
        const PersonSelector person =
            DecidePersonSelector(GetShownId(), HasSpouse(), DeskTopOption(kPersonChoiceOption));
        ShowPersonChoice(person.shown, person.choice);
    }
}

// Flips the totals switch in the options, stores it as 0 or 1 and rebuilds, so the report is
// composed from the new value. Without options nothing changes, but the command still counts as
// handled.
BOOL CReportDlg::OnPageCommand(int id, int code) {
    if (id != result_page::kTotalsOnly) return CResultPageDlg::OnPageCommand(id, code);
    if (CDisplayOptions* options = GetOptions()) {
        options->totalsOnly = !options->totalsOnly;
        // Separate option numbers keep the printed plan's totals choice apart from that of the
        // other reports.
        SetDeskTopOption(IsPrintedPlan() ? 32 : 7, options->totalsOnly ? 1 : 0);
        RebuildControl();
    }
    return TRUE;
}

// A missing control also gives false, as dynamic_cast of null is null.
bool CReportDlg::IsPrintedPlan() const { return dynamic_cast<const CPPReportCtl*>(m_control.get()) != nullptr; }

void CReportDlg::PrepareControl() {
    CDisplayOptions* options = GetOptions();
    if (IsPrintedPlan() && options && GetPlan())
        LoadPrintedPlanOptions(*options, *GetPlan());
    else
        CResultPageDlg::PrepareControl();
}

void CReportDlg::Customize() {
    if (!IsPrintedPlan()) {
        CResultPageDlg::Customize();
        return;
    }
    if (!GetPlan() || (GetReportTypeFlags(GetShownId()) & display_option::kCustomize) == 0) return;
    // The dialog writes the plan's printed-plan options and sections; the
    // rebuild reads them back.
    CCustomizePlanDlg dialog(*GetPlan(), this);
    // Cancel leaves the report, its switches and the caption as they are.
    if (dialog.DoModal() != IDOK) return;
    GetReport()->PropagateValue(TRUE);
    RebuildControl();
    ShowOptionControls();
    RefreshCaption();
}

BOOL CReportDlg::PreTranslateMessage(MSG* msg) {
    if (C3DReport* report = GetReport(); report && report->GetSafeHwnd() && report->RouteNavigationKey(msg))
        return TRUE;
    return CResultPageDlg::PreTranslateMessage(msg);
}
