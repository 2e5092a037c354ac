// The loans of an asset: attaching and deleting them in the plan's loan
// list, and keeping them in step with the purchase.

#include "core/utilities_growth.h"
#include "plan/asset.h"
#include "plan/loan.h"
#include "plan/plan_document.h"

namespace {

CCell GrownToday(CCell amount, CSDate to, const RateSpec& rate) {
    return CCell(GrowAmountBetweenDates(TodaySDate(), to, amount.Get(), rate.GetRate())).Rounded();
}

}  // namespace

bool CAsset::AttachLoan(std::unique_ptr<CLoan> loan, bool first) {
    CPlanDocument* doc = CurrentPlanDocument();
    if (loan == nullptr || doc == nullptr) return false;
    CLoan* attached = loan.get();
    doc->GetLoanList().Add(std::move(loan));
    Slot(first) = attached;
    MarkDirty(kFlagRebuild);
    return true;
}

void CAsset::ReleaseLoan(bool first) {
    CLoan* loan = Slot(first);
    if (loan == nullptr) return;
    Slot(first) = nullptr;
    // Only the loan list deletes a loan: one it does not hold belongs to
    // whoever read it (a file whose loan list never came).
    if (CPlanDocument* doc = CurrentPlanDocument()) {
        CLoanA& loans = doc->GetLoanList();
        const int index = loans.Find(loan);
        if (index >= 0) loans.RemoveAt(index);
    }
}

void CAsset::DeleteLoan(bool first) {
    if (Slot(first) == nullptr) return;
    ReleaseLoan(first);
    MarkDirty(kFlagRebuild);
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
    const CSDate end = date.Resolve().PlusMonths(12 * loan->GetTermYears());
    if (loan->GetEarlyPayoff()) {
        if (!(loan->GetPayoffDate() > date)) {
            loan->SetEarlyPayoff(0);
            loan->SetPayoffDate(CSDate());
            loan->CFinObj::SetEndDate(end);
        }
    } else {
        loan->CFinObj::SetEndDate(end);
    }
    if (date > TodaySDate()) {
        loan->SetFutureGrowthRate(GetGrowthRate());
        loan->SetCurrentBalance(GrownToday(loan->GetOpeningValueToday(), date, GetGrowthRate()));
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
    return !(loan->GetStartDate() < GetStartDate());
}

void CAsset::RegrowFutureLoan(CLoan* loan, const RateSpec& rate) {
    if (loan == nullptr || !loan->IsFutureLoan()) return;
    const CCell balance = GrownToday(loan->GetOpeningValueToday(), loan->GetStartDate(), rate);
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
    const CCell balance = GrownToday(borrowed, loan->GetStartDate(), rate);
    loan->SetOpeningBalanceGrowth(borrowed, rate);
    loan->CalcPayment();
    loan->SetCurrentBalance(balance);
    loan->SetBalanceDate(loan->GetStartDate());
    MarkDirty(kFlagRebuild);
}
