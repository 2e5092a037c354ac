/*
 * Places homes in a plan whose today is 3/2008 and checks the effects a build files, the rows
 * added to a report and the search for the home owned before. Which effects arise depends on where
 * purchase and sale lie relative to today. AddHome puts a home in the plan's list and sets flat
 * growth, so that amounts stay the same over the years unless a test sets a rate.
 */
#include "plan/home.h"

#include <gtest/gtest.h>

#include <memory>

#include "asset_fixture.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "report_lines.h"

namespace {

class Home : public AssetTest {
protected:
    CHome* AddHome(CSDate start, CSDate end, CCell value = 300000.0, CCell price = 250000.0) {
        auto home = std::make_unique<CHome>("Home", kJoint, start, end, value, kToday, price);
        home->SetGrowthRate(kFlat);
        // Taken before the move, which empties the unique_ptr. The pointer is good as long as the
        // home stays in the list.
        CHome* added = home.get();
        doc.homes.Add(std::move(home));
        return added;
    }
};

TEST_F(Home, ANewHomeIsJointSellsAtSixPercentAndGrowsWithInflation) {
    const CHome home("Home", kYours, CSDate(2005, 1), CSDate::EndOfPlan(), 300000.0, kToday, 250000.0);
    EXPECT_EQ(home.GetKinds(), EffKindsHomes());
    EXPECT_EQ(home.GetSellingCostPercent(), 6.0);
    EXPECT_EQ(home.GetGrowthRate(), DefaultGrowthRate());
    EXPECT_EQ(home.GetPropertyTaxDate(), kToday);
    EXPECT_EQ(home.GetPropertyTax(), 0.0);
    EXPECT_EQ(home.GetIncomeChild()->GetKinds(), HomeIncomeKinds());
    EXPECT_EQ(home.GetExpenseChild()->GetKinds(), EffKindsHomeExpenses());
    // The default is only offered: the tax itself is still 0, as checked above.
    EXPECT_EQ(home.GetDefaultPropertyTax(), 3000.0);
}

// 3,000 a year is 250 a month. Ten months of 2008 give 2,500, and six months of 2010 give 1,500,
// the month of the sale included.
TEST_F(Home, APropertyTaxRunsFromTodayToTheSaleProrated) {
    CHome* home = AddHome(CSDate(2005, 1), CSDate(2010, 6));
    home->SetPropertyTaxToday(3000.0);
    home->BuildEffects(doc);
    const CEffect* tax = Find(doc.GetOutflowList(), EffKindsPropertyTax());
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(tax->GetName(), FormatTemplate(ResText(6476), "Home"));
    EXPECT_EQ(tax->GetStart(), kToday);
    EXPECT_EQ(tax->GetEnd(), CSDate(2010, 6));
    EXPECT_DOUBLE_EQ(At(tax, 2008), 2500.0) << "March to December";
    EXPECT_DOUBLE_EQ(At(tax, 2009), 3000.0);
    EXPECT_DOUBLE_EQ(At(tax, 2010), 1500.0);

    // No tax on the sale: the gross proceeds are the net ones.
    const CEffect* gross = Find(doc.GetInflowList(), EffKindsSaleProceedsHome());
    const CEffect* net = Find(doc.GetOutflowList(), EffKindsInvestProceedsHome());
    ASSERT_TRUE(gross != nullptr && net != nullptr);
    // The selling cost of 6 percent is already off the gross proceeds: 300,000 x 0.94 = 282,000.
    EXPECT_DOUBLE_EQ(At(gross, 2010), 300000.0 * 0.94);
    EXPECT_DOUBLE_EQ(At(net, 2010), At(gross, 2010));
    EXPECT_EQ(Find(doc.GetOutflowList(), EffKindsTaxSaleOfHome()), nullptr);
    EXPECT_EQ(home->GetTaxOnSale(), 0.0);
}

TEST_F(Home, AHomeBoughtInTheFutureMakesADownPaymentOnItsStart) {
    CHome* home = AddHome(CSDate(2012, 4), CSDate::EndOfPlan());
    home->BuildEffects(doc);
    const CEffect* down = Find(doc.GetOutflowList(), EffKindsDownPaymentHome());
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetStart(), CSDate(2012, 4));
    // The payment is the home's value of 300,000, not its price of 250,000.
    EXPECT_DOUBLE_EQ(At(down, 2012), 300000.0);
    EXPECT_EQ(down->GetLink(), &doc.retirementGoal);
}

TEST_F(Home, AHomeOfThePastFilesNothing) {
    // The sale in 6/2006 lies before today, so even the property tax set below has no months left.
    CHome* home = AddHome(CSDate(2001, 1), CSDate(2006, 6));
    home->SetPropertyTaxToday(3000.0);
    home->BuildEffects(doc);
    EXPECT_EQ(OwnEffects(home), 0);
}

TEST_F(Home, ThePropertyTaxRowOfAFuturePurchaseIsGrownToItsYear) {
    CHome* home = AddHome(CSDate(2012, 5), CSDate::EndOfPlan());
    home->SetGrowthRate(RateSpec::FixedThousandths(30));
    home->SetPropertyTaxToday(3000.0);
    // Growth goes by calendar years: from 3/2008 to 1/2012 is less than four years, yet the factor
    // is 1.03^4.
    EXPECT_DOUBLE_EQ(home->GetPropertyTaxAt(CSDate(2012, 1)).Get(), 3000.0 * std::pow(1.03, 4));
    EXPECT_DOUBLE_EQ(home->GetPropertyTaxAt(kToday).Get(), 3000.0);
    CReportDef report(0, kReportDetailRows);
    home->AddReportRows(report);
    const Lines lines = ReportLines(report);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], "6:<152|2012||||>/$3,377/") << "3,000 x 1.03^4";
}

TEST_F(Home, FindPriorHomeTakesAHomeEndingAtOrJustBeforeThePurchase) {
    CHome* home = AddHome(CSDate(2010, 6), CSDate::EndOfPlan());
    EXPECT_EQ(home->FindPriorHome(), nullptr) << "never the home itself";
    for (const CSDate end : {CSDate(2010, 5), CSDate(2010, 6)}) {
        CHome* prior = AddHome(CSDate(2001, 1), end);
        EXPECT_EQ(home->FindPriorHome(), prior);
        // The home under test is at index 0 and the prior one at index 1. Taking it out leaves the
        // next turn a single candidate, and the prior pointer must not be used after this.
        doc.homes.RemoveAt(1);
    }
    AddHome(CSDate(2001, 1), CSDate(2010, 4));
    EXPECT_EQ(home->FindPriorHome(), nullptr);
}

TEST_F(Home, DetailRowsReplaceTheAssetsRowsAndItsDateChecks) {
    CHome* home = AddHome(CSDate(2005, 1), CSDate(2007, 6));
    ASSERT_GT(home->GetValueDate(), home->GetEndDate()) << "a value dated after the sale";
    CReportDef detail(0, kReportDetailRows | kReportDateChecks);
    home->AddReportRows(detail);
    const Lines lines = ReportLines(detail);
    EXPECT_EQ(lines.front(), "6:Home/");
    for (const std::string& line : lines) EXPECT_EQ(line.find("<578|"), std::string::npos) << line;

    // Date checks alone do report the value dated 3/2008 against the sale in 6/2007, in the second
    // row from the end; the size check keeps that index in range.
    CReportDef checks(0, kReportDateChecks);
    home->AddReportRows(checks);
    const Lines found = ReportLines(checks);
    ASSERT_GE(found.size(), 2u);
    EXPECT_NE(found[found.size() - 2].find("<282|Home|3/2008|6/2007||>"), std::string::npos) << found[found.size() - 2];
}

TEST_F(Home, TheSaleAndProceedsSectionsOfAHome) {
    CHome* home = AddHome(CSDate(2005, 1), CSDate(2010, 6), 300000.0, 250000.0);
    CReportDef report(0, kReportDetailRows);
    home->AddReportRows(report);
    // The gain is 300,000 - 250,000 - 18,000 - 0 = 32,000, and the net proceeds are 300,000 -
    // 18,000 - 0 - 0 = 282,000. The price plays no part in the proceeds, which match the 0.94 of
    // the value that a build files.
    EXPECT_EQ(ReportLines(report), (Lines{
                                       "6:Home/",
                                       "6:<147|1/2005||||>/$250,000/",
                                       "6:<150|6/2010||||>/$300,000/",
                                       "6:<151|3/2008||||>/$300,000/",
                                       "6:<152|2008||||>/$0/",
                                       "0:",
                                       "6:" + Db(155) + "/",
                                       "6:" + Db(156) + "/$300,000/",
                                       "6:" + Db(157) + "/-250,000/",
                                       "6:<158|6.00||||>/-18,000/",
                                       "6:" + Db(159) + "/0/",
                                       "6:" + Db(161) + "/$32,000/",
                                       "0:",
                                       "6:" + Db(170) + "/",
                                       "6:" + Db(156) + "/$300,000/",
                                       "6:<158|6.00||||>/-18,000/",
                                       "6:<171|0||||>/0/",
                                       "6:" + Db(172) + "/0/",
                                       "6:" + Db(173) + "/$282,000/",
                                       "0:",
                                   }));
}

}  // namespace
