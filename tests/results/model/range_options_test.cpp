// The options dialog's checks on the sample couple (today January 2026;
// both retire in 2056; the plan ends in 2086).

#include "results/model/range_options.h"

#include <gtest/gtest.h>

#include "core/str_date.h"
#include "results/model/report_ids.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace range_options_test {

using RangeOptions = SampleCouplePlan;

CRangeOptions Range(CSDate start, CSDate end) {
    CDisplayOptions options;
    options.start = start;
    options.end = end;
    return CRangeOptions(options, GetReportTypeFlags(1));
}

TEST_F(RangeOptions, ValidateRange) {
    struct Case {
        CSDate start;
        CSDate end;
        unsigned message;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2025, 1), CSDate(2030, 1), range_message::kStartBeforeToday, "last year, even with a later end"},
        {CSDate(2026, 1), CSDate(2026, 1), 0, "start and end this year"},
        {CSDate(2030, 1), CSDate(2040, 1), 0, "an ordinary range"},
        {CSDate(2040, 1), CSDate(2030, 1), range_message::kStartAfterEnd, "start after end"},
        {CSDate::YouRetire(), CSDate(2030, 1), 0, "a retirement start (2056) whatever the end"},
        {CSDate(2040, 1), CSDate::SpouseRetire(), 0, "an event in the end field"},
        {CSDate(2050, 1), CSDate::EndOfPlan(), 0, "the plan's end"},
        {CSDate::MakeSymbolic(7), CSDate::EndOfPlan(), range_message::kStartBeforeToday,
         "an event before this year (a birth) is still refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Range(c.start, c.end).ValidateRange(doc), c.message);
    }
}

TEST_F(RangeOptions, TheDialogsPlanResolvesTheEventsNotTheCurrentOne) {
    CMoxDoc other;
    other.InitPlanDefaults();
    ScopedCurrentPlan otherCurrent(&other);
    EXPECT_EQ(Range(CSDate::YouRetire(), CSDate(2030, 1)).ValidateRange(doc), 0u)
        << "the couple's retirement is 2056, whatever the current plan says";
    EXPECT_EQ(Range(CSDate::YouRetire(), CSDate(2030, 1)).ValidateRange(other), range_message::kStartBeforeToday)
        << "a new plan has no retirement date yet";
}

TEST(RangeOptionsFields, WriteOnlyWhatTheMaskOffers) {
    CDisplayOptions before;
    before.hideDetails = true;
    EXPECT_FALSE(CRangeOptions(before, 0).details) << "the dialog shows the inverse of hideDetails";
    // The user changes every field.
    const auto edit = [](CRangeOptions& range) {
        range.start = CSDate(2030, 1);
        range.end = CSDate(2040, 1);
        range.totalsOnly = false;
        range.todaysDollars = true;
        range.monthly = true;
        range.investmentGains = false;
        range.step = 5;
        range.details = true;
    };
    CDisplayOptions all = before;
    all.start = CSDate(2030, 1);
    all.end = CSDate(2040, 1);
    all.totalsOnly = false;
    all.todaysDollars = true;
    all.investmentGains = false;
    all.step = 5;
    all.hideDetails = false;
    CDisplayOptions graph = all;  // 0x397: no totals only, no details
    graph.totalsOnly = before.totalsOnly;
    graph.hideDetails = before.hideDetails;
    CDisplayOptions table4 = all;  // 0x15F: no gains
    table4.investmentGains = before.investmentGains;

    struct Case {
        int16_t reportId;
        CDisplayOptions expected;
        const char* why;
    };
    const Case cases[] = {
        {30, graph, "a graph leaves totals only and details"},
        {4, table4, "table 4 leaves investment gains"},
        {1, all, "table 1 takes everything but monthly amounts, which nothing offers"},
        {81, before, "a text report offers nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CRangeOptions range(before, GetReportTypeFlags(c.reportId));
        edit(range);
        CDisplayOptions options = before;
        range.WriteOptions(options);
        EXPECT_EQ(options, c.expected);
    }
}

TEST(RangeOptionsFields, StepListEntries) {
    const int16_t steps[] = {1, 2, 5, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(StepListIndex(steps[i]), i);
        EXPECT_EQ(StepOfListIndex(i, 7), steps[i]);
    }
    EXPECT_EQ(StepListIndex(3), -1) << "a step the list does not hold selects nothing";
    EXPECT_EQ(StepOfListIndex(-1, 3), 3) << "nothing chosen keeps the step";
    EXPECT_EQ(StepOfListIndex(4, 2), 2);
}

}  // namespace range_options_test
