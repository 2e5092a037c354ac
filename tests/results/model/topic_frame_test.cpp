#include "results/model/topic_frame.h"

#include <gtest/gtest.h>

#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_frame_test {

class TopicFrame : public TopicReportTest {
protected:
    // The frame's own rows of report 87: title and introduction aside, its
    // year headings and the red row, in order.
    Lines FrameRows() {
        Lines kept;
        for (const std::string& line : Build(BuildNetWorthReport, CellDetail::Looks))
            if (line.rfind("2:<257|", 0) == 0 || line.rfind("2:<258|", 0) == 0 ||
                line.find("<596|") != std::string::npos)
                kept.push_back(line);
        return kept;
    }
    void SetDates(CSDate firstRetirement, CSDate planEnd) {
        dates.youRetire = dates.firstRetirement = firstRetirement;
        dates.planEnd = planEnd;
        ApplyDates();
    }
};

TEST_F(TopicFrame, AfterThePlansPeriodOnlyTheIntroductionAndTheRedRow) {
    ScopedFixedTime later{LocalTime{2060, 3, 1}};
    // The plan's people retire: one alone, or each of two.
    const Lines expected = Join({Row(433), Row(doc.HasSpouse() ? 436 : 628), {Red(596)}});
    EXPECT_TRUE(SameLines(expected, Build(BuildNetWorthReport)));
    EXPECT_EQ(title, Db(45));
}

TEST_F(TopicFrame, YearHeadingsFollowTodayTheFirstRetirementAndThePlanEnd) {
    struct Case {
        CSDate firstRetirement;
        CSDate planEnd;
        Lines headings;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2029, 1),
         CSDate(2030, 1),
         {"2:<257|2026|2028|||>{font 4}/", "2:<258|2029|2029|||>{font 4}/"},
         "before: today to the month before retiring; after: the retirement to the last month"},
        {CSDate(2030, 1),
         CSDate(2030, 1),
         {"2:<257|2026|2029|||>{font 4}/"},
         "retiring at the plan end: no after-retirement heading, the first ends a month before the end"},
        {CSDate(2020, 1),
         CSDate(2060, 1),
         {"2:<258|2026|2059|||>{font 4}/"},
         "retired today: no before-retirement heading; the after one starts today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetDates(c.firstRetirement, c.planEnd);
        EXPECT_TRUE(SameLines(c.headings, FrameRows()));
    }
}

TEST_F(TopicFrame, RetiredTodayLeavesOutTheBeforeRetirementRows) {
    SetDates(CSDate(2020, 1), kPlanEnd);
    const Lines lines = Build(BuildNetWorthReport);
    for (const std::string& line : lines) EXPECT_EQ(line.find("<443|"), std::string::npos) << line;
}

TEST_F(TopicFrame, DatesAreResolvedOnceAgainstThePlanBuilt) {
    const TopicDates built = TopicDates::Of(doc);
    EXPECT_EQ(built.today, CSDate(2026, 1));
    EXPECT_EQ(built.planStart, kPlanStart);
    EXPECT_EQ(built.lastMonth, CSDate(2059, 12));
    EXPECT_EQ(built.beforeEnd, CSDate(2039, 12));
    EXPECT_EQ(built.afterStart, CSDate(2040, 1));
    EXPECT_FALSE(built.firstRetirement.IsNamedDate());
}

TEST_F(TopicFrame, AYearListWritesRunsAndJoinsARunOpenAtTheWindowsEnd) {
    SetDates(CSDate(2036, 1), kPlanEnd);
    Flag(kReasonSoldBeforeRetirement, {2030, 2031, 2032, 2035});
    EXPECT_TRUE(SameLines(Row(305, {Range(2030, 2032) + And() + "2035"}),
                          Section(AddWithdrawalsBeforeRetirementRows, kAlertTopic)));
}

TEST_F(TopicFrame, SectionsWithoutSentencesLeaveNoTrace) {
    CReportDef report;
    report.Build([&](CReportDef& store) {
        store.AddDbTextRow(1);
        ProvisionalSection empty(store, kAlertProblems, 579, 313);
        empty.End();
        ProvisionalSection kept(store, kAlertProblems, 580, 321);
        store.AddDbTextRow(2);
        kept.End();
    });
    // Among the alerts the lead stands for the heading.
    const Lines expected = Join({Row(1), {Red(580)}, Row(2)});
    EXPECT_TRUE(SameLines(expected, ReportLines(report)));
}

TEST_F(TopicFrame, GeneralNumbersAndOneDecimalPercentages) {
    EXPECT_EQ(FormatGeneralText(10.0), "10");
    EXPECT_EQ(FormatGeneralText(0.12345), "0.1235");
    EXPECT_EQ(PercentOneDecimal(0.125), "12.5");
}

}  // namespace topic_frame_test
