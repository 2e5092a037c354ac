// The loans of an asset: attaching and deleting them where they lie (the
// asset's plan's loan list, or held by an asset of no plan), handing them to
// the plan that takes the asset, and keeping them in step with the purchase.

#include <cassert>
#include <utility>

#include "core/current_plan.h"
#include "core/utilities_growth.h"
#include "plan/asset.h"
#include "plan/loan.h"
#include "plan/plan_document.h"

namespace {

// The amount grown from today to a date that may name an event of the asset's plan.
CCell GrownToday(CCell amount, CSDate to, const RateSpec& rate, const CStrDateA* events) {
    return CCell(GrowAmountBetweenDates(TodaySDate(), to.Resolve(events), amount.Get(), rate.GetRate())).Rounded();
}

// The loan list of the plan the asset belongs to; null for an asset of no plan.
CLoanA* PlanLoans(const CEffGen& asset) {
    CPlanDocument* doc = ObjectDocument(asset);
    return doc != nullptr ? &doc->GetLoanList() : nullptr;
}

}  // namespace

bool CAsset::AttachLoan(std::unique_ptr<CLoan> loan, bool first) {
    if (loan == nullptr) return false;
    ReleaseLoan(first);
    Slot(first) = loan.get();
    if (CLoanA* loans = PlanLoans(*this))
        loans->Add(std::move(loan));
    else
        Held(first) = std::move(loan);
    MarkDirty(kFlagRebuild);
    return true;
}

void CAsset::ReleaseLoan(bool first) {
    CLoan* loan = std::exchange(Slot(first), nullptr);
    if (Held(first) != nullptr) {
        Held(first).reset();
        return;
    }
    // Only the loan list deletes a loan: one it does not hold belongs to
    // whoever read it (a file whose loan list never came).
    CLoanA* loans = loan != nullptr ? PlanLoans(*this) : nullptr;
    if (loans == nullptr) return;
    if (const int index = loans->Find(loan); index >= 0) loans->RemoveAt(index);
}

void CAsset::DeleteLoan(bool first) {
    if (Slot(first) == nullptr) return;
    ReleaseLoan(first);
    MarkDirty(kFlagRebuild);
}

void CAsset::CopyLoansFrom(const CAsset& other) {
    if (&other == this) return;
    for (const bool first : {true, false}) {
        const CLoan* theirs = first ? other.m_firstLoan : other.m_secondLoan;
        if (theirs == nullptr)
            DeleteLoan(first);
        else if (CLoan* mine = Slot(first))
            *mine = *theirs;
        else
            AttachLoan(std::make_unique<CLoan>(*theirs), first);
    }
}

void CAsset::HandLoansTo(CLoanA& loans) {
    for (const bool first : {true, false})
        if (Held(first) != nullptr) loans.Add(std::move(Held(first)));
}

void CAsset::ClearLoanSlot(const CLoan* loan) {
    if (m_firstLoan == loan)
        m_firstLoan = nullptr;
    else if (m_secondLoan == loan)
        m_secondLoan = nullptr;
}

bool CAsset::SettlesLoansAtSale() const { return IsKindOf(RUNTIME_CLASS(CAsset)) && !IsDisposition(kKept); }

void CAsset::ResyncLoan(CLoan* loan) {
    if (!IsLoanInSync(loan)) SyncLoanToPurchase(loan, GetStartDate());
}

void CAsset::SyncLoanToPurchase(CLoan* loan, CSDate date) {
    if (loan == nullptr) return;
    loan->SetStartDate(date);
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate end = date.Resolve(events).PlusMonths(12 * loan->GetTermYears());
    if (loan->GetEarlyPayoff()) {
        if (!MonthBefore(date, loan->GetPayoffDate(), events)) {
            loan->SetEarlyPayoff(0);
            loan->SetPayoffDate(CSDate());
            loan->CFinObj::SetEndDate(end);
        }
    } else {
        loan->CFinObj::SetEndDate(end);
    }
    if (MonthBefore(TodaySDate(), date, events)) {
        loan->SetFutureGrowthRate(GetGrowthRate());
        loan->SetCurrentBalance(GrownToday(loan->GetOpeningValueToday(), date, GetGrowthRate(), events));
        loan->SetBalanceDate(date);
        loan->SetFutureLoan(1);
    } else {
        loan->SetCurrentBalance(loan->GetOpeningValueToday());
        loan->SetBalanceDate(date);
        loan->SetFutureLoan(0);
        loan->SetFutureGrowthRate(RateSpec::FixedThousandths(0));
    }
    MarkDirty(kFlagRebuild);
}

bool CAsset::IsLoanInSync(const CLoan* loan) const {
    if (loan == nullptr) return true;
    if (loan->IsFutureLoan()) return loan->GetStartDate() == GetStartDate();
    return !MonthBefore(loan->GetStartDate(), GetStartDate(), ObjectEventDates(*this));
}

void CAsset::RegrowFutureLoan(CLoan* loan, const RateSpec& rate) {
    if (loan == nullptr || !loan->IsFutureLoan()) return;
    const CCell balance = GrownToday(loan->GetOpeningValueToday(), loan->GetStartDate(), rate, ObjectEventDates(*this));
    loan->SetFutureGrowthRate(rate);
    loan->SetOpeningGrowthRate(rate);
    loan->SetCurrentBalance(balance);
    MarkDirty(kFlagRebuild);
}

void CAsset::SetDownPaymentPercent(CCell percent, bool forced) {
    CLoan* loan = m_firstLoan;
    if (loan == nullptr || (!forced && percent == GetDownPaymentPercent())) return;
    const CCell borrowed = (1.0 - percent / 100.0) * GetValueToday();
    const RateSpec rate = loan->GetOpeningBalance().GetFirstRate();
    const CCell balance = GrownToday(borrowed, loan->GetStartDate(), rate, ObjectEventDates(*this));
    loan->SetOpeningBalanceGrowth(borrowed, rate);
    loan->CalcPayment();
    loan->SetCurrentBalance(balance);
    loan->SetBalanceDate(loan->GetStartDate());
    MarkDirty(kFlagRebuild);
}

void CAssetA::Adopt(CModelObj& object) {
    CFinObjA::Adopt(object);
    CPlanDocument* doc = GetPlan() != nullptr ? GetPlan()->GetFacets().document : nullptr;
    // What a file gives is checked only once the whole list is read.
    if (auto* asset = dynamic_cast<CAsset*>(&object); asset != nullptr && doc != nullptr)
        asset->HandLoansTo(doc->GetLoanList());
}

void CAssetA::Replace(CAsset& asset, const CAsset& edited) {
    assert(Find(&asset) >= 0 && asset.GetRuntimeClass() == edited.GetRuntimeClass());
    asset.CopyFrom(edited);
    asset.CopyLoansFrom(edited);
}
