/*
 * Checks the yearly CPP pension and the income effects made from it. The first tests pass a basis
 * of dates, start age and career, or a statement amount, to the pension calculation and compare
 * one yearly figure, with a further test for discounting to today's dollars. The fixture tests
 * replace that calculation with a flat 12,000 a year and look at how a timeline of start, deaths
 * and births turns it into the owner's pension, a shared half and a survivor's pension. Yearly
 * cells are prorated by the months paid, which explains most of the fractions expected below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/effect.h"
#include "core/indexed_amount.h"
#include "tax/cpp_pension.h"
#include "tests/core/effect_fixtures.h"
#include "tests/core/fake_plan.h"
#include "tests/core/named_rates_fake.h"
#include "tests/tax/benefit_constants.h"
#include "tests/tax/shipped_data.h"

namespace {

// Born January 1950, retiring at 65 after 40 years at the full YMPE.
CppPensionBasis FullCareer() {
    // The tests change single fields of this basis. It leaves roughEstimate at its default, which
    // selects the estimate from the working life.
    CppPensionBasis basis;
    basis.birth = CSDate(1950, 1);
    basis.retirement = CSDate(2015, 1);
    basis.startAge = 65;
    basis.yearsOfWork = 40;
    basis.earningsPercent = 1.0;
    return basis;
}

TEST(CppPensionTest, RoughEstimateFromTheWorkingLife) {
    FakeAppConstants constants;
    SetExampleFigures(constants);  // YMPE 40,000; 65/18/120/0.15/0.25/65/0.005
    // The base case: 18 to 65 is 564 months, less 15 % is 479.4, and 480 months worked cover that,
    // so the pension is 0.25 x 40,000. The limit of 1 applies after the earnings percentage is
    // multiplied in, which is why half the YMPE gives 10,000 x 0.5 x 480 / 479.4, slightly over
    // 5,000.
    struct Case {
        CSDate birth;
        int startAge;
        int yearsOfWork;
        double percent;
        double expected;
        const char* why;
    };
    const Case kCases[] = {
        {CSDate(1950, 1), 65, 40, 1.0, 10000, "CP 564, W 480, CP' 479.4: ratio 1, 0.25 x YMPE"},
        {CSDate(1950, 1), 60, 40, 1.0, 7000, "starting at 60: x (1 - 5 x 0.005 x 12)"},
        {CSDate(1950, 1), 65, 40, 1.2, 10000, "the ratio stops at 1"},
        {CSDate(1950, 1), 65, 40, 0.5, 10000 * 0.5 * 480 / 479.4, "half the YMPE"},
        {CSDate(1930, 1), 65, 20, 1.0, 10000 * 240 / 295.8, "counted from January 1966: CP 348, CP' 295.8"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        CppPensionBasis basis = FullCareer();
        basis.birth = c.birth;
        // Retirement stays at 65 whatever the start age is. For the 1930 birth this means January
        // 1995, 348 months after January 1966, and 348 x 0.85 = 295.8.
        basis.retirement = c.birth.PlusMonths(12 * 65);
        basis.startAge = c.startAge;
        basis.yearsOfWork = c.yearsOfWork;
        basis.earningsPercent = c.percent;
        EXPECT_NEAR(ComputeCppPension(basis, 2020).Get(), c.expected, 0.005);
    }
}

TEST(CppPensionTest, NoContributoryMonthsAndNoMinimumGiveNoPension) {
    FakeAppConstants constants;
    SetExampleFigures(constants);
    // Without this minimum the months to divide by drop to 0 once the pension starts at 18. The
    // result must then be 0, not infinity or NaN.
    constants.cpp.monthsAdjustment = 0;
    CppPensionBasis basis = FullCareer();
    basis.startAge = 18;  // the pension age is the first contributory month
    const CCell pension = ComputeCppPension(basis, 2020);
    EXPECT_TRUE(std::isfinite(pension.Get()));
    EXPECT_EQ(pension.Get(), 0.0);
}

TEST(CppPensionTest, StatementAmountGrownToJanuaryAndAdjustedForAge) {
    FakeAppConstants constants;
    SetExampleFigures(constants);
    // A monthly amount, hence the factor of 12 below. The basis holds just a pointer to it, so it
    // has to outlive the calculations.
    const CIndexedAmt statement(800.0, CSDate(2020, 1), RateSpec::Fixed(0.02), 0.0, 0.0);
    CppPensionBasis basis = FullCareer();
    basis.roughEstimate = false;
    basis.statement = &statement;
    // Two years at 2 % make 832.32 a month, or 9,987.84 a year. Starting at 60 leaves 1 - 60 x
    // 0.005 = 0.7 of that.
    const double grown = statement.ValueAt(CSDate(2022, 1)).Get();
    EXPECT_NEAR(grown, 800.0 * 1.02 * 1.02, 0.01);
    EXPECT_NEAR(ComputeCppPension(basis, 2022).Get(), 12.0 * grown, 0.005);
    basis.startAge = 60;
    EXPECT_NEAR(ComputeCppPension(basis, 2022).Get(), 12.0 * grown * 0.7, 0.005);
}

TEST(CppPensionTest, The2026PublishedMaximums) {
    FakeAppConstants constants;
    SetFigures2026(constants);
    CppPensionBasis basis = FullCareer();
    // Birth and retirement move together, so the pension still starts at 65 and 40 years of work
    // still just cover the months needed.
    basis.birth = CSDate(1961, 1);
    basis.retirement = CSDate(2026, 1);
    EXPECT_NEAR(ComputeCppPension(basis, 2026).Get(), 18091.80, 0.005) << "published 18,091.80";
    // 18,091.80 x (1 - 60 x 0.006) = 11,578.75; the published 11,578.80 is
    // twelve times the monthly figure rounded to the cent (964.90).
    basis.startAge = 60;
    EXPECT_NEAR(ComputeCppPension(basis, 2026).Get(), 11578.75, 0.005) << "published 11,578.80";
}

TEST(CppPensionTest, TodaysDollarsDiscountAFutureStartAtInflation) {
    FakeNamedRates rates;  // inflation 0.03
    // The rates given count, not those of a plan made current.
    FakeNamedRates other;
    // A different rate makes a mix-up visible: at 0.10 the first result would be 8,264.46 instead
    // of 9,425.96.
    other.m_rates = {{"Inflation", 0.10}};
    FakePlan plan(nullptr, &other);
    ScopedCurrentPlan current(&plan);
    // Start years are counted from the real current year, so the expected discount is the same
    // whenever the test runs.
    const int thisYear = TodaySDate().GetYear();
    EXPECT_NEAR(PensionInTodaysDollars(10000.0, thisYear + 2, &rates).Get(), 10000.0 / (1.03 * 1.03), 0.005);
    EXPECT_NEAR(PensionInTodaysDollars(10000.0, thisYear, &rates).Get(), 10000.0, 0.005);
    EXPECT_EQ(PensionInTodaysDollars(10000.0, thisYear + 2, nullptr).Get(), 10000.0) << "no rates: no inflation";
}

// A yearly pension of 12,000; the owner ("Your") and the other person
// ("Sam's"), a plan from January 2010.
class CppBenefitEffectsTest : public ShippedStringTableTest {
protected:
    // The owner dies first, in June 2030, so a survivor's pension follows. Sharing is off unless a
    // test turns it on. The lump sum is 0.1 x 12,000 = 1,200, below its limit of 2,500.
    CppBenefitEffectsTest() {
        SetExampleFigures(constants);  // lump sum 0.1 of a year's pension, at most 2,500
        t.otherExists = true;
        t.start = CSDate(2015, 3);
        t.planStart = CSDate(2010, 1);
        t.ownDeath = CSDate(2030, 6);
        t.otherDeath = CSDate(2040, 12);
        t.otherBirth = CSDate(1955, 1);
        t.shareStart = CSDate(2015, 2);
        t.ownerKinds = CFlagSet::Of({4});
        t.otherKinds = CFlagSet::Of({5});
        t.ownerPossessive = "Your";
        t.otherPossessive = "Sam's";
    }

    // Collects the effects in the order they are handed over, and the tests index by it: the
    // owner's pension first, a shared half next, the survivor's pension last. The callback passes
    // ownership to the returned vector.
    std::vector<std::unique_ptr<CEffect>> Make() {
        std::vector<std::unique_ptr<CEffect>> effects;
        MakeCppBenefitEffects(
            t, [](CCellA& series) { series.Fill(12000.0); }, &generator, nullptr,
            [&effects](std::unique_ptr<CEffect> effect) { effects.push_back(std::move(effect)); });
        return effects;
    }

    FakeAppConstants constants;
    CppBenefitTimeline t;
    CEffGen generator;
};

TEST_F(CppBenefitEffectsTest, OwnPensionToDeathAndTheSurvivorsPensionAfter) {
    const auto effects = Make();
    ASSERT_EQ(effects.size(), 2u);
    const CEffect& own = *effects[0];
    EXPECT_EQ(own.GetName(), "Your CPP benefits");
    EXPECT_EQ(own.GetKinds(), CFlagSet::Of({0, 4, 6, 30}));
    EXPECT_EQ(own.GetGenerator(), &generator);
    EXPECT_EQ(own.GetStart(), CSDate(2015, 3));
    EXPECT_EQ(own.GetEnd(), CSDate(2030, 6));
    // March to December is ten months of 12,000, which is 10,000; the year of death has six
    // months, which is 6,000.
    EXPECT_NEAR(own[0].Get(), 10000.0, 0.005);
    EXPECT_NEAR(own[1].Get(), 12000.0, 0.005);
    EXPECT_NEAR(own[own.GetUpperBound()].Get(), 6000.0, 0.005);

    // The survivor is 75: the maximum share; the lump sum in the first cell.
    const CEffect& survivor = *effects[1];
    EXPECT_EQ(survivor.GetName(), "CPP survivor's benefits");
    EXPECT_EQ(survivor.GetKinds(), CFlagSet::Of({0, 5, 6, 30}));
    EXPECT_EQ(survivor.GetStart(), CSDate(2030, 7));
    EXPECT_EQ(survivor.GetEnd(), CSDate(2040, 12));
    // The share is 60 % of 12,000 = 7,200. Six months of it in 2030 are 3,600, and the lump sum is
    // added whole, making 4,800.
    EXPECT_NEAR(survivor[0].Get(), 7200.0 * 6 / 12 + 1200.0, 0.005);
    EXPECT_NEAR(survivor[5].Get(), 7200.0, 0.005);
}

// The survivor's pension (7,200: 60 % of 12,000) with the survivor's own
// pension stays within the year's maximum in every month both are paid:
// from July 2030 for six months, the lump sum of 1,200 aside.
TEST_F(CppBenefitEffectsTest, TheSurvivorsPensionGivesWayToTheMaximumWithTheOwnPension) {
    struct Case {
        double own;
        CSDate ownStart;
        double maximum;
        double first;   // 2030, with the lump sum
        double third;   // 2032
        double fourth;  // 2033
        const char* why;
    };
    // The cap works month by month. In the second case 2032 has three months at 7,200 and nine at
    // 15,000 - 9,000 = 6,000, together 6,300. The lump sum lies outside the cap and is paid even
    // where no pension is left.
    const Case cases[] = {
        {9000, CSDate(2020, 1), 15000, 6000 * 6 / 12.0 + 1200, 6000, 6000, "capped at 15,000 - 9,000"},
        {9000, CSDate(2032, 4), 15000, 7200 * 6 / 12.0 + 1200, (7200 * 3 + 6000 * 9) / 12.0, 6000,
         "the own pension from April 2032: capped from then"},
        {16000, CSDate(2020, 1), 15000, 1200, 0, 0, "an own pension above the maximum leaves nothing"},
        {9000, CSDate(2020, 1), 25000, 7200 * 6 / 12.0 + 1200, 7200, 7200, "room enough: the whole 60 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // These callbacks refer to the current case, so the effects have to be made within the
        // same pass.
        t.otherOwnPension = [&c](CCellA& series) { series.Fill(c.own); };
        t.otherOwnStart = c.ownStart;
        t.maximumPension = [&c](int) { return CCell(c.maximum); };
        const auto effects = Make();
        ASSERT_EQ(effects.size(), 2u);
        const CEffect& survivor = *effects[1];
        EXPECT_NEAR(survivor[0].Get(), c.first, 0.005);
        EXPECT_NEAR(survivor[2].Get(), c.third, 0.005);
        EXPECT_NEAR(survivor[3].Get(), c.fourth, 0.005);
        EXPECT_NEAR(effects[0]->GetAtDate(CSDate(2020, 6)).Get(), 12000.0, 0.005) << "the owner's own stays whole";
    }
}

TEST_F(CppBenefitEffectsTest, SharingHalvesTheOwnPensionAndGivesTheOtherAnEqualOne) {
    // The share may start in February 2015, before the pension itself, so the halves are equal
    // from the first cell: 5,000 for ten months, then 6,000. Both end with the owner's death.
    t.share = true;
    const auto effects = Make();
    ASSERT_EQ(effects.size(), 3u);
    const CEffect& own = *effects[0];
    const CEffect& half = *effects[1];
    EXPECT_TRUE(CellsNear(own, {5000, 6000}));
    EXPECT_NEAR(own[own.GetUpperBound()].Get(), 3000.0, 0.005);
    EXPECT_EQ(half.GetName(), "Sam's share of Your CPP benefits");
    EXPECT_EQ(half.GetKinds(), CFlagSet::Of({0, 5, 6, 30}));
    EXPECT_EQ(half.GetStart(), CSDate(2015, 3));
    EXPECT_EQ(half.GetEnd(), CSDate(2030, 6));
    EXPECT_TRUE(CellsNear(half, {5000, 6000}));
    EXPECT_NEAR(half[half.GetUpperBound()].Get(), 3000.0, 0.005);
}

TEST_F(CppBenefitEffectsTest, WithoutTheOtherPersonTheOwnerKeepsTheWholePension) {
    // Sharing stays switched on to show that it has no effect without a second person.
    t.share = true;
    t.otherExists = false;
    const auto effects = Make();
    ASSERT_EQ(effects.size(), 1u) << "no share and no survivor's pension";
    EXPECT_NEAR((*effects[0])[1].Get(), 12000.0, 0.005);
}

TEST_F(CppBenefitEffectsTest, APensionStartingAfterDeathGivesOnlyTheSurvivorsPension) {
    // The owner dies in June 2030, before the first payment, so no own pension is made; the
    // survivor's is still worked out from the yearly amount.
    t.start = CSDate(2031, 1);
    const auto effects = Make();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetName(), "CPP survivor's benefits");
}

TEST_F(CppBenefitEffectsTest, TheSurvivorsShareFollowsTheAgeBands) {
    // Own death December 2029: the survivor's pension runs from January 2030.
    t.ownDeath = CSDate(2029, 12);
    t.otherDeath = CSDate(2075, 12);
    struct Case {
        CSDate otherBirth;
        double at2031, at2040, at2050, at2070;
        const char* why;
    };
    // The reduction is set by the age at the death and lasts until 45. At 40, 60 months are
    // missing: (1 - 60/120) x 0.375 = 0.1875. At 30, 180 months are missing, and 1 - 180/120 would
    // be below zero, so the share is 0; it is still 0 in 2040 at age 40. The shares for 2070 show
    // the step up to 60 % at the higher ages.
    const Case kCases[] = {
        {CSDate(1990, 1), 0.1875, 0.375, 0.375, 0.60, "40 at the death: (1 - 60/120) x 0.375 to 45"},
        {CSDate(2000, 1), 0.0, 0.0, 0.375, 0.60, "30 at the death: nothing to 35, and never negative to 45"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        t.otherBirth = c.otherBirth;
        const auto effects = Make();
        const CEffect& survivor = *effects.back();
        ASSERT_EQ(survivor.GetStart(), CSDate(2030, 1));
        auto at = [&](int year) { return survivor.GetAtDate(CSDate(year, 6)).Get(); };
        EXPECT_NEAR(at(2030), 12000.0 * c.at2031 + 1200.0, 0.005) << "the lump sum in the first year";
        EXPECT_NEAR(at(2031), 12000.0 * c.at2031, 0.005);
        EXPECT_NEAR(at(2040), 12000.0 * c.at2040, 0.005);
        EXPECT_NEAR(at(2050), 12000.0 * c.at2050, 0.005);
        EXPECT_NEAR(at(2070), 12000.0 * c.at2070, 0.005);
    }
}

TEST_F(CppBenefitEffectsTest, ASurvivorsPensionStartsNoEarlierThanThePlan) {
    // The death in June 2030 would put the start in July 2030; the later plan start moves it to
    // January 2032.
    t.planStart = CSDate(2032, 1);
    t.start = CSDate(2032, 1);
    const auto effects = Make();
    ASSERT_EQ(effects.size(), 1u) << "the owner died before the plan";
    EXPECT_EQ(effects[0]->GetStart(), CSDate(2032, 1));
}

}  // namespace
