// The action steps (report 106) over the hand-filled plan: which steps a
// plan gets and how they are numbered, the status paragraph, the embedded
// schedules and rebalancing report, and the options the report forces.

#include "results/model/report_action_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plan/investment.h"
#include "tests/results/model/topic_report_fixture.h"

namespace report_action_steps_test {

class ActionSteps : public TopicReportTest {
protected:
    void SetUp() override {
        TopicReportTest::SetUp();
        SetSpouse(false);
        doc.SetPlanStatus(0);
        // A plan that saves this year, as the schedules show its savings.
        for (EffectList list : {EffectList::Outflows, EffectList::Transfers})
            savings.push_back(&File(list, EffKindsSavingsDeposits(), kPlanStart, CSDate(2039, 12), 1200.0));
    }
    std::vector<CEffect*> savings;
    // The month the steps save and invest in: today is January 2026.
    static constexpr const char* kMonth = "February 2026";

    void AddHolding(double value) {
        auto holding = std::make_unique<CInvestment>("Stocks", doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint));
        holding->SetValue(value);
        doc.GetInvestmentList().Add(std::move(holding));
    }
    // The report's rows with their looks, composed afresh into the store.
    Lines Compose(CReportDef& report) {
        report.Build([&](CReportDef& store) { BuildActionStepsReport(doc, store); });
        title = report.GetTitle();
        return ReportLines(report, CellDetail::Looks);
    }
    Lines Steps() {
        CReportDef report;
        return Compose(report);
    }

    // A step's heading numbered n: black, in the coloured rows' font.
    static std::string Heading(int entry, int n) {
        return "4:" + Fill(entry, {std::to_string(n)}) + "{font 3, colour 0,0,0}/";
    }
    // The headings among the rows.
    static Lines Headings(const Lines& lines) {
        Lines headings;
        for (const std::string& line : lines)
            if (line.find("colour 0,0,0") != std::string::npos) headings.push_back(line);
        return headings;
    }
};

TEST_F(ActionSteps, AFullPlanWithHoldingsHasFiveStepsWithTheirSchedules) {
    AddHolding(5000.0);
    doc.GetSettings().SetOneInvestmentMix(true);
    const Lines expected = Join({
        Row(509),
        {Heading(521, 1)},
        Row(512, {kMonth}),
        {"5:[CEFReportCtl 10]"},
        {Heading(522, 2)},
        Row(513, {kMonth}),
        {"5:[CEFReportCtl 11]"},
        {Heading(523, 3)},
        Row(514),
        Row(533),
        {"5:[CAssetAllocRepCtl 52]"},
        Row(515),
        {Heading(524, 4)},
        Row(516, {Db(600)}),
        {Heading(526, 5)},
        Row(518),
    });
    EXPECT_TRUE(SameLines(expected, Steps()));
    EXPECT_EQ(title, Db(49));
}

TEST_F(ActionSteps, StepsLeftOutLeaveNoGapInTheNumbering) {
    struct Case {
        double holdings;
        bool rapido;
        Lines headings;
        const char* why;
    };
    const Case cases[] = {
        {5000.0,
         false,
         {Heading(521, 1), Heading(522, 2), Heading(523, 3), Heading(524, 4), Heading(526, 5)},
         "a Full Plan with holdings"},
        {0.0, false, {Heading(521, 1), Heading(522, 2), Heading(524, 3), Heading(526, 4)}, "holdings worth nothing"},
        {5000.0,
         true,
         {Heading(521, 1), Heading(522, 2), Heading(526, 3), Heading(527, 4)},
         "a RapidoPlan neither rebalances nor reviews"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.GetInvestmentList().RemoveAll();
        AddHolding(c.holdings);
        doc.GetChanges().SetRapidoPlanFlag(c.rapido);
        EXPECT_TRUE(SameLines(c.headings, Headings(Steps())));
    }
}

// Nothing saved this month, as for a couple already retired: no step asks
// to save or to invest nothing, and the others keep their numbers in turn.
TEST_F(ActionSteps, APlanSavingNothingThisMonthIsNotAskedToSave) {
    AddHolding(5000.0);
    for (CEffect* saved : savings) saved->SetAtDate(kPlanStart, 0.0);
    const Lines lines = Steps();
    EXPECT_TRUE(SameLines({Heading(523, 1), Heading(524, 2), Heading(526, 3)}, Headings(lines)));
    EXPECT_FALSE(HasEntry(lines, 512) || HasEntry(lines, 513));
    for (CEffect* saved : savings) saved->SetAtDate(kPlanStart, 1.0);
    EXPECT_EQ(Headings(Steps()).front(), Heading(521, 1)) << "a dollar in the year is saving";
}

TEST_F(ActionSteps, TheStatusParagraphAndTheFirstStepFollowThePlansStatus) {
    struct Case {
        PlanStatus status;
        Lines start;
    };
    const Case cases[] = {
        {0, Join({Row(509), {Heading(521, 1)}, Row(512, {kMonth})})},
        {1, Join({Row(510), {Heading(521, 1)}, Row(512, {kMonth})})},
        {2, Join({Row(510), {Heading(521, 1)}, Row(512, {kMonth})})},
        {3, Join({Row(511), {Heading(521, 1)}, Row(512, {kMonth})})},
        {4, Join({Row(511), {Heading(521, 1)}, Row(528, {kMonth})})},
        {5, Join({{Heading(521, 1)}, Row(512, {kMonth})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        doc.SetPlanStatus(c.status);
        const Lines lines = Steps();
        ASSERT_GE(lines.size(), c.start.size());
        EXPECT_TRUE(SameLines(c.start, Lines(lines.begin(), lines.begin() + static_cast<long>(c.start.size()))));
    }
}

// The steps name the month whose figures the schedules show, the month after
// today: in December that is January of the next year, not "this month".
TEST_F(ActionSteps, TheSavingAndInvestingStepsNameTheMonthTheSchedulesShow) {
    struct Case {
        LocalTime today;
        const char* month;
    };
    for (const Case& c : {Case{LocalTime{2026, 1, 15}, "February 2026"}, Case{LocalTime{2026, 12, 15}, "January 2027"},
                          Case{LocalTime{2026, 6, 30}, "July 2026"}}) {
        SCOPED_TRACE(c.month);
        ScopedFixedTime today(c.today);
        const Lines lines = Steps();
        for (const Lines& step : {Row(512, {c.month}), Row(513, {c.month})})
            EXPECT_NE(std::search(lines.begin(), lines.end(), step.begin(), step.end()), lines.end());
    }
}

TEST_F(ActionSteps, TheReviewNamesBothPeopleOfACouple) {
    SetSpouse(true);
    const Lines lines = Steps();
    const Lines review = Row(516, {Db(600) + Db(23) + Db(601)});
    EXPECT_NE(std::search(lines.begin(), lines.end(), review.begin(), review.end()), lines.end());
}

TEST_F(ActionSteps, EveryBuildShowsThisMonthKeepingOnlyTheUsersTotalsOnly) {
    AddHolding(5000.0);
    CReportDef report;
    CDisplayOptions& options = report.GetOptions();
    options.start = CSDate(2030, 1);
    options.end = CSDate(2040, 1);
    options.totalsOnly = false;
    options.step = 5;
    Compose(report);
    CDisplayOptions expected = options;
    // Today is January 2026: this month is the month after it.
    expected.start = expected.end = CSDate(2026, 2);
    expected.monthly = expected.hideDetails = true;
    expected.todaysDollars = false;
    expected.totalsOnly = false;
    expected.step = 5;
    EXPECT_EQ(options, expected);

    // The schedules share the report's options; the rebalancing report has
    // its own, with the report's totals-only as it stood at the build.
    const auto embedded = [&] {
        std::vector<CEmbeddedControlSpec> specs;
        for (int i = 0; i < report.GetRowCount(); ++i)
            if (report.GetRow(i).embedded) specs.push_back(*report.GetRow(i).embedded);
        return specs;
    };
    std::vector<CEmbeddedControlSpec> specs = embedded();
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs[0].sharedOptions, &options);
    EXPECT_EQ(specs[1].sharedOptions, &options);
    EXPECT_EQ(specs[2].sharedOptions, nullptr);
    EXPECT_FALSE(specs[2].totalsOnly);

    options.totalsOnly = true;
    options.start = CSDate(2031, 1);
    EXPECT_FALSE(embedded()[2].totalsOnly) << "not before the next build";
    Compose(report);
    EXPECT_TRUE(embedded()[2].totalsOnly) << "the new choice at the next build";
    EXPECT_EQ(options.start, CSDate(2026, 2)) << "a new start year does not last";
}

}  // namespace report_action_steps_test
