/*
 * Takes loans through amortisation, the building of plan effects, storage and reports, with a fake
 * plan document standing for the user's plan. Most of the plan tests set a loan's terms, call
 * BuildEffects and look in the document's lists: balances under debts, payments and balloons under
 * outflows, proceeds under inflows. Loans of their own usually sit in the fixture's list, while
 * the mortgages of a home end up in the document's loan list once attached. Expected amounts are
 * worked by hand or from the annuity formula.
 */
#include "plan/loan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/archive_block.h"
#include "core/effect.h"
#include "core/report_def.h"
#include "old_blocks.h"
#include "plan/home.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// The balance effect in the debt list carries the same kinds as its loan, so the tests pass these
// sets to FindEffect as well.
const CFlagSet kPersonal = CFlagSet::Of({2, 8});
const CFlagSet kMortgage = CFlagSet::Of({2, 9});
const CFlagSet kHomeBuyers = CFlagSet::Of({2, 4, 12});

// A home bought 1/2024 and sold in 12/2035, or kept to the end of the plan.
std::unique_ptr<CHome> NewHome(bool sold) {
    auto home = std::make_unique<CHome>("Home", CFlagSet(), CSDate(2024, 1), CSDate(2035, 12), 300000.0,
                                        CSDate(2024, 1), 300000.0);
    if (!sold) home->KeepToEndOfPlan();
    return home;
}

// Today 1/2024, End of Plan 8/2050, no spouse.
class Loan : public PlanTest {
protected:
    Loan() {
        doc.eventDates.At(2).SetDate(CSDate(2050, 8));
        doc.eventDates.At(4).SetDate(CSDate(2050, 8));
    }

    // 100,000 over 30 years at 6.5 % compounded twice a year, monthly.
    static std::unique_ptr<CLoan> Mortgage(CSDate start = CSDate(2024, 1)) {
        auto loan = std::make_unique<CLoan>("Mortgage", start, CSDate(), nullptr, nullptr, kMortgage);
        loan->SetOpeningBalance(100000.0);
        loan->SetCurrentBalance(100000.0);
        loan->SetBalanceDate(start);
        loan->SetInitialRate(0.065);
        // Comes last because the payment is worked out from the opening balance and the rate set
        // above. The 30 years, the twelve payments and the two compoundings a year are those a new
        // loan starts with.
        loan->CalcPayment();
        return loan;
    }

    CHome* AddHome(std::unique_ptr<CHome> home) {
        // The address is taken before the move, which leaves the unique_ptr empty. The list owns
        // the home from then on, and the pointer is good only as long as the home stays in it.
        CHome* added = home.get();
        doc.homes.Add(std::move(home));
        return added;
    }

    CLoan* Add(std::unique_ptr<CLoan> loan) {
        CLoan* added = loan.get();
        // This is the fixture's own list, not doc.loans, so the loan is kept alive without being
        // part of the document.
        loans.Add(std::move(loan));
        return added;
    }

    // Returns the first match, or null if there is none. The outflow list can hold both the
    // payments and the balloon of one loan, and the name tells them apart. Effects left from an
    // earlier build would be found first.
    static const CEffect* FindNamed(CEffectA& list, const std::string& name) {
        for (int i = 0; i < list.GetSize(); ++i)
            if (list.GetEffect(i)->GetName() == name) return list.GetEffect(i);
        return nullptr;
    }
    // An effect holds one value a year, so January stands for the whole year even if the effect
    // starts later in it: a balloon of 7/2030 is read with the year 2030.
    static double At(const CEffect* effect, int year) { return effect->GetAtDate(CSDate(year, 1)).Get(); }

    int EffectCount() {
        return doc.GetDebtList().GetSize() + doc.GetOutflowList().GetSize() + doc.GetInflowList().GetSize();
    }

    CLoanA loans;
};

TEST_F(Loan, PaymentsFollowTheRateCompoundedAsStated) {
    const std::unique_ptr<CLoan> loan = Mortgage();
    // Half a year adds 6.5 % / 2 = 3.25 % and spans six payments, so one payment carries the sixth
    // root of 1.0325, less 1. Twelve of these make 0.064137, a little under the stated 0.065.
    EXPECT_NEAR(loan->EquivalentRate(0.065).Get(), 12 * (std::pow(1.0325, 1.0 / 6) - 1), 1e-12);
    EXPECT_NEAR(loan->EquivalentRate(0.065).Get(), 0.064137, 1e-6);
    EXPECT_DOUBLE_EQ(loan->GetPayment().Get(), 626.40);

    CLoan flat("Car", CSDate(2024, 1), CSDate(), nullptr, nullptr, kPersonal);
    flat.SetTermYears(1);
    flat.SetInitialRate(0.0);
    EXPECT_DOUBLE_EQ(flat.EquivalentRate(0.0).Get(), 0.0);
    // The second argument counts the payments already made. At a rate of 0 the annuity formula
    // would divide by zero, so the amount is simply split: 12,000 over 12 payments.
    EXPECT_DOUBLE_EQ(flat.AnnuityPayment(12000.0, 0, 0.0).Get(), 1000.0) << "straight line at 0 %";
    EXPECT_DOUBLE_EQ(flat.AnnuityPayment(12000.0, 12, 0.0).Get(), 12000.0) << "nothing left: all due";
    flat.SetTermYears(0);
    // A term with no payments in it gives 0, unlike the case above, where the payments have run
    // out and the whole amount is due.
    EXPECT_DOUBLE_EQ(flat.AnnuityPayment(12000.0, 0, 0.0).Get(), 0.0);
    EXPECT_EQ(flat.GetEndDate(), CSDate(2024, 1));
}

TEST_F(Loan, StoredPaymentAboveTheComputedOneEndsTheLoanEarly) {
    std::unique_ptr<CLoan> loan = Mortgage();
    const CCell amortised = loan->BalanceAt(CSDate(2034, 1), true);
    EXPECT_GT(amortised, 70000.0);
    // 600 is below the computed 626.40, and the balance then goes on following the computed
    // payment.
    loan->SetPayment(600.0);
    EXPECT_EQ(loan->BalanceAt(CSDate(2034, 1), true), amortised) << "a lower payment changes nothing";
    // With 1,000 more a month the 100,000 is gone after about 75 payments, well within the 120
    // that fall before 1/2034.
    loan->SetPayment(1626.40);
    EXPECT_DOUBLE_EQ(loan->BalanceAt(CSDate(2034, 1), true).Get(), 0.0) << "paid off within ten years";
}

TEST_F(Loan, StatedBalanceTakesOverAtTheFirstPaymentFromItsDate) {
    std::unique_ptr<CLoan> loan = Mortgage(CSDate(2020, 1));
    loan->SetBalanceDate(CSDate(2026, 1));
    loan->SetCurrentBalance(50000.0);
    EXPECT_DOUBLE_EQ(loan->BalanceAt(CSDate(2026, 1), false).Get(), 50000.0);
    // Passing true walks on from the opening balance. After 72 payments about 92,000 is left, far
    // enough from 50,000 to show which of the two was used.
    EXPECT_GT(loan->BalanceAt(CSDate(2026, 1), true).Get(), 85000.0) << "ignored on request";
    EXPECT_LT(loan->BalanceAt(CSDate(2027, 1), false).Get(), 50000.0) << "amortised on from the stated balance";

    // 26 payments a year do not fit a walk by months, so the date asked for, four years after the
    // balance date, makes no difference.
    loan->SetPaymentsPerYear(26);
    EXPECT_DOUBLE_EQ(loan->BalanceAt(CSDate(2030, 1), false).Get(), 50000.0)
        << "more than one payment a month: the balance at the balance date";
}

// 100,000 at 0 % over five years, quarterly from 1/2024: 5,000 a payment
// (April, July, October, January), with 60,000 stated as of 6/2025, taken
// at the first payment after one on or after that date (October 2025). The
// walk makes the payments between a year's end and the stated balance
// without its tests: neither may be passed over. Worked by hand.
TEST_F(Loan, QuarterlyYearEndsTakeTheStatedBalanceBetweenPayments) {
    const struct {
        double payment;
        // In the first case three payments in 2024 leave 85,000, and three more leave 70,000 by
        // July 2025. In October the stated 60,000 takes over and that month's payment brings it to
        // 55,000. The year still counts four payments, 20,000, although the balance fell by
        // 30,000.
        double balances[5];  // at the end of 2024-2028
        double paid[5];      // in 2024-2028
        const char* why;
    } cases[] = {
        {5000.0,
         {85000.0, 55000.0, 35000.0, 15000.0, 0.0},
         {15000.0, 20000.0, 20000.0, 20000.0, 15000.0},
         "the computed payment: paid off in July 2028"},
        {6000.0,
         {82000.0, 54000.0, 30000.0, 6000.0, 0.0},
         {18000.0, 24000.0, 24000.0, 24000.0, 6000.0},
         "1,000 more each time: paid off in January 2028"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CLoan* loan = Add(std::make_unique<CLoan>("Car", CSDate(2024, 1), CSDate(), nullptr, nullptr, kPersonal));
        loan->SetTermYears(5);
        loan->SetPaymentsPerYear(4);
        loan->SetOpeningBalance(100000.0);
        loan->SetInitialRate(0.0);
        loan->CalcPayment();
        ASSERT_DOUBLE_EQ(loan->GetPayment().Get(), 5000.0);
        // Set after CalcPayment, which would overwrite it. The computed payment is 100,000 / 20 =
        // 5,000, so the second case pays 1,000 more than needed.
        loan->SetPayment(c.payment);
        loan->SetBalanceDate(CSDate(2025, 6));
        loan->SetCurrentBalance(60000.0);
        loan->BuildEffects(doc);
        const CEffect* balances = FindEffect(doc.GetDebtList(), kPersonal);
        const CEffect* payments = FindNamed(doc.GetOutflowList(), "Car");
        ASSERT_NE(balances, nullptr);
        ASSERT_NE(payments, nullptr);
        for (int year = 2024; year <= 2028; ++year) {
            EXPECT_EQ(At(balances, year), c.balances[year - 2024]) << year;
            EXPECT_EQ(At(payments, year), c.paid[year - 2024]) << year;
        }
        // The next case builds effects with the same name and kinds, and FindNamed would return
        // the old ones first.
        doc.GetDebtList().RemoveAll();
        doc.GetOutflowList().RemoveAll();
    }
}

TEST_F(Loan, EarlyPayoffLeavesABalloonEarmarkedForTheGoal) {
    CLoan* loan = Add(Mortgage());
    loan->SetEarlyPayoff(1);
    loan->SetPayoffDate(CSDate(2030, 6));
    EXPECT_EQ(loan->GetEndDate(), CSDate(2030, 6));
    loan->BuildEffects(doc);
    const CEffect* balloon = FindNamed(doc.GetOutflowList(), "Balloon pmt from Mortgage");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetKinds(), CFlagSet::Of({1, 22}));
    EXPECT_EQ(balloon->GetStart(), CSDate(2030, 7)) << "the first payment after the payoff date";
    EXPECT_EQ(balloon->GetLink(), &doc.retirementGoal);
    EXPECT_GT(At(balloon, 2030), 80000.0);
    const CEffect* balance = FindEffect(doc.GetDebtList(), kMortgage);
    ASSERT_NE(balance, nullptr);
    EXPECT_DOUBLE_EQ(At(balance, 2030), 0.0);
    // The payments of 2030 up to the payoff date still reduce the debt, so the balloon is smaller
    // than the balance at the end of 2029.
    EXPECT_GT(At(balance, 2029), At(balloon, 2030));
    const CEffect* payments = FindNamed(doc.GetOutflowList(), "Mortgage");
    EXPECT_NEAR(At(payments, 2024), 11 * 626.40, 0.05) << "February to December, unrounded";
    EXPECT_NEAR(At(payments, 2025), 12 * 626.40, 0.05);
}

TEST_F(Loan, ASaleOfTheHomeSettlesItsMortgage) {
    for (const bool sold : {true, false}) {
        SCOPED_TRACE(sold ? "sold in 2035" : "kept");
        CHome* home = AddHome(NewHome(sold));
        home->AttachFirstLoan(Mortgage());
        // Attaching hands the mortgage over, so the loan is fetched back from the home. It now
        // sits in doc.loans, as the count after the home's removal shows.
        CLoan* loan = home->GetFirstLoan();
        loan->BuildEffects(doc);
        EXPECT_EQ(FindNamed(doc.GetOutflowList(), "Balloon pmt from Mortgage"), nullptr) << "no balloon";
        const CEffect* balance = FindEffect(doc.GetDebtList(), kMortgage);
        ASSERT_NE(balance, nullptr);
        if (sold) {
            EXPECT_EQ(balance->GetEnd(), CSDate(2035, 12));
            EXPECT_DOUBLE_EQ(At(balance, 2035), 0.0);
        } else {
            // 30 years from 1/2024 runs past both the home's own date of 12/2035 and the End of
            // Plan in 8/2050, and neither cuts the balance short.
            EXPECT_EQ(balance->GetEnd(), CSDate(2054, 1)) << "a kept home does not shorten it";
            EXPECT_GT(At(balance, 2040), 0.0);
        }
        doc.homes.RemoveAll();
        EXPECT_EQ(doc.loans.GetSize(), 0) << "the home's loans go with it";
    }
}

TEST_F(Loan, LoansWithoutAFutureBuildNothing) {
    CLoan* old = Add(std::make_unique<CLoan>("Old", CSDate(1990, 1), CSDate(), nullptr, nullptr, kPersonal));
    old->SetOpeningBalance(5000.0);
    // Ten years from 1/1990 end in 2000, long before today, so nothing is left to pay.
    old->SetTermYears(10);
    old->BuildEffects(doc);
    EXPECT_EQ(EffectCount(), 0);
    CLoan* spouses = Add(Mortgage());
    spouses->UpdateOwnerKinds(CFlagSet::Of({5}));
    spouses->BuildEffects(doc);
    EXPECT_EQ(EffectCount(), 0) << "the spouse's loan in a single plan";
    // Only the plan changes here. The same loan, built again, now has an owner in it.
    doc.info.SetHasSpouse(1);
    spouses->BuildEffects(doc);
    EXPECT_GT(EffectCount(), 0);
}

TEST_F(Loan, FutureLoansBringTheirProceeds) {
    CLoan* future = Add(std::make_unique<CLoan>("Boat", CSDate(2026, 3), CSDate(), nullptr, nullptr, kPersonal));
    future->SetFutureLoan(1);
    future->SetOpeningBalance(20000.0);
    future->SetCurrentBalance(20000.0);
    future->SetTermYears(5);
    future->BuildEffects(doc);
    // The proceeds arrive in the month the loan starts and equal its opening balance.
    const CEffect* proceeds = FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 7, 25}));
    ASSERT_NE(proceeds, nullptr);
    EXPECT_EQ(proceeds->GetStart(), CSDate(2026, 3));
    EXPECT_DOUBLE_EQ(At(proceeds, 2026), 20000.0);

    CLoan* past = Add(std::make_unique<CLoan>("Car", CSDate(2023, 3), CSDate(), nullptr, nullptr, kPersonal));
    past->SetOpeningBalance(20000.0);
    past->SetTermYears(5);
    past->BuildEffects(doc);
    // The one inflow is still the boat's: a loan that began before today and is not marked as
    // future brings no proceeds.
    EXPECT_EQ(doc.GetInflowList().GetSize(), 1);
}

// A loan taken when you retire, built in its plan while another plan whose
// retirement comes later is current: its proceeds and payments go by its own
// plan's date.
TEST_F(Loan, BuildsInItsOwnPlanWhileAnotherIsCurrent) {
    doc.eventDates.At(0).SetDate(CSDate(2030, 6));
    // The start is an event and not a month, so it has to be looked up in some plan's dates.
    // SetPlan below settles which plan that is.
    CLoan* loan = Add(std::make_unique<CLoan>("Boat", CSDate::YouRetire(), CSDate(), nullptr, nullptr, kPersonal));
    loan->SetPlan(&doc);
    loan->SetFutureLoan(1);
    loan->SetOpeningBalance(20000.0);
    loan->SetCurrentBalance(20000.0);
    loan->SetTermYears(5);
    {
        FakePlanDocument other;
        other.eventDates.At(0).SetDate(CSDate(2040, 6));
        other.eventDates.At(4).SetDate(CSDate(2050, 8));
        // Declared after the other plan, so it is destroyed first and the other plan outlives its
        // time as the current one. The checks below run after both are gone.
        const ScopedCurrentPlan elsewhere(&other);
        loan->BuildEffects(doc);
    }
    const CEffect* proceeds = FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 7, 25}));
    ASSERT_NE(proceeds, nullptr);
    EXPECT_EQ(proceeds->GetStart(), CSDate(2030, 6));
    const CEffect* payments = FindNamed(doc.GetOutflowList(), "Boat");
    ASSERT_NE(payments, nullptr);
    // Payments start a month after the proceeds and run for 60 months, to 6/2035. Going by the
    // other plan's retirement, they would start in 2040.
    EXPECT_EQ(payments->GetStart(), CSDate(2030, 7));
    EXPECT_EQ(payments->GetEnd(), CSDate(2035, 6));
    EXPECT_GT(At(payments, 2031), 0.0);
}

TEST_F(Loan, RrspLoansRepayIntoTheOwnersPortfolio) {
    CLoan* loan = Add(std::make_unique<CLoan>("HBP", CSDate(2024, 1), CSDate(), nullptr, nullptr, kHomeBuyers));
    loan->SetOpeningBalance(15000.0);
    loan->SetCurrentBalance(15000.0);
    loan->SetTermYears(15);
    loan->SetInitialRate(0.0);
    loan->SetEarlyPayoff(1);
    loan->SetPayoffDate(CSDate(2030, 1));
    loan->BuildEffects(doc);
    EXPECT_EQ(doc.GetDebtList().GetSize(), 0) << "no debt balance";
    const CEffect* payments = FindNamed(doc.GetOutflowList(), "HBP");
    const CEffect* balloon = FindNamed(doc.GetOutflowList(), "Balloon pmt from HBP");
    ASSERT_NE(payments, nullptr);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(payments->GetKinds(), CFlagSet::Of({1, 4, 51}));
    EXPECT_EQ(payments->GetCounterpart(), &doc.yourTaxDeferred);
    EXPECT_EQ(balloon->GetCounterpart(), &doc.yourTaxDeferred);
    // 15,000 over 180 payments is 83.33 a month, or 1,000 in a full year. The tolerance is there
    // because a 180th of the amount has no exact double.
    EXPECT_NEAR(At(payments, 2025), 1000.0, 1e-6);
}

TEST_F(Loan, ATermOfZeroFallsDueAtTheStart) {
    CLoan* loan = Add(std::make_unique<CLoan>("Bridge", CSDate(2025, 5), CSDate(), nullptr, nullptr, kPersonal));
    loan->SetOpeningBalance(10000.0);
    loan->SetTermYears(0);
    loan->BuildEffects(doc);
    const CEffect* balloon = FindNamed(doc.GetOutflowList(), "Balloon pmt from Bridge");
    ASSERT_NE(balloon, nullptr);
    // With no term the whole amount falls due in the starting month itself, whereas an early
    // payoff falls in the month after its date.
    EXPECT_EQ(balloon->GetStart(), CSDate(2025, 5));
    EXPECT_DOUBLE_EQ(At(balloon, 2025), 10000.0);
}

TEST_F(Loan, RemovingAMortgageClearsTheHomesReference) {
    CHome* home = AddHome(NewHome(false));
    home->AttachFirstLoan(Mortgage());
    home->AttachSecondLoan(Mortgage());
    CLoan* first = home->GetFirstLoan();
    CLoan* second = home->GetSecondLoan();
    EXPECT_EQ(second->FindSecuringAsset(), home);
    // The second loan goes first, so that the first one keeps index 0. The loan is destroyed here,
    // and the pointer to it must not be followed afterwards.
    doc.loans.RemoveAt(1);
    EXPECT_EQ(home->GetSecondLoan(), nullptr);
    EXPECT_EQ(home->GetFirstLoan(), first);
    doc.loans.RemoveAt(0);
    EXPECT_EQ(home->GetFirstLoan(), nullptr);
    EXPECT_EQ(doc.loans.GetSize(), 0);
}

TEST_F(Loan, SettersRefuseTermsTheAmortisationCannotUse) {
    std::unique_ptr<CLoan> loan = Mortgage();
    EXPECT_FALSE(loan->SetPaymentsPerYear(0));
    EXPECT_FALSE(loan->SetCompounding(0));
    EXPECT_FALSE(loan->SetInitialRate(-2.0)) << "1 + rate / compounding would be negative";
    // Negative rates are accepted as long as the factor of one compounding stays above 0: here it
    // is 1 - 0.5 / 2 = 0.75.
    EXPECT_TRUE(loan->SetInitialRate(-0.5));
    EXPECT_FALSE(loan->SetTermYears(101));
    EXPECT_FALSE(loan->SetPaymentsPerYear(53));
    // A refused value leaves the old one in place: the term is still 30 and the payments are still
    // 12 after the calls with 101, 0 and 53.
    EXPECT_EQ(loan->GetTermYears(), 30);
    EXPECT_EQ(loan->GetPaymentsPerYear(), 12);
    // The upper limits themselves, 100 years and 52 payments a year, are allowed.
    EXPECT_TRUE(loan->SetTermYears(100));
    EXPECT_TRUE(loan->SetPaymentsPerYear(52));
    EXPECT_TRUE(loan->SetPaymentsPerYear(12));
    EXPECT_EQ(loan->GetCompounding(), 2);
}

// Gives the bytes of one stored loan block of the version asked for. An empty rate writes a block
// without one, and the term matters only to the tests that pass it.
Bytes OldLoanBlock(uint8_t version, uint16_t payments, uint16_t compounding, std::optional<double> rate,
                   uint16_t termYears = 5) {
    return StoreBytes([=](CArchive& ar) { WriteLoanBlock(ar, version, payments, compounding, rate, termYears); });
}

TEST_F(Loan, StorageRoundTripsAndReadsOlderVersions) {
    std::unique_ptr<CLoan> loan = Mortgage();
    loan->SetFutureGrowthRate(RateSpec(0.03));
    loan->SetSourceName("Bank");
    // Changing the compounding does not work out the payment anew, so the 626.40 found after
    // loading is the stored figure and not a fresh calculation.
    loan->SetCompounding(4);
    CLoan loaded;
    EXPECT_TRUE(RoundTrips(*loan, loaded));
    EXPECT_EQ(loaded.GetCompounding(), 4);
    EXPECT_DOUBLE_EQ(loaded.GetPayment().Get(), 626.40);

    std::unique_ptr<CModelObj> copy = loan->Clone();
    static_cast<CLoan&>(*copy).SetOpeningBalance(1.0);
    EXPECT_DOUBLE_EQ(loan->GetOpeningAmount().Get(), 100000.0) << "the opening balance is the copy's own";

    for (uint8_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(int(version));
        CLoan old;
        // The block is given 26 payments and a compounding of 7, two different numbers, so that
        // the check below shows which one the loan took.
        LoadBytes(OldLoanBlock(version, 26, 7, 0.05), [&](CArchive& ar) { old.Serialize(ar); });
        EXPECT_EQ(old.GetCompounding(), 26) << "the payments a year";
        EXPECT_EQ(old.GetSourceName(), "Imported");
        EXPECT_DOUBLE_EQ(old.GetFirstRate().Get(), 0.05);
        EXPECT_EQ(old.GetFutureGrowthRate(), RateSpec(0.02));
        if (version <= 2) {
            EXPECT_EQ(old.GetOpeningBalance().GetStartDate(), CSDate(1995, 1));
            EXPECT_EQ(old.GetOpeningBalance().GetFirstRate(), RateSpec(0.02)) << "a future loan grows at its rate";
        }
    }

    // The highest term and payment count the setters allow have to load too, so that what can be
    // entered can be read back.
    CLoan longest;
    LoadBytes(OldLoanBlock(6, 52, 2, 0.05, 100), [&](CArchive& ar) { longest.Serialize(ar); });
    EXPECT_EQ(longest.GetTermYears(), 100);
    EXPECT_EQ(longest.GetPaymentsPerYear(), 52);

    struct Bad {
        uint16_t termYears;
        uint16_t payments;
        uint16_t compounding;
        std::optional<double> rate;
        const char* why;
    };
    // The refused terms are much like those of the setters. A rate of -2.5 compounded twice gives
    // 1 - 1.25 = -0.25. In the last row 64,779 years of 65,288 payments make about 4.2 billion,
    // while a 32-bit int ends near 2.1 billion.
    const Bad bad[] = {
        {5, 0, 12, 0.05, "no payments a year"},
        {5, 12, 0, 0.05, "no compounding"},
        {5, 12, 2, std::nullopt, "no rate"},
        {5, 12, 2, -2.5, "1 + rate / compounding below 0"},
        {101, 12, 2, 0.05, "a term over 100 years"},
        {5, 53, 2, 0.05, "more than 52 payments a year"},
        {64779, 65288, 2, 0.05, "a payment count past the range of an int"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        CLoan refused;
        // The exception is expected inside the lambda, around Serialize alone, so one thrown
        // elsewhere by LoadBytes would not count as the refusal.
        LoadBytes(OldLoanBlock(6, b.payments, b.compounding, b.rate, b.termYears),
                  [&](CArchive& ar) { EXPECT_THROW(refused.Serialize(ar), CArchiveException); });
    }
}

// The rate reads as the report's other rates do, one decimal, and keeps the
// further decimals it was entered with.
TEST_F(Loan, ReportsItsRateAsTheOtherRatesRead) {
    struct Case {
        double rate;
        const char* text;
    };
    const Case cases[] = {{0.069, "6.9%"}, {0.06875, "6.875%"}, {0.07, "7.0%"}, {0.0655, "6.55%"}};
    for (const Case& c : cases) {
        std::unique_ptr<CLoan> loan = Mortgage();
        ASSERT_TRUE(loan->SetInitialRate(CCell(c.rate)));
        CReportDef report(101, kReportDetailRows);
        loan->AddReportRows(report);
        std::string shown;
        for (int i = 0; i < report.GetRowCount(); ++i) {
            const CReportRow& row = report.GetRow(i);
            // The rate row is known by the start of its first cell, and its text is in the second,
            // hence the test of the size first. If no such row exists, shown stays empty and the
            // comparison fails.
            if (row.cells.size() >= 2 && row.cells[0].text.rfind("<206|", 0) == 0) shown = row.cells[1].text;
        }
        EXPECT_EQ(shown, c.text) << c.rate;
    }
}

TEST_F(Loan, ReportsItsTermsAndAdvisesPayingItOff) {
    // The advice weighs the loan against the portfolios of its own plan.
    std::unique_ptr<CLoan> owned = Mortgage();
    CLoan* loan = owned.get();
    doc.loans.Add(std::move(owned));
    CReportDef report(81, kReportDetailRows | kReportAdvice);
    loan->AddReportRows(report);
    EXPECT_EQ(report.GetRow(0).cells[0].text, "Mortgage");
    EXPECT_EQ(report.GetRow(3).cells[0].text, "<204|1/2024||||>");
    const int before = report.GetRowCount();
    // Investments of 300,000 earning 4 % could repay the 100,000 that costs 6.5 %, which is the
    // case in which the advice appears.
    doc.taxableValues[2] = 300000.0;
    doc.yourReturn = 0.04;
    // A new report with the advice flag alone keeps the detail rows out, so the sentence can be
    // looked for at a fixed row.
    CReportDef advice(81, kReportAdvice);
    loan->AddReportRows(advice);
    ASSERT_GE(advice.GetRowCount(), 2);
    EXPECT_EQ(advice.GetRow(1).cells[0].text.substr(0, 14), "<287|Mortgage|");
    EXPECT_GT(before, 8);

    // A couple who could both pay it off is advised once: the sentence
    // names the loan, not whose investments.
    doc.info.SetHasSpouse(1);
    doc.spouseReturn = 0.04;
    CReportDef couple(81, kReportAdvice);
    loan->AddReportRows(couple);
    int advised = 0;
    // Rows without cells are skipped before the first cell is read.
    for (int i = 0; i < couple.GetRowCount(); ++i)
        if (!couple.GetRow(i).cells.empty() && couple.GetRow(i).cells[0].text.rfind("<287|", 0) == 0) ++advised;
    EXPECT_EQ(advised, 1);
}

}  // namespace

namespace {

// A growth given to an opening balance set earlier: the amount is today's,
// not grown from the loan's start.
TEST_F(Loan, AGrowthRateGivenLaterKeepsTheAmountAsToday) {
    CLoan loan("Car", CSDate(2020, 1), CSDate(2025, 1), nullptr, nullptr, kPersonal);
    loan.SetOpeningBalance(30000.0);
    // Grown at 10 % from 1/2020 to today, 1/2024, the amount would be 30,000 * 1.1^4 = 43,923, so
    // the check tells the two readings apart.
    EXPECT_TRUE(loan.SetOpeningBalanceGrowth(30000.0, RateSpec::Fixed(0.1)));
    EXPECT_DOUBLE_EQ(loan.GetOpeningValueToday().Get(), 30000.0);
}

}  // namespace
