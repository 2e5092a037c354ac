#include "results/summary_report_page.h"

#include <optional>

#include "core/display_options.h"
#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/view.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/report_copy_window.h"
#include "results/report_definition_ctl.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/panels/panel_dialog.h"

IMPLEMENT_DYNAMIC(CSummaryReportPage, CBookDlg)

CSummaryReportPage::CSummaryReportPage(UINT templateId, int16_t reportId, bool reportHelp)
    : CBookDlg(templateId, nullptr), m_reportHelp(reportHelp) {
    static const ControlClassEntry controls[] = {
        {kTodaysDollarsCheck, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kTotalsOnlyCheck, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kReportPlaceholder, nullptr},  // the report's own
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    CMoxDoc* plan = GetPlan();
    m_report = std::make_unique<CReportDefinitionCtl>(plan);
    m_report->SetSelection(reportId);
    if (plan) LoadFromDeskTop(m_report->GetReportDef().GetOptions(), *plan, kScreenOptions);
}

CSummaryReportPage::~CSummaryReportPage() = default;

BOOL CSummaryReportPage::OnInitDialog() {
    CBookDlg::OnInitDialog();
    ShowOptionChecks();
    m_report->CreateReport(FALSE, kFrameSunken, TRUE);
    return TRUE;
}

void CSummaryReportPage::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Control(dx, kReportPlaceholder, *m_report);
    if (dx->m_bSaveAndValidate) return;
    const CDisplayOptions& options = m_report->GetReportDef().GetOptions();
    ::CheckDlgButton(m_hWnd, kTodaysDollarsCheck, options.todaysDollars ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kTotalsOnlyCheck, options.totalsOnly ? BST_CHECKED : BST_UNCHECKED);
}

void CSummaryReportPage::RefreshPage(int, int, LPARAM) { m_report->Rebuild(TRUE, TRUE); }

void CSummaryReportPage::SelectReport(int16_t id) { m_report->SetSelection(id); }

void CSummaryReportPage::ShowOptionChecks() {
    const uint16_t mask = GetReportTypeFlags(m_report->GetSelection());
    if (HWND check = ::GetDlgItem(m_hWnd, kTodaysDollarsCheck))
        ::ShowWindow(check, mask & display_option::kTodaysDollars ? SW_SHOW : SW_HIDE);
    if (HWND check = ::GetDlgItem(m_hWnd, kTotalsOnlyCheck))
        ::ShowWindow(check, mask & display_option::kTotals ? SW_SHOW : SW_HIDE);
}

void CSummaryReportPage::ToggleOption(bool& option, uint16_t bit) {
    option = !option;
    if (CMoxDoc* plan = GetPlan()) SaveToDeskTop(m_report->GetReportDef().GetOptions(), bit, *plan, kScreenOptions);
    m_report->Rebuild(TRUE, TRUE);
    m_report->Invalidate(TRUE);
}

LRESULT CSummaryReportPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMANDHELP && m_reportHelp) {
        if (const std::optional<uint32_t> context = GetReportHelpContext(m_report->GetSelection())) {
            WinHelp(*context + kHelpContextBase, HELP_CONTEXT);
            return 1;
        }
    }
    return CBookDlg::WindowProc(msg, wParam, lParam);
}

BOOL CSummaryReportPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        CDisplayOptions& options = m_report->GetReportDef().GetOptions();
        switch (LOWORD(wParam)) {
        case kTodaysDollarsCheck: ToggleOption(options.todaysDollars, display_option::kTodaysDollars); break;
        case kTotalsOnlyCheck: ToggleOption(options.totalsOnly, display_option::kTotals); break;
        case kPreviewButton: SendToActiveView(ID_FILE_PRINT_PREVIEW); return TRUE;
        case kPrintButton: SendToActiveView(ID_FILE_PRINT); return TRUE;
        case kFullWindowButton:
            if (CMoxDoc* plan = GetPlan()) OpenReportCopy(*plan, *m_report);
            return TRUE;
        default: break;
        }
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
