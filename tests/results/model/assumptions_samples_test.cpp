// The assumptions of the sample households through the fixture string
// database: what each row states against the plan's own inputs and its
// projection, and a plan without a spouse telling nothing of one; and in the
// shipped wording, the headings over the holdings' cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/effect_selector.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "core/typed_values.h"
#include "plan/investment.h"
#include "results/model/report_dispatcher.h"
#include "tests/plan/report_lines.h"
#include "tests/results/model/sample_texts_fixture.h"
#include "tests/results/model/summary_sentences_fixture.h"

namespace assumptions_samples_test {

template <const SampleHousehold& kHousehold>
class AssumptionsOfSample : public SampleTextsTest<kHousehold> {
protected:
    void SetUp() override {
        SampleTextsTest<kHousehold>::SetUp();
        CReportDef report(101);
        report.Build([&](CReportDef& store) { BuildReport(this->doc, store); });
        lines = ReportLines(report);
    }

    bool HasLine(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool Mentions(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    Lines lines;
};

using AssumptionsOfSingle = AssumptionsOfSample<kSampleSingle>;
using AssumptionsOfFamily = AssumptionsOfSample<kSampleFamily>;

TEST_F(AssumptionsOfSingle, APlanWithoutASpouseTellsNothingOfOne) {
    for (int entry : {91, 100, 101}) EXPECT_FALSE(Mentions("<" + std::to_string(entry) + "|")) << entry;
    EXPECT_FALSE(Mentions(doc.GetInfo().GetSpousePossessive())) << "no line of the spouse's";
    // Her CPP pension under its heading: from 65, as the projection pays it.
    const auto heading = std::find(lines.begin(), lines.end(), "2:<232|Camille's||||>/");
    ASSERT_NE(heading, lines.end());
    ASSERT_GE(lines.end() - heading, 3);
    EXPECT_EQ(heading[1].rfind("6:<233|" + std::to_string(doc.GetInfo().GetYourCppStartAge()) + "|", 0), 0u)
        << heading[1];
    EXPECT_EQ(heading[2].rfind("6:" + Db(234) + "/$", 0), 0u) << heading[2];
    EXPECT_TRUE(HasLine("2:<244|Camille's||||>/")) << "her employer pensions' heading";
    EXPECT_TRUE(HasLine("6:" + Db(4) + "/")) << "says there are none";
}

TEST_F(AssumptionsOfFamily, TheGrantTheYearsAndTheOptionsAreTheProjections) {
    // The RESP grant as its dialog shows it: the share of the first dollars
    // contributed each year that the constants name.
    const CAppConstants& constants = *GetAppConstants();
    const std::string grant = "6:" + Db(115) + "/<623|" + FormatMoney(constants.GetRespGrantPercent().Get() * 100, 1) +
                              "|" + FormatMoney(constants.GetRespGrantOnFirst().Get(), 0) + "|||>/";
    EXPECT_TRUE(HasLine(grant)) << grant;

    // Years in retirement: the whole retirement of each, as the life
    // expectancy page tells it.
    const CInfo& info = doc.GetInfo();
    const std::string years = "6:" + Db(68) + "/" + std::to_string(info.GetYourDeathAge() - info.GetYourRetireAge()) +
                              "/" + std::to_string(info.GetSpouseDeathAge() - info.GetSpouseRetireAge()) + "/";
    EXPECT_TRUE(HasLine(years)) << years;

    // The stock options' tax: the rate the tax the projection files is of
    // the gain, and the proceeds' lines adding up to the net.
    EffectSelector taxes;
    taxes.AttachKinds(&doc.GetEffectList(EffectList::Outflows), EffKindsTaxSaleOfAssets());
    const double tax = taxes.SumAtDate(CSDate(2029, 1), 0).Get();
    ASSERT_GT(tax, 0.0);
    const auto gainRow = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("6:" + Db(194) + "/", 0) == 0; });
    ASSERT_NE(gainRow, lines.end());
    ASSERT_GE(lines.end() - gainRow, 2);
    // "6:<194|...>/$52,393/": the gain is the row's second cell.
    const std::string cells = gainRow->substr(gainRow->find('/') + 1);
    const double gain = summary_sentences::AmountOf(cells.substr(0, cells.find('/')));
    EXPECT_EQ(gainRow[1], "6:" + Db(195) + "/" + FormatPercent(tax / gain, 2) + "/");
}

}  // namespace assumptions_samples_test

namespace assumptions_holdings_test {

// The couple's assumptions in the shipped wording.
class AssumptionsWording : public SampleCoupleTest {
protected:
    void SetUp() override {
        SampleCoupleTest::SetUp();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
    }
    void TearDown() override { CloseStringDb(); }
};

// Each account that lists its holdings heads their cost, value date and
// asset class with words that name them.
TEST_F(AssumptionsWording, EachHoldingsCellStandsUnderTheHeadingThatNamesIt) {
    CReportDef report(101);
    report.Build([&](CReportDef& store) { BuildReport(doc, store); });
    const CInvestmentA& holdings = doc.GetInvestmentList();
    int checked = 0;
    std::vector<std::string> headings;
    for (int r = 0; r < report.GetRowCount(); ++r) {
        const CReportRow& row = report.GetRow(r);
        if (row.cells.size() == 6 && row.cells[3].text == "Cost") {
            headings.clear();
            for (const CReportCell& cell : row.cells) headings.push_back(cell.text);
            continue;
        }
        for (int i = 0; i < holdings.GetSize(); ++i) {
            const CInvestment* holding = holdings.GetInvestment(i);
            if (holding == nullptr || row.cells.empty() || row.cells[0].text != holding->GetName()) continue;
            ASSERT_EQ(headings.size(), 6u) << holding->GetName() << ": its account's headings";
            ASSERT_EQ(row.cells.size(), 6u);
            EXPECT_EQ(headings[3], "Cost");
            EXPECT_EQ(row.cells[3].text, ShowCurrency(holding->GetCostBasis().Get(), 0));
            EXPECT_EQ(headings[4], "Value date");
            EXPECT_EQ(row.cells[4].text, FormatSDate(holding->GetValueDate(), &doc.GetEventDates()));
            EXPECT_EQ(headings[5], "Asset class");
            EXPECT_EQ(row.cells[5].text, doc.GetAssetClassName(holding->GetAssetClass()));
            ++checked;
        }
    }
    EXPECT_EQ(checked, holdings.GetSize()) << "every holding listed";
}

}  // namespace assumptions_holdings_test
