#include <gtest/gtest.h>

#include <algorithm>

#include "core/doc_series.h"
#include "core/kind_sets.h"
#include "core/sum_eff.h"
#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_savings_test {

class SavingsReport : public TopicReportTest {
protected:
    // Writes a computed series over 2026-2030, year by year.
    void Series(DocSeries which, std::initializer_list<double> values) {
        CSumEff& series = doc.GetSeries(which);
        series.SetStart(CSDate(2026, 1));
        series.SetEnd(CSDate(2030, 12));
        int i = 0;
        for (double value : values) series.SetAt(i++, value);
        series.ClearDirty(CSumEff::kStale);
    }
    void Salary(int from, int to) {
        File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 8}), CSDate(from, 1), CSDate(to, 12), 50000.0,
             &AddExpense("Salary", EffKindsEmploymentIncome()));
    }
    Lines Registered(AlertClass alertClass) { return Section(AddRegisteredPlanRows, alertClass); }
};

TEST_F(SavingsReport, ContributionsAboveTheLimitAndWellBelowIt) {
    SetSpouse(false);
    Salary(2026, 2029);
    struct Case {
        std::initializer_list<double> contributions;
        Lines rows;
        const char* why;
    };
    const Case cases[] = {
        {{10000, 10000, 10000, 10000, 10000}, {}, "at the limit: nothing"},
        {{10000, 10001, 10000, 10000, 10000}, Join({Row(329), Row(330, {"2027"})}), "a dollar above"},
        {{7000, 7000, 7000, 7000, 7000}, {}, "exactly 70 %: no low use"},
        {{10000, 6999, 10000, 10000, 6999}, Join({Row(332, {"2027"})}), "below 70 %, but 2030 has no salary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Series(DocSeries::RrspLimitSelf, {10000, 10000, 10000, 10000, 10000});
        Series(DocSeries::RrspContributionSelf, c.contributions);
        EXPECT_TRUE(SameLines(c.rows, Registered(kAlertTopic)));
    }
}

TEST_F(SavingsReport, AlertsShowOnlyThePartsThatFoundSomething) {
    SetSpouse(false);
    Series(DocSeries::RrspLimitSelf, {10000, 10000, 10000, 10000, 10000});
    Series(DocSeries::RrspContributionSelf, {10000, 10001, 10000, 10000, 10000});
    Flag(15, {2027});
    AddExpense("RRSP", CFlagSet::Of({4, 10}));
    const Lines expected = Join({{Red(589)}, Row(329), Row(330, {"2027"})});
    EXPECT_TRUE(SameLines(expected, Section(AddSavingsRows, kAlertProblems)))
        << "no contribution list, no rows 340 and 341";
}

TEST_F(SavingsReport, ContributionYearsRunFromTheStartsYearToTheEndsYear) {
    CExpense& rrsp = AddExpense("RRSP", CFlagSet::Of({4, 10}));
    rrsp.SetStartDate(CSDate(2030, 7));
    rrsp.SetEndDate(CSDate(2032, 3));
    rrsp.SetWholeYears(true);
    Flag(15, {2029, 2030});
    Flag(16, {2032, 2033});
    const Lines lines = Section(AddSavingsRows, kAlertTopic);
    const Lines expected = Row(340, {Db(24), "2030" + And() + "2032"});
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
}

}  // namespace topic_savings_test
