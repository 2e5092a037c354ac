/*
 * Checks the portfolio value report: the return shown for each portfolio's current mix, the
 * after-tax rates, the cautions for planned rates outside the suggested mixes, the distance from
 * the suggested mix and the years of growth. The fixture installs small hand-made asset tables and
 * gives the five portfolios the same planned rates. A test then changes holdings, rates, tax or
 * dates and looks for particular rows in the whole report or in its one section.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/format_number.h"
#include "core/growth_rate.h"
#include "portfolio/class_value_array.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/topic_reports.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tests/portfolio/asset_tables_fake.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_portfolio_value_test {

class PortfolioValueReport : public TopicReportTest {
protected:
    void SetUp() override {
        // The base opens the string sources and writes the dates, and its assertions end only its
        // own SetUp; the settings that follow build on that plan.
        TopicReportTest::SetUp();
        doc.GetSettings().SetOneInvestmentMix(false);
        tables.classes.Add(MakeClass(0, 0.02));
        tables.classes.Add(MakeClass(-1, 0.08));
        tables.classes.Add(MakeClass(-2, 0.04));
        // Both sets get the same three mixes, so results do not depend on which one is consulted.
        // Their returns are given by hand, not worked out from the classes: the even mix says 7 %
        // where its classes average (8 + 4) / 2 = 6 %.
        for (CAssetAllocA* set : {&tables.limited, &tables.unlimited}) {
            set->Add(MakeAlloc(0.04, {{-2, 1.0}}));
            set->Add(MakeAlloc(0.07, {{-1, 0.5}, {-2, 0.5}}));
            set->Add(MakeAlloc(0.09, {{-1, 1.0}}));
            set->SetBounds(0.04, 0.09);
        }
        for (CInvPort* portfolio : Portfolios()) {
            // Index 0 is the rate that a portfolio's row shows first and index 1 the one after it.
            // Both lie between 4 % and 9 %, so a range caution appears only when a test moves a
            // rate.
            portfolio->SetPlannedReturn(0, 0.07);
            portfolio->SetPlannedReturn(1, 0.05);
        }
    }
    std::vector<CInvPort*> Portfolios() {
        return {doc.GetSelfTaxDefPort(), doc.GetSpouseTaxDefPort(), doc.GetSelfTaxablePort(),
                doc.GetSpouseTaxablePort(), doc.GetJointTaxablePort()};
    }
    static void Hold(CInvPort* portfolio, std::initializer_list<std::pair<int, double>> holdings) {
        // Earlier holdings are dropped first, so a call replaces them and an empty list leaves the
        // portfolio with none.
        portfolio->GetHoldings().RemoveAll();
        for (const auto& [assetClass, value] : holdings)
            portfolio->GetHoldings().InsertValue({value, AssetClassRef(static_cast<int16_t>(assetClass))});
    }
    void TaxRates(double self, double spouse) {
        doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(self);
        doc.GetTaxInfo(false, TaxPeriod::BeforeRetirement).SetAverageRate(spouse);
    }
    static std::string Rate(double rate) { return RateString(RateSpec::Fixed(rate)); }
    // The rows of the report that hold the text.
    Lines Containing(const Lines& lines, const std::string& text) {
        Lines found;
        // The order of the rows is kept, so back() on the result is the last match in the report.
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return found;
    }
    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Members are built in this order and destroyed in reverse, so the tables exist for as long as
    // the object that was given their address.
    FakeAssetTables tables;
    ScopedAppAssetTables installed{&tables};
};

TEST_F(PortfolioValueReport, TheMixCellTellsHoldingsWithoutAClass) {
    // Class 0 means unclassified here. Its half is left out of the mix's return: counting its 2 %
    // would give (8 + 2) / 2 = 5 %, but the cell reads 8.0 % with a star.
    Hold(doc.GetSelfTaxDefPort(), {{0, 500.0}, {-1, 500.0}});
    Hold(doc.GetJointTaxablePort(), {{0, 1000.0}});
    const Lines lines = Build(BuildPortfolioValueReport);
    const auto cell = [&](CInvPort* portfolio) {
        return Containing(lines, "6:" + portfolio->GetCaption(true) + "/").back();
    };
    const std::string rates = "/" + Rate(0.07) + "/" + Rate(0.05) + "/";
    // This portfolio is given no holdings, which has a text of its own, 412, apart from 411 for
    // holdings that all lack a class.
    EXPECT_EQ(cell(doc.GetSelfTaxablePort()),
              "6:" + doc.GetSelfTaxablePort()->GetCaption(true) + "/" + Db(412) + rates);
    EXPECT_EQ(cell(doc.GetJointTaxablePort()),
              "6:" + doc.GetJointTaxablePort()->GetCaption(true) + "/" + Db(411) + rates);
    EXPECT_EQ(cell(doc.GetSelfTaxDefPort()), "6:" + doc.GetSelfTaxDefPort()->GetCaption(true) + "/8.0% *" + rates)
        << "the classified half returns 8 %";
    EXPECT_TRUE(Has(lines, "4:" + Db(413) + "/"));
    // Both portfolios that held class 0 are changed, since the footnote belongs to the report as a
    // whole.
    Hold(doc.GetSelfTaxDefPort(), {});
    Hold(doc.GetJointTaxablePort(), {{-2, 1000.0}});
    EXPECT_FALSE(Has(Build(BuildPortfolioValueReport), "4:" + Db(413) + "/")) << "no footnote when all are classified";
}

TEST_F(PortfolioValueReport, TheJointPortfolioIsTaxedAtTheCouplesAverageOrTheSinglePersonsRate) {
    doc.GetJointTaxablePort()->SetPlannedReturn(0, 0.07);
    struct Case {
        bool spouse;
        const char* word;
        const char* percent;
        double afterTax;
    };
    // With a spouse the tax rate is (30 + 40) / 2 = 35 %, so 7 % becomes 4.55 % after tax. Alone
    // it is the first person's 30 %, which leaves 4.9 %.
    const Case cases[] = {
        {true, "shared", "35", 0.07 * (1 - 0.35)},
        {false, "additional", "30", 0.07 * (1 - 0.30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SetSpouse(c.spouse);
        TaxRates(0.30, 0.40);
        const Lines lines = Build(BuildPortfolioValueReport);
        EXPECT_TRUE(Has(lines, "4:" + Fill(416, {"100", "0", c.word}) + "/"));
        EXPECT_TRUE(Has(lines, "4:" + Fill(417, {c.word, Rate(0.07), c.percent, "100", Rate(c.afterTax)}) + "/"));
        // Comparing the two booleans checks both directions: the entry must be there with a spouse
        // and absent without one.
        EXPECT_EQ(Containing(lines, "<421|").empty(), !c.spouse) << "the spouse's taxable portfolio with a spouse only";
    }
}

// The suggested mixes run from 4 % to 9 %: a planned rate outside them is a
// caution that names the rate and the mix's return it passes, each with the
// decimals that tell them apart.
TEST_F(PortfolioValueReport, PlannedRatesOutsideTheSuggestedRangeAreCautions) {
    SetSpouse(false);
    const std::string self = doc.GetSelfTaxablePort()->GetCaption(false);
    struct Case {
        double rate;
        Lines expected;
        const char* why;
    };
    // At one decimal 9.04 % would read 9.0, the same as the bound, so both numbers go to two
    // decimals; 9.5 and 9.0 already differ at one.
    const Case cases[] = {
        {0.0900001, {}, "a difference no decimal shows raises nothing"},
        {0.09, {}, "equal to the upper bound raises nothing"},
        {0.095, Join({{Blue(605)}, Row(427, {"9.5%", self, "9.0"})}), "one decimal tells them apart"},
        {0.0904, Join({{Blue(605)}, Row(427, {"9.04%", self, "9.00"})}), "two decimals are needed"},
        {0.03, Join({{Blue(607)}, Row(428, {"3.0%", self, "4.0"})}), "below the lowest mix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The second rate is held inside the range, and the other portfolios keep 7 % for the
        // first, so at most one caution can arise per case.
        for (CInvPort* portfolio : Portfolios()) portfolio->SetPlannedReturn(1, 0.05);
        doc.GetSelfTaxablePort()->SetPlannedReturn(0, c.rate);
        EXPECT_TRUE(SameLines(c.expected, Section(AddPortfolioValueRows, kAlertCautions)))
            << "class 4 adds only the cautions";
    }
    // The last case, 3 %, is still in force, so this shows that a rate which raises a caution does
    // not raise a problem as well.
    EXPECT_TRUE(Section(AddPortfolioValueRows, kAlertProblems).empty());
}

TEST_F(PortfolioValueReport, ACurrentMixMoreThanATenthOffTheSuggestedOneIsNamed) {
    const std::string name = doc.GetSelfTaxablePort()->GetCaption(false);
    struct Case {
        double first;
        Lines row;
    };
    // The planned 7 % belongs to the even mix. With 60 in class -1 the holdings are exactly 10
    // points off its 50 and give row 432; a hair more gives row 431, although both rows print 10.
    const Case cases[] = {
        {60.0, Row(432, {name, "10"})},
        {60.00001, Row(431, {name, "10", "7.0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The two values add up to 100, so each is also its percentage of the portfolio.
        Hold(doc.GetSelfTaxablePort(), {{-1, c.first}, {-2, 100.0 - c.first}});
        const Lines lines = Section(AddPortfolioValueRows, kAlertTopic);
        const Lines found = Containing(lines, name);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.back(), c.row[0]);
    }
}

TEST_F(PortfolioValueReport, GrowthYearsCarryTheStatusWord) {
    Flag(3, {2027, 2028});
    struct Case {
        CSDate firstRetirement;
        PlanStatus status;
        uint32_t word;
    };
    const Case cases[] = {
        {CSDate(2040, 1), 2, 398},
        {CSDate(2040, 1), 3, 399},
        {CSDate(2061, 1), 0, 399},  // retiring after the plan's end counts as status 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Both dates move together because ApplyDates writes the first retirement as an event of
        // its own and does not derive it from the person's date.
        dates.firstRetirement = dates.youRetire = c.firstRetirement;
        ApplyDates();
        doc.SetPlanStatus(c.status);
        const Lines lines = Section(AddPortfolioValueRows, kAlertTopic);
        EXPECT_TRUE(SameLines(Row(397, {Range(2027, 2028), Db(c.word)}), Lines(lines.begin(), lines.begin() + 2)));
    }
}

}  // namespace topic_portfolio_value_test
