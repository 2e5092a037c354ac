// The named kind sets the results select effects with: each holds exactly
// the bits written out here, so that a plan object filing an effect and a
// table or graph finding it agree.

#include "core/kind_sets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/month_date.h"

namespace kind_sets_test {

// The listed bits, and with every category bit (8-103) but the skipped ones.
CFlagSet Bits(std::initializer_list<int> bits) {
    CFlagSet set;
    for (int bit : bits) set.Set(bit);
    return set;
}
CFlagSet WithCategoriesBut(int direction, std::initializer_list<int> skipped) {
    CFlagSet set = Bits({direction});
    for (int bit = 8; bit <= 103; ++bit) set.Set(bit);
    for (int bit : skipped) set.Set(bit, false);
    return set;
}

struct KindSetCase {
    const char* name;
    CFlagSet (*getter)();
    CFlagSet bits;
};

const std::vector<KindSetCase>& Cases() {
    static const std::vector<KindSetCase> cases = {
        {"InvestmentGains", EffKindsInvestmentGains, Bits({0, 7, 26})},
        {"EmployerContributions", EffKindsEmployerContributions, Bits({0, 7, 27, 28, 29})},
        {"InsuranceBenefit", EffKindsInsuranceBenefit, Bits({0, 7, 16})},
        {"InsAnalysisBenefit", EffKindsInsAnalysisBenefit, Bits({0, 7, 18})},
        {"AllInflows", EffKindsAllInflows, Bits({0})},
        {"PensionBenefits", EffKindsPensionBenefits, Bits({0, 12})},
        {"SpecialIncome", EffKindsSpecialIncome, Bits({0, 13})},
        {"AssetHomeIncome", EffKindsAssetHomeIncome, Bits({0, 14, 19})},
        {"Withdrawals", EffKindsWithdrawals, Bits({0, 7, 20, 21})},
        {"LoanIncome", EffKindsLoanIncome, Bits({0, 7, 22, 25, 33, 34})},
        {"SaleProceeds", EffKindsSaleProceeds, Bits({0, 7, 23, 24})},
        {"LivingExpenses", EffKindsLivingExpenses, Bits({1, 8})},
        {"Outflow32", EffKindsOutflow32, Bits({1, 32})},
        {"SpecialExpenses", EffKindsSpecialExpenses, Bits({1, 11})},
        {"InsurancePremium", EffKindsInsurancePremium, Bits({1, 14})},
        {"InsAnalysisExpenses", EffKindsInsAnalysisExpenses, Bits({1, 15})},
        {"InvestSpecialIncome", EffKindsInvestSpecialIncome, Bits({1, 29})},
        {"InvestMinDistribution", EffKindsInvestMinDistribution, Bits({1, 30})},
        {"CppBenefits", EffKindsCppBenefits, Bits({0, 30})},
        {"AllOutflows", EffKindsAllOutflows, Bits({1})},
        {"Savings", EffKindsSavings, Bits({1, 9, 10, 17, 18, 19, 32, 34})},
        {"Deposits", EffKindsDeposits, Bits({1, 9, 10, 17, 18, 19, 34})},
        {"LoanPayments", EffKindsLoanPayments, Bits({1, 20, 21, 22, 33, 51, 52})},
        {"AllTaxes", EffKindsAllTaxes, Bits({1, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47})},
        {"DownPayments", EffKindsDownPayments, Bits({1, 23, 24})},
        {"InvestSaleProceeds", EffKindsInvestSaleProceeds, Bits({1, 25, 26})},
        {"LossOnSale", EffKindsLossOnSale, Bits({1, 27, 28})},
        {"AssetHomeExpenses", EffKindsAssetHomeExpenses, Bits({1, 12, 16})},
        {"Homes", EffKindsHomes, Bits({0, 1, 11})},
        {"StockOptions", EffKindsStockOptions, Bits({0, 1, 16})},
        {"InsurancePolicies", EffKindsInsurancePolicies, Bits({0, 1, 13})},
        {"Investments", EffKindsInvestments, Bits({0, 1, 8, 9, 15})},
        {"PersonalLoans", EffKindsPersonalLoans, Bits({2, 8})},
        {"HomeMortgages", EffKindsHomeMortgages, Bits({2, 9})},
        {"RrspLoans", EffKindsRrspLoans, Bits({2, 11, 12, 13})},
        {"ReinvestedGains", EffKindsReinvestedGains, Bits({1, 31})},
        {"TaxesWithoutGains", EffKindsTaxesWithoutGains, Bits({1, 35, 36, 38, 39, 40, 42, 43, 44, 45, 46, 47})},
        {"OutflowsWithoutGains", EffKindsOutflowsWithoutGains, WithCategoriesBut(1, {31, 41})},
        {"InflowsWithoutGains", EffKindsInflowsWithoutGains, WithCategoriesBut(0, {26})},
    };
    return cases;
}

TEST(KindSets, EachResultSetHoldsItsBits) {
    ASSERT_EQ(Cases().size(), 39u);
    for (const KindSetCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.getter(), c.bits);
        // No set names a person or a scenario: callers add the owner.
        EXPECT_TRUE(c.getter().OwnerBits().IsEmpty());
        EXPECT_TRUE((c.getter() & KindGroupScenario()).IsEmpty());
    }
}

// The cash-flow tables' own sets; the CPP rows name their person.
const KindSetCase kTableSets[] = {
    {"Subtotal", EffKindsSubtotal, Bits({15})},
    {"CppSelf", EffKindsCppSelf, Bits({0, 4, 6, 30})},
    {"CppSpouse", EffKindsCppSpouse, Bits({0, 5, 6, 30})},
    {"Reinvestments", EffKindsReinvestments, Bits({1, 25, 26, 29, 30, 31})},
    {"RrspLoanRepayments", EffKindsRrspLoanRepayments, Bits({1, 33, 51, 52})},
    {"TaxWithdrawals", EffKindsTaxWithdrawals, Bits({1, 40})},
    {"TaxPortfolioGains", EffKindsTaxPortfolioGains, Bits({1, 41})},
    {"WithdrawalsTaxable", EffKindsWithdrawalsTaxable, Bits({0, 7, 20})},
    {"WithdrawalsTaxFree", EffKindsWithdrawalsTaxFree, Bits({0, 7, 21})},
    {"EarlyWithdrawalPenalty", EffKindsEarlyWithdrawalPenalty, Bits({1, 42})},
    {"ExcessWithdrawalPenalty", EffKindsExcessWithdrawalPenalty, Bits({1, 43})},
    {"WithdrawalTaxesAndPenalties", EffKindsWithdrawalTaxesAndPenalties, Bits({1, 40, 42, 43})},
    {"TransferToChild", EffKindsTransferToChild, Bits({1, 50})},
    {"LoansOnOtherAssets", FlagSet_404, Bits({2, 10})},
    {"EducationPortfolios", FlagSet_8003, Bits({0, 1, 15})},
    {"DrillA", EffKindsDrillA, Bits({0, 1, 8})},
};

TEST(KindSets, EachTableSetHoldsItsBits) {
    for (const KindSetCase& c : kTableSets) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.getter(), c.bits);
    }
}

// The drill-down's sets that plan objects file their generators with.
const KindSetCase kDrillDownSets[] = {
    {"SpecialIncomeKinds", SpecialIncomeKinds, Bits({0, 6, 13})},
    {"HomeIncomeKinds", HomeIncomeKinds, Bits({0, 6, 19})},
    {"StockOptionIncomeKinds", StockOptionIncomeKinds, Bits({0, 7, 32})},
    {"RrspLimitKinds", RrspLimitKinds, Bits({49})},
    {"PensionKinds", PensionKinds, Bits({0, 6, 12})},
    {"LoanKinds12", LoanKinds12, Bits({2, 12})},
    {"LoanKinds13", LoanKinds13, Bits({2, 13})},
};

TEST(KindSets, EachDrillDownSetHoldsItsBits) {
    for (const KindSetCase& c : kDrillDownSets) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.getter(), c.bits);
    }
}

TEST(KindSets, NeighbouringSetsDifferWhereTheirRowsDo) {
    EXPECT_EQ(EffKindsSavings() & ~EffKindsDeposits(), Bits({32})) << "the sweep is savings, not a deposit";
    EXPECT_EQ(EffKindsDeposits() & ~EffKindsSavings(), CFlagSet());
    EXPECT_EQ(EffKindsAllTaxes() & ~EffKindsTaxesWithoutGains(), Bits({41})) << "tax on the portfolios' gains";
    EXPECT_EQ(EffKindsTaxesWithoutGains() & ~EffKindsAllTaxes(), CFlagSet());
    EXPECT_FALSE(EffKindsAllTaxes().Test(37));
    EXPECT_FALSE(EffKindsTaxesWithoutGains().Test(37));
    // A sweep is found by Savings and not by Deposits.
    const CFlagSet sweep = Bits({1, 4, 32});
    EXPECT_TRUE(sweep.IsSelectedBy(EffKindsSavings()));
    EXPECT_FALSE(sweep.IsSelectedBy(EffKindsDeposits()));
}

TEST(KindSets, TheLastProjectedMonthIsAReference) {
    EXPECT_EQ(KeyDateRef13().GetRaw(), -13);
    EXPECT_TRUE(KeyDateRef13().IsNamedDate());
}

}  // namespace kind_sets_test
