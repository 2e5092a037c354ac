#include "tax/rpp_defined_benefit.h"

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "plan/expense.h"
#include "platform/base/archive.h"
#include "tax/benefit_plan.h"

IMPLEMENT_SERIAL(CRppDefinedBenefit, CTaxDefContrib, CRppDefinedBenefit::kSchema)

namespace {

constexpr uint32_t kRppDefinedBenefitNameId = 7120;  // "%1 RPP Defined Benefit"
// Employment salaries: the defined-benefit plan takes no share of
// self-employment.
const CFlagSet kRppDefinedBenefitSalaryKinds = CFlagSet::Of({0, 6, 8});
const CFlagSet kDepositKinds = CFlagSet::Of({6});

}  // namespace

CRppDefinedBenefit::CRppDefinedBenefit(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target)
    : CTaxDefContrib(owner, start, end, target, CCell(0.0), kRppDefinedBenefitSalaryKinds, kDepositKinds, 0) {
    ApplyRppCaps();
    CTaxDefContrib::SetName(NameForOwner(kRppDefinedBenefitNameId));
}

void CRppDefinedBenefit::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CRppDefinedBenefit));
    CTaxDefContrib::Serialize(ar);
    m_combinedCap.Serialize(ar);
    m_pensionAdjustment.Serialize(ar);
}

void CRppDefinedBenefit::ApplyRppCaps() { CopyLegalLimit(&CAppConstants::GetRppDbCaps, m_combinedCap); }

void CRppDefinedBenefit::SetPensionAdjustment(CCell amount) {
    if (m_pensionAdjustment.SetAmount(amount)) MarkDirty(kFlagRebuild);
}

void CRppDefinedBenefit::SetPensionAdjustmentStart(CSDate asOf) {
    if (m_pensionAdjustment.SetStartDate(asOf)) MarkDirty(kFlagRebuild);
}

void CRppDefinedBenefit::SetPensionAdjustmentRate(const RateSpec& rate) {
    if (m_pensionAdjustment.SetRates(rate)) MarkDirty(kFlagRebuild);
}

void CRppDefinedBenefit::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    // The share of salary and the limit's read the same salaries.
    const PartKinds parts(*this);
    const CHeldSalarySums salaries(plan, parts);
    CTaxDefContrib::BuildEffects(plan);
    LimitEmployeeShare(plan);
    ClearFlags(kFlagRebuild);
}

void CRppDefinedBenefit::LimitEmployeeShare(CPlanContext& plan) {
    const CExpense* preTax = GetPreTaxExpense();
    if (preTax == nullptr) return;
    CEffectA& outflows = plan.GetEffectList(EffectList::Outflows);
    const int index = outflows.FindByGenerator(preTax, 1, -1);
    if (index < 0 || index >= outflows.GetSize()) return;
    CEffect& effect = *outflows.GetEffect(index);
    // The dollar limit is a whole year's figure: a first year that starts
    // in July, or a last year that ends at a retirement in July, is compared
    // at its full-year rate.
    if (CIndexedAmt* dollars = m_combinedCap.GetAmountCap()) {
        effect.ProrateEnds2();
        effect.ProrateLastYear2();
        m_combinedCap.CapSeries(plan, effect, *dollars);
        effect.ProrateEnds();
        effect.ProrateLastYear();
    }
    if (CPctOfSalary* share = m_combinedCap.GetPercentCap()) m_combinedCap.CapSeries(plan, effect, *share);
}

void CRppDefinedBenefit::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportUncoveredYears)) {
        CTaxDefContrib::AddReportRows(report);
        return;
    }
    // On a copy: the plan's own reasons stay as they are.
    if (CBenefitPlanContext* benefits = CurrentBenefitPlan()) {
        CYearFlagsA reasons = benefits->GetAuditCells();
        AddUncoveredYearsRow(report, reasons, {GetPreTaxExpense()});
    }
}
