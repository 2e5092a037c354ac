// The loan pages' model side on the sample couple (January 2026): the
// frequency lists, a 0 % loan paid straight-line, the detail dialog's checks
// in their order, and its fields stored into a loan and loaded back.

#include "pages/model/loan_entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "plan/loan.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace loan_entry_test {

// Follows a loan through its dialog: LoadLoanFields copies a loan into plain fields, the checks
// return a refusal with a message and the field at fault, and StoreLoanFields writes the fields
// back. The tests change one field at a time on a copy of a known mortgage, so each refusal has a
// single cause. Checks that compare with today rely on the sample plan's January 2026, and they
// take the plan's event dates as an argument.
class LoanEntry : public SampleCouplePlan {
protected:
    const CStrDateA* Events() const { return &doc.GetEventDates(); }
};

// 100,000 over 25 years at 5 %, monthly, compounded twice a year, opened
// 1/2020 with its balance stated today.
CLoan Mortgage() {
    CLoan loan("Mortgage", CSDate(2020, 1), CSDate(2045, 1), nullptr, nullptr, EffKindsHomeMortgages());
    loan.SetTermYears(25);
    loan.SetOpeningBalance(100000.0);
    loan.SetInitialRate(0.05);
    // Takes no arguments, so the term, opening balance and rate must already be in the loan.
    loan.CalcPayment();
    loan.SetCurrentBalance(90000.0);
    loan.SetBalanceDate(CSDate(2026, 1));
    return loan;
}

TEST_F(LoanEntry, FrequenciesMapBothWaysAndOthersAreNone) {
    // The order is that of the list positions, so 12 a year is index 4. Reordering the list
    // changes what a stored index means.
    const uint16_t perYear[] = {1, 2, 4, 6, 12, 24, 26, 52};
    for (int i = 0; i < kLoanFrequencyCount; ++i) {
        EXPECT_EQ(LoanFrequencyIndex(perYear[i]), i);
        EXPECT_EQ(LoanFrequencyPerYear(i), perYear[i]);
    }
    // The two directions signal failure differently: an unlisted frequency gives index -1, while
    // an index outside 0 to 7 gives 0 payments a year.
    EXPECT_EQ(LoanFrequencyIndex(3), -1);
    EXPECT_EQ(LoanFrequencyPerYear(8), 0);
    EXPECT_EQ(LoanFrequencyPerYear(-1), 0);
}

TEST_F(LoanEntry, ALoanAtNoInterestIsPaidStraightLine) {
    CLoan loan("Home Buyers Plan", CSDate(2026, 1), CSDate(2027, 1), nullptr, nullptr, CFlagSet::Of({2, 4, 12}));
    loan.SetTermYears(1);
    loan.SetInitialRate(0.0);
    loan.SetOpeningBalance(12000.0);
    loan.SetCurrentBalance(12000.0);
    const double payment = StandardLoanPayment(loan, 12000.0);
    // 12,000 over twelve monthly payments is 1,000. The usual annuity formula divides zero by zero
    // at this rate, which is why the balance below is also checked for NaN.
    EXPECT_DOUBLE_EQ(payment, 1000.0);
    const double balance = CalculatedLoanBalance(loan);
    EXPECT_FALSE(std::isnan(balance));
    EXPECT_GE(balance, 0.0);
    EXPECT_EQ(LoanTypeText(loan), "Home Buyers Plan");
}

TEST_F(LoanEntry, TheOkChecksInTheirOrder) {
    const CLoan loan = Mortgage();
    const double standard = StandardLoanPayment(loan, 100000.0);
    const LoanFields base = LoadLoanFields(loan);
    struct Case {
        const char* name;
        void (*change)(LoanFields&, double standard);
        uint32_t message;
        LoanField field;
        // Independent of the refusal: a payoff in 1/2019 is both refused and before today, while
        // one in 12/2025 passes the checks and only raises the question.
        bool endsBeforeToday = false;  // OK asks whether to go on
    };
    // A payment is too low from one cent under the standard, but too high only when it also
    // exceeds the original amount: 50 over the standard passes, 100,001 does not. The loan runs 25
    // years from 1/2020, so 1/2045 is already past its last month, both for a balance date and for
    // a payoff.
    const Case cases[] = {
        {"as loaded", [](LoanFields&, double) {}, 0, LoanField::kNone},
        {"a cent below standard", [](LoanFields& f, double s) { f.payment = s - 0.01; }, 6029, LoanField::kPayment},
        {"above standard and original", [](LoanFields& f, double) { f.payment = 100001.0; }, 6162, LoanField::kPayment},
        {"above standard only", [](LoanFields& f, double s) { f.payment = s + 50.0; }, 0, LoanField::kNone},
        {"balance above original", [](LoanFields& f, double) { f.currentBalance = 100001.0; }, 6010,
         LoanField::kCurrentBalance},
        {"0 at the opening", [](LoanFields& f, double) { f.currentBalance = 0.0, f.balanceDate = f.opening; }, 6014,
         LoanField::kCurrentBalance},
        {"balance date unset", [](LoanFields& f, double) { f.balanceDate = CSDate(); }, 6357, LoanField::kBalanceDate},
        {"balance date before opening", [](LoanFields& f, double) { f.balanceDate = CSDate(2019, 6); }, 6012,
         LoanField::kBalanceDate},
        {"balance date after the end", [](LoanFields& f, double) { f.balanceDate = CSDate(2045, 1); }, 6013,
         LoanField::kBalanceDate},
        {"payoff unset", [](LoanFields& f, double) { f.payoffKind = 1, f.payoffDate = CSDate(); }, 6357,
         LoanField::kPayoffDate},
        {"payoff before opening", [](LoanFields& f, double) { f.payoffKind = 1, f.payoffDate = CSDate(2019, 1); }, 6019,
         LoanField::kPayoffDate, true},
        {"payoff after the term", [](LoanFields& f, double) { f.payoffKind = 1, f.payoffDate = CSDate(2045, 1); }, 6019,
         LoanField::kPayoffDate},
        {"payoff within", [](LoanFields& f, double) { f.payoffKind = 1, f.payoffDate = CSDate(2030, 1); }, 0,
         LoanField::kNone},
        {"payoff before today", [](LoanFields& f, double) { f.payoffKind = 1, f.payoffDate = CSDate(2025, 12); }, 0,
         LoanField::kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps one row's change out of the next.
        LoanFields f = base;
        c.change(f, standard);
        const LoanRefusal refusal = CheckLoanFields(f, standard, true, Events());
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(PayoffBeforeToday(f, Events()), c.endsBeforeToday);
    }
    LoanFields below = base;
    below.payment = standard - 0.01;
    // The refusal carries the standard payment as text, ready to be put into the message.
    EXPECT_EQ(CheckLoanFields(below, standard, true, Events()).argument, FormatAmount(standard, 2, true, true));
}

TEST_F(LoanEntry, ANegativeBalanceTodayShowsAsNothing) {
    CLoan loan = Mortgage();
    loan.SetCurrentBalance(-500.0);
    // Establishes that the loan itself reports a negative balance, so the zero below can only come
    // from LoanBalanceToday.
    ASSERT_LT(loan.BalanceAt(CSDate(2026, 1), false).Get(), 0.0);
    EXPECT_EQ(LoanBalanceToday(loan), 0.0);
}

TEST_F(LoanEntry, StartChecksAgainstTodayAndTheHolder) {
    // The flag marks a future loan. A current loan may start this month at the latest and a future
    // loan next month at the earliest, so no month suits both.
    EXPECT_EQ(CheckLoanStart(false, CSDate(2026, 2), Events()).message, 6030u);
    EXPECT_EQ(CheckLoanStart(true, CSDate(2026, 1), Events()).message, 6031u);
    EXPECT_FALSE(CheckLoanStart(false, CSDate(2026, 1), Events()));
    EXPECT_FALSE(CheckLoanStart(true, CSDate(2026, 2), Events()));
    // A loan may not start before its holder does, though the same month is fine. The flag only
    // selects the message, and a holder without a date, as in the last of these calls, sets no
    // limit.
    EXPECT_EQ(CheckLoanAgainstHolder(true, CSDate(2019, 12), CSDate(2020, 1), Events()).message, 6207u);
    EXPECT_EQ(CheckLoanAgainstHolder(false, CSDate(2019, 12), CSDate(2020, 1), Events()).message, 6058u);
    EXPECT_FALSE(CheckLoanAgainstHolder(true, CSDate(2020, 1), CSDate(2020, 1), Events()));
    EXPECT_FALSE(CheckLoanAgainstHolder(true, CSDate(2019, 1), CSDate(), Events()));
    // Ten years from 12/2015 end in 12/2025, a month before today; from 2/2016 they end in 2/2026,
    // still ahead.
    EXPECT_TRUE(TermEndsBeforeToday(CSDate(2015, 12), 10, Events())) << "ten years and a month ago";
    EXPECT_FALSE(TermEndsBeforeToday(CSDate(2016, 2), 10, Events()));
}

TEST_F(LoanEntry, AFutureLoanWhoseOpeningHasComeOpensAsCurrent) {
    struct Case {
        bool future;
        CSDate opening;
        bool opened;
        const char* why;
    };
    const Case cases[] = {
        {true, CSDate(2025, 6), true, "a future loan that opened months ago"},
        {true, CSDate(2026, 1), true, "a future loan opening this month"},
        {true, CSDate(2026, 2), false, "a future loan opening next month"},
        {false, CSDate(2025, 6), false, "a current loan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CLoan loan = Mortgage();
        loan.SetStartDate(c.opening);
        loan.SetFutureLoan(c.future ? 1 : 0);
        // Differs from the opening balance of 100,000, so that the copy made on opening can be
        // seen.
        loan.SetCurrentBalance(104000.0);
        EXPECT_EQ(OpenArrivedFutureLoan(loan, Events()), c.opened);
        EXPECT_EQ(loan.IsFutureLoan(), c.future && !c.opened);
        // On opening, the current balance becomes the opening amount. A loan that stays as it was
        // keeps its 100,000.
        EXPECT_DOUBLE_EQ(loan.GetOpeningAmount().Get(), c.opened ? 104000.0 : 100000.0) << "its opening balance";
    }
}

TEST_F(LoanEntry, FieldsStoredAndLoadedBack) {
    CLoan loan = Mortgage();
    LoanFields f = LoadLoanFields(loan);
    EXPECT_EQ(f.standardIndex, kMonthlyIndex);
    EXPECT_EQ(f.compoundingIndex, kSemiAnnualIndex);
    f.name = "Renewed";
    f.term = 20;
    f.rate = 0.04;
    f.periodKind = 1;
    // No list position stands for 3 a year, so it has to travel as another period. On loading, the
    // standard index then falls back to monthly.
    f.otherPerYear = 3;
    f.payoffKind = 1;
    f.payoffDate = CSDate(2030, 6);
    EXPECT_TRUE(LoanNeedsRecalculation(f, loan));
    StoreLoanFields(f, loan, Events());
    // The same question before and after storing: it compares the fields with the loan, so it
    // turns false once the loan holds them.
    EXPECT_FALSE(LoanNeedsRecalculation(f, loan));
    EXPECT_EQ(loan.GetName(), "Renewed");
    EXPECT_EQ(loan.GetPaymentsPerYear(), 3);
    EXPECT_TRUE(loan.GetEarlyPayoff());
    // The early payoff decides the end date, not the term, which would run from 1/2020 for 20
    // years to 1/2040.
    EXPECT_EQ(loan.GetEndDate(), CSDate(2030, 6));
    const LoanFields back = LoadLoanFields(loan);
    EXPECT_EQ(back.periodKind, 1) << "3 a year is another period";
    EXPECT_EQ(back.standardIndex, kMonthlyIndex);
    EXPECT_EQ(back.otherPerYear, 3);
    EXPECT_DOUBLE_EQ(back.rate, 0.04);
}

TEST_F(LoanEntry, AFutureLoansBalanceGrowsToItsOpening) {
    // One year from January 2026 at 10 %: 10,000 becomes 11,000.
    EXPECT_DOUBLE_EQ(GrownOpeningBalance(10000.0, CSDate(2027, 1), 0.1, Events()), 11000.0);
    CLoan loan("Car", CSDate(2027, 1), CSDate(2032, 1), nullptr, nullptr, EffKindsPersonalLoans());
    LoanFields f = LoadLoanFields(loan);
    // Makes it a future loan, so storing grows the original amount up to the opening month and
    // dates the balance there.
    f.timing = 1;
    f.opening = CSDate(2027, 1);
    f.original = 10000.0;
    f.growth = RateSpec::Fixed(0.1);
    StoreLoanFields(f, loan, Events());
    EXPECT_TRUE(loan.IsFutureLoan());
    EXPECT_DOUBLE_EQ(loan.GetCurrentBalance().Get(), 11000.0);
    EXPECT_EQ(loan.GetBalanceDate(), CSDate(2027, 1));
}

}  // namespace loan_entry_test
