/*
 * Checks how a special income turns into effects: a gross inflow, a tax outflow on the taxable
 * part and, when there is a destination, a net outflow into that account. TakeTaxRates copies the
 * document's rates into the income, and BuildEffects then works from those stored rates and adds
 * to the document's inflow and outflow lists. The lists keep their effects between builds, so
 * tests that build repeatedly empty them in between. Reports, the life insurance assumption and
 * storage are tested on incomes that stand alone.
 */
#include "plan/special_income.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "income_fixture.h"
#include "old_blocks.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace {

class SpecialIncome : public IncomeTest {
protected:
    // Four different rates, so that taking the wrong person's rate or the wrong side of retirement
    // changes the result.
    SpecialIncome() {
        doc.rateSelfBefore = 0.30;
        doc.rateSelfAfter = 0.20;
        doc.rateSpouseBefore = 0.40;
        doc.rateSpouseAfter = 0.25;
    }
};

TEST_F(SpecialIncome, GrossTaxAndNetIntoTheDestination) {
    struct Case {
        double amount;
        double taxFree;
        double tax;  // 0: no tax effect
        double net;
        const char* why;
    };
    // In the second case 50,000 - 10,000 leaves 40,000 taxable, at 0.30 that is 12,000 of tax, and
    // 50,000 - 12,000 nets 38,000. The first case has nothing taxable, so no tax effect is made at
    // all, not one of zero.
    const Case cases[] = {
        {100000.0, 100000.0, 0.0, 100000.0, "an inheritance wholly tax-free"},
        {50000.0, 10000.0, 12000.0, 38000.0, "taxed on the taxable part at the first person's rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CEffGen* account = AddAccount("Savings");
        CSpecialInc* income = AddIncome(std::make_unique<CSpecialInc>(
            "Estate", CFlagSet::Of({0, 4, 6, 13}), CSDate(2026, 5), uint16_t{0}, c.amount, c.taxFree, account));
        // This must come before BuildEffects, since a new income holds rates of 0.
        income->TakeTaxRates(doc);
        income->BuildEffects(doc);
        const CEffect* gross = FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 4, 7, 13}));
        ASSERT_NE(gross, nullptr) << "bit 6 gives way to bit 7";
        EXPECT_TRUE(SameYears(*gross, 2026, {c.amount})) << "a one-time income is not prorated";
        EXPECT_EQ(gross->GetEnd(), CSDate(2026, 5));
        const CEffect* tax = FindEffect(doc.GetOutflowList(), EffKindsTaxSpecialIncome());
        if (c.tax == 0.0) {
            EXPECT_EQ(tax, nullptr);
        } else {
            ASSERT_NE(tax, nullptr);
            EXPECT_TRUE(SameYears(*tax, 2026, {c.tax}));
        }
        const CEffect* net = FindEffect(doc.GetOutflowList(), EffKindsInvestSpecialIncome());
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(SameYears(*net, 2026, {c.net}));
        EXPECT_EQ(net->GetCounterpart(), account);
        // Empties both lists, or the next case's FindEffect could return this case's effects.
        doc.GetInflowList().RemoveByGenerator(nullptr);
        doc.GetOutflowList().RemoveByGenerator(nullptr);
    }
}

TEST_F(SpecialIncome, RatesOfTheEndDateAndByOwner) {
    // Taken for the end date: before retirement (6/2030), then in it.
    CSpecialInc soon("Gift", CSDate(2026, 5), 1000.0);
    EXPECT_EQ(soon.GetTaxRateSelf(), 0.0) << "made alone, it has no plan's rates";
    soon.TakeTaxRates(doc);
    EXPECT_EQ(soon.GetTaxRateSelf(), 0.30);
    EXPECT_EQ(soon.GetTaxRateSpouse(), 0.40);
    CSpecialInc later("Gift", CSDate(2035, 1), 1000.0);
    later.TakeTaxRates(doc);
    EXPECT_EQ(later.GetTaxRateSelf(), 0.20);
    EXPECT_EQ(later.GetTaxRateSpouse(), 0.25);

    struct Case {
        CFlagSet owner;
        bool spouse;
        double rate;
        const char* why;
    };
    // An empty owner set means joint. Its rate is (0.30 + 0.40) / 2 = 0.35 with a spouse, but 0.30
    // without one, even though a spouse rate is still stored.
    const Case cases[] = {
        {CFlagSet(), true, 0.35, "joint: the mean of the two"},
        {CFlagSet(), false, 0.30, "no spouse: the first person's"},
        {EffKindsOwnerSpouse(), true, 0.40, "the spouse's"},
        {EffKindsOwnerSelf(), true, 0.30, "the first person's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.info.SetHasSpouse(c.spouse ? 1 : 0);
        CSpecialInc income("Gift", SpecialIncomeKinds() | c.owner, CSDate(2026, 5), CSDate(2026, 5), 1000.0, 0.0,
                           nullptr);
        income.SetTaxRateSelf(0.30);
        income.SetTaxRateSpouse(0.40);
        EXPECT_DOUBLE_EQ(income.GetTaxRate().Get(), c.rate);
    }
}

TEST_F(SpecialIncome, TaxFreePartIsStoredBackCappedAtTheAmount) {
    // The tax-free part exceeds the amount by 5,000. BuildEffects changes the income itself,
    // lowering the stored part to 20,000, which leaves nothing to tax.
    CSpecialInc* income = AddIncome(std::make_unique<CSpecialInc>("Gift", SpecialIncomeKinds(), CSDate(2026, 5),
                                                                  uint16_t{0}, 20000.0, 25000.0, nullptr));
    income->BuildEffects(doc);
    EXPECT_EQ(income->GetTaxFreePart(), 20000.0);
    EXPECT_EQ(FindEffect(doc.GetOutflowList(), EffKindsTaxSpecialIncome()), nullptr);
    EXPECT_EQ(doc.GetOutflowList().GetSize(), 0) << "no destination, no net outflow";
}

TEST_F(SpecialIncome, AnAssetsIncomeStaysWithinTheAssetsDates) {
    // Rent of 12,000 a year from an asset sold at You Retire (6/2030).
    CSpecialInc* rent = AddIncome(std::make_unique<CSpecialInc>("Cottage", CFlagSet::Of({0, 4, 7, 14}), CSDate(2024, 1),
                                                                CSDate(2040, 12), 12000.0, 0.0, nullptr));
    rent->TakeTaxRates(doc);
    // Without growth each full year stays at 12,000, so the expected figures can be worked out by
    // hand.
    rent->GetIndexedAmt()->SetRates(kNoGrowth);
    rent->SetLinkedStart(CSDate(2023, 1));
    rent->SetLinkedEnd(CSDate::YouRetire());
    rent->BuildEffects(doc);
    const CEffect* gross = FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 4, 7, 14}));
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->GetStart(), CSDate(2024, 1)) << "not before today";
    EXPECT_EQ(gross->GetEnd(), CSDate(2030, 5)) << "the month before the sale";
    // January to May is 5 of 12 months, so 2030 gets 12,000 * 5 / 12 = 5,000.
    EXPECT_EQ(gross->GetAtDate(CSDate(2030, 1)), 5000.0);
    std::string label;
    rent->GetName(label, gross);
    EXPECT_EQ(label, "income generated by Cottage");
    // Its kinds carry the inflow bit, so its tax is a special income's; the
    // rate is the first person's in retirement, the end being in 2040.
    const CEffect* tax = FindEffect(doc.GetOutflowList(), EffKindsTaxSpecialIncome());
    ASSERT_NE(tax, nullptr);
    // Six full years at 12,000 * 0.20 = 2,400, then 5,000 * 0.20 = 1,000 for the part year. The
    // sale cuts the income short but does not change which rate applies.
    EXPECT_TRUE(SameYears(*tax, 2024, {2400.0, 2400.0, 2400.0, 2400.0, 2400.0, 2400.0, 1000.0}));

    // The inflow from the first build must go first, or the size below would count it.
    doc.GetInflowList().RemoveByGenerator(nullptr);
    rent->SetInUse(0);
    rent->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 0);
    EXPECT_TRUE(rent->TestFlagBit(CEffGen::kFlagRebuild)) << "out of use it waits";
}

TEST_F(SpecialIncome, ReportRows) {
    CEffGen* account = AddAccount("Savings");
    CSpecialInc once("Gift", CSDate(2026, 5), 5000.0);
    CReportDef report(81, kReportHeadingCells | kReportDetailRows);
    once.AddReportRows(report);
    EXPECT_EQ(ReportLines(report), (Lines{"0:" + Db(12) + "/" + Db(14) + "/" + Db(11) + "/" + Db(18) + "/",
                                          "6:<16|Gift|5/2026|||>/$5,000/Inflation/" + Db(96) + "/" + Db(95) + "/"}));
    // The count of years includes the first, so 3 years from 2026 end in 2028. A count of 0 makes
    // a one-time income.
    CSpecialInc yearly("Rent", SpecialIncomeKinds(), CSDate(2026, 1), uint16_t{3}, 1000.0, 0.0, account);
    CReportDef rows(81, kReportDetailRows);
    yearly.AddReportRows(rows);
    EXPECT_EQ(ReportLines(rows), Lines{"6:<15|Rent|2026|2028||>/$1,000/Inflation/<19|3||||>/" + Db(94) + "/"});
}

TEST_F(SpecialIncome, LifeInsuranceAssumption) {
    constexpr uint32_t kId = CSpecialInc::kLifeInsuranceId;
    CSpecialInc proceeds("Life insurance", CFlagSet::Of({0, 5, 7, 16}), CSDate(2045, 3), uint16_t{0}, 100000.0, 0.0,
                         nullptr);
    CAssumptionSource& source = proceeds;
    EXPECT_EQ(source.AssumptionName(kId), "Life Insurance");
    EXPECT_EQ(source.AssumptionCurrentValue(kId)->GetCell(), 100000.0);
    const AssumptionValue value(CCell(250000.0));
    AssumptionValue applied(CCell(0.0));
    // One call sets both the amount and the tax-free part, then reports the value used through the
    // last argument, which may be null as in the call below.
    source.AssumptionSetValue(kId, &value, &applied);
    EXPECT_EQ(proceeds.GetIndexedAmt()->GetAmount(), 250000.0);
    EXPECT_EQ(proceeds.GetTaxFreePart(), 250000.0) << "proceeds are tax-free";
    EXPECT_EQ(applied.GetCell(), 250000.0);
    // Parentheses mean a negative number and the comma is skipped, so the text reads as -1,000.
    source.AssumptionSetFromText(kId, "(1,000)", nullptr);
    EXPECT_EQ(proceeds.GetTaxFreePart(), -1000.0);

    // The amount is now -1,000 from the text above, hence -1,000 + 100,000 = 99,000.
    EXPECT_EQ(source.AssumptionFavourableLimit(kId)->GetCell(), 99000.0) << "today's amount + 100,000 helps";
    EXPECT_EQ(source.AssumptionUnfavourableLimit(kId)->GetCell(), 0.0);
    EXPECT_TRUE(source.AssumptionCanSolve(kId, SolveDirection::PastFavourable));
    EXPECT_FALSE(source.AssumptionCanSolve(kId, SolveDirection::PastUnfavourable));
    // Trials move in steps of 20,000 and never below 0.
    const AssumptionValue a(CCell(0.0));
    const AssumptionValue b(CCell(100000.0));
    AssumptionValue trial(CCell(0.0));
    // A straight line from -50,000 at 0 to 50,000 at 100,000 crosses zero at 50,000. That is 2.5
    // steps, which goes up to 3 steps, or 60,000.
    source.AssumptionNextTrial(kId, &a, &b, -50000.0, 50000.0, &trial);
    EXPECT_EQ(trial.GetCell(), 60000.0);
    // Here the line crosses zero at -25,000, so the trial is held at 0.
    source.AssumptionNextTrial(kId, &a, &b, 10000.0, 50000.0, &trial);
    EXPECT_EQ(trial.GetCell(), 0.0);
    EXPECT_EQ(source.AssumptionCompareTexts(kId, "5", "5.0"), kTextsEqual);
    EXPECT_EQ(source.AssumptionFormat(kId, &value), "250,000");

    // Callers have to allow for a null value when the id is not one the income handles.
    EXPECT_EQ(source.AssumptionCurrentValue(301), nullptr) << "another id: the default answers";
    EXPECT_EQ(source.AssumptionName(301), "");
}

TEST_F(SpecialIncome, StorageReadsOneRateForBoth) {
    CSpecialInc income("Gift", SpecialIncomeKinds(), CSDate(2026, 5), CSDate(2026, 5), 1000.0, 400.0, nullptr);
    income.TakeTaxRates(doc);
    // Makes the two rates differ from each other and from the document's, so storing one in place
    // of the other would show.
    income.SetTaxRateSpouse(0.45);
    CSpecialInc loaded;
    EXPECT_TRUE(RoundTrips(income, loaded));
    EXPECT_EQ(loaded.GetTaxFreePart(), 400.0);
    EXPECT_EQ(loaded.GetTaxRateSelf(), 0.30);
    EXPECT_EQ(loaded.GetTaxRateSpouse(), 0.45);
    for (uint8_t version : {1, 2}) {
        // Versions 1 and 2 hold a single rate, which loading copies to both people. The 300 and
        // 0.22 written here differ from the values in income, so the checks prove they came from
        // the old bytes.
        const Bytes old =
            StoreBytes([&](CArchive& ar) { WriteSpecialIncomeOneRate(ar, version, income, 300.0, 0.22); });
        CSpecialInc read;
        LoadBytes(old, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetTaxFreePart(), 300.0);
        EXPECT_EQ(read.GetTaxRateSelf(), 0.22);
        EXPECT_EQ(read.GetTaxRateSpouse(), 0.22);
    }
}

}  // namespace
