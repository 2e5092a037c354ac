#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/doc_series.h"
#include "core/effect_selector.h"
#include "core/str_date.h"
#include "tax/tax_series.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/benefit_constants.h"
#include "tests/tax/fake_tax_plan.h"
#include "tests/tax/two_retirements_plan.h"

namespace tax_series_test {

const CFlagSet kSelf = CFlagSet::Of({4});
const CFlagSet kSpouse = CFlagSet::Of({5});
const CFlagSet kTaxable = CFlagSet::Of({0, 6});
const CFlagSet kSalary = CFlagSet::Of({0, 6, 9});

// Rates besides the first person's 0.25 before retirement: 0.10 for the
// first person in retirement, 0.30 and 0.20 for the spouse.
class TaxSeriesTest : public TwoRetirementsPlan {
protected:
    TaxSeriesTest() {
        plan.GetTaxInfo(true, TaxPeriod::InRetirement).SetAverageRate(0.10);
        plan.GetTaxInfo(false, TaxPeriod::BeforeRetirement).SetAverageRate(0.30);
        plan.GetTaxInfo(false, TaxPeriod::InRetirement).SetAverageRate(0.20);
    }
};

TEST_F(TaxSeriesTest, JointIncomeIsSharedBetweenSpouses) {
    AddInflow(kSalary | kSelf, 60000.0);
    AddInflow(kTaxable, 2000.0);  // interest of a joint account: no owner bit
    AddInflow(kTaxable | kSelf | kSpouse, 400.0);
    AddInflow(CFlagSet::Of({0, 7}), 5000.0);  // untaxed
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {61200, 61200, 61200}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSpouse), {1200, 1200, 1200}));
}

// Taxable inflows of different years, of each owner: cell i of each holds
// value * (1 + i / 7).
enum Owner { kOwnSelf, kOwnSpouse, kNoOwner, kOwnBoth };
struct Inflow {
    Owner owner;
    int firstYear;
    int lastYear;
    double value;
};
const std::vector<Inflow> kInflows = {
    {kOwnSelf, 2025, 2027, 60000.1}, {kNoOwner, 2024, 2030, 1e15 / 3},  {kOwnSpouse, 2026, 2030, 0.3},
    {kOwnBoth, 2027, 2029, 400.7},   {kOwnSelf, 2028, 2030, 12345.678}, {kOwnSpouse, 2024, 2024, 1e-3},
};
double CellOf(const Inflow& inflow, int year) { return inflow.value * (1.0 + (year - inflow.firstYear) / 7.0); }

void AddInflows(FakeTaxPlan& plan) {
    for (const Inflow& inflow : kInflows) {
        const CFlagSet owners = inflow.owner == kOwnSelf     ? kSelf
                                : inflow.owner == kOwnSpouse ? kSpouse
                                : inflow.owner == kOwnBoth   ? kSelf | kSpouse
                                                             : CFlagSet();
        auto effect = MakeEffect(kTaxable | owners, CSDate(inflow.firstYear, 1), CSDate(inflow.lastYear, 12), 0.0);
        for (int year = inflow.firstYear; year <= inflow.lastYear; ++year)
            effect->SetAt(year - inflow.firstYear, CellOf(inflow, year));
        plan.GetInflowList().Add(std::move(effect));
    }
}

bool SameBits(CCell a, CCell b) { return std::bit_cast<uint64_t>(a.Get()) == std::bit_cast<uint64_t>(b.Get()); }

// The taxable income cell by cell over effects of different years, each
// sum in list order, every figure to the bit: ((all - the other's) + own) / 2,
// or without a spouse (all - the spouse's) + the joint ones of both.
TEST_F(TaxSeriesTest, TaxableIncomeCombinesTheSumsOfEachYearInOrder) {
    AddInflows(plan);
    // A year's sum of the inflows that pass, in list order, from a zero cell.
    const auto sumOf = [&](int year, auto passes) {
        double sum = 0.0;
        for (const Inflow& inflow : kInflows)
            if (passes(inflow.owner) && year >= inflow.firstYear && year <= inflow.lastYear)
                sum += CellOf(inflow, year);
        return sum;
    };
    const auto any = [](Owner) { return true; };
    const auto self = [](Owner owner) { return owner == kOwnSelf || owner == kOwnBoth; };
    const auto spouse = [](Owner owner) { return owner == kOwnSpouse || owner == kOwnBoth; };
    const auto both = [](Owner owner) { return owner == kOwnBoth; };
    const auto expectBits = [](const CCellA& series, int year, double expected) {
        EXPECT_TRUE(SameBits(series.GetAtDate(CSDate(year, 1)), expected)) << year;
    };
    for (bool hasSpouse : {true, false}) {
        SCOPED_TRACE(hasSpouse ? "a couple" : "no spouse");
        plan.hasSpouse = hasSpouse;
        plan.InvalidateSeries();
        const CSumEff& first = Series(DocSeries::TaxableIncomeSelf);
        const CSumEff& second = Series(DocSeries::TaxableIncomeSpouse);
        EXPECT_EQ(first.GetStart(), CSDate(2024, 1));
        EXPECT_EQ(first.GetEnd(), CSDate(2030, 12));
        ASSERT_EQ(first.GetCount(), 7);
        for (int year = 2024; year <= 2030; ++year) {
            const double all = 0.0 + sumOf(year, any);
            if (!hasSpouse) {
                expectBits(first, year, (all - sumOf(year, spouse)) + sumOf(year, both));
                continue;
            }
            expectBits(first, year, ((all - sumOf(year, spouse)) + sumOf(year, self)) * 0.5);
            expectBits(second, year, ((all - sumOf(year, self)) + sumOf(year, spouse)) * 0.5);
        }
        EXPECT_EQ(second.IsEmpty(), !hasSpouse);
    }
}

// Both people past the OAS age from the plan's start to its end: OAS 6,000
// less 0.15 above 55,000 (the first person's 5,250 on a salary of 60,000,
// the spouse's 6,000 on 10,000), among the inflows once worked out.
class TaxableIncomeWithOasTest : public TaxSeriesTest {
protected:
    TaxableIncomeWithOasTest() {
        SetExampleFigures(constants);
        events.At(2).SetDate(CSDate(2030, 12));
        events.At(3).SetDate(CSDate(2030, 12));
        events.At(6).SetDate(CSDate(1950, 1));
        events.At(7).SetDate(CSDate(1950, 1));
        AddInflow(kSalary | kSelf, 60000.0, CSDate(2024, 1), CSDate(2030, 12));
        AddInflow(kSalary | kSpouse, 10000.0, CSDate(2024, 1), CSDate(2030, 12));
    }
    bool Stale(DocSeries series) { return plan.GetSeries(series).TestFlag(CSumEff::kStale); }
    // Stale as a projection's second pass makes them: all but the OAS series,
    // which keep the values of the first.
    void InvalidateAllButOas() {
        plan.InvalidateSeries();
        plan.GetSeries(DocSeries::OasSelf).ClearDirty(CSumEff::kStale);
        plan.GetSeries(DocSeries::OasSpouse).ClearDirty(CSumEff::kStale);
    }

    FakeAppConstants constants;
};

TEST_F(TaxableIncomeWithOasTest, AStaleOasSeriesKeepsTheOtherPersonsIncomeForItsOwnTurn) {
    // As in a first pass: the spouse's OAS series is worked out (and filed)
    // only when the spouse's taxable income is asked for, which must sum
    // the inflows again then.
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {65250, 65250, 65250}));
    EXPECT_TRUE(Stale(DocSeries::TaxableIncomeSpouse));
    EXPECT_TRUE(Stale(DocSeries::OasSpouse));
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSpouse), {16000, 16000, 16000}));
}

TEST_F(TaxableIncomeWithOasTest, WithBothOasSeriesFreshOneSumServesBothPeople) {
    Series(DocSeries::TaxableIncomeSelf);
    Series(DocSeries::TaxableIncomeSpouse);
    InvalidateAllButOas();
    const CSumEff& first = Series(DocSeries::TaxableIncomeSelf);
    EXPECT_FALSE(Stale(DocSeries::TaxableIncomeSpouse)) << "worked out with the first person's";
    const CCellA shared = plan.GetSeries(DocSeries::TaxableIncomeSpouse);
    EXPECT_TRUE(CellsNear(first, {65250, 65250, 65250}));
    EXPECT_TRUE(CellsNear(shared, {16000, 16000, 16000}));
    // The spouse's worked out alone, the first person's fresh: the same.
    plan.GetSeries(DocSeries::TaxableIncomeSpouse).Invalidate(CSumEff::kStale);
    const CSumEff& alone = Series(DocSeries::TaxableIncomeSpouse);
    ASSERT_EQ(alone.GetCount(), shared.GetCount());
    for (int i = 0; i < alone.GetCount(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(alone[i].Get()), std::bit_cast<uint64_t>(shared[i].Get()));
    // Once done, the sums serve nothing else: a later inflow counts.
    AddInflow(kSalary | kSpouse, 2000.0, CSDate(2024, 1), CSDate(2030, 12));
    InvalidateAllButOas();
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSpouse), {18000, 18000, 18000}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {65250, 65250, 65250}));
}

TEST_F(TaxSeriesTest, SomeYearsOfTheTaxableIncomeAreTheSeriesCells) {
    AddInflows(plan);
    struct Window {
        int firstYear;
        int lastYear;
    };
    const Window kWindows[] = {{2020, 2023}, {2022, 2025}, {2024, 2030}, {2026, 2028},
                               {2029, 2033}, {2031, 2034}, {2027, 2027}};
    for (bool hasSpouse : {true, false}) {
        plan.hasSpouse = hasSpouse;
        for (bool firstPerson : {true, false}) {
            CCellA series;
            CalcTaxableIncomeSeries(series, plan, firstPerson);
            for (const Window& window : kWindows) {
                SCOPED_TRACE(::testing::Message() << (hasSpouse ? "couple" : "no spouse") << ", "
                                                  << (firstPerson ? "first person" : "spouse") << ", "
                                                  << window.firstYear << "-" << window.lastYear);
                std::vector<CCell> cells(static_cast<size_t>(window.lastYear - window.firstYear + 1), CCell(-1.0));
                ASSERT_TRUE(TaxableIncomeOfYears(plan, firstPerson, window.firstYear, cells));
                for (int year = window.firstYear; year <= window.lastYear; ++year)
                    EXPECT_TRUE(SameBits(cells[static_cast<size_t>(year - window.firstYear)],
                                         series.GetAtDate(CSDate(year, 1))))
                        << year;
            }
        }
    }
    // An inflow whose cells are not its dates' years: no year alone.
    auto odd = MakeEffect(kTaxable | kSelf, CSDate(2025, 1), CSDate(2026, 12), 5.0);
    odd->SetSize(3);
    plan.GetInflowList().Add(std::move(odd));
    std::vector<CCell> cells(2);
    EXPECT_FALSE(TaxableIncomeOfYears(plan, true, 2025, cells));
}

TEST_F(TaxSeriesTest, WithoutASpouseJointIncomeIsTheFirstPersonsInFull) {
    plan.hasSpouse = false;
    AddInflow(kSalary | kSelf, 60000.0);
    AddInflow(kTaxable, 2000.0);
    AddInflow(kTaxable | kSelf | kSpouse, 400.0);
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {62400, 62400, 62400}));
    EXPECT_TRUE(Series(DocSeries::TaxableIncomeSpouse).IsEmpty());
    EXPECT_TRUE(Series(DocSeries::IncomeTaxSpouse).IsEmpty());
    EXPECT_EQ(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::IncomeTaxSpouse)), -1);
}

TEST_F(TaxSeriesTest, IncomeTaxTakesTheRateOfEachYearsDate) {
    // First person retires in June 2027. Series from March: the March 2027
    // cell is before retirement; from August the August 2027 one is after.
    struct Case {
        CSDate start;
        double rate2027;
        const char* why;
    };
    const Case kCases[] = {
        {CSDate(2025, 3), 0.25, "March 2027 is before the retirement date"},
        {CSDate(2025, 8), 0.10, "August 2027 is after it"},
        {CSDate(2025, 6), 0.25, "the retirement month itself is still before"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        plan.GetInflowList().RemoveByGenerator(nullptr);
        AddInflow(kSalary | kSelf, 1000.0, c.start, CSDate(2028, 12));
        plan.InvalidateSeries();
        const CSumEff& tax = Series(DocSeries::IncomeTaxSelf);
        EXPECT_EQ(tax.GetStart(), c.start);
        EXPECT_EQ(tax.GetEnd(), CSDate(2028, 12));
        EXPECT_TRUE(CellsNear(tax, {250, 250, 1000 * c.rate2027, 100}));
    }
}

TEST_F(TaxSeriesTest, ATaxSettingChangeMakesTheIncomeTaxStale) {
    AddInflow(kSalary | kSelf, 1000.0);
    EXPECT_TRUE(CellsNear(Series(DocSeries::IncomeTaxSelf), {250, 250, 250}));
    plan.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(0.40);
    EXPECT_TRUE(plan.GetSeries(DocSeries::IncomeTaxSpouse).TestFlag(CSumEff::kStale));
    EXPECT_TRUE(CellsNear(Series(DocSeries::IncomeTaxSelf), {400, 400, 400}));
}

}  // namespace tax_series_test
