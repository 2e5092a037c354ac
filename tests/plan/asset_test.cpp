/*
 * Takes assets through creation, purchase, sale, copying and reporting within a plan and checks
 * the amounts, links and rows that result. The usual path is that NewAsset makes the asset, Add
 * hands it to the plan's list, BuildEffects files its effects and Find picks one by its exact
 * kinds, owner bits included. Loans attached to a listed asset appear in the plan's loan list,
 * whose size therefore serves as the check on their ownership. With today fixed at March 2008, a
 * later start makes a future purchase, and an end other than End of Plan makes a sale.
 */
#include "plan/asset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "asset_fixture.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "report_lines.h"
#include "tests/core/named_rates_fake.h"

namespace {

using Port = CPlanDocument::TaxablePort;

// The constructor is given neither portfolio nor rates: the portfolio follows from the owner bits
// and both rates from the plan's top marginal rate of 0.4. GetRaw compares the End of Plan
// reference itself, since a fixed date of 12/2040 would not move with the plan.
TEST_F(AssetTest, ANewAssetHasItsChildrenPortfolioDispositionAndRates) {
    const CAsset kept("Cottage", kJoint, CSDate(2005, 1), CSDate::EndOfPlan(), 100000.0, kToday, 80000.0);
    EXPECT_EQ(kept.GetDisposition(), CAsset::kKept);
    EXPECT_EQ(kept.GetSource1(), Portfolio(Port::Joint));
    EXPECT_EQ(kept.GetKinds(), EffKindsAssets() | kYours) << "the first person's until the page sets the owner";
    EXPECT_EQ(kept.GetTaxRateSelf(), 0.4);
    EXPECT_EQ(kept.GetTaxRateSpouse(), 0.4);
    EXPECT_FALSE(kept.IsFuturePurchase());
    ASSERT_NE(kept.GetIncomeChild(), nullptr);
    ASSERT_NE(kept.GetExpenseChild(), nullptr);
    EXPECT_EQ(kept.GetIncomeChild()->GetKinds(), EffKindsAssetIncome() | kYours);
    EXPECT_EQ(kept.GetExpenseChild()->GetKinds(), EffKindsAssetExpenses() | kYours);
    EXPECT_TRUE(kept.GetIncomeChild()->AreDatesLinked());
    EXPECT_EQ(kept.GetExpenseChild()->GetLinkedEnd().GetRaw(), CSDate::EndOfPlan().GetRaw());

    // The plan has no spouse, yet an asset with bit 5 still links to the spouse's portfolio. The
    // start in 2010 lies after today, hence the future purchase.
    const CAsset sold("Cottage", kSpouses, CSDate(2010, 1), CSDate(2020, 6), 100000.0, kToday, 0.0);
    EXPECT_EQ(sold.GetDisposition(), CAsset::kSold);
    EXPECT_TRUE(sold.IsFuturePurchase());
    EXPECT_EQ(sold.GetSource1(), Portfolio(Port::Spouse));
}

// The percentage is the part of the value not borrowed: (100,000 - 25,000) / 100,000 gives 75. A
// value of 0 cannot be divided by and counts as 100 %, and loans above the value stop at 0 %
// instead of going negative. In both of these cases the amount is 0, so no effect is filed.
TEST_F(AssetTest, TheDownPaymentFollowsTheEquity) {
    struct Case {
        const char* what;
        double value;
        double borrowed;
        double percent;
    };
    for (const Case& c :
         {Case{"value 0 with a loan", 0.0, 50000.0, 100.0}, Case{"loans above the value", 100000.0, 150000.0, 0.0},
          Case{"a quarter borrowed", 100000.0, 25000.0, 75.0}}) {
        SCOPED_TRACE(c.what);
        CAsset* asset = Add(NewAsset(kJoint, CSDate(2010, 1), CSDate::EndOfPlan(), c.value, 0.0));
        asset->AttachFirstLoan(Mortgage(CSDate(2010, 1), c.borrowed));
        EXPECT_DOUBLE_EQ(asset->GetDownPaymentPercent().Get(), c.percent);
        asset->BuildEffects(doc);
        const CEffect* down = Find(doc.GetOutflowList(), EffKindsDownPaymentAsset());
        if (c.percent == 75.0) {
            ASSERT_NE(down, nullptr);
            EXPECT_DOUBLE_EQ(At(down, 2010), 75000.0);
            EXPECT_EQ(down->GetLink(), &doc.retirementGoal);
        } else {
            EXPECT_EQ(down, nullptr) << "no equity, no down payment";
        }
        // The next case looks up the same kinds, so this asset's effects must be gone by then. The
        // empty loan list shows that the mortgage goes with its asset.
        doc.assets.RemoveAll();
        EXPECT_EQ(doc.loans.GetSize(), 0);
    }
}

// Growth counts calendar years, so 1/2005 to 6/2010 is five years and the extra months add
// nothing. The purchase price of 0 given here plays no part, because a future purchase costs what
// the value has grown to. At asks for January although the series starts in June, so an amount
// holds for its whole year.
TEST_F(AssetTest, AFuturePurchaseCostsTheGrownValueAndItsSeriesGrowsAlike) {
    CAsset* asset = Add(
        std::make_unique<CAsset>("Lot", kJoint, CSDate(2010, 6), CSDate::EndOfPlan(), 100000.0, CSDate(2005, 1), 0.0));
    asset->SetKinds(EffKindsAssets());
    asset->SetGrowthRate(RateSpec::FixedThousandths(50));
    EXPECT_DOUBLE_EQ(asset->GetPurchasePrice().Get(), 127628.15625) << "100,000 x 1.05^5, not rounded";
    asset->BuildEffects(doc);
    const CEffect* value = Find(doc.GetBalanceList(), EffKindsAssets());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetStart(), CSDate(2010, 6));
    EXPECT_DOUBLE_EQ(At(value, 2010), 127628.15625);
    EXPECT_DOUBLE_EQ(At(value, 2011), 127628.15625 * 1.05);
}

// The 120,000 received is split in full: 4,000 goes to tax and the remaining 116,000 into the
// joint portfolio. The value series must end in 2009, or 2010 would count the asset as well as the
// money it brought.
TEST_F(AssetTest, ASaleFilesProceedsInvestmentAndTaxInItsYear) {
    // Bought for 100,000, worth 120,000: a gain of 20,000, 10,000 of it taxed at 40 %.
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2005, 1), CSDate(2010, 6), 120000.0, 100000.0));
    asset->BuildEffects(doc);
    const CEffect* value = Find(doc.GetBalanceList(), EffKindsAssets());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetEnd().GetYear(), 2009) << "the value stops the year before the sale";
    const CEffect* proceeds = Find(doc.GetInflowList(), EffKindsSaleProceedsAsset());
    const CEffect* invested = Find(doc.GetOutflowList(), EffKindsInvestProceedsAsset());
    const CEffect* tax = Find(doc.GetOutflowList(), EffKindsTaxSaleOfAssets());
    ASSERT_TRUE(proceeds != nullptr && invested != nullptr && tax != nullptr);
    EXPECT_DOUBLE_EQ(At(proceeds, 2010), 120000.0);
    EXPECT_DOUBLE_EQ(At(invested, 2010), 116000.0);
    EXPECT_DOUBLE_EQ(At(tax, 2010), 4000.0) << "a joint asset in a single plan is taxed on its whole gain";
    EXPECT_EQ(invested->GetCounterpart(), Portfolio(Port::Joint));
    EXPECT_EQ(Find(doc.GetOutflowList(), EffKindsLossOnSaleAsset()), nullptr);
    // BuildEffects clears the rebuild flag once the effects are filed.
    EXPECT_FALSE(asset->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(AssetTest, ASaleAtTheEndOfPlanReferenceFallsTheMonthBefore) {
    // With End of Plan in January, the month before it falls in another year. A sale filed in the
    // wrong month therefore shows in the yearly amounts.
    doc.eventDates.At(4).SetDate(CSDate(2041, 1));
    CAsset* asset = Add(NewAsset(kYours, CSDate(2005, 1), CSDate::EndOfPlan(), 100000.0, 100000.0));
    asset->SetGrowthRate(RateSpec::FixedThousandths(100));
    // An asset ending at End of Plan starts out as kept, so the sale has to be asked for. The
    // proceeds are filed in 2040 but carry the value of 2041, with 33 years of growth from 2008.
    asset->SetDisposition(CAsset::kSold);
    asset->BuildEffects(doc);
    const CEffect* proceeds = Find(doc.GetInflowList(), EffKindsSaleProceedsAsset() | kYours);
    ASSERT_NE(proceeds, nullptr);
    EXPECT_EQ(proceeds->GetStart(), CSDate(2040, 12));
    EXPECT_NEAR(asset->GetValueAtEnd().Get(), 100000.0 * std::pow(1.1, 33), 1e-6) << "the value of 1/2041";
    const double gain = asset->GetValueAtEnd().Get() - 100000.0;
    EXPECT_NEAR(At(proceeds, 2040), asset->GetValueAtEnd().Get(), 1e-6);
    EXPECT_NEAR(At(Find(doc.GetOutflowList(), EffKindsTaxSaleOfAssets() | kYours), 2040), gain * 0.5 * 0.4, 1e-6);
}

// A sale whose figures are given.
class FixedSale : public CAsset {
public:
    using CAsset::CAsset;
    // These two figures replace the calculated ones. The gross is the net with the tax added back,
    // -5,000 + 1,000 = -4,000, so it stays negative.
    CCell GetNetSaleProceeds() const override { return -5000.0; }
    CCell GetTaxOnSale() const override { return 1000.0; }
};

// The loss of 4,000 and the tax of 1,000 are filed apart and together make up the net of -5,000.
// With nothing received, neither proceeds nor an investment may appear.
TEST_F(AssetTest, ANegativeGrossIsALossForTheRetirementGoal) {
    auto sale = std::make_unique<FixedSale>("Boat", kJoint, CSDate(2005, 1), CSDate(2012, 3), 10000.0, kToday, 0.0);
    sale->SetKinds(EffKindsAssets());
    CAsset* asset = Add(std::move(sale));
    asset->BuildEffects(doc);
    const CEffect* loss = Find(doc.GetOutflowList(), EffKindsLossOnSaleAsset());
    ASSERT_NE(loss, nullptr);
    EXPECT_DOUBLE_EQ(At(loss, 2012), 4000.0);
    EXPECT_EQ(loss->GetLink(), &doc.retirementGoal);
    EXPECT_EQ(Find(doc.GetOutflowList(), EffKindsInvestProceedsAsset()), nullptr);
    EXPECT_EQ(Find(doc.GetInflowList(), EffKindsSaleProceedsAsset()), nullptr);
    EXPECT_DOUBLE_EQ(At(Find(doc.GetOutflowList(), EffKindsTaxSaleOfAssets()), 2012), 1000.0);
}

// A joint asset of a couple is taxed half at each rate, (0.40 + 0.30) / 2 = 0.35, which gives
// 3,500 on 10,000. An asset with one owner takes that person's rate alone.
TEST_F(AssetTest, TheTaxOnASaleFollowsTheOwnersShares) {
    struct Case {
        const char* what;
        CFlagSet owner;
        bool spouse;
        double tax;
        double rate;
    };
    // A taxable gain of 10,000; the first person's rate 0.40, the spouse's 0.30.
    for (const Case& c :
         {Case{"joint, single plan", kJoint, false, 4000.0, 0.40},
          Case{"first person's, single plan", kYours, false, 4000.0, 0.40},
          Case{"joint, couple", kJoint, true, 3500.0, 0.35}, Case{"first person's, couple", kYours, true, 4000.0, 0.40},
          Case{"spouse's, couple", kSpouses, true, 3000.0, 0.30}}) {
        SCOPED_TRACE(c.what);
        doc.info.SetHasSpouse(c.spouse ? 1 : 0);
        const std::unique_ptr<CAsset> asset = NewAsset(c.owner, CSDate(2005, 1), CSDate(2010, 6), 120000.0, 100000.0);
        // The spouse's rate is set in the single plans too, where it must change nothing: the
        // joint asset there still pays the first person's 0.40.
        asset->SetTaxRateSpouse(0.3);
        EXPECT_DOUBLE_EQ(asset->GetTaxableGain().Get(), 10000.0);
        EXPECT_DOUBLE_EQ(asset->GetTaxOnSale().Get(), c.tax);
        EXPECT_DOUBLE_EQ(asset->GetApplicableTaxRate().Get(), c.rate);
    }
}

// Bit 5 is enough to keep the asset out, even beside bit 4. The dates would otherwise give both a
// purchase in 2010 and a sale in 2015. OwnEffects counts by generator, so effects filed by the
// income and expense children do not enter the count.
TEST_F(AssetTest, AnAssetOfTheSpouseInASinglePlanFilesNothingOfItsOwn) {
    for (const CFlagSet& owner : {kSpouses, kYours | kSpouses}) {
        CAsset* asset = Add(NewAsset(owner, CSDate(2010, 1), CSDate(2015, 6), 120000.0, 100000.0));
        asset->BuildEffects(doc);
        EXPECT_EQ(OwnEffects(asset), 0);
        doc.assets.RemoveAll();
    }
}

TEST_F(AssetTest, TheSecondLoanCountsOnlyOnceTheAssetIsOwned) {
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2010, 1), CSDate::EndOfPlan(), 300000.0, 0.0));
    asset->AttachFirstLoan(Mortgage(CSDate(2010, 1), 100000.0));
    asset->AttachSecondLoan(Mortgage(CSDate(2010, 1), 50000.0));
    EXPECT_DOUBLE_EQ(asset->GetLoanBalance().Get(), 100000.0) << "a future purchase";
    // This puts the flag at odds with the start in 2010, so that both loans count: 100,000 +
    // 50,000. Normalize then derives the flag from the date again, and the second loan leaves the
    // plan's list as well as the asset.
    asset->SetFuturePurchase(0);
    EXPECT_DOUBLE_EQ(asset->GetLoanBalance().Get(), 150000.0);
    EXPECT_EQ(doc.loans.GetSize(), 2);
    asset->Normalize();
    EXPECT_TRUE(asset->IsFuturePurchase());
    EXPECT_EQ(asset->GetSecondLoan(), nullptr) << "a future purchase holds no second loan";
    EXPECT_EQ(doc.loans.GetSize(), 1);
}

// The effect is never filed; GetName is given nothing but its kinds to go by. A plain asset
// answers for the home kinds as well, with the same template for the proceeds of either.
TEST_F(AssetTest, OnlyEffectsWithoutOwnerBitsGetTheirOwnLabels) {
    const std::string name = "Cottage";
    const CAsset asset(name, kJoint, CSDate(2005, 1), CSDate(2010, 6), 1.0, kToday, 0.0);
    CEffect effect;
    const auto label = [&](const CFlagSet& kinds) {
        effect.SetKinds(kinds);
        return Label(asset, &effect);
    };
    EXPECT_EQ(label(EffKindsSaleProceedsAsset()), FormatTemplate(ResText(6166), name));
    EXPECT_EQ(label(EffKindsSaleProceedsHome()), FormatTemplate(ResText(6166), name));
    EXPECT_EQ(label(EffKindsDownPaymentAsset()), FormatTemplate(ResText(6191), name));
    EXPECT_EQ(label(EffKindsLossOnSaleHome()), FormatTemplate(ResText(6190), name));
    EXPECT_EQ(label(EffKindsSaleProceedsAsset() | kYours), name) << "owner bit 4: the plain name";
    // A tax effect has no label of its own, so it shows the plain name even without owner bits.
    EXPECT_EQ(label(EffKindsTaxSaleOfAssets()), name);
}

TEST_F(AssetTest, MovingThePurchaseIntoTheFutureMovesTheMortgage) {
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2007, 1), CSDate::EndOfPlan(), 300000.0, 280000.0));
    asset->SetGrowthRate(RateSpec::FixedThousandths(40));
    asset->AttachFirstLoan(Mortgage(CSDate(2007, 1), 200000.0));
    CLoan* loan = asset->GetFirstLoan();
    // The loan starts with the purchase, which is what lets it follow the asset's new date. The
    // test makes sure of this before it moves anything.
    ASSERT_TRUE(asset->IsLoanInSync(loan));
    asset->SetStartDate(CSDate(2012, 6));
    EXPECT_EQ(loan->GetStartDate(), CSDate(2012, 6));
    // The qualified call asks for the end date as CFinObj gives it, whatever CLoan may answer. The
    // term of 300 months must be kept from the new start.
    EXPECT_EQ(loan->CFinObj::GetEndDate(), CSDate(2012, 6).PlusMonths(300));
    EXPECT_TRUE(loan->IsFutureLoan());
    EXPECT_EQ(loan->GetFutureGrowthRate(), RateSpec::FixedThousandths(40));
    EXPECT_EQ(loan->GetBalanceDate(), CSDate(2012, 6));
    // The amount borrowed grows with the asset's rate from 2008 to 2012, four years: 200,000 x
    // 1.04^4 is about 233,972. Counting from the loan's old start in 2007 would give five.
    EXPECT_DOUBLE_EQ(loan->GetCurrentBalance().Get(), CCell(200000.0 * std::pow(1.04, 4)).Rounded().Get());
    EXPECT_TRUE(asset->IsLoanInSync(loan));
    EXPECT_EQ(asset->GetIncomeChild()->GetLinkedStart(), CSDate(2012, 6));
}

TEST_F(AssetTest, NormalizeFixesAPurchaseWhoseMonthHasCome) {
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2008, 9), CSDate(2020, 1), 100000.0, 0.0));
    asset->SetValueDate(CSDate(2007, 1));
    asset->SetGrowthRate(RateSpec::FixedThousandths(100));
    asset->AttachFirstLoan(Mortgage(CSDate(2008, 9), 50000.0));
    asset->SyncLoanToPurchase(asset->GetFirstLoan(), CSDate(2008, 9));
    ASSERT_TRUE(asset->IsFuturePurchase());
    ASSERT_TRUE(asset->GetFirstLoan()->IsFutureLoan());
    // The base class's setter changes the date alone, without what CAsset's own setter does for
    // the loan and the children. The asset is thus left marked as a future purchase although its
    // start, 2/2008, has passed, which is the state Normalize has to settle.
    asset->CFinObj::SetStartDate(CSDate(2008, 2));
    asset->Normalize();
    EXPECT_FALSE(asset->IsFuturePurchase());
    // From 2007 to 2008 is one year at 10 %, so 100,000 becomes 110,000. That is both the price
    // paid and the value today, and the value date moves to today so that the same growth is not
    // counted again.
    EXPECT_DOUBLE_EQ(asset->GetPurchasePrice().Get(), 110000.0) << "the value grown to the purchase";
    EXPECT_EQ(asset->GetValueDate(), kToday);
    EXPECT_DOUBLE_EQ(asset->GetValueAmount().Get(), 110000.0);
    EXPECT_FALSE(asset->GetFirstLoan()->IsFutureLoan());

    CAsset* kept = Add(NewAsset(kJoint, CSDate(2005, 1), CSDate::EndOfPlan(), 1.0, 1.0));
    // Again only the date changes, so the asset is still marked as kept while it ends in 2030.
    // Normalize lets the date decide and makes it a sale. KeepToEndOfPlan goes the other way and
    // restores the reference as the end.
    kept->CFinObj::SetEndDate(CSDate(2030, 1));
    kept->Normalize();
    EXPECT_EQ(kept->GetDisposition(), CAsset::kSold);
    kept->KeepToEndOfPlan();
    EXPECT_EQ(kept->GetEndDate().GetRaw(), CSDate::EndOfPlan().GetRaw());
}

TEST_F(AssetTest, CopiesAreIndependentAndTheirLoansGoWithThem) {
    CAsset* asset = Add(NewAsset(kYours, CSDate(2005, 1), CSDate(2020, 1), 200000.0, 150000.0));
    asset->AttachFirstLoan(Mortgage(CSDate(2005, 1), 100000.0));
    asset->GetIncomeChild()->SetLinkedAmount(12000.0);
    {
        // The clone is in no list and owns its loan itself, so the plan still counts one loan.
        const std::unique_ptr<CModelObj> clone = asset->Clone();
        auto& copy = static_cast<CAsset&>(*clone);
        ASSERT_NE(copy.GetFirstLoan(), nullptr);
        EXPECT_EQ(doc.loans.GetSize(), 1) << "the copy holds its loan itself";
        EXPECT_DOUBLE_EQ(copy.GetIncomeChild()->GetIndexedAmt()->GetAmount().Get(), 12000.0);
        // Value, income child and loan are separate objects or fields, so each is changed in the
        // copy and then looked up in the original. A pointer shared between the two would show
        // here.
        copy.SetValueAmount(1.0);
        copy.GetIncomeChild()->SetLinkedAmount(1.0);
        copy.GetFirstLoan()->SetTermYears(5);
        EXPECT_DOUBLE_EQ(asset->GetValueAmount().Get(), 200000.0);
        EXPECT_DOUBLE_EQ(asset->GetIncomeChild()->GetIndexedAmt()->GetAmount().Get(), 12000.0);
        EXPECT_EQ(asset->GetFirstLoan()->GetTermYears(), 25);

        // Replacing from the edited copy assigns the loan in place; a loan
        // the copy lacks goes.
        doc.assets.Replace(*asset, copy);
        EXPECT_DOUBLE_EQ(asset->GetValueAmount().Get(), 1.0);
        EXPECT_DOUBLE_EQ(asset->GetIncomeChild()->GetIndexedAmt()->GetAmount().Get(), 1.0);
        EXPECT_EQ(asset->GetFirstLoan()->GetTermYears(), 5);
        EXPECT_EQ(doc.loans.GetSize(), 1);
        // The copy gives up its loan by taking over from an asset that has none. The Replace that
        // follows must then remove the original's loan from the plan's list, not merely clear the
        // pointer to it.
        const CAsset bare("Bare", kYours, CSDate(2005, 1), CSDate(2020, 1), 1.0, kToday, 1.0);
        copy.CopyLoansFrom(bare);
        EXPECT_EQ(copy.GetFirstLoan(), nullptr);
        doc.assets.Replace(*asset, copy);
        EXPECT_EQ(asset->GetFirstLoan(), nullptr);
        EXPECT_EQ(doc.loans.GetSize(), 0);
    }
    EXPECT_EQ(doc.loans.GetSize(), 0) << "the copy's loans went with it";
}

// The link can be followed both ways, from the loan to its asset and through the asset list.
// Removing the loan from its own list destroys it, so the asset must drop its pointer or be left
// with a dangling one.
TEST_F(AssetTest, ALoanRemovedThroughTheListLeavesTheAsset) {
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2005, 1), CSDate(2020, 1), 200000.0, 150000.0));
    asset->AttachFirstLoan(Mortgage(CSDate(2005, 1), 100000.0));
    EXPECT_EQ(doc.assets.FindByLoan(asset->GetFirstLoan()), asset);
    EXPECT_EQ(asset->GetFirstLoan()->FindSecuringAsset(), asset);
    doc.loans.RemoveAt(0);
    EXPECT_FALSE(asset->HasAnyLoan());
}

// Building first clears the rebuild flag, so that afterwards only the event can have set it. The
// filed tax depends on the plan's tax data and would be out of date without a rebuild.
TEST_F(AssetTest, PlanEventSixDirtiesTheAsset) {
    CAsset* asset = Add(NewAsset(kJoint, CSDate(2005, 1), CSDate(2020, 1), 200000.0, 150000.0));
    asset->BuildEffects(doc);
    ASSERT_FALSE(asset->TestFlagBit(CEffGen::kFlagRebuild));
    asset->OnPlanEvent(kTaxDataChanged, {});
    EXPECT_TRUE(asset->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(AssetTest, TheSaleAndProceedsSectionsOfTheReport) {
    // Worth 200,000 at its sale in 2015, bought for 150,000, 5 % selling
    // costs, a loan left at the sale.
    CAsset* asset = Add(NewAsset(kYours, CSDate(2005, 1), CSDate(2015, 6), 200000.0, 150000.0));
    asset->SetSellingCostPercent(5.0);
    asset->AttachFirstLoan(Mortgage(CSDate(2005, 1), 100000.0));
    asset->GetIncomeChild()->SetLinkedAmount(12000.0);
    // The balance left in 2015 comes from the asset itself, so the expected rows need no repayment
    // schedule. It must be above 0 for the loan row to have something to subtract.
    const double loans = asset->GetLoanBalanceAtEnd().Get();
    ASSERT_GT(loans, 0.0);
    // The cells are formatted by the report's own functions, so these expectations check which
    // amounts appear and not how money is written.
    const auto money = [](double amount) { return CReportDef().AddMoneyCell(amount, true, 0, false).text; };
    const auto minus = [](double amount) { return CReportDef().AddMinusMoneyCell(amount).text; };
    const std::string income = "6:<188|2005|2015|||>/" + money(12000.0) + "/" +
                               RateString(asset->GetIncomeChild()->GetIndexedAmt()->GetFirstRate()) + "/" +
                               RateString(RateSpec::Fixed(asset->GetIncomeChild()->GetTaxRate().Get())) + "/";
    CReportDef report(0, kReportDetailRows);
    asset->AddReportRows(report);
    // Gain 200,000 - 150,000 - 10,000 = 40,000; half taxed at 40 %: the
    // tax takes 20 % of the gain, the rate the report tells.
    EXPECT_EQ(ReportLines(report), (Lines{
                                       "6:Cottage/",
                                       "6:<182|1/2005||||>/$150,000/",
                                       "6:<185|6/2015||||>/$200,000/",
                                       "6:<186|3/2008||||>/$200,000/" + Db(14) + "/" + Db(17) + "/",
                                       income,
                                       "0:",
                                       "6:" + Db(190) + "/",
                                       "6:" + Db(191) + "/$200,000/",
                                       "6:" + Db(192) + "/-150,000/",
                                       "6:<193|5.00||||>/-10,000/",
                                       "6:" + Db(194) + "/$40,000/",
                                       "6:" + Db(195) + "/20.00%/",
                                       "6:" + Db(196) + "/$8,000/",
                                       "0:",
                                       "6:" + Db(197) + "/",
                                       "6:" + Db(191) + "/$200,000/",
                                       "6:<193|5.00||||>/-10,000/",
                                       "6:<198|20.00||||>/-8,000/",
                                       "6:" + Db(199) + "/" + minus(loans) + "/",
                                       "6:" + Db(200) + "/" + money(182000.0 - loans) + "/",
                                       "0:",
                                   }));
    // Row 6 is the title of the sale section, row 7 its first amount and row 8 the purchase price
    // taken off it, each indented further than the last. Row 18 is the loan balance, the last
    // amount subtracted before the total.
    EXPECT_EQ(report.GetRow(6).cells[0].indent, 2);
    EXPECT_EQ(report.GetRow(6).cells[0].font, 3);
    EXPECT_EQ(report.GetRow(7).cells[0].indent, 4);
    EXPECT_EQ(report.GetRow(8).cells[0].indent, 6);
    EXPECT_EQ(report.GetRow(18).cells[1].font, 1);

    // Kept to the end of the plan; the advice on an old value and the date
    // check of a value dated after the end.
    asset->KeepToEndOfPlan();
    // January 2041 lies one month after the plan's end in 12/2040, which sets off the date check.
    asset->SetValueDate(CSDate(2041, 1));
    CReportDef kept(0, kReportDetailRows | kReportDateChecks);
    asset->AddReportRows(kept);
    const Lines lines = ReportLines(kept);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "6:" + Db(201) + "/");
    EXPECT_EQ(lines[lines.size() - 3], "4:<576|" + Db(578) + "||||>/");
    // The first 26 characters reach up to the year of the end date; what follows it in the row is
    // left open.
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 26), "4:<282|Cottage|1/2041|2040");

    CReportDef advice(0, kReportAdvice);
    asset->SetValueDate(CSDate(2006, 1));
    // KeepToEndOfPlan above made the asset a kept one, so it has to be marked as sold again for
    // advice on a sale.
    asset->SetDisposition(CAsset::kSold);
    asset->AddReportRows(advice);
    const Lines advised = ReportLines(advice);
    ASSERT_FALSE(advised.empty());
    EXPECT_NE(advised[0].find("<577|<619|"), std::string::npos) << advised[0];
}

// The advice on a sale tells its amounts in the report's dollars: those of
// the sale's year, or today's at the plan's inflation, as the tables do.
TEST_F(AssetTest, TheSaleAdviceTellsItsAmountsInTheReportsDollars) {
    FakeNamedRates rates;  // inflation 3 %
    doc.rates = &rates;
    const CSDate sale(2030, 6);
    // Today is in 2008, so a sale in 2030 is 22 years away. Months are left out here too.
    const double years = sale.GetYear() - TodaySDate().GetYear();
    struct Case {
        const char* why;
        double loan;  // owed on the home from 2025, paid from the sale
        std::string entry;
    };
    // Without a loan the gain of 50,000 costs 50,000 x 0.5 x 0.4 = 10,000 in tax and leaves
    // 140,000. The mortgage of 180,000 from 2025 still exceeds that in 2030, so the net turns
    // negative and a different entry is expected.
    const Case cases[] = {
        {"proceeds", 0.0, "<281|Cottage|6/2030|"},
        {"a loss", 180000.0, "<280|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CAsset* asset = Add(NewAsset(kJoint, CSDate(2005, 1), sale, 150000.0, 100000.0));
        asset->SetDisposition(CAsset::kSold);
        if (c.loan > 0.0) asset->AttachFirstLoan(Mortgage(CSDate(2025, 1), c.loan));
        const double net = asset->GetNetSaleProceeds().Get();
        // The sign of the net decides between the two entries, so a net of 0 would fit neither
        // case.
        ASSERT_NE(net, 0.0);
        for (const bool today : {false, true}) {
            CDisplayOptions options;
            options.todaysDollars = today;
            CReportDef advice(options, 0, kReportAdvice);
            asset->AddReportRows(advice);
            // A loss is told as a positive amount, hence the absolute value. In today's dollars
            // the 140,000 is divided by 1.03^22, about 1.916, which gives about 73,065.
            const double amount = std::abs(net) / (today ? std::pow(1.03, years) : 1.0);
            const std::string expected = c.entry + ShowCurrency(amount, 0);
            bool found = false;
            for (const std::string& line : ReportLines(advice))
                found = found || line.find(expected) != std::string::npos;
            EXPECT_TRUE(found) << expected << (today ? " in today's dollars" : " in the sale's");
        }
        // The asset just added is the last one in the list. It goes before the next case adds its
        // own.
        doc.assets.RemoveAt(doc.assets.GetUpperBound());
    }
}

}  // namespace
