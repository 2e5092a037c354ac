#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/display_options.h"
#include "core/doc_series.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/sum_eff.h"
#include "core/typed_values.h"
#include "plan/college_exp.h"
#include "plan/investment.h"
#include "portfolio/child_port.h"
#include "results/model/topic_reports.h"
#include "tax/rrsp_limit_info.h"
#include "tests/core/fake_app_constants.h"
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
    // A child's education fund holding one investment of the cost and value,
    // projected to its payout (what is left goes to the child), with or
    // without an education expense for the child.
    CChildPort& AddEducationFund(double cost, double value, bool paysEducation) {
        if (paysEducation) {
            auto college = std::make_unique<CCollegeExp>("College", CSDate(2030, 9), nullptr, nullptr, 12000.0);
            college->SetStudentName("Sam");
            doc.GetExpenseArray().Add(std::move(college));
        }
        auto owned = std::make_unique<CChildPort>(0.0, "Sam");
        CChildPort& fund = *owned;
        doc.GetPortfolioList().Add(std::move(owned));
        auto holding = std::make_unique<CInvestment>("Fund", &fund);
        holding->SetValue(value);
        holding->SetCostBasis(cost);
        holding->SetInUse(1);
        doc.GetInvestmentList().Add(std::move(holding));
        fund.SumHoldings(doc);
        fund.CreateEffects(kPlanStart, kPlanEnd.MinusMonths(1));
        fund.ProjectYear(fund.GetEndDate(), 0.0, 0.0, 0.0, 0.0, 0.0, true);
        return fund;
    }
    // The first person's limit as the RRSP limit page stores a notice's
    // figure, or as a new plan holds it: never entered.
    void EnterLimit(bool entered) {
        CRrspLimitInfo record;
        if (entered) record.SetStartingLimit(10000.0);
        doc.GetTaxSettings().GetRrspLimitInfo(true) = record;
    }
};

TEST_F(SavingsReport, ContributionsAboveTheLimitAndWellBelowIt) {
    SetSpouse(false);
    Salary(2026, 2029);
    struct Case {
        std::initializer_list<double> contributions;
        bool limitEntered;
        Lines rows;
        const char* why;
    };
    const Case cases[] = {
        {{10000, 10000, 10000, 10000, 10000}, true, {}, "at the limit: nothing"},
        {{10000, 10001, 10000, 10000, 10000}, true, Join({Row(329), Row(330, {"2027"})}), "a dollar above"},
        {{10000, 10001, 10000, 10000, 10000}, false, {}, "above a limit nobody entered: nothing known"},
        {{7000, 7000, 7000, 7000, 7000}, true, {}, "exactly 70 %: no low use"},
        {{10000, 6999, 10000, 10000, 6999}, true, Join({Row(332, {"2027"})}), "below 70 %, but 2030 has no salary"},
        {{10000, 6999, 10000, 10000, 6999}, false, Join({Row(332, {"2027"})}), "below 70 % of a limit too low already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EnterLimit(c.limitEntered);
        Series(DocSeries::RrspLimitSelf, {10000, 10000, 10000, 10000, 10000});
        Series(DocSeries::RrspContributionSelf, c.contributions);
        EXPECT_TRUE(SameLines(c.rows, Registered(kAlertTopic)));
    }
}

TEST_F(SavingsReport, AlertsShowOnlyThePartsThatFoundSomething) {
    SetSpouse(false);
    EnterLimit(true);
    Series(DocSeries::RrspLimitSelf, {10000, 10000, 10000, 10000, 10000});
    Series(DocSeries::RrspContributionSelf, {10000, 10001, 10000, 10000, 10000});
    Flag(15, {2027});
    AddExpense("RRSP", CFlagSet::Of({4, 10}));
    const Lines expected = Join({{Red(589)}, Row(330, {"2027"})});
    EXPECT_TRUE(SameLines(expected, Section(AddSavingsRows, kAlertProblems)))
        << "no contribution list, no rows 340 and 341";
}

// Among the alerts each finding stands under a lead of its own: the years
// that use little of the limit are not read as part of the warning before.
TEST_F(SavingsReport, TheAlertsLeadTheYearsOfLittleUseWithTheirOwnWarning) {
    SetSpouse(false);
    Salary(2026, 2029);
    EnterLimit(true);
    Series(DocSeries::RrspLimitSelf, {10000, 10000, 10000, 10000, 10000});
    Series(DocSeries::RrspContributionSelf, {10000, 10001, 6999, 10000, 10000});
    const Lines expected = Join({{Red(589)}, Row(330, {"2027"}), {Red(630)}, Row(332, {"2028"})});
    EXPECT_TRUE(SameLines(expected, Registered(kAlertProblems)));
}

// The years the sentence names are those the projection contributes in:
// whole calendar years from the start's year, up to the year before a plain
// end (the period stops in the December before it) or up to the retirement
// that ends it.
TEST_F(SavingsReport, ContributionYearsRunFromTheStartsYearToTheLastYearItRuns) {
    dates.youRetire = CSDate(2032, 7);
    ApplyDates();
    struct Case {
        CSDate end;
        std::string years;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2032, 3), "2030", "a plain end in 2032: the last year is 2031, without a salary"},
        {CSDate::YouRetire(), "2030" + And() + "2032", "until a retirement in July 2032: its first half counts"},
    };
    Flag(15, {2029, 2030});
    Flag(16, {2032, 2033});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CExpense& rrsp = AddExpense("RRSP", CFlagSet::Of({4, 10}));
        rrsp.SetStartDate(CSDate(2030, 7));
        rrsp.SetEndDate(c.end);
        rrsp.SetWholeYears(true);
        const Lines lines = Section(AddSavingsRows, kAlertTopic);
        const Lines expected = Row(340, {Db(24), c.years});
        EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
        doc.GetExpenseArray().RemoveAt(doc.GetExpenseArray().GetSize() - 1);
    }
}

// An education fund of the cost and value (AddEducationFund); the rows it
// raises.
struct EducationCase {
    const char* why;
    double cost;
    double value;
    bool paysEducation;
    std::vector<std::pair<int, std::vector<std::string>>> rows;  // entry and its texts after the fund's name
    friend void PrintTo(const EducationCase& c, std::ostream* os) { *os << c.why; }
};

class EducationFund : public SavingsReport, public ::testing::WithParamInterface<EducationCase> {};

TEST_P(EducationFund, RaisesTheRowsOfItsProblems) {
    const EducationCase& c = GetParam();
    SetSpouse(false);
    FakeAppConstants constants;
    constants.respLifetimeLimit = 50000.0;
    CChildPort& fund = AddEducationFund(c.cost, c.value, c.paysEducation);
    ASSERT_EQ(fund.GetTransferredAmount(), c.value);

    Lines expected;
    for (const auto& [entry, texts] : c.rows) {
        // Each problem's heading comes before its first row.
        const Lines heading = Row(entry - 1);
        expected.insert(expected.end(), heading.begin(), heading.end());
        std::vector<std::string_view> filled{fund.GetName()};
        filled.insert(filled.end(), texts.begin(), texts.end());
        filled.resize(5);
        const Lines row = {
            "4:" + FormatTemplate(Db(entry), filled[0], filled[1], filled[2], filled[3], filled[4]) + "/", "0:"};
        expected.insert(expected.end(), row.begin(), row.end());
    }
    EXPECT_TRUE(SameLines(expected, Registered(kAlertTopic)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EducationFund,
    ::testing::Values(EducationCase{"at the limit, under a dollar left", 50000.0, 0.99, true, {}},
                      EducationCase{"a cent above the limit, a dollar left",
                                    50000.01,
                                    1.0,
                                    true,
                                    {{335, {"$50,000", "$50,000"}}, {337, {"$1"}}}},
                      EducationCase{
                          "saved for a child whose education the plan never pays", 1.0, 0.5, false, {{339, {}}}},
                      EducationCase{"under a dollar saved", 0.99, 0.5, false, {}}));

// What is left in the fund is counted when the education ends: a report in
// today's dollars tells it in those, as the tables do.
TEST_F(SavingsReport, EducationSavingsLeftOverAreToldInTheReportsDollars) {
    SetSpouse(false);
    CChildPort& fund = AddEducationFund(5000.0, 10000.0, true);
    const double inflation = doc.GetNamedRates().GetRate(0).Get();
    ASSERT_GT(inflation, 0.0);
    const int years = fund.GetEndDate().GetYear() - TodaySDate().GetYear();
    ASSERT_GT(years, 0);
    for (const bool today : {false, true}) {
        CDisplayOptions options;
        options.todaysDollars = today;
        CReportDef report(options);
        report.Build([&](CReportDef& store) { AddRegisteredPlanRows(doc, store, kAlertTopic); });
        const std::string left = ShowCurrency(today ? 10000.0 / std::pow(1.0 + inflation, years) : 10000.0, 0);
        EXPECT_TRUE(Has(ReportLines(report), "4:" + Fill(337, {fund.GetName(), left}) + "/")) << left;
    }
}

}  // namespace topic_savings_test
