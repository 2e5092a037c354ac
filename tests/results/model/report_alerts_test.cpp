// The plan alerts (report 100) over the hand-filled plan: the data checks
// at their limits, the groups a plan without a spouse skips, the
// overlapping homes, and problems listed before cautions.

#include "results/model/report_alerts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "plan/home.h"
#include "plan/investment.h"
#include "results/model/report_alerts_checks.h"
#include "tests/results/model/topic_report_fixture.h"

namespace report_alerts_test {

class AlertsReport : public TopicReportTest {
protected:
    void SetUp() override {
        TopicReportTest::SetUp();
        SetSpouse(true);
        // Every assumption inside its usual range.
        for (bool firstPerson : {true, false})
            for (TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement})
                SetTaxRate(firstPerson, period, 0.25);
        doc.GetSettings().SetSweepFraction(0.0);
        // A sound projection: living expenses every year, a salary until
        // the first retirement, the CPP benefits from the retirements on.
        const CFlagSet salary = CFlagSet::Of({0, 4, 6, 8});
        File(EffectList::Outflows, EffKindsLivingExpenses(), kPlanStart, kPlanEnd.MinusMonths(1), 40000.0,
             &AddExpense("Living", EffKindsLivingExpenses()));
        File(EffectList::Inflows, salary, kPlanStart, CSDate(2039, 12), 60000.0, &AddExpense("Salary", salary));
        doc.GetCppBenefitsSelf()->SetStartDate(dates.youRetire);
        doc.GetCppBenefitsSpouse()->SetStartDate(dates.spouseRetire);
    }

    void SetTaxRate(bool firstPerson, TaxPeriod period, double rate) {
        doc.GetTaxInfo(firstPerson, period).SetAverageRate(rate);
    }
    CHome& AddHome(const std::string& name, CSDate start, CSDate end) {
        auto home = std::make_unique<CHome>(name, CFlagSet(), start, end, 400000.0, CSDate(2026, 1), 400000.0);
        CHome& added = *home;
        doc.GetHomeList().Add(std::move(home));
        return added;
    }
    Lines Cautions() { return Section(AddPlanDataAlertRows, kAlertCautions); }
    Lines Problems() { return Section(AddPlanDataAlertRows, kAlertProblems); }

    // The rows of a caution: its blue lead and its sentence.
    static Lines Caution(int lead, int text, std::initializer_list<std::string_view> texts) {
        return Join({{Blue(lead)}, Row(text, texts)});
    }
    static std::string RateText(double rate) { return RateString(RateSpec(rate)); }
    static std::string UsualInflationText() {
        double usual = 0.0;
        EXPECT_TRUE(LoadNumberString(usual, kUsualInflationId));
        return RateText(usual);
    }
};

TEST_F(AlertsReport, APlanWithNothingToReportSaysSo) {
    EXPECT_TRUE(SameLines(Row(kNoAlertsText), Build(BuildAlertsReport)));
    EXPECT_EQ(title, Db(kAlertsTitle));
}

TEST_F(AlertsReport, APlanWhosePeriodIsOverShowsOnlyThatNotice) {
    doc.GetNamedRates().SetInflationRate(0.09);
    dates.planEnd = CSDate(2026, 1);
    ApplyDates();
    EXPECT_TRUE(SameLines({Red(kPlanPeriodOverText)}, Build(BuildAlertsReport))) << "no caution, and not entry 265";
}

TEST_F(AlertsReport, InflationOutsideItsRangeIsCautioned) {
    struct Case {
        double rate;
        int word;  // 0: no caution
    };
    const Case cases[] = {{0.08, 0}, {0.02, 0}, {0.081, kHighWord}, {0.019, kLowWord}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        doc.GetNamedRates().SetInflationRate(c.rate);
        const Lines expected =
            c.word == 0 ? Lines{} : Caution(609, 269, {RateText(c.rate), Db(c.word), UsualInflationText()});
        EXPECT_TRUE(SameLines(expected, Cautions()));
    }
}

TEST_F(AlertsReport, AverageTaxRatesOutsideTheirRangeAreCautionedPerPersonAndPeriod) {
    struct Case {
        bool firstPerson;
        TaxPeriod period;
        double rate;
        Lines rows;
    };
    const Case cases[] = {
        {true, TaxPeriod::BeforeRetirement, 0.45, {}},
        {true, TaxPeriod::BeforeRetirement, 0.10, {}},
        {true, TaxPeriod::BeforeRetirement, 0.46, Caution(611, 270, {"46"})},
        {false, TaxPeriod::BeforeRetirement, 0.46, Caution(611, 271, {"46"})},
        {true, TaxPeriod::BeforeRetirement, 0.09, Caution(610, 272, {"9"})},
        {false, TaxPeriod::BeforeRetirement, 0.09, Caution(610, 273, {"9"})},
        {true, TaxPeriod::InRetirement, 0.46, Caution(613, 274, {"46"})},
        {false, TaxPeriod::InRetirement, 0.46, Caution(613, 275, {"46"})},
        {true, TaxPeriod::InRetirement, 0.09, Caution(612, 276, {"9"})},
        {false, TaxPeriod::InRetirement, 0.09, Caution(612, 277, {"9"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstPerson ? "first person " : "spouse ") +
                     (c.period == TaxPeriod::BeforeRetirement ? "before " : "in retirement ") + std::to_string(c.rate));
        SetTaxRate(c.firstPerson, c.period, c.rate);
        EXPECT_TRUE(SameLines(c.rows, Cautions()));
        SetTaxRate(c.firstPerson, c.period, 0.25);
    }
}

// A rate nobody chose is the table's for the person's income, year by year:
// however low today's bracket's, it is no setting of the household's to
// caution about; the same rate typed is.
TEST_F(AlertsReport, ARateNobodyChoseIsNotCautioned) {
    CTaxInfo& record = doc.GetTaxInfo(false, TaxPeriod::InRetirement);
    record.SetBracket(0);
    record.ClearChoice();
    ASSERT_TRUE(record.FollowsIncomes());
    const double rate = record.GetAverageRate().Get();
    ASSERT_LT(rate, 0.10) << "the lowest bracket's";
    EXPECT_TRUE(SameLines({}, Cautions()));
    SetTaxRate(false, TaxPeriod::InRetirement, rate);
    EXPECT_TRUE(SameLines(Caution(612, 277, {AmountToString(rate * 100.0)}), Cautions()));
}

TEST_F(AlertsReport, ALargeSweepIsCautioned) {
    doc.GetSettings().SetSweepFraction(0.5);
    EXPECT_TRUE(Cautions().empty());
    doc.GetSettings().SetSweepFraction(0.51);
    EXPECT_TRUE(SameLines(Caution(614, 278, {"51"}), Cautions()));
}

TEST_F(AlertsReport, APlanWithoutASpouseSkipsTheSpousesChecksAndGroups) {
    SetTaxRate(false, TaxPeriod::BeforeRetirement, 0.60);
    SetTaxRate(false, TaxPeriod::InRetirement, 0.60);
    // Contributions that ended last year: the date checks' alert.
    AddExpense("Her RRSP", CFlagSet::Of({4, 10})).SetEndDate(CSDate(2025, 6));
    AddExpense("His RRSP", CFlagSet::Of({5, 10})).SetEndDate(CSDate(2025, 6));
    const Lines hers = Join({{Red(594)}, Row(266, {"Her RRSP", "6/2025"})});
    const Lines his = Join({{Red(594)}, Row(266, {"His RRSP", "6/2025"})});
    EXPECT_TRUE(SameLines(Join({hers, his}), Problems()));
    EXPECT_TRUE(SameLines(Join({Caution(611, 271, {"60"}), Caution(613, 275, {"60"})}), Cautions()));

    SetSpouse(false);
    EXPECT_TRUE(SameLines(hers, Problems()));
    EXPECT_TRUE(Cautions().empty());
}

TEST_F(AlertsReport, HoldingsAnswerForTheirPortfolioUnderTheStoresFlags) {
    CEffGen* joint = doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint);
    auto add = [&](const std::string& name, CEffGen* portfolio, bool inUse) {
        auto holding = std::make_unique<CInvestment>(name, portfolio);
        holding->SetValue(1000.0);
        holding->SetCostBasis(800.0);
        holding->SetValueDate(CSDate(2020, 1));  // an old value: their advice
        holding->SetReportFlag(1);               // and no detail row
        holding->SetInUse(inUse ? 1 : 0);
        doc.GetInvestmentList().Add(std::move(holding));
    };
    add("Bonds", doc.GetTaxDefPort(false), true);
    add("Stocks", joint, true);
    add("Sold", joint, false);
    const auto holdings = [&](const CEffGen* portfolio) {
        CReportDef report;
        report.SetBuildFlags(kReportDetailRows | kReportAdvice);
        AddInvestmentAlertRows(doc, report, portfolio);
        return ReportLines(report);
    };
    const auto old = [](const char* name) { return Caution(615, 268, {name, "1/2020"}); };
    EXPECT_TRUE(SameLines(old("Stocks"), holdings(joint))) << "not the one out of use";
    EXPECT_TRUE(SameLines(Join({old("Bonds"), old("Stocks")}), holdings(nullptr))) << "every portfolio's";
}

TEST_F(AlertsReport, HomesOwnedAtTheSameTimeAreOneProblem) {
    AddHome("H1", CSDate(2026, 1), CSDate(2040, 12));
    AddHome("H2", CSDate(2030, 1), CSDate(2045, 12));
    AddHome("H3", CSDate(2035, 1), CSDate::EndOfPlan());
    const std::string text =
        Db(284) + Fill(285, {"H1", "H2"}) + ", " + Fill(285, {"H1", "H3"}) + ", " + Fill(285, {"H2", "H3"}) + Db(286);
    EXPECT_TRUE(SameLines({Red(585), "4:" + text + "/", "0:"}, Problems()));
    for (const std::string& line : Cautions()) EXPECT_EQ(line.find("<585|"), std::string::npos) << line;
}

TEST_F(AlertsReport, HomesOverlapWhenOneStartsInTheMonthTheOtherEnds) {
    AddHome("Condo", CSDate(2026, 1), CSDate(2030, 6));
    CHome& house = AddHome("House", CSDate(2030, 6), CSDate::EndOfPlan());
    const std::string text = Db(284) + Fill(285, {"Condo", "House"}) + Db(286);
    EXPECT_TRUE(SameLines({Red(585), "4:" + text + "/", "0:"}, Problems()));
    house.SetStartDate(CSDate(2030, 7));
    EXPECT_TRUE(Problems().empty()) << "the month after: one after the other";
}

TEST_F(AlertsReport, ProblemsComeBeforeCautions) {
    doc.GetNamedRates().SetInflationRate(0.09);
    AddHome("Condo", CSDate(2026, 1), CSDate::EndOfPlan());
    AddHome("House", CSDate(2028, 1), CSDate::EndOfPlan());
    const Lines expected = Join({{Red(585), "4:" + Db(284) + Fill(285, {"Condo", "House"}) + Db(286) + "/", "0:"},
                                 Caution(609, 269, {RateText(0.09), Db(kHighWord), UsualInflationText()})});
    EXPECT_TRUE(SameLines(expected, Build(BuildAlertsReport)));
}

}  // namespace report_alerts_test
