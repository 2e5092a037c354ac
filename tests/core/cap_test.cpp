/*
 * Tests amounts that are limited by a cap, where both the amount and the cap can be an indexed sum
 * or a share of salary. A capped amount fills a yearly series with its own values or the cap's,
 * and an audit series also records the years in which the cap applied. The filling tests compare
 * both the cells and those years. The others cover ownership: deep copies, switching between the
 * two kinds of amount, change reporting, and storage through the archive helpers.
 */
#include "core/cap.h"

#include <cmath>

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/app_model_item.h"
#include "core/audit_effect.h"
#include "core/capped_amount.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "effect_fixtures.h"

namespace {

const CSDate kAsOf(2020, 1);

// The argument works as whole per cent: 2 becomes 20 thousandths, the growth factor of 1.02 used
// in the expected values.
RateSpec Percent(int16_t tenths) { return RateSpec::FixedThousandths(static_cast<int16_t>(tenths * 10)); }

CAuditEffect AuditYears(CSDate start, CSDate end) {
    return CAuditEffect("e", CFlagSet::Of({1, 8}), start, end, nullptr, nullptr, nullptr);
}

// The years in which the series records the reason "capped".
std::vector<int> CappedYears(const CAuditEffect& series) {
    // Reason i belongs to the year i after the series starts, the same numbering as the cells.
    std::vector<int> years;
    for (int i = 0; i < series.GetReasons().GetCount(); ++i)
        if (series.GetReasons().At(i).TestBit(kReasonCapped)) years.push_back(series.GetStart().GetYear() + i);
    return years;
}

std::vector<int> YearRange(int first, int last) {
    std::vector<int> years;
    for (int y = first; y <= last; ++y) years.push_back(y);
    return years;
}

TEST(CappedAmount, IndexedAmountsCappedByIndexedAmounts) {
    FakePlan plan;
    struct Case {
        double amount, amountRate, cap, capRate;
        double expected2020, expected2029;
        std::vector<int> cappedYears;
        const char* why;
    };
    // Cell 0 is 2020, the as-of year, and has no growth yet, so cell 9 for 2029 has grown nine
    // times.
    const double g9 = std::pow(1.02, 9);
    const Case cases[] = {
        {5000, 2, 4000, 2, 4000, 4000 * g9, YearRange(2020, 2029), "above a cap that grows alike: the cap"},
        {5000, 2, 6000, 2, 5000, 5000 * g9, {}, "below the cap: its own values"},
        {5000, 2, 5000, 2, 5000, 5000 * g9, YearRange(2020, 2029), "equal to the cap: capped every year"},
        {6000, 5, 4000, 2, 4000, 4000 * g9, YearRange(2020, 2029), "above and growing faster: the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CCappedAmt capped(
            std::make_unique<CIndexedAmt>(c.amount, kAsOf, Percent(static_cast<int16_t>(c.amountRate)), 0, 0));
        capped.EnsureCap(c.cap, kAsOf, Percent(static_cast<int16_t>(c.capRate)), 0, 0);
        CAuditEffect series = AuditYears(CSDate(2020, 1), CSDate(2029, 12));
        capped.FillSeries(plan, series);
        EXPECT_NEAR(series.GetAtOrZero(0).Get(), c.expected2020, 1e-6);
        EXPECT_NEAR(series.GetAtOrZero(9).Get(), c.expected2029, 1e-6);
        // Equality counts as capped: 5000 against 5000 gives the same cells as an uncapped amount,
        // so only the recorded reasons tell the two apart.
        EXPECT_EQ(CappedYears(series), c.cappedYears);
        // Filling must leave the cap unchanged. If the first fill had used up or grown it, the
        // second would end on a different 2029 value.
        CCellA again(CSDate(2020, 1), CSDate(2029, 12));
        capped.FillSeries(plan, again);
        EXPECT_NEAR(again.GetAtOrZero(9).Get(), c.expected2029, 1e-6) << "a second fill meets the same cap";
    }
}

TEST(CappedAmount, CrossingTheCapSwitchesToTheCapFromThatYear) {
    FakePlan plan;
    CCappedAmt capped(std::make_unique<CIndexedAmt>(3000.0, kAsOf, Percent(5), 0, 0));
    capped.EnsureCap(4000.0, kAsOf, Percent(2), 0, 0);
    CAuditEffect series = AuditYears(CSDate(2020, 1), CSDate(2034, 12));
    capped.FillSeries(plan, series);
    // 3000 x 1.05^n reaches 4000 x 1.02^n at n = 10.
    EXPECT_NEAR(series.GetAtOrZero(9).Get(), 3000 * std::pow(1.05, 9), 1e-6);
    // At n = 9 the amount is about 4654 against a cap of 4780; at n = 10 it is about 4887 against
    // 4876. The switch therefore falls in cell 10, the year 2030.
    EXPECT_NEAR(series.GetAtOrZero(10).Get(), 4000 * std::pow(1.02, 10), 1e-6);
    EXPECT_EQ(CappedYears(series), YearRange(2030, 2034));

    // A plain series has no reasons to record, so only its cells can show that the cap was
    // applied.
    CCellA plain(CSDate(2020, 1), CSDate(2034, 12));
    capped.FillSeries(plan, plain);
    EXPECT_NEAR(plain.GetAtOrZero(14).Get(), 4000 * std::pow(1.02, 14), 1e-6) << "a plain series is capped alike";
}

class CappedShare : public CurrentPlanTest {
protected:
    void SetUp() override {
        // One salary of 50,000 a year for 2020 to 2024. The shares in these tests pick it out by
        // flag 4.
        plan.GetInflowList().Add(MakeEffect(CFlagSet::Of({0, 4, 6, 8}), CSDate(2020, 1), CSDate(2024, 12), 50000.0));
    }
};

TEST_F(CappedShare, ShareOfSalaryCappedByAShare) {
    struct Case {
        double fraction, cap, expected;
        bool capped;
        const char* why;
    };
    const Case cases[] = {
        {0.10, 0.08, 4000.0, true, "10 % capped at 8 %"},
        {0.10, 0.12, 5000.0, false, "10 % under a 12 % cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A cap has two optional parts, an amount and a percentage; here the amount is null and
        // only the percentage limits.
        auto cap = std::make_unique<CCap>(nullptr, std::make_unique<CPctOfSalary>(c.cap, CFlagSet::Of({4})));
        // 10 % of 50,000 is 5,000. The 8 % cap allows 4,000 and applies, while the 12 % cap allows
        // 6,000 and leaves the share alone.
        CCappedAmt capped(std::make_unique<CPctOfSalary>(c.fraction, CFlagSet::Of({4})), std::move(cap));
        CAuditEffect series = AuditYears(CSDate(2020, 1), CSDate(2024, 12));
        capped.FillSeries(plan, series);
        EXPECT_TRUE(CellsNear(series, {c.expected, c.expected, c.expected, c.expected, c.expected}));
        EXPECT_EQ(CappedYears(series), c.capped ? YearRange(2020, 2024) : std::vector<int>{});
    }
}

TEST_F(CappedShare, PartYearShareIsComparedWithAWholeYearLimit) {
    // The salary from SetUp would add to the share, so it goes before the part-year one is added.
    plan.GetInflowList().RemoveAll();
    // Salary of 14000 a year from July: 7000 in its first year.
    std::unique_ptr<CEffect> salary =
        MakeEffect(CFlagSet::Of({0, 4, 6, 8}), CSDate(2020, 7), CSDate(2022, 12), 14000.0);
    // The first cell covers only July to December, so it has to hold half of the yearly 14,000.
    salary->SetAt(0, 7000.0);
    plan.GetInflowList().Add(std::move(salary));
    CCappedAmt capped(std::make_unique<CPctOfSalary>(0.10, CFlagSet::Of({4})));
    capped.EnsureCap(1200.0, kAsOf, Percent(0), 0, 0);
    CAuditEffect series = AuditYears(CSDate(2020, 7), CSDate(2022, 12));
    capped.FillSeries(plan, series);
    // Comparing the 700 directly with 1,200 would leave the first year uncapped. Scaled to a whole
    // year it is 1,400, over the limit, so the year gets half of 1,200. The later full years have
    // 1,400 and are cut to 1,200.
    EXPECT_TRUE(CellsNear(series, {600.0, 1200.0, 1200.0})) << "700 for half a year is 1400 a year, so 600";
    EXPECT_EQ(CappedYears(series), YearRange(2020, 2022));
}

TEST_F(CappedShare, FillingMarksNothingDirty) {
    CCappedAmt capped(std::make_unique<CIndexedAmt>(5000.0, kAsOf, Percent(2), 0, 0));
    capped.EnsureCap(4000.0, kAsOf, Percent(2), 0, 0);
    // Building the amount and its cap may already have counted as changes, so the counters are
    // cleared to leave only what the fill reports.
    plan.dirty = 0;
    plan.changes = 0;
    CCellA series(CSDate(2020, 1), CSDate(2021, 12));
    capped.FillSeries(plan, series);
    EXPECT_EQ(plan.changes, 0) << "a recalculation is no change to the plan";
    ASSERT_NE(capped.GetCapAmount(), nullptr) << "the cap itself keeps its parts";
}

TEST(CappedAmount, CopiesAreIndependent) {
    CCappedAmt source(std::make_unique<CIndexedAmt>(1000.0, kAsOf, Percent(2), 0, 0));
    source.EnsureCap(800.0, kAsOf, Percent(2), 0, 0);
    // A shallow copy would share the cap and the amount, and the edits that follow would then show
    // in source.
    CCappedAmt copy(source);
    copy.EnsureCap(500.0, kAsOf, Percent(2), 0, 0);
    copy.AsIndexedAmt()->SetAmount(2.0);
    EXPECT_EQ(source.GetCapAmount()->GetAmount(), 800.0);
    EXPECT_EQ(source.AsIndexedAmt()->GetAmount(), 1000.0);
    // Removing the copy's cap must not release the one that source still owns.
    copy.RemoveCapAmount();
    EXPECT_NE(source.GetCapAmount(), nullptr);

    CCappedAmt assigned;
    assigned = source;
    EXPECT_NE(assigned.GetCap(), source.GetCap());
    EXPECT_EQ(assigned.GetCapAmount()->GetAmount(), 800.0);
    // Clone returns the base type, so the cast is needed to reach the amount; the differing
    // pointers show that the clone has an amount of its own.
    const std::unique_ptr<CModelObj> clone = source.Clone();
    EXPECT_NE(static_cast<CCappedAmt*>(clone.get())->GetAmount(), source.GetAmount());
}

TEST(CappedAmount, SettersReplaceTheHeldClassAndReportChanges) {
    // The setters return true only when something changed, so repeating the same values gives
    // false, both for the indexed amount and for the share of salary.
    CCappedAmt capped(std::make_unique<CIndexedAmt>(1000.0, kAsOf, Percent(2), 0, 0));
    EXPECT_FALSE(capped.Set(1000.0, kAsOf, Percent(2), 0, 0)) << "the same values change nothing";
    EXPECT_TRUE(capped.SetPctOfSalary(0.05, CFlagSet::Of({4})));
    // Exactly one of the two accessors returns an object, according to the kind of amount held, so
    // the other is null after a switch.
    ASSERT_NE(capped.AsPctOfSalary(), nullptr);
    EXPECT_EQ(capped.AsIndexedAmt(), nullptr);
    EXPECT_FALSE(capped.SetPctOfSalary(0.05, CFlagSet::Of({4})));
    EXPECT_TRUE(capped.Set(200.0, kAsOf, Percent(1), 0, 0));
    EXPECT_EQ(capped.AsIndexedAmt()->GetAmount(), 200.0);
    // Only the amount has been set up in this test, and a missing cap still answers true here.
    EXPECT_TRUE(capped.CapTestDirty(1)) << "no cap counts as dirty";
    EXPECT_TRUE(capped.HasValue());
}

TEST(CappedAmount, SwitchingClassBackHoldsOnlyTheNewValues) {
    // Each switch may reuse the definition the one before replaced: nothing
    // of its earlier values may show through.
    CCappedAmt capped;
    // Fills the fields that the later single-rate Set does not mention: second rate, switch date,
    // step and threshold. Leftovers from a reused object would show up in exactly these.
    capped.SetIndexedAmount(1000.0, kAsOf, Percent(2), Percent(4), CSDate(2030, 1), 100.0, 500.0);
    capped.SetPctOfSalary(0.05, CFlagSet::Of({4}));
    // Cleared after the setup so that the flag found below can only come from the switch itself.
    capped.ClearFlags(CEffGen::kFlagRebuild);
    EXPECT_TRUE(capped.Set(200.0, CSDate(2021, 6), Percent(1), 0, 0));
    EXPECT_TRUE(capped.TestFlagBit(CEffGen::kFlagRebuild)) << "a change of class is a change";
    const CIndexedAmt* dollars = capped.AsIndexedAmt();
    ASSERT_NE(dollars, nullptr);
    EXPECT_EQ(dollars->GetAmount(), 200.0);
    EXPECT_EQ(dollars->GetStartDate(), CSDate(2021, 6));
    // With a single rate given, the second rate must equal the first; the old 4 % from 2030 would
    // otherwise still be there.
    EXPECT_EQ(dollars->GetSecondRate(), Percent(1)) << "one rate, no switch";
    EXPECT_EQ(dollars->GetSwitchDate(), CSDate());
    EXPECT_EQ(dollars->GetStep(), 0.0);
    EXPECT_EQ(dollars->GetThreshold(), 0.0);

    capped.ClearFlags(CEffGen::kFlagRebuild);
    // The same check in the other direction: both the percentage and the person differ from the
    // earlier share, so an old 0.05 or flag 4 would be noticed.
    EXPECT_TRUE(capped.SetPctOfSalary(0.07, CFlagSet::Of({5})));
    EXPECT_TRUE(capped.TestFlagBit(CEffGen::kFlagRebuild));
    ASSERT_NE(capped.AsPctOfSalary(), nullptr);
    EXPECT_EQ(capped.AsPctOfSalary()->GetPercent(), 0.07);
    EXPECT_EQ(capped.AsPctOfSalary()->GetPersons(), CFlagSet::Of({5}));
}

TEST(CappedAmount, RoundTripsWithItsGeneratorAndCap) {
    CCappedAmt capped(std::make_unique<CIndexedAmt>(1000.0, kAsOf, Percent(2), 0, 0));
    capped.EnsureCap(800.0, kAsOf, Percent(3), 0, 0);
    // Adds a percentage beside the amount already in the cap, so that both parts have to survive
    // storage.
    capped.GetCap()->SetPercentAndFlags(0.18, CFlagSet::Of({4}));
    CCappedAmt loaded;
    EXPECT_TRUE(RoundTrips(capped, loaded));
    // loaded started out empty, so the kind of amount it now holds was taken from the archive.
    ASSERT_NE(loaded.AsIndexedAmt(), nullptr);
    EXPECT_EQ(loaded.GetCapAmount()->GetAmount(), 800.0);
    EXPECT_EQ(loaded.GetCap()->GetPercentCap()->GetPercent(), 0.18);

    CCap bare;
    // The target starts with an amount while the stored cap has neither part. Loading must drop
    // that amount, or the second image would differ from the first.
    CCap loadedCap(std::make_unique<CIndexedAmt>(), nullptr);
    EXPECT_TRUE(RoundTrips(bare, loadedCap));
    EXPECT_EQ(loadedCap.GetAmountCap(), nullptr) << "loading replaces the parts";
}

TEST(CapHolder, OwnsItsCapAndCopiesDeeply) {
    CAppModelItem rrsp;
    EXPECT_EQ(rrsp.GetCap(), nullptr);
    // The cap is built from an amount alone and the item takes ownership; the next call adds the
    // percentage part.
    rrsp.SetCap(std::make_unique<CCap>(CIndexedAmt(31560.0, kAsOf, Percent(0), 0, 0)));
    rrsp.GetCap()->SetPercentAndFlags(0.18, CFlagSet());
    CAppModelItem definedBenefit(rrsp);
    ASSERT_NE(definedBenefit.GetCap(), rrsp.GetCap());
    // Removing the percentage from the copy must leave the original's in place, which holds only
    // if the parts inside the cap were copied as well.
    definedBenefit.GetCap()->RemovePercentCap();
    EXPECT_NE(rrsp.GetCap()->GetPercentCap(), nullptr);
}

}  // namespace
