/*
 * Checks the report sections on income and expenses before, after and regardless of retirement.
 * The tests file cash flows or set factors and dates in the fixture's plan, build one section for
 * one alert class and compare its rows with expected ones made from the same string entries.
 * Whatever a test files or sets stays in force for its later checks, and several tests build on
 * that.
 */
#include <gtest/gtest.h>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_income_expenses_test {

class IncomeAndExpenses : public TopicReportTest {
protected:
    // One flag set joins the owner to the employment kinds and goes to both the expense and its
    // inflow, so the two agree. The expense passed along carries the name that row 384 shows.
    void Salary(const CFlagSet& owner, int from, int to) {
        const CFlagSet kinds = EffKindsEmploymentIncome() | owner;
        File(EffectList::Inflows, kinds, CSDate(from, 1), CSDate(to, 12), 1000.0, &AddExpense("Salary", kinds));
    }
    void Outflow(const CFlagSet& kinds, int from, int to, double value) {
        File(EffectList::Outflows, kinds, CSDate(from, 1), CSDate(to, 12), value, &AddExpense("Outflow", kinds));
    }
};

TEST_F(IncomeAndExpenses, YearsWithoutSalaryBeforeRetirement) {
    SetSpouse(false);
    Salary(EffKindsOwnerSelf(), 2026, 2037);
    // The salary stops in December 2037 and the first retirement is January 2040, which leaves
    // 2038 and 2039 uncovered.
    const Lines single = Join({Row(384, {"Salary"}), Row(383, {Db(28), Range(2038, 2039)})});
    EXPECT_TRUE(SameLines(single, Section(AddIncomeBeforeRetirementRows, kAlertTopic)));
    EXPECT_TRUE(SameLines(Join({{Blue(603)}, Row(383, {Db(24) + Db(36), Range(2038, 2039)})}),
                          Section(AddIncomeBeforeRetirementRows, kAlertCautions)))
        << "nobody earns a salary in those years";

    SetSpouse(true);
    // This adds to the first salary, so one person now earns from 2026 to 2039 and the gap left,
    // over all those years, is the other person's.
    Salary(EffKindsOwnerSelf(), 2038, 2039);
    const Lines couple = Join({Row(384, {"Salary" + And() + "Salary"}), Row(383, {Db(29), Range(2026, 2039)})});
    EXPECT_TRUE(SameLines(couple, Section(AddIncomeBeforeRetirementRows, kAlertTopic)));
    EXPECT_TRUE(Section(AddIncomeBeforeRetirementRows, kAlertCautions).empty()) << "someone earns every year";
    EXPECT_TRUE(Section(AddIncomeBeforeRetirementRows, kAlertProblems).empty());
}

TEST_F(IncomeAndExpenses, NoIncomeSourceAndNoNeedDrawn) {
    EXPECT_TRUE(SameLines(Row(385), Section(AddIncomeAfterRetirementRows, kAlertTopic)));
}

TEST_F(IncomeAndExpenses, ExpenseGroupsAreListedInTheirOrder) {
    Outflow(EffKindsInsurancePremium(), 2030, 2031, 10.0);
    Outflow(EffKindsSavingsDeposits(), 2030, 2031, 10.0);
    Outflow(EffKindsCppContributions(), 2030, 2031, 10.0);
    EXPECT_EQ(ListExpenseGroups(doc, CSDate(2026, 1), CSDate(2039, 12)), Db(368) + ", " + Db(369) + And() + Db(372));
    // The flows end in December 2031, the month before this range starts.
    EXPECT_EQ(ListExpenseGroups(doc, CSDate(2032, 1), CSDate(2039, 12)), "") << "none in the range";
}

TEST_F(IncomeAndExpenses, FundedAndSurvivorSharesRaiseCautionsAtTheirBounds) {
    SetSpouse(true);
    const Lines funded = Join({{Blue(598)}, Row(374, {FormatPercent(0.999, 0)})});
    struct Case {
        double retirement;
        double survivor;
        Lines rows;
    };
    // The survivor's share is silent at 0.75 and 0.8 but reported at 0.74 and at a full 1.0, with
    // 2058 as the year of the earlier death.
    const Case cases[] = {
        {1.0, 0.8, {}},
        {0.999, 0.8, funded},
        {1.0, 0.75, {}},
        {1.0, 0.74, Join({{Blue(602)}, Row(377, {FormatPercent(0.74, 0), Db(600), "2058"})})},
        {1.0, 1.0, Join({{Blue(599)}, Row(376, {Db(600), "2058"})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.retirement << " " << c.survivor);
        doc.GetSettings().SetRetirementExpenseFactor(c.retirement);
        doc.GetSettings().SetSurvivorExpenseFactor(c.survivor);
        EXPECT_TRUE(SameLines(c.rows, Section(AddExpensesAfterRetirementRows, kAlertCautions)));
    }
    // Both factors are still 1.0 from the last case, which raised rows 599 and 376, so the empty
    // result comes from the equal dates alone.
    dates.spouseDeath = dates.yourDeath;
    ApplyDates();
    EXPECT_TRUE(Section(AddExpensesAfterRetirementRows, kAlertCautions).empty()) << "equal deaths";
    // The later death is restored so that only the flag can silence the caution.
    dates.spouseDeath = CSDate(2059, 1);
    ApplyDates();
    doc.GetChanges().SetRapidoPlanFlag(true);
    EXPECT_TRUE(Section(AddExpensesAfterRetirementRows, kAlertCautions).empty()) << "a RapidoPlan";
}

TEST_F(IncomeAndExpenses, LivingExpensesBelowAQuarterOfEarnedIncome) {
    Salary(EffKindsOwnerSelf(), 2030, 2031);
    // Against a salary of 1000, 250 is exactly 25 % and passes, while 240 is 24 % and puts 2031 in
    // the caution.
    Outflow(EffKindsLivingExpenses(), 2030, 2030, 250.0);
    Outflow(EffKindsLivingExpenses(), 2031, 2031, 240.0);
    EXPECT_TRUE(SameLines(Join({{Blue(597)}, Row(375, {"2031"})}), Section(AddExpensesGeneralRows, kAlertCautions)))
        << "exactly a quarter is not flagged";
    // Only 2030 and 2031 have living expenses, so the gap splits in two around them.
    const Lines problems = Join({{Red(593)}, Row(356, {Range(2026, 2029) + And() + Range(2032, 2059)})});
    EXPECT_TRUE(SameLines(problems, Section(AddExpensesGeneralRows, kAlertProblems)))
        << "years without living expenses from the plan's start";
    EXPECT_TRUE(Section(AddExpensesGeneralRows, kAlertTopic).empty());
}

}  // namespace topic_income_expenses_test
