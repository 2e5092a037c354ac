/*
 * Checks how a year's CPP contributions and EI premiums follow from earnings, first on the bare
 * calculators and then inside a plan. The calculator tests fill a set of constants, pass one
 * series of employment and one of self-employment earnings, and compare the yearly cells that come
 * back. The plan tests put salary effects into the inflow list and ask the plan for an up-to-date
 * deduction series, so that choice of person, salary switches, age window, first-year exemption,
 * naming and filing are covered too. Constants and the fixed clock have to be in place before a
 * series is worked out, and a change made after that needs InvalidateSeries before the next
 * request.
 */
#include <gtest/gtest.h>

#include "core/str_date.h"
#include "core/year_flags.h"
#include "plan/income.h"
#include "plan/salary.h"
#include "platform/base/clock.h"
#include "tax/cpp_ei_series.h"
#include "tax/yearly_figures.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/benefit_constants.h"
#include "tests/tax/fake_tax_plan.h"
#include "tests/tax/shipped_data.h"

namespace cpp_ei_series_test {

// Tests join one of the two earnings sets with one of the two person sets. Employment and
// self-employment differ just in 8 against 9, and 4 or 5 decides whose deductions the earnings
// count for.
const CFlagSet kEmployment = CFlagSet::Of({0, 6, 8});
const CFlagSet kSelfEmployment = CFlagSet::Of({0, 6, 9});
const CFlagSet kSelf = CFlagSet::Of({4});
const CFlagSet kSpouse = CFlagSet::Of({5});

// Earnings of one full year (2026), or none for 0.
CCellA Earned(double amount) {
    // A zero amount gives a series without cells rather than a cell holding 0, so the one-sided
    // cases also run the calculators with an empty input.
    CCellA series;
    if (amount == 0.0) return series;
    series = CCellA(CSDate(2026, 1), CSDate(2026, 12));
    series.Fill(amount);
    return series;
}

// The expected figure is the employment part plus the self-employment part, since both end up in
// one cell.
struct Case {
    double employment;
    double selfEmployment;
    double expected;
    const char* why;
};

// The same figure with the constants' yearly figures worked out each time
// and kept by a recalculation's open figures.
void ExpectYearly(void (*calc)(const CCellA&, const CCellA&, CCellA&, CYearlyFigures*), const Case& c) {
    // Runs the case twice, without kept figures and with them, and wants the same result both
    // times. The kept figures have to be open before they are passed in.
    SCOPED_TRACE(c.why);
    CYearlyFigures kept;
    kept.Open();
    // The cast gives both list elements one pointer type; a bare nullptr beside &kept would leave
    // the loop's list type undeducible.
    for (CYearlyFigures* figures : {static_cast<CYearlyFigures*>(nullptr), &kept}) {
        CCellA series;
        calc(Earned(c.employment), Earned(c.selfEmployment), series, figures);
        // One cell is wanted even where the amount due is 0. The assertion also stops this helper
        // before series[0] is read from an empty series.
        ASSERT_EQ(series.GetCount(), 1);
        EXPECT_NEAR(series[0].Get(), c.expected, 0.005);
    }
    kept.Close();
}

// The last-but-one case shows the exemption being shared: 2,000 of employment uses 2,000 of the
// 3,500, so self-employment is charged on 5,000 - 1,500 = 3,500, at 2 x 0.05, which makes 350.
TEST(CppSeriesTest, EmploymentUsesTheMaximumFirstAndSelfEmploymentPaysTwiceOnWhatIsLeft) {
    FakeAppConstants constants;
    SetExampleFigures(constants);  // YMPE 40,000, YBE 3,500, rate 0.05
    const Case kCases[] = {
        {50000, 0, 1825, "(40,000 - 3,500) x 0.05"},
        {50000, 10000, 1825, "employment used the whole maximum: the self-employed part is 0"},
        {20000, 10000, 825 + 1000, "(20,000 - 3,500) x 0.05 + 2 x 0.05 x 10,000"},
        {0, 30000, 2650, "self-employment alone: 2 x 0.05 x (30,000 - 3,500)"},
        {2000, 5000, 350, "self-employment pays past the 1,500 of the exemption employment left"},
        {3000, 0, 0, "below the basic exemption"},
    };
    for (const Case& c : kCases) ExpectYearly(CalcCppSeries, c);
}

// Unlike the CPP exemption, the minimum is a threshold and is not deducted: 2,000 owes nothing,
// while 2,001 owes 2,001 x 0.0163 = 32.6163. With both kinds of earnings, employment fills the
// room first: 68,900 - 60,000 leaves 8,900, and 8,900 x 0.0326 = 290.14.
TEST(EiSeriesTest, PremiumsAreDueOnAllEarningsAboveTheMinimumUpToTheMaximum) {
    FakeAppConstants constants;
    SetExampleFigures(constants);  // 2,000 to 68,900 at 0.0163
    const Case kCases[] = {
        {2000, 0, 0, "at the minimum nothing is due"},
        {2001, 0, 32.6163, "one dollar more: due on the whole amount"},
        {60000, 20000, 978.00 + 290.14, "self-employment only on the 8,900 left, at twice the rate"},
        {90000, 0, 1123.07, "capped at the maximum"},
        {0, 1500, 0, "self-employment below the minimum"},
    };
    for (const Case& c : kCases) ExpectYearly(CalcEiSeries, c);
}

TEST(CppEiSeriesTest, The2026PublishedFigures) {
    FakeAppConstants constants;
    SetFigures2026(constants);
    // The maximum is reached at 74,600: (74,600 - 3,500) x 0.0595 = 4,230.45, and 120,000 gives
    // the same figure.
    const Case kCpp[] = {
        {50000, 0, 2766.75, "(50,000 - 3,500) x 0.0595"},
        {74600, 0, 4230.45, "the published maximum contribution"},
        {120000, 0, 4230.45, "no second contribution above the maximum"},
        {0, 50000, 5533.50, "self-employed: 2 x 0.0595 x 46,500"},
    };
    for (const Case& c : kCpp) ExpectYearly(CalcCppSeries, c);
    const Case kEi[] = {
        {50000, 0, 815.00, "50,000 x 0.0163"},
        {68900, 0, 1123.07, "the published maximum premium"},
    };
    for (const Case& c : kEi) ExpectYearly(CalcEiSeries, c);
}

TEST(CppSeriesTest, RunsOverEmploymentWidenedBySelfEmploymentThatHoldsAnAmount) {
    FakeAppConstants constants;
    SetExampleFigures(constants);
    // The ranges overlap in 2025 and 2026 alone, so the five cells show employment alone, both
    // together, and self-employment alone. The earnings start in March, yet 2024 keeps the whole
    // exemption: (10,000 - 3,500) x 0.05 = 325.
    CCellA e(CSDate(2024, 3), CSDate(2026, 12));
    e.Fill(10000.0);
    CCellA s(CSDate(2025, 1), CSDate(2028, 6));
    s.Fill(10000.0);
    CCellA series;
    CalcCppSeries(e, s, series, nullptr);
    EXPECT_EQ(series.GetStart(), CSDate(2024, 3));
    EXPECT_EQ(series.GetEnd(), CSDate(2028, 6));
    // From 2027 self-employment stands alone and has the exemption to itself: 2 x 0.05 x 6,500 =
    // 650. In the two years before, employment has used it up, so the full 10,000 is charged and
    // adds 1,000.
    EXPECT_TRUE(CellsNear(series, {325, 325 + 1000, 325 + 1000, 650, 650}));
    CalcEiSeries(e, s, series, nullptr);
    EXPECT_TRUE(CellsNear(series, {163, 163 + 326, 163 + 326, 326, 326})) << "each year reads its own earnings";

    // The same output series is passed again on purpose: its range has to shrink back to
    // employment's, and then to nothing, instead of keeping what the previous call left.
    s.Fill(0.0);  // self-employment without an amount widens nothing
    CalcEiSeries(e, s, series, nullptr);
    EXPECT_EQ(series.GetEnd(), CSDate(2026, 12));
    CalcEiSeries(CCellA(), CCellA(), series, nullptr);
    EXPECT_TRUE(series.IsEmpty());
}

// A plan from 2024 with one person born in 1990 and a spouse born in 1992;
// three salaries: one paying both, one EI only, one CPP only.
class DeductionSeriesTest : public ShippedStringTableTest {
protected:
    // The two people are told apart by the births at 6 and 7. Salaries pay both deductions until a
    // switch is turned off, which is why `both` needs no call here. The audit range has to cover
    // the years whose reasons are read later.
    DeductionSeriesTest() {
        SetExampleFigures(constants);
        events.At(2).SetDate(CSDate(2070, 12));
        events.At(3).SetDate(CSDate(2075, 12));
        events.At(4).SetDate(CSDate(2075, 12));
        events.At(5).SetDate(CSDate(2024, 1));
        events.At(6).SetDate(CSDate(1990, 1));
        events.At(7).SetDate(CSDate(1992, 1));
        eiOnly.SetCppPaid(0);
        cppOnly.SetEiPaid(0);
        plan.auditCells.SetRange(CSDate(2024, 1), CSDate(2075, 12));
    }

    // The amount goes into each yearly cell, not spread over the range. The effect is added
    // straight to the list and nothing is invalidated here, so a test that has already asked for a
    // series must call InvalidateSeries itself.
    void Earn(CEffGen& salary, const CFlagSet& kinds, double amount, CSDate start = CSDate(2026, 1),
              CSDate end = CSDate(2026, 12)) {
        plan.GetInflowList().Add(MakeEffect(kinds, start, end, amount, &salary));
    }
    CSumEff& Series(DocSeries series) { return plan.UpToDate(series); }

    // Members are built in the order declared: the plan takes the address of the events and the
    // current-plan guard that of the plan, so those two must come first.
    FakeAppConstants constants;
    CStrDateA events;
    FakeTaxPlan plan{&events};
    ScopedCurrentPlan current{&plan};
    // The effects below name these as their generators; their kinds are the
    // effects' own.
    CSalary both{"Both", kSelf, CSDate(2024, 1), CSDate(2070, 12), 0.0};
    CSalary eiOnly{"EI only", kSelf, CSDate(2024, 1), CSDate(2070, 12), 0.0};
    CSalary cppOnly{"CPP only", kSelf, CSDate(2024, 1), CSDate(2070, 12), 0.0};
    CIncome notASalary{"Bonus", kSelf, CSDate(2024, 1), CSDate(2070, 12), nullptr, nullptr, 0.0, CFlagSet()};
};

// The bonus has the same kinds as a salary but a generator that is not one, and it must add
// nothing. Counted in, it would lift the EI earnings to 100,000 and the premium to the maximum of
// 1,123.07 instead of 815.
TEST_F(DeductionSeriesTest, EachSalaryPaysTheDeductionsItsSwitchesAreOnFor) {
    Earn(eiOnly, kEmployment | kSelf, 50000.0);
    Earn(cppOnly, kEmployment | kSpouse, 50000.0);
    Earn(notASalary, kEmployment | kSelf, 50000.0);
    EXPECT_TRUE(Series(DocSeries::CppContributionsSelf).IsEmpty());
    EXPECT_TRUE(CellsNear(Series(DocSeries::EiPremiumsSelf), {815}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::CppContributionsSpouse), {1825}));
    EXPECT_TRUE(Series(DocSeries::EiPremiumsSpouse).IsEmpty());
    EXPECT_EQ(Series(DocSeries::CppContributionsSelf).GetName(), "Pat Canada Pension Plan Contributions");
    EXPECT_EQ(Series(DocSeries::EiPremiumsSpouse).GetName(), "Sam employment insurance premiums");
    // Filed among the outflows, where the plan's expenses count them.
    EXPECT_NE(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::EiPremiumsSelf)), -1);
    EXPECT_NE(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::CppContributionsSpouse)), -1);
    EXPECT_EQ(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::CppContributionsSelf)), -1) << "empty";
}

// A person's salaries over different years: each year's earnings add up
// the salaries of that year that pay the deduction.
TEST_F(DeductionSeriesTest, EarningsOfSeveralSalariesAddUpYearByYear) {
    // Earnings are added before the exemption is taken, so it counts once per person: (40,000 -
    // 3,500) x 0.05 = 1,825 in 2026, where two separate exemptions would give 1,650.
    Earn(both, kEmployment | kSelf, 20000.0, CSDate(2026, 1), CSDate(2026, 12));
    Earn(cppOnly, kEmployment | kSelf, 20000.0, CSDate(2026, 1), CSDate(2027, 12));
    Earn(eiOnly, kEmployment | kSelf, 30000.0, CSDate(2028, 1), CSDate(2028, 12));
    const CSumEff& cpp = Series(DocSeries::CppContributionsSelf);
    EXPECT_EQ(cpp.GetStart(), CSDate(2026, 1));
    EXPECT_TRUE(CellsNear(cpp, {1825, 825})) << "40,000 in 2026, 20,000 in 2027";
    // The gap in 2027 becomes a zero cell, which keeps 2028 at its own place in the series.
    const CSumEff& ei = Series(DocSeries::EiPremiumsSelf);
    EXPECT_EQ(ei.GetStart(), CSDate(2026, 1));
    EXPECT_TRUE(CellsNear(ei, {326, 0, 489})) << "20,000 in 2026, none in 2027, 30,000 in 2028";
}

// A series' name follows its person's name, and a name changed since it was
// made is made again, whatever was made before.
TEST_F(DeductionSeriesTest, TheNameFollowsThePersonAndIsMadeAgainOnceAltered) {
    Earn(both, kEmployment | kSelf, 50000.0);
    EXPECT_EQ(Series(DocSeries::CppContributionsSelf).GetName(), "Pat Canada Pension Plan Contributions");
    plan.names[0] = "Lee";
    plan.InvalidateSeries();
    EXPECT_EQ(Series(DocSeries::CppContributionsSelf).GetName(), "Lee Canada Pension Plan Contributions");
    // Writes through the returned reference, so the stored name itself is altered.
    plan.GetSeries(DocSeries::CppContributionsSelf).GetName() = "renamed";
    plan.InvalidateSeries();
    EXPECT_EQ(Series(DocSeries::CppContributionsSelf).GetName(), "Lee Canada Pension Plan Contributions");
}

TEST_F(DeductionSeriesTest, EarningsMarkTheirYearsWithThePersonsReasons) {
    Earn(both, kEmployment | kSelf, 50000.0, CSDate(2026, 1), CSDate(2027, 12));
    Earn(both, kSelfEmployment | kSpouse, 10000.0, CSDate(2028, 1), CSDate(2028, 12));
    // The results are dropped because the calls are made for their side effect: bringing a series
    // up to date marks the audit cells.
    Series(DocSeries::CppContributionsSelf);
    Series(DocSeries::CppContributionsSpouse);
    auto reason = [&](int year, int bit) { return plan.auditCells.ElementForDate(CSDate(year, 1)).TestBit(bit); };
    // Bit 15 goes with the first person's employment years and bit 18 with the spouse's
    // self-employment year. Neighbouring years and the other bits must stay clear.
    EXPECT_TRUE(reason(2026, 15) && reason(2027, 15));
    EXPECT_FALSE(reason(2025, 15) || reason(2028, 15) || reason(2026, 16) || reason(2026, 17));
    EXPECT_TRUE(reason(2028, 18));
    EXPECT_FALSE(reason(2028, 17) || reason(2028, 16));
}

TEST_F(DeductionSeriesTest, CppIsPaidFromTheYearOf18ToTheYearOf70OrOfTheCppStart) {
    // The years at both edges count in full. A start age of 72 in the second case puts the pension
    // in 2032, so the limit at 70 is what ends the contributions.
    struct WindowCase {
        CSDate birth;
        int startAge;
        int firstYear;
        int lastYear;
        const char* why;
    };
    const WindowCase kCases[] = {
        {CSDate(2008, 6), 65, 2026, 2032, "18 in June 2026: that year counts in full"},
        {CSDate(1960, 3), 72, 2024, 2030, "70 in March 2030: nothing from 2031"},
        {CSDate(1962, 3), 65, 2024, 2027, "CPP from April 2027: nothing from 2028"},
    };
    for (const WindowCase& c : kCases) {
        SCOPED_TRACE(c.why);
        events.At(6).SetDate(c.birth);
        plan.cppStartAges[0] = static_cast<int16_t>(c.startAge);
        plan.GetInflowList().RemoveByGenerator(nullptr);
        Earn(both, kEmployment | kSelf, 20000.0, CSDate(2024, 1), CSDate(2032, 12));
        Earn(both, kSelfEmployment | kSelf, 10000.0, CSDate(2024, 1), CSDate(2032, 12));
        plan.InvalidateSeries();
        const CSumEff& cpp = Series(DocSeries::CppContributionsSelf);
        EXPECT_EQ(cpp.GetStart().GetYear(), c.firstYear);
        EXPECT_EQ(cpp.GetEnd().GetYear(), c.lastYear);
        // The first and last years are charged like a full one: 16,500 x 0.05 = 825 for
        // employment, plus 10,000 x 0.1 = 1,000 for self-employment.
        EXPECT_NEAR(cpp[0].Get(), 825 + 1000, 0.005);
        EXPECT_NEAR(cpp[cpp.GetUpperBound()].Get(), 825 + 1000, 0.005);
        // EI has no age window.
        EXPECT_EQ(Series(DocSeries::EiPremiumsSelf).GetCount(), 9);
    }
}

// The plan's first year counts the months from today: salaries that start
// then earn only those months, and are exempt only that share of the YBE.
// Salaries that start before today, or in a later year, keep all of it.
TEST_F(DeductionSeriesTest, ThePlansFirstYearIsExemptTheShareOfItsMonths) {
    // The exemption shrinks only when the salary starts in today's month. For June that leaves
    // seven months: 3,500 x 7 / 12 = 2,041.67 is exempt, and 1,458.33 x 0.05 = 72.92 is due.
    struct FirstYearCase {
        LocalTime today;
        CSDate start;
        double earned;
        double expected;
        const char* why;
    };
    const FirstYearCase kCases[] = {
        {{2026, 12, 18}, CSDate(2026, 12), 6500, (6500 - 3500 / 12.0) * 0.05, "a December plan: one twelfth"},
        {{2026, 6, 1}, CSDate(2026, 6), 3500, (3500 - 3500 * 7 / 12.0) * 0.05, "from June: seven twelfths"},
        {{2026, 1, 5}, CSDate(2026, 1), 30000, (30000 - 3500) * 0.05, "a January plan: the whole year"},
        {{2026, 12, 18}, CSDate(2026, 1), 6500, (6500 - 3500) * 0.05, "earnings before today: a whole year"},
        {{2025, 12, 18}, CSDate(2026, 12), 6500, (6500 - 3500) * 0.05, "a salary starting in a later year"},
    };
    for (const FirstYearCase& c : kCases) {
        SCOPED_TRACE(c.why);
        // Fixed before the series is worked out, because the share of the exemption depends on
        // today's date. The guard lasts for one pass of the loop.
        const ScopedFixedTime clock(c.today);
        plan.GetInflowList().RemoveByGenerator(nullptr);
        plan.GetInflowList().RemoveByGenerator(&both);
        Earn(both, kEmployment | kSelf, c.earned, c.start, CSDate(2026, 12));
        plan.InvalidateSeries();
        const CSumEff& cpp = Series(DocSeries::CppContributionsSelf);
        ASSERT_EQ(cpp.GetCount(), 1);
        EXPECT_NEAR(cpp[0].Get(), c.expected, 0.005);
    }
}

// The household's December plan at the 2026 figures: one month of a 78,000
// salary pays about 369, not 178.50.
TEST_F(DeductionSeriesTest, ADecemberPlanAtThe2026Figures) {
    // Replaces the example figures set by the fixture, before the first series is asked for. The
    // month's exemption is 3,500 / 12 = 291.67, so (6,500 - 291.67) x 0.0595 = 369.40; the whole
    // exemption would give 178.50.
    SetFigures2026(constants);
    const ScopedFixedTime clock({2026, 12, 18});
    Earn(both, kEmployment | kSelf, 6500.0, CSDate(2026, 12), CSDate(2026, 12));
    EXPECT_NEAR(Series(DocSeries::CppContributionsSelf)[0].Get(), 369.40, 0.005);
}

TEST_F(DeductionSeriesTest, WithoutASpouseTheSpousesSeriesStayEmpty) {
    // The salary is still marked as the spouse's, so the empty series come from the plan having no
    // spouse, not from a lack of earnings.
    plan.hasSpouse = false;
    Earn(both, kEmployment | kSpouse, 50000.0);
    EXPECT_TRUE(Series(DocSeries::CppContributionsSpouse).IsEmpty());
    EXPECT_TRUE(Series(DocSeries::EiPremiumsSpouse).IsEmpty());
    EXPECT_EQ(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::EiPremiumsSpouse)), -1);
}

}  // namespace cpp_ei_series_test
