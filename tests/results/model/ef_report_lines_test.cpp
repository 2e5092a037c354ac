// The cash-flow lines: which ids add items, what the single line and the
// person choice keep, and how the compound lines (withdrawals, benefits by
// person, living expenses, deposits, taxes) break down.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "plan/account.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/results/model/results_texts_fixture.h"

namespace ef_report_lines_test {

using namespace ef_item;

class EFLines : public EFReportTest {
protected:
    // The items one line adds to an empty model.
    size_t ItemsOf(uint16_t line, uint16_t singleLine = 0) {
        CEFReportModel model(doc, options);
        model.SetSingleLine(singleLine);
        model.ExpandLine(line);
        return model.GetItems().size();
    }
    // A flow of every kind the lines select, each of both persons where
    // the kind has an owner.
    void FileEveryFlow() {
        for (int category = 8; category <= 52; ++category) {
            File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 7, category}), kPlanStart, CSDate(2040, 12), 10.0);
            File(EffectList::Outflows, CFlagSet::Of({1, 4, category}), kPlanStart, CSDate(2040, 12), 10.0);
            File(EffectList::Balances, CFlagSet::Of({0, 1, 4, category}), kPlanStart, CSDate(2040, 12), 10.0);
            File(EffectList::Debts, CFlagSet::Of({2, 4, category}), kPlanStart, CSDate(2040, 12), 10.0);
        }
    }
};

TEST_F(EFLines, IdsWithoutALineAddNothing) {
    FileEveryFlow();
    for (int line : {0,  2,  16, 17, 19, 35, 42, 48, 56, 57, 58, 59, 63, 64,
                     65, 66, 67, 68, 69, 73, 74, 75, 76, 77, 78, 79, 82, 200}) {
        EXPECT_EQ(ItemsOf(static_cast<uint16_t>(line)), 0u) << line;
    }
    for (int line : {1,  3,  5,  7,  8,  9,  10, 11, 12, 23, 24, 26, 27, 28, 32, 33, 34, 36, 37, 38,
                     39, 40, 41, 43, 44, 45, 46, 47, 49, 50, 51, 52, 54, 55, 60, 61, 62, 80, 81})
        EXPECT_EQ(ItemsOf(static_cast<uint16_t>(line)), 1u) << "a one-item line: " << line;
}

TEST_F(EFLines, AWindowOfOneLineExpandsThatLineOnly) {
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), kPlanStart, CSDate(2040, 12), 10.0);
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 9}), kPlanStart, CSDate(2040, 12), 10.0);
    EXPECT_EQ(ItemsOf(20, 21), 0u);
    EXPECT_GT(ItemsOf(21, 21), 0u);
    EXPECT_EQ(ItemsOf(20, 20), 1u);
}

TEST_F(EFLines, TheFirstPersonsChoiceKeepsSharedLinesWhole) {
    // Education, transfers to children, RRSP loans and their repayments
    // name no person.
    SetPersonChoice(1);
    const struct {
        uint16_t line;
        EffectList list;
        CFlagSet kinds;
    } shared[] = {
        {43, EffectList::Outflows, EffKindsEducationCosts()},
        {49, EffectList::Outflows, EffKindsTransferToChild()},
        {80, EffectList::Outflows, EffKindsRrspLoanRepayments()},
        {81, EffectList::Debts, EffKindsRrspLoans()},
    };
    for (const auto& c : shared) {
        File(c.list, c.kinds | EffKindsOwnerSelf(), kPlanStart, CSDate(2040, 12), 100.0);
        File(c.list, c.kinds | EffKindsOwnerSpouse(), kPlanStart, CSDate(2040, 12), 10.0);
        const Lines lines = Table(3, c.line);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3].substr(lines[3].find('/')), "/110/110/110/") << c.line;
    }
    // The first person's own portfolios only, totalled as they are shown.
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 40.0,
         doc.GetSelfTaxablePort())
        .SetName("Own");
    File(EffectList::Inflows, EffKindsWithdrawalsTaxFree(), kPlanStart, CSDate(2040, 12), 30.0, doc.GetSelfTaxDefPort())
        .SetName("Deferred");
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 20.0,
         doc.GetJointTaxablePort())
        .SetName("Joint");
    EXPECT_TRUE(SameLines(
        {
            "2:Withdrawals////",
            "6d:Deferred/30/30/30/",
            "6d:Own/40/40/40/",
            "7:Total Withdrawals/70/70/70/",
            "0:////",
        },
        Table(2, 4)));
    SetPersonChoice(0);
    EXPECT_EQ(Table(2, 4)[4], "7:Total Withdrawals/90/90/90/");
}

TEST_F(EFLines, OasWithoutASpouseIsTheFirstPersonsAlone) {
    ASSERT_FALSE(doc.GetInfo().HasSpouse());
    doc.GetInfo().SetYourName("Pat");
    File(EffectList::Inflows, EffKindsOasBenefits() | EffKindsOwnerSelf(), kPlanStart, CSDate(2040, 12), 700.0);
    File(EffectList::Inflows, EffKindsOasBenefits() | EffKindsOwnerSpouse(), kPlanStart, CSDate(2040, 12), 5.0);
    const Lines lines = Table(2, 14);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2:OAS Benefits////");
    EXPECT_EQ(lines[1].substr(lines[1].find('/')), "/700/700/700/");
    EXPECT_EQ(lines[2], "7:Total OAS Benefits/700/700/700/");
}

TEST_F(EFLines, TaxesBreakDownAndLeaveOutTheGainsWhenHidden) {
    File(EffectList::Outflows, EffKindsTaxPortfolioGains(), kPlanStart, CSDate(2040, 12), 50.0);
    File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), 20.0);
    File(EffectList::Outflows, EffKindsCppContributions() | EffKindsOwnerSelf(), kPlanStart, CSDate(2040, 12), 9.0);
    EXPECT_TRUE(SameLines(
        {
            "2:Taxes////",
            "6d:CPP contributions/9/9/9/",
            "6d:Tax on Portfolio Gains/50/50/50/",
            "6d:Tax on Withdrawals/20/20/20/",
            "7:Total Taxes/79/79/79/",
            "0:////",
        },
        Table(3, 29)));
    options.investmentGains = false;
    EXPECT_TRUE(SameLines(
        {
            "2:Taxes////",
            "6d:CPP contributions/9/9/9/",
            "6d:Tax on Withdrawals/20/20/20/",
            "7:Total Taxes/29/29/29/",
            "0:////",
        },
        Table(3, 29)));
    // No tax in the one year shown: no block at all.
    options.start = CSDate(2045, 1);
    options.end = CSDate(2045, 1);
    EXPECT_TRUE(SameLines({"3:No Items//", "0://"}, Table(3, 29)));
}

TEST_F(EFLines, TheInvestmentsOfOnePortfolio) {
    File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 900.0, doc.GetSelfTaxablePort())
        .SetName("Mine");
    File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 500.0, doc.GetJointTaxablePort())
        .SetName("Ours");
    EXPECT_EQ(Table(7, 50).size(), 5u) << "both";
    EXPECT_TRUE(SameLines(
        {
            "2:Investments////",
            "6d:Mine/900/900/900/",
            "7:Total Investments/900/900/900/",
            "0:////",
        },
        Table(7, 50, doc.GetSelfTaxablePort())));
}

TEST_F(EFLines, DepositsListTheAccountsButADefinedBenefitPlansAndTheReinvestments) {
    // Accounts standing alone: only their kinds and names are read.
    CAccount registered("RRSP");
    registered.SetAccountType(CAccount::kTaxDeferred);
    CAccount pension("Pension plan");
    pension.SetAccountType(CAccount::kTaxDeferred);
    ASSERT_TRUE(pension.SetPlanType(2));
    File(EffectList::Transfers, CFlagSet::Of({1, 4, 10}), kPlanStart, CSDate(2040, 12), 100.0, &registered)
        .SetName("To the RRSP");
    File(EffectList::Transfers, CFlagSet::Of({1, 4, 10}), kPlanStart, CSDate(2040, 12), 70.0, &pension)
        .SetName("To the pension");
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 10}), kPlanStart, CSDate(2040, 12), 170.0).SetName("Saved");
    File(EffectList::Outflows, EffKindsInvestSpecialIncome(), kPlanStart, CSDate(2040, 12), 5.0).SetName("Bonus");
    EXPECT_TRUE(SameLines(
        {
            "3:Deposits////",
            // One run of detail rows, sorted by label.
            "6d:Bonus/5/5/5/",
            "6d:To the RRSP/100/100/100/",
            "8:Total Deposits/175/175/175/",
            "0:////",
        },
        Table(3, 22)));
    options.totalsOnly = true;
    CEFReportModel model(doc, options);
    model.ExpandLine(22);
    ASSERT_EQ(model.GetItems().size(), 1u);
    EXPECT_EQ(model.GetItems()[0]->GetKind(), kSelectorLine);
}

class EFSampleLines : public ResultsPlan {};

TEST_F(EFSampleLines, LivingExpensesAreOneTotalWhenRoughAndItemisedOtherwise) {
    // A new plan's living expenses are the two rough estimates.
    CMoxDoc plan;
    ScopedCurrentPlan current(&plan);
    plan.InitPlanDefaults();
    plan.CreateDefaultObjects();
    CDisplayOptions options;
    for (bool rough : {true, false}) {
        SCOPED_TRACE(rough);
        plan.SelectLivingExpenseMode(rough);
        ASSERT_EQ(plan.RoughEstimatesInUse(), rough);
        CEFReportModel model(plan, options);
        model.ExpandLine(20);
        ASSERT_EQ(model.GetItems().size(), 1u);
        EXPECT_EQ(model.GetItems()[0]->GetKind(), rough ? kLineTotal : kSelectorLine);
        EXPECT_EQ(model.GetItems()[0]->GetExpandLine(), rough ? 0 : 20);
    }
}

}  // namespace ef_report_lines_test
