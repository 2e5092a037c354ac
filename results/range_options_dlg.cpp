#include "results/range_options_dlg.h"

#include <array>
#include <utility>

#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/sdate_ctl.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "results/model/report_ids.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"

namespace {

// The step list's entries, in the order of StepListIndex.
constexpr std::array<const char*, 4> kStepEntries = {
    "Data for every year",
    "Data for every other year",
    "Data for every 5th year",
    "Data for every 10th year",
};

// Each switch with the option bit that offers it.
struct OptionBox {
    int id;
    uint16_t option;
};
constexpr std::array<OptionBox, 5> kOptionBoxes = {{
    {CRangeOptionsDlg::kTotalsOnly, display_option::kTotals},
    {CRangeOptionsDlg::kTodaysDollars, display_option::kTodaysDollars},
    {CRangeOptionsDlg::kMonthly, display_option::kMonthly},
    {CRangeOptionsDlg::kDetails, display_option::kDetails},
    {CRangeOptionsDlg::kGains, display_option::kGains},
}};

const ControlClassEntry kRangeControls[] = {
    {CRangeOptionsDlg::kStartYear, RUNTIME_CLASS(CSDateCtl)},
    {CRangeOptionsDlg::kEndYear, RUNTIME_CLASS(CSDateCtl)},
    {CRangeOptionsDlg::kTotalsOnly, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CRangeOptionsDlg::kTodaysDollars, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CRangeOptionsDlg::kMonthly, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CRangeOptionsDlg::kDetails, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CRangeOptionsDlg::kGains, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {kControlMapEnd, nullptr},
};

void Show(CWnd& dialog, int id, bool shown) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void ExchangeSwitch(CDataExchange* dx, int id, bool& value) {
    int checked = value ? 1 : 0;
    DDX_Check(dx, id, checked);
    value = checked != 0;
}

}  // namespace

CRangeOptionsDlg::CRangeOptionsDlg(CMoxDoc& plan, int16_t reportId, CDisplayOptions& options, CWnd* parent)
    : CRangeOptionsDlg(plan, GetReportTitle(reportId, true, &plan), GetReportTypeFlags(reportId), options, parent) {}

CRangeOptionsDlg::CRangeOptionsDlg(CMoxDoc& plan, std::string title, uint16_t mask, CDisplayOptions& options,
                                   CWnd* parent)
    : CPanelDlg(kTemplateId, parent), m_title(std::move(title)), m_options(options), m_range(options, mask) {
    SetPlan(&plan);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kRangeControls});
}

void CRangeOptionsDlg::PrepareYearField(int id, CSDate date, bool startField) {
    auto* field = dynamic_cast<CSDateCtl*>(GetDlgItem(id));
    if (field == nullptr) return;
    field->m_yearOnly = TRUE;
    field->m_startDateMode = startField ? TRUE : FALSE;
    field->SetDate(date, TRUE);
}

BOOL CRangeOptionsDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    PrepareYearField(kStartYear, m_range.start, true);
    PrepareYearField(kEndYear, m_range.end, false);
    if (CWnd* combo = GetDlgItem(kStep)) {
        for (const char* entry : kStepEntries)
            ::SendMessage(combo->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        ::SendMessage(combo->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(StepListIndex(m_range.step)), 0);
    }
    Show(*this, kStartYear, m_range.Offers(display_option::kStart));
    Show(*this, kStartLabel, m_range.Offers(display_option::kStart));
    Show(*this, kEndYear, m_range.Offers(display_option::kEnd));
    Show(*this, kEndLabel, m_range.Offers(display_option::kEnd));
    for (const OptionBox& box : kOptionBoxes) Show(*this, box.id, m_range.Offers(box.option));
    Show(*this, kStep, m_range.Offers(display_option::kStep));
    Show(*this, kStepLabel, m_range.Offers(display_option::kStep));

    const std::string planTitle = GetPlan() ? GetPlan()->GetPlanFile().GetTitle() : std::string();
    SetWindowText(FormatTemplate(GetWindowText(), planTitle, m_title).c_str());
    if (CWnd* heading = GetDlgItem(kHeading))
        heading->SetWindowText(FormatTemplate(heading->GetWindowText(), m_title).c_str());
    UpdateData(FALSE);
    return TRUE;
}

void CRangeOptionsDlg::DoDataExchange(CDataExchange* dx) {
    CPanelDlg::DoDataExchange(dx);
    // The start may lie in the past (ValidateRange says how far); the end
    // may not.
    if (m_range.Offers(display_option::kStart)) DDX_SDateYear(dx, kStartYear, m_range.start, TRUE);
    if (m_range.Offers(display_option::kEnd)) DDX_SDateYear(dx, kEndYear, m_range.end, FALSE);
    ExchangeSwitch(dx, kTotalsOnly, m_range.totalsOnly);
    ExchangeSwitch(dx, kTodaysDollars, m_range.todaysDollars);
    ExchangeSwitch(dx, kMonthly, m_range.monthly);
    ExchangeSwitch(dx, kDetails, m_range.details);
    ExchangeSwitch(dx, kGains, m_range.investmentGains);
    if (dx->m_bSaveAndValidate)
        if (CWnd* combo = GetDlgItem(kStep)) {
            const int index = static_cast<int>(::SendMessage(combo->m_hWnd, CB_GETCURSEL, 0, 0));
            m_range.step = StepOfListIndex(index, m_range.step);
        }
}

void CRangeOptionsDlg::OnOK() {
    // OK always reads and checks every field, changed or not.
    m_modified = TRUE;
    if (!UpdateData(TRUE)) return;
    if (const unsigned message = GetPlan() ? m_range.ValidateRange(*GetPlan()) : 0) {
        MoxMessageBox(message, MB_OK, -1);
        if (CWnd* start = GetDlgItem(kStartYear)) GotoDlgCtrl(start);
        return;
    }
    m_range.WriteOptions(m_options);
    EndDialog(IDOK);
}
