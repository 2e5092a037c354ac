// The topic reports over the sample couple against its projection as the
// command-line tool records it (tests/cli/sample_couple.csv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/current_plan.h"
#include "core/report_def.h"
#include "core/text_template.h"
#include "portfolio/inv_port.h"
#include "results/model/report_dispatcher.h"
#include "results/model/retirement_tables.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/results_texts_fixture.h"
#include "tests/results/model/sample_couple_records.h"

namespace topic_sample_test {

// Runs the reports over the sample couple's plan, so expected values come from its recorded
// projection or from the plan itself. Report goes through the dispatcher by number and yields a
// whole report, while Section calls a single section function for one alert class.
class TopicSampleCouple : public ResultsPlan {
protected:
    Lines Report(int16_t id) {
        CReportDef report(id);
        report.Build([&](CReportDef& store) { BuildReport(doc, store); });
        return ReportLines(report);
    }
    Lines Section(TopicSection section, AlertClass alertClass) {
        // The section is called directly and not through BuildReport, so the plan is recalculated
        // and made the current one here first. The guard lasts until the rows have been read.
        doc.Recalc(nullptr, false, false);
        ScopedCurrentPlan current(&doc);
        CReportDef report;
        report.Build([&](CReportDef& store) { section(doc, store, alertClass); });
        return ReportLines(report);
    }
    static bool HasEntry(const Lines& lines, int entry) {
        // The closing bar is part of the marker, so looking for entry 33 does not match a row of
        // entry 330.
        const std::string marker = "<" + std::to_string(entry) + "|";
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(marker) != std::string::npos; });
    }
    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(TopicSampleCouple, TheYearHeadingsRunToTheRetirementAndToThePlansEnd) {
    const Lines lines = Report(81);
    // The couple retires in January 2056, so the first heading ends with 2055 and the second takes
    // over in the next year.
    EXPECT_TRUE(Has(lines, "2:<257|2026|2055|||>/"));
    EXPECT_TRUE(Has(lines, "2:<258|2056|2085|||>/"));
}

// The surplus is saved in the plan's years: its last is 2085, the year of
// December 2085, the month before End of Plan, as the headings say; the
// death month of January 2086 is none of them.
TEST_F(TopicSampleCouple, TheSurplusSavedNamesThePlansYearsOnly) {
    const Lines lines = Report(81);
    const auto saved = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.find("<300|") != std::string::npos; });
    // Ends the test when entry 300 is missing, since the iterator is dereferenced from here on.
    ASSERT_NE(saved, lines.end());
    EXPECT_NE(saved->find("2026"), std::string::npos) << *saved;
    EXPECT_EQ(saved->find("2086"), std::string::npos) << *saved;
    // Ties the last year that may be named to the end of the year-flag table.
    EXPECT_EQ(doc.GetProjection().GetAuditCells().GetEnd().GetYear(), 2085);
}

TEST_F(TopicSampleCouple, NothingAmissInIncomeSavingsAndExpenses) {
    EXPECT_FALSE(HasEntry(Report(82), 383)) << "both earn until they retire";
    const Lines savings = Report(84);
    // Of these, 330 names years of contributions above the limit and 332 years that use less than
    // 70 % of it, as the savings tests show.
    for (int entry : {330, 331, 332, 333}) EXPECT_FALSE(HasEntry(savings, entry)) << entry;
    EXPECT_TRUE(Section(AddExpensesGeneralRows, kAlertCautions).empty());
    EXPECT_TRUE(Section(AddExpensesAfterRetirementRows, kAlertCautions).empty())
        << "equal deaths, fully funded, a survivor's share of 0.8";
}

TEST_F(TopicSampleCouple, PortfoliosGrowInTheYearsTheirRecordedTotalRises) {
    const std::map<int, double> total = sample_couple_records::Recorded("Total Portfolio Value");
    ASSERT_FALSE(total.empty());
    std::string years;
    {
        // The rows are thrown away: the build is run for the year flags it leaves in the
        // projection. Without it 2026 would have no audit result to keep.
        Report(86);  // the audit pass of the build
        // Working on a copy leaves the plan's own flags as the audit set them, while 2027 to 2055
        // are overwritten from the record.
        CYearFlagsA expected(doc.GetProjection().GetAuditCells());
        // The record starts in 2026, without the year before to compare it
        // with: that year keeps what the audit pass found.
        for (int year = 2027; year <= 2055; ++year)
            expected.ElementForDate(CSDate(year, 1)).SetFlag(3, total.at(year) > total.at(year - 1));
        // The flag table's own listing writes the expected years, so ranges and separators need no
        // spelling out in the test.
        expected.ListYearsWithFlag(years, 3, true, CSDate(2026, 1), CSDate(2055, 12));
    }
    ASSERT_FALSE(years.empty());
    const Lines lines = Report(86);
    // Searching backwards from position 0 is a prefix test: the entry and its years must match,
    // and the status word after them is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind("4:<397|" + years + "|", 0) == 0;
    })) << years;
}

TEST_F(TopicSampleCouple, TheValueTableAtBothRetirementsSumsThe2055Values) {
    doc.Recalc(nullptr, false, false);
    ScopedCurrentPlan current(&doc);
    // Both people retire in the same month, so the sum for December 2055, the month before, is
    // expected in both columns.
    EXPECT_EQ(RetirementColumnDate(doc, false), CSDate(2056, 1));
    EXPECT_EQ(RetirementColumnDate(doc, true), CSDate(2056, 1));
    double sum = 0.0;
    for (CInvPort* portfolio : doc.GetProjection().ListedPortfolios())
        sum += portfolio->ValueAt(CSDate(2055, 12)).Get();
    // Rounding to whole dollars can put each recorded portfolio off by half a dollar, and 5 x 0.5
    // gives the tolerance of 2.5.
    EXPECT_NEAR(sum, sample_couple_records::Recorded("Total Portfolio Value").at(2055), 2.5)
        << "five portfolios rounded";

    CReportDef report;
    report.Build([&](CReportDef& store) { AddRetirementValueTable(doc, store, {true, true, false}, {}, {}); });
    const Lines lines = ReportLines(report);
    // This second report is used only to format the sum, so the expected cell follows the money
    // format of reports and not one written out here.
    CReportDef money;
    const std::string cell = money.AddMoneyCell(sum, true, 0, false).text;
    EXPECT_TRUE(Has(lines, "7:/" + cell + "/" + cell + "/")) << "each person's column holds the 2055 values";
}

}  // namespace topic_sample_test
