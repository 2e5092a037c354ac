#include "pages/accounts_page.h"

#include <utility>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/register_columns.h"
#include "pages/account_detail_dlg.h"
#include "pages/model/account_entry.h"
#include "pages/model/account_figures.h"
#include "pages/page_common.h"
#include "plan/account.h"
#include "portfolio/child_port.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CAcctsDlg, CFORegDlg)

namespace {

constexpr int kAccountNameColumn = 1;
constexpr int kAccountTaxStatusColumn = 2;
constexpr int kAccountContributionColumn = 3;
constexpr int kAccountBalanceColumn = 4;
constexpr uint32_t kAndYourSpouse = 6657;
constexpr UINT kLeftCellFormat = 0x824;   // DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
constexpr UINT kRightCellFormat = 0x826;  // the same, right-aligned

const CAccount* AsAccount(const CModelObj* object) { return dynamic_cast<const CAccount*>(object); }

}  // namespace

CAcctsDlg::CAcctsDlg() : CFORegDlg(kAcctsTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kAcctsIntroId, RUNTIME_CLASS(C3DTxtInfo)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    CMoxDoc* doc = GetPlan();
    SetRegister(4, kAcctsListId, doc ? &doc->GetAccountList() : nullptr, EffKindsAccounts(), 0);
    DefineColumn(kAccountNameColumn, 2252, kTextColumn);
    DefineColumn(kAccountTaxStatusColumn, 2254, register_column::kDisplay);
    DefineColumn(kAccountContributionColumn, 2253, register_column::kDisplay);
    DefineColumn(kAccountBalanceColumn, 2255, register_column::kDisplay);
}

BOOL CAcctsDlg::OnInitDialog() {
    const BOOL result = CFORegDlg::OnInitDialog();
    m_list.SetColumnAlign(kAccountNameColumn, kRegisterAlignLeft);
    m_list.SetColumnAlign(kAccountTaxStatusColumn, kRegisterAlignLeft);
    // The selected row's display cells read as plain text aligned as their
    // column's cells, not as framed fields of their own.
    for (const auto& [column, format] :
         {std::pair{kAccountTaxStatusColumn, kLeftCellFormat}, std::pair{kAccountContributionColumn, kRightCellFormat},
          std::pair{kAccountBalanceColumn, kRightCellFormat}})
        if (auto* cell = dynamic_cast<C3DStatic*>(m_list.GetColumnObject(column))) cell->SetStyle(kFrameNone, format);
    if (CWnd* intro = GetDlgItem(kAcctsIntroId)) {
        CMoxDoc* doc = GetPlan();
        const bool spouse = doc && doc->GetInfo().HasSpouse();
        intro->SetWindowText(FormatTemplate(intro->GetWindowText(), spouse ? ResText(kAndYourSpouse) : "").c_str());
    }
    m_total = GetDlgItem(kAcctsTotalId);
    UpdateTotal();
    UpdateFootnote();
    return result;
}

BOOL CAcctsDlg::IsListedObject(const CModelObj* object) {
    const CAccount* account = AsAccount(object);
    CMoxDoc* doc = GetPlan();
    if (account == nullptr || doc == nullptr) return FALSE;
    return IsListedAccount(account->IsInUse(), IsBalanceAccount(*account));
}

void CAcctsDlg::FillRow(int row, CEffGen* object) {
    const auto* account = static_cast<const CAccount*>(object);
    SetCellText(row, kAccountNameColumn, account->GetName());
    bool other = false;
    std::string contribution = CurrentContributionText(*account, TodaySDate(), GetPlanEvents(), &other);
    if (other) contribution += "*";
    SetCellText(row, kAccountContributionColumn, contribution);
    SetCellText(row, kAccountBalanceColumn, AmountToString(account->TotalInvestmentValue().Get()));
    const CEffGen* portfolio = account->GetTargetPortfolio();
    SetCellText(row, kAccountTaxStatusColumn, portfolio ? portfolio->GetName() : std::string());
    if (other) UpdateFootnote();
}

void CAcctsDlg::StoreRow(int /*row*/, CEffGen* object) {
    auto* account = static_cast<CAccount*>(object);
    const std::string name = GetColumns().GetColumnText(kAccountNameColumn);
    if (name != account->GetName()) account->SetName(name);
}

int CAcctsDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CAccountDtlDlg, CAccount>(object); }

void CAcctsDlg::OnRegisterChanged(int /*action*/, BOOL changed) {
    RemoveOrphanChildPorts();
    if (!changed) return;
    if (CMoxDoc* doc = GetPlan()) {
        doc->GetProjection().ResetPortfolios();
        doc->SetDirty(kDirtyViews);
    }
    UpdateTotal();
    UpdateFootnote();
}

void CAcctsDlg::OnReadOnlyCellClick(int /*row*/, int /*column*/) { OnEdit(); }

void CAcctsDlg::UpdateTotal() {
    if (m_total == nullptr) return;
    double total = 0.0;
    for (int row = 0; row < m_list.GetCount(); ++row)
        if (const CAccount* account = AsAccount(GetItemObject(row))) total += account->TotalInvestmentValue().Get();
    m_total->SetWindowText(AmountToString(total).c_str());
}

void CAcctsDlg::UpdateFootnote() {
    bool shown = false;
    for (int row = 0; row < m_list.GetCount() && !shown; ++row) {
        const CAccount* account = AsAccount(GetItemObject(row));
        shown = account && account->IsTaxDeferred() && HasOtherContributor(account->GetLatestSource());
    }
    if (CWnd* footnote = GetDlgItem(kAcctsFootnoteId)) footnote->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}
