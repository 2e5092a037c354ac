// What the asset, home and grant dialogs check and show, on the sample
// couple (January 2026): the date checks in their order, the question for a
// future purchase's loan, a new grant's exercise date, the proceeds'
// footnote, a new loan's and mortgage's defaults.

#include "pages/model/asset_entry.h"

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "plan/asset.h"
#include "plan/loan.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace asset_entry_test {

using AssetEntry = SampleCouplePlan;

// Calls the entry rules behind the asset, home and grant dialogs directly and compares the message
// numbers, dates and loan figures they give. The date checks run from a table against a fixed
// January 2026, so each row shows which check speaks first. The later cases cover the down payment
// question, a grant's default exercise date and the proceeds' footnote. The last one builds loans
// from a future and an owned asset and follows the amounts through.
TEST_F(AssetEntry, DateChecksInTheirOrder) {
    const CSDate today(2026, 1);
    struct Case {
        bool future;
        CSDate purchase, sale;
        AssetDatePanel panel;
        uint32_t message;
    };
    // An owned asset may be bought up to the current month, a future one only from the next month
    // on. A sale before the purchase takes its message from the panel. The 2020 purchase with a
    // 2019 sale gives 6199 and not 6607, so that check comes before the one for a sale in the
    // past. A sale in the month of purchase passes.
    const Case cases[] = {
        {false, CSDate(2026, 2), CSDate(2030, 1), AssetDatePanel::Purchase, 6050},
        {true, CSDate(2026, 1), CSDate(2030, 1), AssetDatePanel::Purchase, 6053},
        {false, CSDate(2020, 1), CSDate(2019, 1), AssetDatePanel::Purchase, 6199},
        {true, CSDate(2031, 1), CSDate(2030, 1), AssetDatePanel::Sale, 6202},
        {true, CSDate(2031, 1), CSDate(2030, 1), AssetDatePanel::Other, 6056},
        {false, CSDate(2020, 1), CSDate(2025, 12), AssetDatePanel::Sale, 6607},
        {false, CSDate(2026, 1), CSDate::EndOfPlan(), AssetDatePanel::Purchase, 0},
        {true, CSDate(2026, 2), CSDate(2026, 2), AssetDatePanel::Sale, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CheckAssetDates(c.future, c.purchase, c.sale, today, c.panel, kAssetDateMessages, &doc.GetEventDates())
                .message,
            c.message)
            << c.purchase.GetYear() << " " << c.message;
    const AssetDateRefusal sale = CheckAssetDates(true, CSDate(2031, 1), CSDate(2030, 1), today, AssetDatePanel::Sale,
                                                  kHomeDateMessages, &doc.GetEventDates());
    EXPECT_EQ(sale.first, CSDate(2030, 1)) << "the sale date is named first";
    EXPECT_EQ(sale.second, CSDate(2031, 1));
    // The same dates and panel gave 6056 with the asset messages; the table passed in decides the
    // number.
    EXPECT_EQ(CheckAssetDates(true, CSDate(2031, 1), CSDate(2030, 1), today, AssetDatePanel::Other, kHomeDateMessages,
                              &doc.GetEventDates())
                  .message,
              6205u);
}

TEST_F(AssetEntry, AskingForTheLoanOfADownPayment) {
    EXPECT_FALSE(AsksForDownPaymentLoan(100.0, false));
    // The percentage is not rounded before the comparison: 99.95 still leaves something to borrow.
    // With the flag set, even 20 asks nothing.
    EXPECT_TRUE(AsksForDownPaymentLoan(99.95, false));
    EXPECT_FALSE(AsksForDownPaymentLoan(20.0, true));
}

TEST_F(AssetEntry, ANewGrantsExercise) {
    const CSDate today = TodaySDate();
    // The end of the plan is a symbolic date, so it is resolved to a month before months are taken
    // from it.
    const CSDate end = CSDate::EndOfPlan().Resolve(doc.GetEventDateSource());
    EXPECT_EQ(DefaultExerciseDate(today, CSDate::EndOfPlan(), &doc.GetEventDates()), today.PlusMonths(24));
    // Twelve months before the end, the usual 24 months would run past the plan, so the symbolic
    // end is expected. Comparing raw values checks the stored form and not just the month it
    // resolves to.
    EXPECT_EQ(DefaultExerciseDate(end.MinusMonths(12), CSDate::EndOfPlan(), &doc.GetEventDates()).GetRaw(),
              CSDate::EndOfPlan().GetRaw())
        << "a grant made a year before the end of the plan";
}

TEST_F(AssetEntry, TheProceedsFootnote) {
    EXPECT_EQ(ChooseProceedsFootnote(1200.4, kAssetProceedsNote).text, 1246u);
    EXPECT_EQ(ChooseProceedsFootnote(0.004, kAssetProceedsNote).text, 1249u) << "nothing shown, nothing to invest";
    const ProceedsFootnote owed = ChooseProceedsFootnote(-5000.0, kHomeProceedsNote);
    EXPECT_EQ(owed.text, 6044u);
    EXPECT_DOUBLE_EQ(owed.amount, 5000.0) << "the amount to withdraw is shown positive";
}

TEST_F(AssetEntry, NewLoansTakeTheirDefaults) {
    CAsset future("Lot", CFlagSet(), CSDate(2028, 6), CSDate::EndOfPlan(), 100000.0, CSDate(2026, 1), 0.0);
    // 50 thousandths is 5 % a year. A 20 % down payment on 100,000 leaves 80,000 today, and 80,000
    // x 1.05 x 1.05 = 88,200 in 2028; the months up to June add nothing.
    future.SetGrowthRate(RateSpec::FixedThousandths(50));
    ASSERT_TRUE(future.IsFuturePurchase());
    const auto loan = MakeAssetLoan(future, {"Loan for Lot", CFlagSet::Of({2, 10}), 100000.0, 20.0, false});
    EXPECT_TRUE(loan->IsFutureLoan());
    EXPECT_DOUBLE_EQ(loan->GetOpeningValueToday().Get(), 80000.0);
    EXPECT_DOUBLE_EQ(loan->GetCurrentBalance().Get(), 88200.0) << "grown over two calendar years";
    EXPECT_EQ(loan->GetBalanceDate(), CSDate(2028, 6));
    EXPECT_EQ(loan->GetTermYears(), CLoan::kDefaultTermYears);

    CAsset owned("Cabin", CFlagSet(), CSDate(2020, 1), CSDate::EndOfPlan(), 300000.0, CSDate(2026, 1), 250000.0);
    // Despite the 0 and 100 passed here, the mortgage opens at the 250,000 given to the owned
    // asset. With the last switch on, it runs 25 years with twelve payments a year.
    const auto mortgage = MakeAssetLoan(owned, {"Mortgage loan for Cabin", EffKindsHomeMortgages(), 0, 100, true});
    EXPECT_FALSE(mortgage->IsFutureLoan());
    EXPECT_DOUBLE_EQ(mortgage->GetOpeningAmount().Get(), 250000.0);
    EXPECT_EQ(mortgage->GetTermYears(), 25);
    EXPECT_EQ(mortgage->GetPaymentsPerYear(), 12);
    EXPECT_GT(mortgage->GetPayment().Get(), 0.0);
    EXPECT_EQ(mortgage->GetBalanceDate(), CSDate(2026, 1));
    EXPECT_LT(mortgage->GetCurrentBalance().Get(), 250000.0) << "six years paid down";
}

}  // namespace asset_entry_test
