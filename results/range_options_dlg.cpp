/*
 * Lets the user edit a report's date range, step and switches, showing only the fields its option
 * mask offers. The fields work on m_range. OnInitDialog fills the controls from it, DoDataExchange
 * carries values both ways, and OnOK reads, checks and only then writes the result to the caller's
 * options, so a cancelled dialog leaves them as they were.
 */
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
#include "results/option_fields.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"

namespace {

// Each switch with the option bit that offers it.
struct OptionBox {
    int id;
    uint16_t option;
};
// Governs visibility only. A new switch also needs a row in kRangeControls and a line in
// DoDataExchange.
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

}  // namespace

// Turns a report id into the title and option mask that the other constructor takes.
CRangeOptionsDlg::CRangeOptionsDlg(CMoxDoc& plan, int16_t reportId, CDisplayOptions& options, CWnd* parent)
    : CRangeOptionsDlg(plan, GetReportTitle(reportId, true, &plan), GetReportTypeFlags(reportId), options, parent) {}

// The options are written when OK succeeds, so the caller must keep them alive until the dialog
// closes.
CRangeOptionsDlg::CRangeOptionsDlg(CMoxDoc& plan, std::string title, uint16_t mask, CDisplayOptions& options,
                                   CWnd* parent)
    : CPanelDlg(kTemplateId, parent), m_title(std::move(title)), m_options(options), m_range(options, mask) {
    SetPlan(&plan);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kRangeControls});
}

BOOL CRangeOptionsDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    PrepareYearField(*this, kStartYear, m_range.start, true, GetPlan());
    PrepareYearField(*this, kEndYear, m_range.end, false, GetPlan());
    FillStepList(*this, kStep, m_range.step);
    // Fields not offered are hidden, not removed, each label along with its field. A mask of
    // kStart and kMonthly leaves the start year, its label and the monthly box showing.
    Show(*this, kStartYear, m_range.Offers(display_option::kStart));
    Show(*this, kStartLabel, m_range.Offers(display_option::kStart));
    Show(*this, kEndYear, m_range.Offers(display_option::kEnd));
    Show(*this, kEndLabel, m_range.Offers(display_option::kEnd));
    for (const OptionBox& box : kOptionBoxes) Show(*this, box.id, m_range.Offers(box.option));
    Show(*this, kStep, m_range.Offers(display_option::kStep));
    Show(*this, kStepLabel, m_range.Offers(display_option::kStep));

    const std::string planTitle = GetPlan() ? GetPlan()->GetPlanFile().GetTitle() : std::string();
    // The window's own caption is the template, and the filled text replaces it, so this can run
    // only once per window; the heading works the same way.
    SetWindowText(FormatTemplate(GetWindowText(), planTitle, m_title).c_str());
    if (CWnd* heading = GetDlgItem(kHeading))
        heading->SetWindowText(FormatTemplate(heading->GetWindowText(), m_title).c_str());
    UpdateData(FALSE);
    return TRUE;
}

// A year that is not offered is skipped, so its value in m_range survives. The switches are
// exchanged even when hidden and read back what was put in them.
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
    // The list is only read here; FillStepList made its selection when the dialog opened.
    if (dx->m_bSaveAndValidate) m_range.step = ReadStepList(*this, kStep, m_range.step);
}

void CRangeOptionsDlg::OnOK() {
    // OK always reads and checks every field, changed or not.
    m_modified = TRUE;
    // A field that fails its check keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    // Zero means the range is accepted, and without a plan the check is skipped. Any other value
    // is the message to show; the focus then goes to the start year and the caller's options stay
    // unchanged.
    if (const unsigned message = GetPlan() ? m_range.ValidateRange(*GetPlan()) : 0) {
        MoxMessageBox(message, MB_OK, -1);
        if (CWnd* start = GetDlgItem(kStartYear)) GotoDlgCtrl(start);
        return;
    }
    m_range.WriteOptions(m_options);
    EndDialog(IDOK);
}
