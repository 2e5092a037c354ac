// The columns of the cash-flow tables (years, steps, monthly pairs), the
// title's years, the heading lines above the columns, and scrolling.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "tests/results/model/ef_report_fixture.h"

namespace ef_report_columns_test {

class EFColumns : public EFReportTest {
protected:
    std::vector<int> ColumnYears(const CEFReportModel& model) {
        std::vector<int> years;
        for (int c = 0; c < model.GetColumnCount(); ++c) years.push_back(model.ColumnDate(c).GetYear());
        return years;
    }
};

TEST_F(EFColumns, YearlyColumnsRunFromTheStartByTheStep) {
    // The plan runs from January 2026; its last projected month is
    // December 2059.
    struct Case {
        CSDate start;
        CSDate end;
        int16_t step;
        std::vector<int> years;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2030, 1), CSDate(2055, 12), 5, {2030, 2035, 2040, 2045, 2050, 2055}, "every fifth year"},
        {CSDate(2030, 1), CSDate(2033, 6), 1, {2030, 2031, 2032, 2033}, "every year"},
        {CSDate(2030, 1), CSDate(2033, 6), 3, {2030, 2031, 2032, 2033}, "a step not offered counts as 1"},
        {CSDate(2056, 1), CSDate::EndOfPlan(), 1, {2056, 2057, 2058, 2059}, "the end stops at the last month"},
        {CSDate(2020, 1), CSDate(2027, 12), 1, {2026, 2027}, "the start is never before the plan's"},
        {CSDate(2040, 1), CSDate(2035, 12), 1, {2040}, "an end before the start: the start's year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        options.start = c.start;
        options.end = c.end;
        options.step = c.step;
        EXPECT_EQ(ColumnYears(*Build(1)), c.years);
    }
    options.start = CSDate::StartOfPlan();
    options.end = CSDate::EndOfPlan();
    options.step = 1;
    EXPECT_EQ(Build(1)->GetColumnCount(), 34);
}

TEST_F(EFColumns, OneMonthShowsThatYearOnly) {
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), CSDate(2031, 1), CSDate(2031, 12), 100.0).SetName("Later");
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), CSDate(2030, 1), CSDate(2030, 12), 50.0).SetName("Now");
    options.start = CSDate(2030, 3);
    options.end = CSDate(2030, 3);
    auto model = Build(3);
    EXPECT_EQ(model->GetTitle(), "Expenses  2030");
    EXPECT_TRUE(SameLines(
        {
            "3:Outflows//",
            "2:Living Expenses//",
            "6d:Now/50/",
            "7:Total Living Expenses/50/",
            "0://",
            "8:Total Outflows/50/",
            "0://",
        },
        RowLines(*model)))
        << "the detail of 2031 alone is left out";
    options.start = CSDate(2026, 1);
    options.end = CSDate(2031, 12);
    EXPECT_EQ(Build(3)->GetTitle(), "Expenses  2026 to 2031");
}

TEST_F(EFColumns, MonthlyColumnsPairEachYearsMonthAndYear) {
    // From July: six months in the first year.
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), CSDate(2027, 7), CSDate(2030, 12), 600.0).SetName("Rent");
    options.monthly = true;
    options.start = CSDate(2027, 1);
    options.end = CSDate(2027, 12);
    options.hideDetails = true;
    auto model = Build(3);
    ASSERT_EQ(model->GetColumnCount(), 2);
    EXPECT_EQ(model->GetHeadingLineCount(), 1);
    EXPECT_EQ(model->HeadingCell(0, 0).text, "Monthly");
    EXPECT_EQ(model->HeadingCell(0, 1).text, "Yearly");
    const std::vector<CEFRow> rows = model->Rows();
    const CEFRow* rent = FindRow(*model, rows, "Rent");
    ASSERT_NE(rent, nullptr);
    EXPECT_EQ(model->CellText(*rent, 0).text, "100.00");
    EXPECT_EQ(model->CellText(*rent, 1).text, "1,200.00");
    for (const CEFRow& row : rows) {
        SCOPED_TRACE(RowLine(*model, row));
        EXPECT_EQ(model->CellText(row, 0).font, CellFont::Unchanged);
        EXPECT_EQ(model->CellText(row, 1).font, CellFont::Bold);
    }
    // With details, the headings go to the yearly column only; across
    // years they name the year.
    options.hideDetails = false;
    options.end = CSDate(2028, 12);
    model = Build(3);
    ASSERT_EQ(model->GetColumnCount(), 4);
    // Without a spouse: the age, years from now, the year.
    ASSERT_EQ(model->GetHeadingLineCount(), 3);
    EXPECT_EQ(model->HeadingLabel(2, 0), "Month");
    for (int line = 0; line < 3; ++line) EXPECT_EQ(model->HeadingCell(line, 2).text, "");
    EXPECT_EQ(model->HeadingCell(2, 3).text, "Yearly '28");
    EXPECT_EQ(model->HeadingCell(1, 3).text, "2");
}

TEST_F(EFColumns, TheFirstVisibleColumnsDateAndBack) {
    options.start = CSDate(2030, 1);
    options.end = CSDate(2040, 12);
    auto model = Build(1);
    EXPECT_EQ(model->FirstVisibleDate(3), CSDate(2033, 1));
    EXPECT_EQ(model->ColumnForDate(CSDate(2033, 1)), 3);
    EXPECT_EQ(model->ColumnForDate(CSDate(2020, 5)), 0);
    EXPECT_EQ(model->ColumnForDate(CSDate()), 0);
    options.monthly = true;
    EXPECT_EQ(model->FirstVisibleDate(3), CSDate(2031, 7));
    EXPECT_EQ(model->ColumnForDate(CSDate(2033, 1)), 6);
}

// A table of one plan built while another is current takes its years from
// the event dates of its own plan.
TEST_F(EFColumns, EventDatesRangeTheColumnsThroughTheTablesOwnPlan) {
    CMoxDoc other;
    other.InitEventDates();
    other.GetEventDates().At(CSDate::StartOfPlan().EventNumber() - 1).SetDate(CSDate(2040, 1));
    other.GetEventDates().At(event_date::kLastProjectedMonth - 1).SetDate(CSDate(2044, 12));
    options.start = CSDate::StartOfPlan();
    options.end = CSDate::EndOfPlan();
    options.step = 1;
    auto model = Build(1);
    const ScopedCurrentPlan otherCurrent(&other);
    EXPECT_EQ(model->EffectiveStart(), CSDate(2026, 1));
    EXPECT_EQ(model->EffectiveEnd().GetYear(), 2059);
    EXPECT_EQ(model->GetColumnCount(), 34);
}

}  // namespace ef_report_columns_test
