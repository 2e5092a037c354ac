#include "pages/oas_adjustment_page.h"

#include "core/app_constants.h"
#include "core/format_amount.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/register_columns.h"
#include "pages/model/economy_entry.h"
#include "pages/model/oas_benefit_table.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/up_down.h"

IMPLEMENT_DYNCREATE(COasBAdjDlg, CBookDlg)

namespace {

constexpr double kSpinStep = 0.05;  // five points

std::string Dollars(double value) { return FormatAmount(value, 0, true, false); }

}  // namespace

COasBAdjDlg::COasBAdjDlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kPercent, RUNTIME_CLASS(C3DSpinIntPct)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    if (const CMoxDoc* doc = GetPlan()) m_percent = OasReductionPercent(*doc);
    m_noReduction = m_percent == 0 ? 1 : 0;
}

BOOL COasBAdjDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kPercent))) {
        // Typed values stay as typed; only stepping snaps to the step.
        spin->SetRoundingMode(kSpinSnapSteps);
        spin->SetStep(kSpinStep);
    }
    FillTable();
    ShowChoice();
    ::SetFocus(::GetDlgItem(m_hWnd, m_noReduction ? kNo : kYes));
    return FALSE;
}

void COasBAdjDlg::FillTable() {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return;
    const auto bands = OasBenefitTable(constants->GetOas(), TodaySDate());
    for (int row = 0; row < kTableRows; ++row) {
        const OasBenefitBand& band = bands[static_cast<size_t>(row)];
        CWnd* income = GetDlgItem(kFirstTableCell + 2 * row);
        CWnd* benefit = GetDlgItem(kFirstTableCell + 2 * row + 1);
        if (income == nullptr || benefit == nullptr) continue;
        income->SetWindowText(
            FormatTemplate(income->GetWindowText(), Dollars(band.from), band.to > 0 ? Dollars(band.to) : "").c_str());
        benefit->SetWindowText(FormatTemplate(benefit->GetWindowText(), Dollars(band.benefit)).c_str());
    }
}

void COasBAdjDlg::ShowChoice() {
    ::CheckDlgButton(m_hWnd, kYes, m_noReduction ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, kNo, m_noReduction ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPercent), !m_noReduction);
}

void COasBAdjDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Amount(dx, kPercent, m_percent, 0);
    if (!dx->m_bSaveAndValidate) return;
    if (!IsReductionPercent(m_percent)) {
        MoxMessageBoxFmt(register_message::kIntegerRange, MB_OK, FALSE, "0", "100");
        dx->Fail();
    }
    if (CMoxDoc* doc = GetPlan()) StoreOasReduction(*doc, m_percent);
}

BOOL COasBAdjDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kYes || LOWORD(wParam) == kNo)) {
        m_noReduction = LOWORD(wParam) == kNo ? 1 : 0;
        if (m_noReduction) {
            m_percent = 0;
            SetAmountText(::GetDlgItem(m_hWnd, kPercent), 0, 0);
        }
        ShowChoice();
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
