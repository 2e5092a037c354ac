// Where a double-click on a table figure leads: the two rule tables in
// order, the owner and income bits ignored and scenario bits not, the tax
// rule's window before the first retirement, and the RapidoPlan's pages.

#include "results/model/drill_down_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "tests/core/effect_fixtures.h"

namespace drill_down_rules_test {

constexpr CSDate kToday = CSDate(2026, 1);
constexpr CSDate kRetirement = CSDate(2040, 1);

using Kind = CDrillDownOutcome::Kind;

struct Case {
    const char* what;
    CFlagSet kinds;
    std::optional<CFlagSet> generator;
    std::string fullPlan;  // page class, "#id" for a message, "options" for the planning options, "" nothing
    std::string rapidoPlan;
};

std::string Describe(const CDrillDownOutcome& outcome) {
    switch (outcome.kind) {
    case Kind::Page: return outcome.pageClass;
    case Kind::Message: return "#" + std::to_string(outcome.messageId);
    case Kind::PlanningOptions: return "options" + std::to_string(outcome.optionsTab);
    case Kind::Nothing: return "";
    }
    return "?";
}

std::string Classify(const CFlagSet& kinds, const std::optional<CFlagSet>& generatorKinds, bool rapido,
                     double value = 100) {
    std::unique_ptr<CTestGen> generator;
    if (generatorKinds) generator = std::make_unique<CTestGen>("source", *generatorKinds, kToday, kToday, 0);
    const auto effect = MakeEffect(kinds, kToday, CSDate(2060, 1), value, generator.get());
    const CDrillDownOutcome outcome = ClassifyDrillDown(*effect, rapido, kToday, kRetirement);
    EXPECT_EQ(outcome.selected, generator.get());
    return Describe(outcome);
}

TEST(DrillDownRules, EachFigureLeadsToItsPageMessageOrOptions) {
    const CFlagSet self = CFlagSet::Of({4});
    const CFlagSet spouse = CFlagSet::Of({5});
    const Case cases[] = {
        {"salary tax paid before retiring", EffKindsTaxSalaries(), {}, "CTaxesDlgCan", "CRPTaxDlgC"},
        {"CPP contributions", EffKindsCppContributions() | self, {}, "CCppTaxesDlg", "CRPTaxDlgC"},
        {"EI premiums of the spouse", EffKindsEiPremiums() | spouse, {}, "CCppTaxesDlg", "CRPTaxDlgC"},
        {"early-withdrawal penalty, whatever its generator", EffKindsEarlyWithdrawalPenalty(),
         EffKindsSelfEmploymentIncome(), "#6482", "#6482"},
        {"taxable withdrawals", EffKindsWithdrawalsTaxable() | self, {}, "#6485", "#6485"},
        {"tax-free withdrawals", EffKindsWithdrawalsTaxFree(), {}, "#6485", "#6485"},
        {"minimum distribution reinvested", EffKindsInvestMinDistribution(), {}, "#50137", "#50137"},
        {"a subtotal", EffKindsSubtotal(), {}, "CInflationDlg", "CRPTaxDlgC"},
        {"investment gains", EffKindsInvestmentGains(), {}, "CRtnPlannedDlg", "CRPRetDlg"},
        {"reinvested gains", EffKindsReinvestedGains(), {}, "CRtnPlannedDlg", "CRPRetDlg"},
        {"a savings deposit", EffKindsSavingsDeposits(), {}, "CAcctsDlg", "CRPSavDlg"},
        {"an employer's match", CFlagSet::Of({0, 7, 28}), {}, "CAcctsDlg", "CRPSavDlg"},
        {"a deposit into a registered account", CFlagSet::Of({1, 4, 17, 18}), {}, "CAcctsDlg", "CRPSavDlg"},
        {"the sweep", EffKindsOutflow32(), EffKindsLivingExpenses(), "options4", "options4"},
        {"OAS benefits", EffKindsOasBenefits() | spouse, {}, "COasBAdjDlg", "COasBAdjDlg"},
        {"the first person's RRSP limit", RrspLimitKinds() | self, {}, "CRrspLimDlg", "CRrspLimDlg"},
        {"the spouse's RRSP limit", RrspLimitKinds() | spouse, {}, "CRrspLimDlgS", "CRrspLimDlgS"},
        // By the generator.
        {"a salary", EffKindsEmploymentIncome() | self, EffKindsEmploymentIncome() | self, "CJobsDlg", "CRPSalaryDlg"},
        {"the spouse's salary", EffKindsTaxableInflow(), EffKindsSelfEmploymentIncome() | spouse, "CJobsDlg",
         "CRPSalaryDlg"},
        {"special income", EffKindsSpecialIncome(), SpecialIncomeKinds(), "CSpecIncDlg", "CSpecIncDlg"},
        {"a home's expense", EffKindsAllOutflows(), EffKindsHomeExpenses(), "CHomesDlg", "CHomesDlg"},
        {"an asset's income", EffKindsAllInflows(), EffKindsAssetIncome(), "CAssetsDlg", "CAssetsDlg"},
        {"stock options' cost", EffKindsAllOutflows(), EffKindsHomeBuyersRepaymentOrOptionCost(), "CStockDlg",
         "CStockDlg"},
        {"OAS by its generator", EffKindsAllInflows(), EffKindsOasBenefits(), "COasBAdjDlg", "CRPCppOasDlg"},
        {"CPP benefit", EffKindsAllInflows(), EffKindsCppSelf(), "CRBPensionDlg", "CRPCppOasDlg"},
        {"an employer pension", EffKindsPensionBenefits(), PensionKinds(), "CRBPensionDlg", "CRPPensionDlg"},
        {"special expense", EffKindsSpecialExpenses(), EffKindsSpecialExpenses(), "CSpecExpDlg", "CSpecExpDlg"},
        {"education income", EffKindsAllInflows(), EffKindsEducationIncomes(), "CEducationExpDlg", "CEducationExpDlg"},
        {"living expenses", EffKindsLivingExpenses(), EffKindsLivingExpenses(), "CLivingExpDlg", "CRPExpDlg"},
        {"an account's interest", EffKindsAllInflows(), EffKindsSavingsDeposits(), "CAcctsDlg", "CRPSavDlg"},
        {"a portfolio's figure", EffKindsAllOutflows(), EffKindsDrillA(), "CInvestmentsDlg", "CRPSavDlg"},
        {"a tax-deferred portfolio's", EffKindsAllInflows(), EffKindsTaxDeferredPortfolios(), "CInvestmentsDlg",
         "CRPSavDlg"},
        {"a loan of category 13", EffKindsAllOutflows(), LoanKinds13(), "CLiabilityDlg", "CLiabilityDlg"},
        {"a dependant", EffKindsAllOutflows(), EffKindsDependants(), "CDependentsDlg", "CDependentsDlg"},
        {"a policy's premium", EffKindsInsurancePremium(), EffKindsInsurancePremium(), "CInsPolicyDlg",
         "CInsPolicyDlg"},
        // Nothing.
        {"a scenario bit spoils the match", EffKindsTaxSalaries() | CFlagSet::Of({121}), {}, "", ""},
        {"no rule and no generator", EffKindsAllInflows(), {}, "", ""},
        {"a generator no rule knows", EffKindsAllInflows(), CFlagSet::Of({0, 99}), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Classify(c.kinds, c.generator, false), c.fullPlan);
        EXPECT_EQ(Classify(c.kinds, c.generator, true), c.rapidoPlan);
    }
}

TEST(DrillDownRules, TaxesLeadByWhetherAnyIsPaidBeforeTheYearBeforeRetiring) {
    // Non-zero in the window: the working years' page; all zero there, or
    // a window that is empty: the retirement years'.
    EXPECT_EQ(Classify(EffKindsTaxWithdrawals(), {}, false), "CTaxesDlgCan");
    EXPECT_EQ(Classify(EffKindsTaxPortfolioGains(), {}, false, 0.0), "CTaxesP3Dlg");
    auto late = MakeEffect(EffKindsTaxSalaries(), CSDate(2040, 1), CSDate(2060, 1), 500);
    EXPECT_EQ(ClassifyDrillDown(*late, false, kToday, kRetirement).pageClass, "CTaxesP3Dlg") << "after the window";
    auto early = MakeEffect(EffKindsTaxSalaries(), kToday, CSDate(2060, 1), 500);
    EXPECT_EQ(ClassifyDrillDown(*early, false, kToday, CSDate(2026, 9)).pageClass, "CTaxesP3Dlg")
        << "retiring within 12 months";
    EXPECT_EQ(ClassifyDrillDown(*early, true, kToday, CSDate(2026, 9)).pageClass, "CRPTaxDlgC");
}

TEST(DrillDownRules, OwnersAndIncomeAttributesAreIgnoredTheFurtherGroupToo) {
    const CFlagSet normalised = DrillDownKinds(CFlagSet::Of({0, 4, 5, 6, 7, 30, 104, 119, 120}));
    EXPECT_EQ(normalised, CFlagSet::Of({0, 30, 120}));
    EXPECT_EQ(Classify(EffKindsCppSelf(), EffKindsCppSelf(), false),
              Classify(EffKindsCppSpouse(), EffKindsCppSpouse(), false));
}

}  // namespace drill_down_rules_test
