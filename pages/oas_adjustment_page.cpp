/*
 * Edits the percentage by which the estimated OAS benefit is reduced and shows beside it what the
 * benefit comes to by income band. The constructor reads the stored percentage from the open plan,
 * OnInitDialog prepares the spin field and the table before it shows the choice, and a saving data
 * exchange writes the percentage back to the plan. Commands go to m_reduction first and then to
 * the base class.
 */
#include "pages/oas_adjustment_page.h"

#include "core/app_constants.h"
#include "core/format_amount.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/model/economy_entry.h"
#include "pages/model/oas_benefit_table.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/up_down.h"

IMPLEMENT_DYNCREATE(COasBAdjDlg, CBookDlg)

namespace {

constexpr double kSpinStep = 0.05;  // five points

std::string Dollars(double value) { return FormatAmount(value, 0, true, false); }

}  // namespace

COasBAdjDlg::COasBAdjDlg()
    : CBookDlg(kTemplate, nullptr),
      m_reduction(this, {kYes, kNo, kPercent}, GetPlan() ? OasReductionPercent(*GetPlan()) : 0.0) {
    static const ControlClassEntry controls[] = {
        {kPercent, RUNTIME_CLASS(C3DSpinIntPct)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL COasBAdjDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kPercent))) {
        // Typed values stay as typed; only stepping snaps to the step.
        spin->SetRoundingMode(kSpinSnapSteps);
        spin->SetStep(kSpinStep);
    }
    FillTable();
    m_reduction.Show();
    m_reduction.Focus();
    // FALSE keeps the dialog manager from moving the focus away from where Focus() put it.
    return FALSE;
}

void COasBAdjDlg::FillTable() {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return;
    const auto bands = OasBenefitTable(constants->GetOas(), TodaySDate());
    for (int row = 0; row < kTableRows; ++row) {
        const OasBenefitBand& band = bands[static_cast<size_t>(row)];
        // Ids run in pairs, income then benefit: row 2 uses kFirstTableCell + 4 and + 5.
        CWnd* income = GetDlgItem(kFirstTableCell + 2 * row);
        CWnd* benefit = GetDlgItem(kFirstTableCell + 2 * row + 1);
        if (income == nullptr || benefit == nullptr) continue;
        // Each cell's own text is its pattern, so the table is filled once per window: a second
        // pass would find the first pass's amounts there. A band whose upper limit is not above 0
        // passes an empty text for it.
        income->SetWindowText(
            FormatTemplate(income->GetWindowText(), Dollars(band.from), band.to > 0 ? Dollars(band.to) : "").c_str());
        benefit->SetWindowText(FormatTemplate(benefit->GetWindowText(), Dollars(band.benefit)).c_str());
    }
}

void COasBAdjDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    m_reduction.Exchange(dx);
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) StoreOasReduction(*doc, m_reduction.GetPercent());
}

BOOL COasBAdjDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    m_reduction.OnCommand(wParam);
    return CBookDlg::OnCommand(wParam, lParam);
}
