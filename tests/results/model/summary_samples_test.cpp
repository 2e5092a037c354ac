// The plan summary of each sample household read back against its own
// projection, sentence by sentence (summary_sentences_fixture.h), and the
// first glance's investments at retirement against the summary's table.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "interview/model/person_states.h"
#include "pages/model/what_if_figures.h"
#include "results/model/retirement_tables.h"
#include "tests/results/model/sample_texts_fixture.h"
#include "tests/results/model/summary_sentences_fixture.h"

namespace summary_samples_test {

using summary_sentences::AmountOf;
using summary_sentences::SummarySentences;

template <const SampleHousehold& kHousehold>
class SummaryOfSample : public SampleTextsTest<kHousehold> {
protected:
    // Every sentence that states years, counts or amounts holds, and there
    // are such sentences to read.
    void ExpectSentencesTrue() {
        const int checked = SummarySentences(this->doc).ExpectTrue();
        EXPECT_GE(checked, 8) << "the summary's sentences were read";
    }

    // The first glance names the total the summary's table shows at the
    // first retirement, in the same dollars.
    void ExpectFirstGlanceIsTheTables() {
        CMoxDoc& doc = this->doc;
        ASSERT_LE(doc.GetPlanStatus(), 2) << "a working plan names its investments";
        const PlanStatusDisplay shown = doc.GetProjection().DescribePlanStatus(false, 0, -1);
        std::smatch amount;
        ASSERT_TRUE(shown.message.has_value());
        ASSERT_TRUE(std::regex_search(*shown.message, amount, std::regex(R"(\$([0-9,]+))"))) << *shown.message;

        // The summary's first table, at each person's retirement: the
        // column of whoever retires first.
        const Lines lines = SummarySentences(doc).Build();
        const std::string totalPrefix = "7:/";
        const auto total = std::find_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.rfind(totalPrefix, 0) == 0; });
        ASSERT_NE(total, lines.end());
        const bool spouseFirst = doc.HasSpouse() && WillRetireSpouse(doc) &&
                                 RetirementColumnDate(doc, true) < RetirementColumnDate(doc, false);
        const size_t column = spouseFirst && WillRetireSelf(doc) ? 1 : 0;
        std::vector<std::string> cells;
        for (size_t at = totalPrefix.size(), next; (next = total->find('/', at)) != std::string::npos; at = next + 1)
            cells.push_back(total->substr(at, next - at));
        ASSERT_GT(cells.size(), column);
        EXPECT_EQ(AmountOf(amount[1]), AmountOf(cells[column])) << *shown.message << " / " << *total;
    }
};

// The cells after the heading cell of a row "kind:heading/cell/cell/".
inline std::vector<std::string> CellsOf(const std::string& line) {
    std::vector<std::string> cells;
    const size_t first = line.find('/');
    for (size_t at = first + 1, next; first != std::string::npos && (next = line.find('/', at)) != std::string::npos;
         at = next + 1)
        cells.push_back(line.substr(at, next - at));
    return cells;
}

// The first row starting so; empty when none.
inline std::string RowStarting(const Lines& lines, const std::string& prefix) {
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return found != lines.end() ? *found : std::string();
}

template <const SampleHousehold& kHousehold>
class AtRetirementOfSample : public SampleTextsTest<kHousehold> {
protected:
    // Every report, page and sentence that tells what the plan holds at a
    // retirement tells the same figure, in the same dollars: the plan
    // summary's and the portfolio-value analysis's tables, the net-worth
    // analysis's investments, the What If page's and the status's figure at
    // the first retirement; the summary's net worth at retirement is the
    // net-worth analysis's total there.
    void ExpectOneFigure() {
        CMoxDoc& doc = this->doc;
        ASSERT_TRUE(NobodyRetiredToday(doc) && AnyoneStillRetires(doc));
        const Lines summary = summary_sentences::ReportInPlanDollars(doc, 105);
        const Lines values = summary_sentences::ReportInPlanDollars(doc, 86);
        const Lines netWorth = summary_sentences::ReportInPlanDollars(doc, 87);
        const std::vector<std::string> summaryTotals = CellsOf(RowStarting(summary, "7:/"));
        const std::vector<std::string> valueTotals = CellsOf(RowStarting(values, "7:/"));
        const std::vector<std::string> investments = CellsOf(RowStarting(netWorth, "6:" + Db(534) + "/"));
        const std::vector<std::string> netWorthTotals = CellsOf(RowStarting(netWorth, "7:/"));
        const size_t people = (WillRetireSelf(doc) ? 1 : 0) + (WillRetireSpouse(doc) ? 1 : 0);
        ASSERT_EQ(summaryTotals.size(), people);
        ASSERT_EQ(valueTotals.size(), people + 1) << "the plan's end after the people";
        ASSERT_EQ(investments.size(), people);
        ASSERT_EQ(netWorthTotals.size(), people);
        for (size_t i = 0; i < people; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(valueTotals[i], summaryTotals[i]);
            EXPECT_EQ(investments[i], summaryTotals[i]);
        }

        // The first retirement's column.
        const bool spouseFirst = doc.HasSpouse() && WillRetireSpouse(doc) && WillRetireSelf(doc) &&
                                 RetirementColumnDate(doc, true) < RetirementColumnDate(doc, false);
        const size_t first = spouseFirst ? 1 : 0;
        const double atFirst = AmountOf(summaryTotals[first]);
        const WhatIfResults whatIf = ComputeWhatIfResults(doc);
        ASSERT_TRUE(whatIf.atRetirement.investments.has_value());
        EXPECT_NEAR(whatIf.atRetirement.investments->Get(), atFirst, 0.5) << "What If, in future dollars";
        const PlanStatusDisplay status = doc.GetProjection().DescribePlanStatus(false, 0, -1);
        ASSERT_TRUE(status.message.has_value());
        std::smatch amount;
        ASSERT_TRUE(std::regex_search(*status.message, amount, std::regex(R"(\$([0-9,]+))"))) << *status.message;
        EXPECT_EQ(AmountOf(amount[1]), atFirst) << "the status in the plan's own dollars";

        const auto told = std::find_if(summary.begin(), summary.end(),
                                       [](const std::string& l) { return l.find("<488|") != std::string::npos; });
        ASSERT_NE(told, summary.end());
        EXPECT_NEAR(AmountOf(told->substr(told->find("<488|") + 5)), AmountOf(netWorthTotals[first]), 1.0)
            << "the summary's net worth at retirement";
    }
};

using AtRetirementOfCouple = AtRetirementOfSample<kSampleCouple>;
using AtRetirementOfFamily = AtRetirementOfSample<kSampleFamily>;
using AtRetirementOfSingle = AtRetirementOfSample<kSampleSingle>;

TEST_F(AtRetirementOfCouple, EveryReportTellsTheSameFigure) { ExpectOneFigure(); }
TEST_F(AtRetirementOfFamily, EveryReportTellsTheSameFigure) { ExpectOneFigure(); }
TEST_F(AtRetirementOfSingle, EveryReportTellsTheSameFigure) { ExpectOneFigure(); }

using SummaryOfCouple = SummaryOfSample<kSampleCouple>;
using SummaryOfFamily = SummaryOfSample<kSampleFamily>;
using SummaryOfSingle = SummaryOfSample<kSampleSingle>;

TEST_F(SummaryOfCouple, EverySentenceIsTrueToTheProjection) {
    ExpectSentencesTrue();
    ExpectFirstGlanceIsTheTables();
}

TEST_F(SummaryOfFamily, EverySentenceIsTrueToTheProjection) {
    ExpectSentencesTrue();
    ExpectFirstGlanceIsTheTables();
}

TEST_F(SummaryOfSingle, EverySentenceIsTrueToTheProjection) {
    ExpectSentencesTrue();
    ExpectFirstGlanceIsTheTables();
}

}  // namespace summary_samples_test
