/*
 * Matches the kind bits of a double-clicked effect against ordered tables of rules and turns the
 * first match into a page, a message or a planning-options tab. The effect's own kinds are tried
 * first, and its generator's kinds only when none of those rules match. Kinds and rule sets are
 * reduced by the same function before they are compared. The tables hold fixed outcomes; what
 * depends on dates, the plan type or the spouse is settled in ClassifyDrillDown.
 */
#include "results/model/drill_down_rules.h"

#include <initializer_list>
#include <span>
#include <vector>

#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/kind_sets.h"

namespace drill_down_rules_file {

// How a rule tests the kinds: equal to one of its sets, or the savings
// test (an inflow of the employer's categories, or an outflow into a
// registered account).
enum class Test : uint8_t { Equal, SavingsCategories };
// What a rule does besides naming its pages.
enum class Special : uint8_t { None, TaxWindow, PlanningOptions, SpouseLimit };

// One row: a match with any one of the sets is enough. A nonzero message outranks the special
// case, and PlanningOptions outranks the page names. A row with null page names must therefore
// carry one of these two, because the name is otherwise assigned to a std::string, which cannot
// take null.
struct Rule {
    Test test;
    std::vector<CFlagSet> sets;
    const char* fullPlan;  // page class, or null
    const char* rapidoPlan;
    uint32_t message = 0;
    Special special = Special::None;
};

constexpr uint32_t kEarlyWithdrawalText = 6482;
constexpr uint32_t kWithdrawalsText = 6485;
constexpr uint32_t kMinimumDistributionText = 50137;
// The Advanced Planning Options' "Asset Allocation" tab.
constexpr int kAssetAllocationTab = 4;

// The effect's own kinds.
const std::vector<Rule>& OwnRules() {
    // Built on the first call and kept for the program's life, so the Rule pointers FirstMatch
    // returns stay valid. The tax row's Full Plan page is settled by the date window in
    // ClassifyDrillDown, not by the name given here.
    static const std::vector<Rule> rules = {
        {Test::Equal,
         {EffKindsTaxSalaries(), EffKindsTaxWithdrawals(), EffKindsTaxPortfolioGains()},
         "CTaxesDlgCan",
         "CRPTaxDlgC",
         0,
         Special::TaxWindow},
        {Test::Equal, {EffKindsCppContributions(), EffKindsEiPremiums()}, "CCppTaxesDlg", "CRPTaxDlgC"},
        {Test::Equal, {EffKindsEarlyWithdrawalPenalty()}, nullptr, nullptr, kEarlyWithdrawalText},
        {Test::Equal, {EffKindsWithdrawalsTaxable(), EffKindsWithdrawalsTaxFree()}, nullptr, nullptr, kWithdrawalsText},
        {Test::Equal, {EffKindsInvestMinDistribution()}, nullptr, nullptr, kMinimumDistributionText},
        {Test::Equal, {EffKindsSubtotal()}, "CInflationDlg", "CRPTaxDlgC"},
        {Test::Equal, {EffKindsInvestmentGains(), EffKindsReinvestedGains()}, "CRtnPlannedDlg", "CRPRetDlg"},
        {Test::Equal, {EffKindsSavingsDeposits()}, "CAcctsDlg", "CRPSavDlg"},
        {Test::SavingsCategories, {}, "CAcctsDlg", "CRPSavDlg"},
        {Test::Equal, {EffKindsOutflow32()}, nullptr, nullptr, 0, Special::PlanningOptions},
        {Test::Equal, {EffKindsOasBenefits()}, "COasBAdjDlg", "COasBAdjDlg"},
        {Test::Equal, {RrspLimitKinds()}, "CRrspLimDlg", "CRrspLimDlg", 0, Special::SpouseLimit},
    };
    return rules;
}

// The generator's kinds.
const std::vector<Rule>& GeneratorRules() {
    // Reached only when no own rule matched. An effect whose own kinds are the OAS benefits thus
    // opens COasBAdjDlg even in a RapidoPlan, while another effect made by an OAS generator can
    // open CRPCppOasDlg there.
    static const std::vector<Rule> rules = {
        {Test::Equal, {EffKindsEmploymentIncome(), EffKindsSelfEmploymentIncome()}, "CJobsDlg", "CRPSalaryDlg"},
        {Test::Equal, {SpecialIncomeKinds()}, "CSpecIncDlg", "CSpecIncDlg"},
        {Test::Equal, {EffKindsHomes(), HomeIncomeKinds(), EffKindsHomeExpenses()}, "CHomesDlg", "CHomesDlg"},
        {Test::Equal, {EffKindsAssets(), EffKindsAssetIncome(), EffKindsAssetExpenses()}, "CAssetsDlg", "CAssetsDlg"},
        {Test::Equal,
         {EffKindsStockOptions(), StockOptionIncomeKinds(), EffKindsHomeBuyersRepaymentOrOptionCost()},
         "CStockDlg",
         "CStockDlg"},
        {Test::Equal, {EffKindsOasBenefits()}, "COasBAdjDlg", "CRPCppOasDlg"},
        {Test::Equal, {EffKindsCppBenefit()}, "CRBPensionDlg", "CRPCppOasDlg"},
        {Test::Equal, {PensionKinds()}, "CRBPensionDlg", "CRPPensionDlg"},
        {Test::Equal, {EffKindsSpecialExpenses()}, "CSpecExpDlg", "CSpecExpDlg"},
        {Test::Equal, {EffKindsEducationCosts(), EffKindsEducationIncomes()}, "CEducationExpDlg", "CEducationExpDlg"},
        {Test::Equal, {EffKindsLivingExpenses()}, "CLivingExpDlg", "CRPExpDlg"},
        {Test::Equal, {EffKindsSavingsDeposits()}, "CAcctsDlg", "CRPSavDlg"},
        {Test::SavingsCategories, {}, "CAcctsDlg", "CRPSavDlg"},
        // A portfolio's own page has no row in the notebook's page tables,
        // so in a Full Plan this opens nothing.
        {Test::Equal, {EffKindsDrillA(), EffKindsTaxDeferredPortfolios()}, "CInvestmentsDlg", "CRPSavDlg"},
        {Test::Equal,
         {FlagSet_404(), EffKindsHomeMortgages(), EffKindsPersonalLoans(), LoanKinds12(), LoanKinds13()},
         "CLiabilityDlg",
         "CLiabilityDlg"},
        {Test::Equal, {EffKindsDependants()}, "CDependentsDlg", "CDependentsDlg"},
        {Test::Equal,
         {EffKindsInsurancePolicies(), EffKindsInsuranceBenefit(), EffKindsInsurancePremium()},
         "CInsPolicyDlg",
         "CInsPolicyDlg"},
    };
    return rules;
}

bool HasAny(const CFlagSet& kinds, std::initializer_list<int> bits) {
    for (int bit : bits)
        if (kinds.Test(bit)) return true;
    return false;
}

// Expects kinds already reduced by DrillDownKinds.
bool Matches(const Rule& rule, const CFlagSet& normalised) {
    if (rule.test == Test::SavingsCategories) {
        // The direction must equal one bit exactly, so kinds with both bits 0 and 1 fail. Kinds of
        // bits 1 and 17 match, while bits 0 and 17 do not, since direction 0 asks for 27, 28 or
        // 29.
        const CFlagSet direction = normalised.DirectionBits();
        return (direction == CFlagSet::Of({0}) && HasAny(normalised, {27, 28, 29})) ||
               (direction == CFlagSet::Of({1}) && HasAny(normalised, {10, 17, 18, 19, 34}));
    }
    // Each set is reduced as the kinds were; a set still holding an owner bit could never equal
    // kinds stripped of theirs.
    for (const CFlagSet& set : rule.sets)
        if (normalised == DrillDownKinds(set)) return true;
    return false;
}

// The order of the table decides between rules that would both match. Null means that no rule
// applies.
const Rule* FirstMatch(const std::vector<Rule>& rules, const CFlagSet& kinds) {
    const CFlagSet normalised = DrillDownKinds(kinds);
    for (const Rule& rule : rules)
        if (Matches(rule, normalised)) return &rule;
    return nullptr;
}

}  // namespace drill_down_rules_file

// Each call drops one group of bits, and the intersection keeps only what survives both. Bits 1,
// 5, 17 and 110 become 1, 17 and 110 on one side and 1, 5 and 17 on the other, leaving 1 and 17.
CFlagSet DrillDownKinds(const CFlagSet& kinds) { return kinds.WithoutAttributeBits() & kinds.WithoutExtraGroup(); }

CDrillDownOutcome ClassifyDrillDown(const CEffect& effect, bool rapidoPlan, CSDate today, CSDate earlierRetirement) {
    using namespace drill_down_rules_file;
    CDrillDownOutcome outcome;
    // Set before any rule is tried, so the generator is returned even with a message or with
    // Nothing.
    outcome.selected = effect.GetGenerator();
    auto decide = [&](const Rule& rule) {
        if (rule.message != 0) {
            outcome.kind = CDrillDownOutcome::Kind::Message;
            outcome.messageId = rule.message;
            return;
        }
        if (rule.special == Special::PlanningOptions) {
            outcome.kind = CDrillDownOutcome::Kind::PlanningOptions;
            outcome.optionsTab = kAssetAllocationTab;
            return;
        }
        outcome.kind = CDrillDownOutcome::Kind::Page;
        outcome.pageClass = rapidoPlan ? rule.rapidoPlan : rule.fullPlan;
        // Tests the effect's unreduced kinds, because DrillDownKinds removes bit 5 and the rule
        // itself cannot tell the spouse's limit apart.
        if (rule.special == Special::SpouseLimit && effect.GetKinds().Test(5)) outcome.pageClass = "CRrspLimDlgS";
        if (rule.special == Special::TaxWindow && !rapidoPlan) {
            // Taxes still to be paid before retiring lead to the working
            // years' page, else to the retirement years'.
            const CSDate last = earlierRetirement.MinusMonths(12);
            // The comparison guards against a reversed window. With the earlier retirement in June
            // 2030, last is June 2029; if today is July 2029, the amounts are not asked for and
            // the retirement page is chosen.
            const bool paying = !(last < today) && effect.HasNonZeroBetween(today, last);
            outcome.pageClass = paying ? "CTaxesDlgCan" : "CTaxesP3Dlg";
        }
    };
    if (const Rule* rule = FirstMatch(OwnRules(), effect.GetKinds())) {
        decide(*rule);
        return outcome;
    }
    // An effect need not have a generator, and the second table reads the generator's kinds.
    if (outcome.selected == nullptr) return outcome;
    if (const Rule* rule = FirstMatch(GeneratorRules(), outcome.selected->GetKinds())) decide(*rule);
    return outcome;
}
