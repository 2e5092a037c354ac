#pragma once
// The named kind sets the projection and its readers select series by, one
// name per set, each handed out by copy. A name says what the set selects:
// bits 0-2 are the direction (inflow, outflow, both for an asset balance, 2
// a debt balance), 4 and 5 the owner, 6 and 7 the income attributes, and the
// category bits 8-103 (plus 104) the kind of flow or balance; bits 120-122
// mark the insurance-needs analysis' own objects.

#include "core/flag_set.h"

// No direction bit.
constexpr CFlagSet EffKindsNeedsAnalysisObjects() { return CFlagSet::Of({120}); }
constexpr CFlagSet EffKindsSpouseAnalysisObjects() { return CFlagSet::Of({121}); }
constexpr CFlagSet EffKindsYourAnalysisObjects() { return CFlagSet::Of({122}); }
constexpr CFlagSet EffKindsOwnerSelf() { return CFlagSet::Of({4}); }
constexpr CFlagSet EffKindsOwnerSpouse() { return CFlagSet::Of({5}); }
constexpr CFlagSet EffKindsTaxableIncomeAttribute() { return CFlagSet::Of({6}); }
constexpr CFlagSet EffKindsSecondIncomeAttribute() { return CFlagSet::Of({7}); }
constexpr CFlagSet EffKindsRetirementGoal() { return CFlagSet::Of({9}); }
constexpr CFlagSet EffKindsRegisteredContributions() { return CFlagSet::Of({10}); }
constexpr CFlagSet EffKindsAmounts() { return CFlagSet::Of({11}); }
constexpr CFlagSet EffKindsCaps() { return CFlagSet::Of({12}); }
constexpr CFlagSet EffKindsCappedAmounts() { return CFlagSet::Of({13}); }
constexpr CFlagSet EffKindsSources() { return CFlagSet::Of({16}); }
constexpr CFlagSet EffKindsRrspContributions() { return CFlagSet::Of({48}); }
constexpr CFlagSet RrspLimitKinds() { return CFlagSet::Of({49}); }
// The inflation rows the cash-flow tables compute themselves.
constexpr CFlagSet EffKindsSubtotal() { return CFlagSet::Of({15}); }

// Inflows.
constexpr CFlagSet EffKindsTaxableInflow() { return CFlagSet::Of({0, 6}); }
constexpr CFlagSet EffKindsWithdrawalsProceedsAndBenefits() { return CFlagSet::Of({0, 7}); }
constexpr CFlagSet EffKindsEmploymentIncome() { return CFlagSet::Of({0, 6, 8}); }
constexpr CFlagSet EffKindsSelfEmploymentIncome() { return CFlagSet::Of({0, 6, 9}); }
constexpr CFlagSet SpecialIncomeKinds() { return CFlagSet::Of({0, 6, 13}); }
constexpr CFlagSet HomeIncomeKinds() { return CFlagSet::Of({0, 6, 19}); }
constexpr CFlagSet EffKindsCppBenefit() { return CFlagSet::Of({0, 6, 30}); }
constexpr CFlagSet EffKindsOasBenefits() { return CFlagSet::Of({0, 6, 31}); }
constexpr CFlagSet EffKindsEarnings() { return CFlagSet::Of({0, 6}) | CFlagSet::Range(8, 9); }
// An employer pension of either person, as its generator carries it.
constexpr CFlagSet PensionKinds() { return CFlagSet::Of({0, 6, 12}); }
constexpr CFlagSet PensionKindsSelf() { return CFlagSet::Of({0, 4, 6, 12}); }
constexpr CFlagSet PensionKindsSpouse() { return CFlagSet::Of({0, 12}) | CFlagSet::Range(5, 6); }
constexpr CFlagSet EffKindsAssetIncome() { return CFlagSet::Of({0, 7, 14}); }
constexpr CFlagSet EffKindsDependants() { return CFlagSet::Of({0, 7, 15}); }
constexpr CFlagSet EffKindsInsuranceBenefit() { return CFlagSet::Of({0, 7, 16}); }
constexpr CFlagSet EffKindsEducationIncomes() { return CFlagSet::Of({0, 7, 17}); }
constexpr CFlagSet EffKindsInsAnalysisBenefit() { return CFlagSet::Of({0, 7, 18}); }
constexpr CFlagSet EffKindsSaleProceedsAsset() { return CFlagSet::Of({0, 7, 23}); }
constexpr CFlagSet EffKindsSaleProceedsHome() { return CFlagSet::Of({0, 7, 24}); }
constexpr CFlagSet EffKindsPersonalLoanProceeds() { return CFlagSet::Of({0, 7, 25}); }
constexpr CFlagSet EffKindsEmployerMatch() { return CFlagSet::Of({0, 7, 27}); }
constexpr CFlagSet EffKindsAfterTaxMatch() { return CFlagSet::Of({0, 7, 28}); }
constexpr CFlagSet EffKindsProfitSharing() { return CFlagSet::Of({0, 7, 29}); }
constexpr CFlagSet StockOptionIncomeKinds() { return CFlagSet::Of({0, 7, 32}); }
constexpr CFlagSet EffKindsHomeBuyersPlanWithdrawals() { return CFlagSet::Of({0, 7, 33}); }
constexpr CFlagSet EffKindsLifelongLearningWithdrawals() { return CFlagSet::Of({0, 7, 34}); }
constexpr CFlagSet EffKindsEmployerContributions() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(27, 29); }
constexpr CFlagSet EffKindsWithdrawals() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(20, 21); }
constexpr CFlagSet EffKindsWithdrawalsTaxable() { return CFlagSet::Of({0, 7, 20}); }
constexpr CFlagSet EffKindsWithdrawalsTaxFree() { return CFlagSet::Of({0, 7, 21}); }
constexpr CFlagSet EffKindsAllInflows() { return CFlagSet::Of({0}); }
// Where income comes from: every inflow but the portfolios' withdrawals
// (20, 21), investment gains (26) and employer-matching and gift incomes
// (27-29).
constexpr CFlagSet EffKindsIncomeSources() {
    return CFlagSet::Of({0}) | CFlagSet::Range(8, 19) | CFlagSet::Range(22, 25) | CFlagSet::Range(30, 103);
}
constexpr CFlagSet EffKindsPensionBenefits() { return CFlagSet::Of({0, 12}); }
constexpr CFlagSet EffKindsSpecialIncome() { return CFlagSet::Of({0, 13}); }
constexpr CFlagSet EffKindsAssetHomeIncome() { return CFlagSet::Of({0, 14, 19}); }
// Either person's CPP benefits, taxable or not.
constexpr CFlagSet EffKindsCppBenefits() { return CFlagSet::Of({0, 30}); }
// Each person's own taxable CPP benefit.
constexpr CFlagSet EffKindsCppSelf() { return CFlagSet::Of({0, 4, 6, 30}); }
constexpr CFlagSet EffKindsCppSpouse() { return CFlagSet::Of({0, 5, 6, 30}); }
constexpr CFlagSet EffKindsInvestmentGains() { return CFlagSet::Of({0, 7, 26}); }
constexpr CFlagSet EffKindsSaleProceeds() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(23, 24); }
// Personal and home loans, and the registered-plan withdrawals that are
// loans to oneself (Home Buyers' and Lifelong Learning Plans).
constexpr CFlagSet EffKindsLoanIncome() { return CFlagSet::Of({0, 7, 22, 25}) | CFlagSet::Range(33, 34); }
// Every inflow but the portfolios' gains (category 26).
constexpr CFlagSet EffKindsInflowsWithoutGains() {
    return (CFlagSet::Of({0}) | KindGroupCategory()) & ~CFlagSet::Of({26});
}

// Outflows.
constexpr CFlagSet EffKindsAllOutflows() { return CFlagSet::Of({1}); }
constexpr CFlagSet EffKindsLivingExpenses() { return CFlagSet::Of({1, 8}); }
constexpr CFlagSet EffKindsSavingsDeposits() { return CFlagSet::Of({1, 9}); }
constexpr CFlagSet EffKindsPreTaxDeposits() { return CFlagSet::Of({1, 10}); }
constexpr CFlagSet EffKindsSpecialExpenses() { return CFlagSet::Of({1, 11}); }
constexpr CFlagSet EffKindsAssetExpenses() { return CFlagSet::Of({1, 12}); }
constexpr CFlagSet EffKindsEducationCosts() { return CFlagSet::Of({1, 13}); }
constexpr CFlagSet EffKindsInsurancePremium() { return CFlagSet::Of({1, 14}); }
constexpr CFlagSet EffKindsInsAnalysisExpenses() { return CFlagSet::Of({1, 15}); }
constexpr CFlagSet EffKindsHomeExpenses() { return CFlagSet::Of({1, 16}); }
constexpr CFlagSet EffKindsAfterTaxDeposits() { return CFlagSet::Of({1, 17}); }
constexpr CFlagSet EffKindsEmployerMatchDeposits() { return CFlagSet::Of({1, 18}); }
constexpr CFlagSet EffKindsAfterTaxMatchDeposits() { return CFlagSet::Of({1, 19}); }
constexpr CFlagSet EffKindsPersonalLoanPayments() { return CFlagSet::Of({1, 20}); }
constexpr CFlagSet EffKindsAssetLoanPayments() { return CFlagSet::Of({1, 21}); }
constexpr CFlagSet EffKindsHomeLoanPayments() { return CFlagSet::Of({1, 22}); }
constexpr CFlagSet EffKindsDownPaymentAsset() { return CFlagSet::Of({1, 23}); }
constexpr CFlagSet EffKindsDownPaymentHome() { return CFlagSet::Of({1, 24}); }
constexpr CFlagSet EffKindsInvestProceedsAsset() { return CFlagSet::Of({1, 25}); }
constexpr CFlagSet EffKindsInvestProceedsHome() { return CFlagSet::Of({1, 26}); }
constexpr CFlagSet EffKindsLossOnSaleAsset() { return CFlagSet::Of({1, 27}); }
constexpr CFlagSet EffKindsLossOnSaleHome() { return CFlagSet::Of({1, 28}); }
constexpr CFlagSet EffKindsInvestSpecialIncome() { return CFlagSet::Of({1, 29}); }
constexpr CFlagSet EffKindsInvestMinDistribution() { return CFlagSet::Of({1, 30}); }
constexpr CFlagSet EffKindsProfitSharingDeposits() { return CFlagSet::Of({1, 34}); }
constexpr CFlagSet EffKindsTaxSpecialIncome() { return CFlagSet::Of({1, 35}); }
constexpr CFlagSet EffKindsTaxSalaries() { return CFlagSet::Of({1, 36}); }
constexpr CFlagSet EffKindsTaxSaleOfAssets() { return CFlagSet::Of({1, 38}); }
constexpr CFlagSet EffKindsTaxSaleOfHome() { return CFlagSet::Of({1, 39}); }
constexpr CFlagSet EffKindsTaxAssetIncome() { return CFlagSet::Of({1, 44}); }
constexpr CFlagSet EffKindsPropertyTax() { return CFlagSet::Of({1, 45}); }
constexpr CFlagSet EffKindsCppContributions() { return CFlagSet::Of({1, 46}); }
constexpr CFlagSet EffKindsEiPremiums() { return CFlagSet::Of({1, 47}); }
constexpr CFlagSet EffKindsTaxWithdrawals() { return CFlagSet::Of({1, 40}); }
constexpr CFlagSet EffKindsTaxPortfolioGains() { return CFlagSet::Of({1, 41}); }
constexpr CFlagSet EffKindsEarlyWithdrawalPenalty() { return CFlagSet::Of({1, 42}); }
constexpr CFlagSet EffKindsExcessWithdrawalPenalty() { return CFlagSet::Of({1, 43}); }
constexpr CFlagSet EffKindsWithdrawalTaxesAndPenalties() { return CFlagSet::Of({1, 40, 42, 43}); }
constexpr CFlagSet EffKindsTransferToChild() { return CFlagSet::Of({1, 50}); }
// What a dead spouse's portfolio passes to the survivor's: a move between two
// portfolios of the household, never a cash flow, so it is filed among the
// transfers only.
constexpr CFlagSet EffKindsPassedOn() { return CFlagSet::Of({1, 53}); }
// Money put back into portfolios: invested sale proceeds, special income and
// excess minimum distribution, and reinvested gains.
constexpr CFlagSet EffKindsReinvestments() { return CFlagSet::Of({1, 25, 26, 29, 30, 31}); }
// Repayments of the registered plans' loans to oneself and of RRSP loans.
constexpr CFlagSet EffKindsRrspLoanRepayments() { return CFlagSet::Of({1, 33, 51, 52}); }
// Category 51 holds both a Home Buyers' Plan repayment and the cost of
// exercising stock options.
constexpr CFlagSet EffKindsHomeBuyersRepaymentOrOptionCost() { return CFlagSet::Of({1, 51}); }
constexpr CFlagSet EffKindsLifelongLearningRepayments() { return CFlagSet::Of({1, 52}); }
constexpr CFlagSet EffKindsRegisteredDeposits() { return CFlagSet::Of({1, 10, 34}) | CFlagSet::Range(17, 19); }
// The sweep of surplus cash into a portfolio.
constexpr CFlagSet EffKindsOutflow32() { return CFlagSet::Of({1, 32}); }
constexpr CFlagSet EffKindsReinvestedGains() { return CFlagSet::Of({1, 31}); }
constexpr CFlagSet EffKindsAssetHomeExpenses() { return CFlagSet::Of({1, 12, 16}); }
constexpr CFlagSet EffKindsDownPayments() { return CFlagSet::Of({1}) | CFlagSet::Range(23, 24); }
constexpr CFlagSet EffKindsInvestSaleProceeds() { return CFlagSet::Of({1}) | CFlagSet::Range(25, 26); }
constexpr CFlagSet EffKindsLossOnSale() { return CFlagSet::Of({1}) | CFlagSet::Range(27, 28); }
constexpr CFlagSet EffKindsLoanPayments() {
    return CFlagSet::Of({1, 33}) | CFlagSet::Range(20, 22) | CFlagSet::Range(51, 52);
}
// The deposits into portfolios, and the savings they make with the sweep
// (category 32) added.
constexpr CFlagSet EffKindsDeposits() {
    return CFlagSet::Of({1, 34}) | CFlagSet::Range(9, 10) | CFlagSet::Range(17, 19);
}
constexpr CFlagSet EffKindsSavings() { return EffKindsDeposits() | CFlagSet::Of({32}); }
// Of those, what others pay in for the household: an employer's matches
// (18, and 19 on after-tax contributions), a DPSP's profit sharing (34) and
// the RESP grant, a government match (18); and what the household sets
// aside itself, the rest.
constexpr CFlagSet EffKindsPaidInForYou() { return CFlagSet::Of({1, 18, 19, 34}); }
constexpr CFlagSet EffKindsOwnSavings() { return CFlagSet::Of({1, 9, 10, 17, 32}); }
static_assert((EffKindsPaidInForYou() | EffKindsOwnSavings()) == EffKindsSavings());
// Every tax and penalty; category 37 is no tax, and 41 is the tax on the
// portfolios' gains.
constexpr CFlagSet EffKindsAllTaxes() { return CFlagSet::Of({1}) | CFlagSet::Range(35, 36) | CFlagSet::Range(38, 47); }
constexpr CFlagSet EffKindsTaxesWithoutGains() { return EffKindsAllTaxes() & ~CFlagSet::Of({41}); }
// Every outflow but the reinvested gains (31) and the tax on them (41).
constexpr CFlagSet EffKindsOutflowsWithoutGains() {
    return (CFlagSet::Of({1}) | KindGroupCategory()) & ~CFlagSet::Of({31, 41});
}
// Deposits into a taxable portfolio that cutting the planned savings leaves:
// reinvested sale proceeds, invested special income and the registered-plan
// loan flows.
constexpr CFlagSet EffKindsCommittedDeposits() {
    return CFlagSet::Of({1, 29, 33}) | CFlagSet::Range(25, 26) | CFlagSet::Range(51, 52);
}

// Asset balances.
constexpr CFlagSet EffKindsBalance() { return CFlagSet::Of({0, 1}); }
constexpr CFlagSet EffKindsTaxDeferredPortfolios() { return CFlagSet::Of({0, 1, 9}); }
// The taxable portfolios' balances, which a drill-down opens in the
// portfolio-value table.
constexpr CFlagSet EffKindsDrillA() { return CFlagSet::Of({0, 1, 8}); }
// The children's education portfolios' balances.
constexpr CFlagSet FlagSet_8003() { return CFlagSet::Of({0, 1, 15}); }
constexpr CFlagSet EffKindsAssets() { return CFlagSet::Of({0, 1, 10}); }
constexpr CFlagSet EffKindsHomes() { return CFlagSet::Of({0, 1, 11}); }
constexpr CFlagSet EffKindsInsurancePolicies() { return CFlagSet::Of({0, 1, 13}); }
constexpr CFlagSet EffKindsStockOptions() { return CFlagSet::Of({0, 1, 16}); }
constexpr CFlagSet EffKindsInvestments() { return CFlagSet::Of({0, 1, 15}) | CFlagSet::Range(8, 9); }
// Every asset balance but the portfolios' (categories 8, 9 and 15).
constexpr CFlagSet EffKindsBalancesOutsidePortfolios() {
    return CFlagSet::Of({0, 1}) | CFlagSet::Range(10, 14) | CFlagSet::Range(16, 103);
}
constexpr CFlagSet EffKindsAccounts() { return CFlagSet::Of({0, 1, 14, 104}); }
// A balance of category 14: what every listed account carries.
constexpr CFlagSet EffKindsBalanceCat14() { return CFlagSet::Of({0, 1, 14}); }

// Debt balances.
constexpr CFlagSet EffKindsPersonalLoans() { return CFlagSet::Of({2, 8}); }
constexpr CFlagSet EffKindsHomeMortgages() { return CFlagSet::Of({2, 9}); }
constexpr CFlagSet EffKindsRrspLoans() { return CFlagSet::Of({2}) | CFlagSet::Range(11, 13); }
// Loans on other assets.
constexpr CFlagSet FlagSet_404() { return CFlagSet::Of({2, 10}); }
// Debts of categories 12 and 13 (the RRSP loans' other two kinds), as a
// generator of such a loan carries them.
constexpr CFlagSet LoanKinds12() { return CFlagSet::Of({2, 12}); }
constexpr CFlagSet LoanKinds13() { return CFlagSet::Of({2, 13}); }
constexpr CFlagSet AllLoanKinds() { return CFlagSet::Of({2}) | CFlagSet::Range(8, 13); }
