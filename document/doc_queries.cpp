// What the document answers about its contents beyond its members: the sums
// the reports read (net worth, the estate), the retirement goal's portfolios
// by their classes, the rough living estimates and the frontier set the
// foreign-content option chooses.

#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

// A selector made anew for each call matches the list's effects by kind, so no selection carries
// over from one sum to the next.
CCell SumAt(CEffectA& list, const CFlagSet& kinds, CSDate date, int flags) {
    EffectSelector selector;
    selector.AttachKinds(&list, kinds);
    return selector.SumAtDate(date, flags);
}

CCell SumThroughYear(CEffectA& list, const CFlagSet& kinds, CSDate date, int flags) {
    EffectSelector selector;
    selector.AttachKinds(&list, kinds);
    return selector.SumThroughYear(date, flags);
}

}  // namespace

// Loans are held as positive sums in a list of their own, so they are subtracted here: balances of
// 300,000 and debts of 120,000 give 180,000.
CCell CMoxDoc::NetWorthAt(CSDate date, int flags) {
    // Dates and today's dollars resolve through this plan.
    ScopedCurrentPlan current(this);
    return SumAt(GetEffectList(EffectList::Balances), EffKindsBalance(), date, flags) -
           SumAt(GetEffectList(EffectList::Debts), AllLoanKinds(), date, flags);
}

// Both sums must be taken through the year with the same date and flags, or the difference would
// mix two ways of measuring.
CCell CMoxDoc::NetWorthThroughYear(CSDate date, int flags) {
    ScopedCurrentPlan current(this);
    return SumThroughYear(GetEffectList(EffectList::Balances), EffKindsBalance(), date, flags) -
           SumThroughYear(GetEffectList(EffectList::Debts), AllLoanKinds(), date, flags);
}

// With assets of 500,000, loans of 100,000, insurance benefits of 200,000 and a top rate of 0.4,
// the tax is 0.4 x 400,000 = 160,000 and the estate 440,000.
CMoxDoc::EstateSummary CMoxDoc::EstateAtPlanEnd(int flags) {
    ScopedCurrentPlan current(this);
    const CSDate lastMonth = CSDate::MakeSymbolic(event_date::kLastProjectedMonth);
    EstateSummary estate;
    estate.assets = SumAt(GetEffectList(EffectList::Balances), EffKindsBalance(), lastMonth, flags);
    // The benefits are read at End of Plan itself, whereas assets and loans are read at the last
    // projected month.
    estate.insuranceBenefits =
        SumAt(GetEffectList(EffectList::Inflows), EffKindsInsuranceBenefit(), CSDate::EndOfPlan(), flags);
    estate.loans = SumAt(GetEffectList(EffectList::Debts), AllLoanKinds(), lastMonth, flags);
    CCell taxable = estate.assets - estate.loans;
    // Loans above the assets give no negative tax, yet the shortfall still lowers the estate:
    // assets of 100 and loans of 150 leave -50 before insurance.
    if (taxable < 0.0) taxable = 0.0;
    estate.estateTax = taxable * GetTopMarginalRateSelf();
    estate.estate = estate.assets + estate.insuranceBenefits - estate.loans - estate.estateTax;
    return estate;
}

// The argument asks for the spouse's portfolio when true. The cast gives null when there is no
// such portfolio or it is of another class, so callers must test the result.
CTaxDefPort* CMoxDoc::GetSelfTaxDefPort() const { return dynamic_cast<CTaxDefPort*>(m_objects.GoalTaxDefPort(false)); }
CTaxDefPort* CMoxDoc::GetSpouseTaxDefPort() const { return dynamic_cast<CTaxDefPort*>(m_objects.GoalTaxDefPort(true)); }
CTaxablePort* CMoxDoc::GetSelfTaxablePort() const {
    return dynamic_cast<CTaxablePort*>(m_objects.GoalTaxablePort(TaxablePort::Self));
}
CTaxablePort* CMoxDoc::GetSpouseTaxablePort() const {
    return dynamic_cast<CTaxablePort*>(m_objects.GoalTaxablePort(TaxablePort::Spouse));
}
CTaxablePort* CMoxDoc::GetJointTaxablePort() const {
    return dynamic_cast<CTaxablePort*>(m_objects.GoalTaxablePort(TaxablePort::Joint));
}

// One estimate alone is not enough: both must exist and be in use.
bool CMoxDoc::RoughEstimatesInUse() const {
    return m_objects.livingBefore != nullptr && m_objects.livingBefore->IsInUse() && m_objects.livingAfter != nullptr &&
           m_objects.livingAfter->IsInUse();
}

// With rough true, the two rough estimates go into use and every other living expense out of it;
// false does the reverse. Expenses of other kinds keep their state.
void CMoxDoc::SelectLivingExpenseMode(bool rough) {
    // A generator put in or out of use marks this plan for a recalculation.
    ScopedCurrentPlan current(this);
    for (int i = 0; i < m_objects.expenses.GetSize(); ++i) {
        CEffGen* expense = m_objects.expenses.GetGenerator(i);
        if (expense == nullptr || !expense->GetKinds().IsSelectedBy(EffKindsLivingExpenses())) continue;
        // The expense is not null here, so an estimate the plan lacks, a null pointer, can never
        // match it.
        const bool isRoughEstimate = expense == m_objects.livingBefore || expense == m_objects.livingAfter;
        expense->SetInUse(isRoughEstimate == rough ? 1 : 0);
    }
}

// The set is looked up at each call, so a changed setting counts at once; without a set the bound
// is a default cell.
CCell CMoxDoc::GetFrontierLowerBound() const {
    const CAssetAllocA* set =
        PlanFrontierSet(m_settings.GetSuggestedAllocationSource(), m_settings.GetForeignContentOption());
    return set != nullptr ? set->GetLowerBound() : CCell();
}

CCell CMoxDoc::GetFrontierUpperBound() const {
    const CAssetAllocA* set =
        PlanFrontierSet(m_settings.GetSuggestedAllocationSource(), m_settings.GetForeignContentOption());
    return set != nullptr ? set->GetUpperBound() : CCell();
}

// The name is empty both when there is no set and when the set finds no nearest mix.
std::string CMoxDoc::LookupByForeignContentOption(CCell rate) const {
    const CAssetAllocA* set =
        PlanFrontierSet(m_settings.GetSuggestedAllocationSource(), m_settings.GetForeignContentOption());
    const CAssetAlloc* nearest = set != nullptr ? set->FindNearestByReturn(rate) : nullptr;
    return nearest != nullptr ? nearest->GetName() : std::string();
}

// Person 0 is the plan's first person and 1 the spouse; a spouse the plan lacks, or another
// number, gets the invalid date.
CSDate CMoxDoc::GetRetirementDateRef(int person) const {
    if (person == 0) return CSDate::YouRetire();
    if (person == 1 && HasSpouse()) return CSDate::SpouseRetire();
    return CSDate::FromShort(CSDate::kInvalid);
}
