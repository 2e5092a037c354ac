// The minimum withdrawals of a retired household's registered plans through
// the document's recalculation, year by year against the public chart of
// prescribed factors, and what happens to a plan at its owner's death: it
// rolls over to the surviving spouse untaxed, and the survivor draws by the
// survivor's own age. Nothing grows and nothing is spent, so every year's
// withdrawal is the minimum alone: the factor times the balance the year
// began with.

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/app_constants.h"
#include "core/doc_dirty.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/investment.h"
#include "plan/retire.h"
#include "platform/base/clock.h"
#include "portfolio/tax_def_port.h"
#include "tests/core/fake_app_constants.h"

namespace survivor_minimum_test {

// CRA, "Chart - Prescribed factors", all other RRIFs, by the age at 1 January
// of the year; below 71, 1 / (90 - age).
const std::map<int, double> kChartPercent = {
    {71, 5.28},  {72, 5.40},  {73, 5.53},  {74, 5.67},  {75, 5.82},  {76, 5.98},  {77, 6.17}, {78, 6.36}, {79, 6.58},
    {80, 6.82},  {81, 7.08},  {82, 7.38},  {83, 7.71},  {84, 8.08},  {85, 8.51},  {86, 8.99}, {87, 9.55}, {88, 10.21},
    {89, 10.99}, {90, 11.92}, {91, 13.06}, {92, 14.49}, {93, 16.34}, {94, 18.79}, {95, 20.00}};

double ChartFactor(int age) {
    if (age < 71) return 1.0 / (90 - age);
    return kChartPercent.at(age > 95 ? 95 : age) / 100.0;
}

struct Person {
    const char* birth;  // as typed
    int birthYear;
    int16_t deathAge;
    double registered;  // held in the person's RRSP or RRIF today
};

// Today January 2026. The people retired long ago; each person's registered
// plan holds money taxed in full when withdrawn; no portfolio grows, nothing
// is earned or spent.
class SurvivorMinimum : public ::testing::Test {
protected:
    SurvivorMinimum() {
        MinDistribution& table = constants.minDistribution;
        table.firstAge = 71;
        table.divisorAge = 90;
        table.lastAge = 95;
        for (int age = 71; age <= 95; ++age) table.pct.SetAtGrow(age - 71, kChartPercent.at(age) / 100.0);
    }

    void MakePlan(const Person& you, const Person* spouse) {
        doc.InitEventDates();
        CInfo& info = doc.GetInfo();
        info.SetHasSpouse(spouse != nullptr ? 1 : 0);
        info.SetYourBirthDate(you.birth);
        info.SetYourRetireAge(60);
        info.SetYourDeathAge(you.deathAge);
        if (spouse != nullptr) {
            info.SetSpouseBirthDate(spouse->birth);
            info.SetSpouseRetireAge(60);
            info.SetSpouseDeathAge(spouse->deathAge);
        }
        for (bool self : {true, false}) {
            doc.GetTaxInfo(self, TaxPeriod::BeforeRetirement).SetAverageRate(0.25);
            doc.GetTaxInfo(self, TaxPeriod::InRetirement).SetAverageRate(self ? 0.3 : 0.2);
        }
        doc.CreateRetirementGoal();
        goal = static_cast<CRetire*>(doc.GetRetirementGoal());
        for (int i = 0; i < doc.GetPortfolioList().GetSize(); ++i) {
            auto* portfolio = static_cast<CInvPort*>(doc.GetPortfolioList().GetGenerator(i));
            for (int entry = 0; entry < portfolio->GetPlannedCount(); ++entry) portfolio->SetPlannedReturn(entry, 0.0);
        }
        Hold(Yours(), you.registered);
        if (spouse != nullptr) Hold(Spouses(), spouse->registered);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }

    CTaxDefPort& Yours() const { return *static_cast<CTaxDefPort*>(goal->GetSelfTaxDefPort()); }
    CTaxDefPort& Spouses() const { return *static_cast<CTaxDefPort*>(goal->GetSpouseTaxDefPort()); }

    void Hold(CTaxDefPort& portfolio, double value) {
        auto holding = std::make_unique<CInvestment>("RRIF", &portfolio);
        holding->SetValue(value);
        doc.GetInvestmentList().Add(std::move(holding));
    }

    // The cell of the year of the portfolio's own effect in the list, whose
    // kinds hold the category; 0 without one.
    CCell PortfolioCell(EffectList which, const CTaxDefPort& portfolio, int category, int year) {
        const CEffectA& list = doc.GetEffectList(which);
        for (int i = 0; i < list.GetSize(); ++i) {
            const CEffect* effect = list.GetEffect(i);
            if (effect->GetGenerator() == &portfolio && effect->GetKinds().Test(category))
                return effect->GetAtDate(CSDate(year, 12));
        }
        return 0.0;
    }
    // The value at the end of the year, and the year's withdrawals taxed in
    // full (before the tax).
    CCell Value(const CTaxDefPort& portfolio, int year) {
        return PortfolioCell(EffectList::Balances, portfolio, 9, year);
    }
    CCell Withdrawn(const CTaxDefPort& portfolio, int year) {
        return PortfolioCell(EffectList::Inflows, portfolio, 20, year);
    }

    // Each year's withdrawal is the chart's factor for the age of the owner
    // whose age sizes it, times the balance the year began with.
    void ExpectMinimums(CTaxDefPort& portfolio, int firstYear, int lastYear, int birthYearOfAge) {
        for (int year = firstYear; year <= lastYear; ++year) {
            const int age = year - birthYearOfAge - 1;
            SCOPED_TRACE(testing::Message() << year << ", age " << age);
            EXPECT_NEAR(Withdrawn(portfolio, year).Get(), ChartFactor(age) * Value(portfolio, year - 1).Get(), 0.005);
        }
    }

    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    FakeAppConstants constants;
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
    CRetire* goal = nullptr;
};

// The couple of Victoria: the first person, born in 1957, dies in 2049; the
// spouse, born in 1959, lives to 2053. While both live the older one draws by
// the younger one's age; from 2050 the spouse holds both plans and draws by
// the spouse's own age, 90 in 2050: 11.92 %, not 1 / 90.
TEST_F(SurvivorMinimum, TheFirstDeathPassesThePlanToTheSpouseWhoDrawsByTheOwnAge) {
    const Person you{"6/1957", 1957, 92, 300000.0};
    const Person spouse{"3/1959", 1959, 94, 150000.0};
    MakePlan(you, &spouse);

    ExpectMinimums(Yours(), 2029, 2049, 1959);
    EXPECT_DOUBLE_EQ(Withdrawn(Yours(), 2028).Get(), 0.0) << "70 at the year's start: nothing is due yet";
    ExpectMinimums(Spouses(), 2031, 2049, 1959);
    EXPECT_DOUBLE_EQ(Withdrawn(Spouses(), 2030).Get(), 0.0);

    // 2050: both plans are the spouse's, untaxed; nothing is left in the name
    // of the dead.
    const CCell both = Value(Yours(), 2049) + Value(Spouses(), 2049);
    ASSERT_GT(Value(Yours(), 2049).Get(), 50000.0);
    EXPECT_NEAR(Withdrawn(Spouses(), 2050).Get(), 0.1192 * both.Get(), 0.005);
    EXPECT_NEAR(Value(Spouses(), 2050).Get(), both.Get() * (1.0 - 0.1192), 0.005);
    for (int year = 2050; year <= 2053; ++year) {
        EXPECT_DOUBLE_EQ(Value(Yours(), year).Get(), 0.0) << year;
        EXPECT_DOUBLE_EQ(Withdrawn(Yours(), year).Get(), 0.0) << year;
    }
    ExpectMinimums(Spouses(), 2051, 2052, 1959);
}

// The other order: the spouse dies first, in 2045. The first person, older,
// drew by the spouse's age while both lived, and from 2046 on draws by the
// own age on both plans.
TEST_F(SurvivorMinimum, TheSpousesDeathLeavesTheFirstPersonDrawingByTheOwnAge) {
    const Person you{"6/1957", 1957, 98, 200000.0};
    const Person spouse{"3/1959", 1959, 86, 120000.0};
    MakePlan(you, &spouse);

    ExpectMinimums(Yours(), 2029, 2045, 1959);
    const CCell both = Value(Yours(), 2045) + Value(Spouses(), 2045);
    EXPECT_NEAR(Withdrawn(Yours(), 2046).Get(), ChartFactor(88) * both.Get(), 0.005);
    EXPECT_DOUBLE_EQ(Value(Spouses(), 2046).Get(), 0.0);
    ExpectMinimums(Yours(), 2047, 2054, 1957);
}

// A death before the table's first age: the first person, born in 1960, dies
// at 69 in 2029 and never owed a minimum; the older spouse takes the plan
// over and owes the first minimum on both in 2030, at 71.
TEST_F(SurvivorMinimum, APlanPassedOnBeforeSeventyOneWaitsForTheSurvivorsFirstMinimum) {
    const Person you{"6/1960", 1960, 69, 80000.0};
    const Person spouse{"3/1958", 1958, 82, 100000.0};
    MakePlan(you, &spouse);

    for (int year = 2026; year <= 2029; ++year) {
        EXPECT_DOUBLE_EQ(Withdrawn(Yours(), year).Get(), 0.0) << year;
        EXPECT_DOUBLE_EQ(Withdrawn(Spouses(), year).Get(), 0.0) << year;
    }
    EXPECT_DOUBLE_EQ(Value(Spouses(), 2030).Get() + Withdrawn(Spouses(), 2030).Get(), 180000.0);
    EXPECT_NEAR(Withdrawn(Spouses(), 2030).Get(), 0.0528 * 180000.0, 0.005);
    ExpectMinimums(Spouses(), 2031, 2039, 1958);
}

// One person draws by the own age every year, 75 in 2026.
TEST_F(SurvivorMinimum, APersonAloneDrawsByTheOwnAge) {
    const Person you{"6/1950", 1950, 90, 250000.0};
    MakePlan(you, nullptr);
    EXPECT_NEAR(Withdrawn(Yours(), 2026).Get(), 0.0582 * 250000.0, 0.005);
    ExpectMinimums(Yours(), 2027, 2039, 1950);
}

// A plan made in December holds only December of its first year: its first
// minimum is a month's share of the year's (75 in 2026: 5.82 %), as every
// other flow of that year; the next year's is whole.
TEST_F(SurvivorMinimum, APlanMadeInDecemberDrawsAMonthsShareOfItsFirstMinimum) {
    ScopedFixedTime december{LocalTime{2026, 12, 15}};
    const Person you{"6/1950", 1950, 90, 250000.0};
    MakePlan(you, nullptr);
    EXPECT_NEAR(Withdrawn(Yours(), 2026).Get(), 0.0582 * 250000.0 / 12.0, 0.005);
    EXPECT_NEAR(Value(Yours(), 2026).Get(), 250000.0 * (1.0 - 0.0582 / 12.0), 0.005);
    ExpectMinimums(Yours(), 2027, 2030, 1950);
}

}  // namespace survivor_minimum_test
