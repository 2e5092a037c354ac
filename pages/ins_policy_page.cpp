#include "pages/ins_policy_page.h"

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_columns.h"
#include "pages/ins_policy_dtl_dlg.h"
#include "pages/page_common.h"
#include "plan/insurance.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CInsPolicyDlg, CFORegDlg)

namespace {

constexpr uint32_t kStartDateColumn = 0x4000;
constexpr uint32_t kPolicyEndDateColumn = 0x4002;
constexpr int kPolicyNameColumn = 1;
constexpr int kPolicyStartColumn = 2;
constexpr int kPolicyEndColumn = 3;
constexpr int kBenefitColumn = 4;
constexpr unsigned kBenefitMessage = 6921;
// The owner bits: the first person's and the spouse's. A policy is listed
// when the filter holds its owner's bit.
constexpr int kFirstPersonBit = 4;
constexpr int kSpouseBit = 5;

CInsuranceA* Policies(CMoxDoc* doc) { return doc ? &doc->GetObjectLists().insurancePolicies : nullptr; }

}  // namespace

CInsPolicyDlg::CInsPolicyDlg() : CFORegDlg(kInsPolicyTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(4, kInsPolicyListId, Policies(GetPlan()), EffKindsInsurancePolicies(), -1);
    DefineColumn(kPolicyNameColumn, kInsPolicyNameHeaderId, kTextColumn);
    DefineColumn(kPolicyStartColumn, kInsPolicyStartHeaderId, kStartDateColumn);
    DefineColumn(kPolicyEndColumn, kInsPolicyEndHeaderId, kPolicyEndDateColumn);
    DefineColumn(kBenefitColumn, kInsPolicyBenefitHeaderId, register_column::kAmount);
    SetDetailInfo(kPolicyStartColumn, kPolicyEndColumn, kDateOrderMessage);
}

BOOL CInsPolicyDlg::OnInitDialog() {
    CMoxDoc* doc = GetPlan();
    const bool spouse = doc && doc->GetInfo().HasSpouse();
    m_kinds = EffKindsInsurancePolicies() |
              (spouse ? CFlagSet::Of({kFirstPersonBit, kSpouseBit}) : CFlagSet::Of({kFirstPersonBit}));
    return CFORegDlg::OnInitDialog();
}

void CInsPolicyDlg::ExchangeRowData(CDataExchange* pDX) {
    CFORegDlg::ExchangeRowData(pDX);
    if (GetCurSel() < 0) return;
    if (GetColumns().GetColumnAmount(kBenefitColumn).Get() <= 0) FailColumn(pDX, kBenefitColumn, kBenefitMessage);
}

void CInsPolicyDlg::FillRow(int row, CEffGen* object) {
    const auto* policy = static_cast<const CInsurance*>(object);
    SetCellText(row, kPolicyNameColumn, policy->GetName());
    SetCellText(row, kPolicyStartColumn, SDateDisplayText(policy->GetStartDate(), GetPlan()));
    SetCellText(row, kPolicyEndColumn, SDateDisplayText(policy->GetEndDate(), GetPlan()));
    SetCellText(row, kBenefitColumn, FormatAmount(policy->GetDeathBenefit().Get(), 0, true, false));
}

void CInsPolicyDlg::StoreRow(int row, CEffGen* object) {
    auto* policy = static_cast<CInsurance*>(object);
    const CSDate start = GetColumns().GetColumnDate(kPolicyStartColumn);
    if (!m_warned && !policy->IsTerm() && !(start == policy->GetStartDate()) && policy->GetCashValues().HasValue()) {
        MoxMessageBox(kStartDateWarning, MB_OK, -1);
        m_warned = true;
    }
    policy->SetName(GetCellText(row, kPolicyNameColumn));
    policy->SetStartDate(start);
    policy->SetEndDate(GetColumns().GetColumnDate(kPolicyEndColumn));
    policy->SetDeathBenefit(GetColumns().GetColumnAmount(kBenefitColumn));
    if (MonthBefore(policy->GetEndDate(), policy->GetPremiumEnd(), GetPlanEvents()))
        policy->SetPremiumEnd(policy->GetEndDate());
}

int CInsPolicyDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CInsPolicyDtlDlg, CInsurance>(object); }
