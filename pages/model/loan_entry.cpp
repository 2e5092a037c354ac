/*
 * Moves a loan's data between the live CLoan and the plain LoanFields that a dialog edits, and
 * checks those fields. Loading brings a balance up to today, the checks return the first refusal
 * they meet, and storing derives what the fields leave open, such as a future loan's grown balance
 * and the end date. Dates may name an event, so they are resolved through the plan's event dates
 * before months are added or dates compared directly. LoanNeedsRecalculation compares the fields
 * with the loan and therefore has to run before they are stored.
 */
#include "pages/model/loan_entry.h"

#include <cmath>

#include "core/format_amount.h"
#include "core/utilities_growth.h"
#include "plan/loan.h"

namespace {

// Messages of the loan's checks.
constexpr uint32_t kBalanceAboveOriginal = 6010;
constexpr uint32_t kBalanceDateBeforeOpening = 6012;
constexpr uint32_t kBalanceDateAfterEnd = 6013;
constexpr uint32_t kZeroBalance = 6014;
constexpr uint32_t kPayoffOutsideTerm = 6019;
constexpr uint32_t kPaymentBelowStandard = 6029;
constexpr uint32_t kCurrentLoanInFuture = 6030;
constexpr uint32_t kFutureLoanNotInFuture = 6031;
constexpr uint32_t kBeforeAssetBought = 6058;
constexpr uint32_t kPaymentAboveOriginal = 6162;
constexpr uint32_t kBeforeHomeBought = 6207;
constexpr uint32_t kDateInvalid = 6357;

double ToCents(double amount) { return std::round(amount * 100.0) / 100.0; }

CSDate PlainToday() { return TodaySDate(); }

}  // namespace

int LoanFrequencyIndex(uint16_t perYear) {
    for (int i = 0; i < kLoanFrequencyCount; ++i)
        if (kLoanFrequencies[i].perYear == perYear) return i;
    // Loading relies on this: a negative index marks a frequency that the list lacks, such as 10 a
    // year.
    return -1;
}

uint16_t LoanFrequencyPerYear(int index) {
    return index >= 0 && index < kLoanFrequencyCount ? kLoanFrequencies[index].perYear : uint16_t{0};
}

std::string LoanTypeText(const CLoan& loan) {
    if (loan.IsHomeLoan()) return "Home";
    if (loan.IsAssetLoan()) return "Asset";
    if (loan.IsHomeBuyersPlanLoan()) return "Home Buyers Plan";
    if (loan.IsLifelongLearningLoan()) return "Lifelong Learning Plan";
    if (loan.IsPersonalLoan()) return "Personal";
    return "";
}

CSDate LoanTermEnd(CSDate start, int years, const CStrDateA* events) {
    // The first month counts as a payment month: 30 years from January 2024 is 359 months on,
    // December 2053.
    return start.Resolve(events).PlusMonths(years * 12 - 1);
}

double StandardLoanPayment(const CLoan& loan, double originalBalance) {
    // The balance is the caller's but the rate is the loan's, so a newly entered rate has to be in
    // the loan before this is called.
    return ToCents(loan.AnnuityPayment(originalBalance, 0, loan.GetFirstRate()).Get());
}

double CalculatedLoanBalance(const CLoan& loan) {
    const double balance = loan.BalanceAt(PlainToday(), true).Get();
    return balance > 0.0 ? balance : 0.0;
}

double LoanBalanceToday(const CLoan& loan) {
    const double balance = loan.BalanceAt(PlainToday(), false).Get();
    return balance > 0.0 ? balance : 0.0;
}

double GrownOpeningBalance(double originalToday, CSDate opening, double growth, const CStrDateA* events) {
    // The opening date is resolved first, as it may name an event and growth needs an actual span
    // from today.
    return std::round(GrowAmountBetweenDates(PlainToday(), opening.Resolve(events), originalToday, growth));
}

bool OpenArrivedFutureLoan(CLoan& loan, const CStrDateA* events) {
    // Compares months, so a loan opening later this month has already arrived. Once the flag is
    // cleared, a second call changes nothing.
    if (!loan.IsFutureLoan() || MonthBefore(PlainToday(), loan.GetStartDate(), events)) return false;
    loan.SetFutureLoan(0);
    // For a future loan, StoreLoanFields keeps the grown opening balance as the current balance,
    // so that is the amount the loan opens with.
    loan.SetOpeningBalance(loan.GetCurrentBalance());
    return true;
}

LoanFields LoadLoanFields(const CLoan& loan) {
    LoanFields f;
    f.name = loan.GetName();
    f.opening = loan.GetStartDate();
    f.original = loan.GetOpeningAmount().Get();
    f.term = loan.GetTermYears();
    f.payment = loan.GetPayment().Get();
    f.currentBalance = loan.GetCurrentBalance().Get();
    f.balanceDate = loan.GetBalanceDate();
    f.rate = loan.GetFirstRate().Get();
    f.growth = loan.GetFutureGrowthRate();
    f.compounding = loan.GetCompounding();
    f.timing = loan.IsFutureLoan() ? 1 : 0;
    f.payoffKind = loan.GetEarlyPayoff() ? 1 : 0;
    f.payoffDate = loan.GetPayoffDate();
    const int period = LoanFrequencyIndex(loan.GetPaymentsPerYear());
    f.periodKind = period < 0 ? 1 : 0;
    // With 12 payments a year this gives the standard kind and index 4. With 10 it gives the other
    // kind, the list resting on monthly and otherPerYear holding the 10.
    f.standardIndex = period < 0 ? kMonthlyIndex : period;
    f.otherPerYear = loan.GetPaymentsPerYear();
    const int compounding = LoanFrequencyIndex(loan.GetCompounding());
    // An unlisted compounding shows as semi-annual in the list, while f.compounding keeps the real
    // number.
    f.compoundingIndex = compounding < 0 ? kSemiAnnualIndex : compounding;
    // A zero balance keeps its stored date, which CheckLoanFields needs to tell a loan paid off
    // since from one that is zero on its opening date.
    if (f.currentBalance != 0.0) {
        f.currentBalance = LoanBalanceToday(loan);
        f.balanceDate = loan.IsFutureLoan() ? loan.GetStartDate() : PlainToday();
    }
    return f;
}

void StoreLoanFields(const LoanFields& f, CLoan& loan, const CStrDateA* events) {
    loan.SetName(f.name);
    loan.SetStartDate(f.opening);
    if (f.timing == 0) {
        // A current loan has no growth, so both growth rates are reset in case it was a future
        // loan before.
        loan.SetOpeningBalanceGrowth(f.original, RateSpec::FixedThousandths(0));
        loan.SetCurrentBalance(f.currentBalance);
        loan.SetBalanceDate(f.balanceDate);
        loan.SetFutureLoan(0);
        loan.SetFutureGrowthRate(RateSpec::FixedThousandths(0));
    } else {
        // The current balance and balance date in the fields are ignored for a future loan: the
        // balance is the original grown to the opening date, and is dated then.
        const double grown = GrownOpeningBalance(f.original, f.opening, f.growth.GetRate(), events);
        loan.SetOpeningBalanceGrowth(f.original, f.growth);
        loan.SetCurrentBalance(grown);
        loan.SetBalanceDate(f.opening);
        loan.SetFutureLoan(1);
        loan.SetFutureGrowthRate(f.growth);
    }
    loan.SetTermYears(f.term);
    loan.SetInitialRate(f.rate);
    loan.SetPayment(f.payment);
    if (f.periodKind == 0) {
        // An index outside the list yields 0, and the loan then keeps the payments a year it has.
        if (const uint16_t perYear = LoanFrequencyPerYear(f.standardIndex)) loan.SetPaymentsPerYear(perYear);
    } else {
        loan.SetPaymentsPerYear(f.otherPerYear);
    }
    const CSDate opening = f.opening.Resolve(events);
    // Early payoff without a usable date is stored as no early payoff, so the loan runs its full
    // term.
    const bool payoff = f.payoffKind == 1 && !f.payoffDate.IsUnsetOrInvalid();
    loan.SetEarlyPayoff(payoff ? 1 : 0);
    loan.SetPayoffDate(payoff ? f.payoffDate : CSDate());
    // Without a payoff the end is the month after the last payment: 30 years from January 2024
    // store January 2054, where LoanTermEnd gives December 2053. A payoff date is stored
    // unresolved, so one that names an event still does.
    loan.SetEndDate(payoff ? f.payoffDate : opening.PlusMonths(f.term * 12));
}

bool LoanNeedsRecalculation(const LoanFields& f, const CLoan& loan) {
    // Raw dates are compared, so swapping a plain date for an event in the same month also counts
    // as a change.
    return f.opening.GetRaw() != loan.GetStartDate().GetRaw() || f.term != loan.GetTermYears() ||
           f.rate != loan.GetFirstRate().Get() || f.original != loan.GetOpeningAmount().Get() ||
           (f.timing == 1 && !(f.growth == loan.GetFutureGrowthRate()));
}

LoanRefusal CheckLoanStart(bool future, CSDate opening, const CStrDateA* events) {
    const CSDate today = PlainToday();
    opening = opening.Resolve(events);
    // Today itself belongs to the current loans: opening today is accepted here and refused for a
    // future loan by the next test.
    if (!future && opening > today) return {kCurrentLoanInFuture, LoanField::kOpeningDate, {}, false};
    if (future && opening <= today) return {kFutureLoanNotInFuture, LoanField::kOpeningDate, {}, false};
    return {};
}

LoanRefusal CheckLoanAgainstHolder(bool homeLoan, CSDate opening, CSDate holderStart, const CStrDateA* events) {
    // Opening in the same month as the holder's start is accepted; only an earlier month is
    // refused.
    if (holderStart.IsUnsetOrInvalid() || !MonthBefore(opening, holderStart, events)) return {};
    return {homeLoan ? kBeforeHomeBought : kBeforeAssetBought, LoanField::kOpeningDate,
            FormatSDate(holderStart.Resolve(events), nullptr), false};
}

LoanRefusal CheckLoanFields(const LoanFields& f, double standardPayment, bool balanceDateEnabled,
                            const CStrDateA* events) {
    // Rounded like StandardLoanPayment's result, so a payment of 1,013.374 matches a standard of
    // 1,013.37 and is not taken for a higher one.
    const double payment = ToCents(f.payment);
    if (payment < standardPayment)
        return {kPaymentBelowStandard, LoanField::kPayment, FormatAmount(standardPayment, 2, true, true), false};
    // The standard payment may itself exceed the original: 1,000 repaid in one payment after a
    // year at 5 % takes about 1,050. Hence a payment must be above both to be refused.
    if (payment > standardPayment && payment > f.original)
        return {kPaymentAboveOriginal, LoanField::kPayment, {}, true};
    if (f.timing == 0 && f.currentBalance > f.original)
        return {kBalanceAboveOriginal, LoanField::kCurrentBalance, {}, false};
    // The date fields may name an event: compare the months they stand for.
    const CSDate opening = f.opening.Resolve(events);
    const CSDate balanceDate = f.balanceDate.Resolve(events);
    // A zero balance is refused only on the opening date; on a later date it stands for a loan
    // already paid.
    if (f.currentBalance == 0.0 && balanceDate == opening) return {kZeroBalance, LoanField::kCurrentBalance, {}, false};
    if (f.balanceDate.IsUnsetOrInvalid()) return {kDateInvalid, LoanField::kBalanceDate, {}, false};
    const CSDate end = LoanTermEnd(f.opening, f.term, events);
    if (balanceDateEnabled && balanceDate < opening)
        return {kBalanceDateBeforeOpening, LoanField::kBalanceDate, {}, false};
    // A zero balance may be dated after the term, since nothing is owed by then.
    if (balanceDateEnabled && f.currentBalance > 0.0 && balanceDate > end)
        return {kBalanceDateAfterEnd, LoanField::kBalanceDate, {}, false};
    if (f.payoffKind == 1) {
        if (f.payoffDate.IsUnsetOrInvalid()) return {kDateInvalid, LoanField::kPayoffDate, {}, false};
        const CSDate payoff = f.payoffDate.Resolve(events);
        // Both ends are allowed: the opening month and the month of the last payment.
        if (payoff < opening || payoff > end) return {kPayoffOutsideTerm, LoanField::kPayoffDate, {}, false};
    }
    return {};
}

bool PayoffBeforeToday(const LoanFields& f, const CStrDateA* events) {
    return f.payoffKind == 1 && !f.payoffDate.IsUnsetOrInvalid() && MonthBefore(f.payoffDate, PlainToday(), events);
}

bool TermEndsBeforeToday(CSDate opening, int term, const CStrDateA* events) {
    // A term whose last payment falls today has not ended yet.
    return LoanTermEnd(opening, term, events) < PlainToday();
}
