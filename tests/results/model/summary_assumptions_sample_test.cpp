// The plan summary and the assumptions of the sample couple, built as a
// report control builds them, against its people and its projection as
// the command-line tool records it (tests/cli/sample_couple.csv).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "plan/loan.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/results_texts_fixture.h"
#include "tests/results/model/sample_couple_records.h"
#include "tests/results/model/summary_sentences_fixture.h"

namespace summary_assumptions_sample_test {

class SampleCoupleReports : public ResultsPlan {
protected:
    Lines Report(int16_t id) { return summary_sentences::ReportInPlanDollars(doc, id); }
    static std::string Fill(int n, std::string_view a, std::string_view b = {}) {
        return FormatTemplate(Db(n), a, b, {}, {}, {});
    }
    static bool Contains(const Lines& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(SampleCoupleReports, TheSummaryTellsTheirAgesAndTheirNetWorthToTheDollar) {
    const Lines lines = Report(105);
    const std::string ages = "4:" + FormatTemplate(Db(459), "95", "65", Fill(461, "93", "63"), {}, {}) + "/";
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), ages) != lines.end());

    // At the month of the first retirement in 2056, moving from the end of
    // 2055 towards the end of 2056 as the tables at a retirement do; within
    // the dollars each balance's rounding may add.
    const auto& netWorth = sample_couple_records::Recorded("Overall Net Worth");
    const int month = CSDate::EventDate14().Resolve(&doc.GetEventDates()).GetMonth();
    ASSERT_EQ(CSDate::EventDate14().Resolve(&doc.GetEventDates()).GetYear(), 2056);
    const double atRetirement = netWorth.at(2056) * (month - 1) / 12.0 + netWorth.at(2055) * (13 - month) / 12.0;
    const auto told = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.find("<488|") != std::string::npos; });
    ASSERT_NE(told, lines.end());
    EXPECT_NEAR(summary_sentences::AmountOf(told->substr(told->find("<488|") + 5)), atRetirement, 3.0) << *told;
    EXPECT_FALSE(Contains(lines, "<508|")) << "their RRSPs take the whole room: an amount of their own";

    const double assets = sample_couple_records::Recorded("Total Assets").at(2085);
    EXPECT_TRUE(Contains(lines, Fill(471, ShowCurrency(assets, 0)))) << ShowCurrency(assets, 0);
}

TEST_F(SampleCoupleReports, TheAssumptionsRunThroughEverySectionInOrder) {
    // A loan, so that every section has something to show.
    doc.GetLoanList().Add(std::make_unique<CLoan>("Car loan", CSDate(2026, 1), CSDate(2030, 12), nullptr, nullptr,
                                                  EffKindsPersonalLoans()));
    const Lines lines = Report(101);
    // Each heading row starts with its entry; the first carries the
    // people's column headings too.
    std::vector<std::string> headings;
    for (const std::string& line : lines)
        if (line.rfind("3:", 0) == 0) headings.push_back(line.substr(0, line.find('>') + 2));
    std::vector<std::string> expected;
    for (int entry : {50, 51, 52, 53, 123, 55, 56, 57, 58, 59}) expected.push_back("3:" + Db(entry) + "/");
    EXPECT_EQ(headings, expected);

    const auto economics = std::find(lines.begin(), lines.end(), "3:" + Db(52) + "/");
    ASSERT_NE(economics, lines.end());
    ASSERT_NE(economics + 1, lines.end());
    EXPECT_EQ(*(economics + 1), "6:" + Db(97) + "/" + FormatRateSpec(RateSpec(0.02)) + "/") << "inflation first";
}

}  // namespace summary_assumptions_sample_test
