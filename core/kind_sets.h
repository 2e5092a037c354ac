#pragma once
// The named kind sets the projection and its readers select series by.
// Each is a value handed out by copy; several names may give the same value.

#include "core/flag_set.h"

// No direction bit.
constexpr CFlagSet EffKindsBit120() { return CFlagSet::Of({120}); }
constexpr CFlagSet EffKindsBit121() { return CFlagSet::Of({121}); }
constexpr CFlagSet EffKindsBit122() { return CFlagSet::Of({122}); }
constexpr CFlagSet EffKindsOwnerSelf() { return CFlagSet::Of({4}); }
constexpr CFlagSet EffKindsOwnerSpouse() { return CFlagSet::Of({5}); }
constexpr CFlagSet EffKindsIncomeGen() { return CFlagSet::Of({6}); }
constexpr CFlagSet EffKindsAttr7() { return CFlagSet::Of({7}); }
constexpr CFlagSet EffKindsC9() { return CFlagSet::Of({9}); }
constexpr CFlagSet EffKindsC10() { return CFlagSet::Of({10}); }
constexpr CFlagSet EffKindsC11() { return CFlagSet::Of({11}); }
constexpr CFlagSet EffKindsC12() { return CFlagSet::Of({12}); }
constexpr CFlagSet EffKindsC13() { return CFlagSet::Of({13}); }
constexpr CFlagSet EffKindsSubtotal() { return CFlagSet::Of({15}); }
constexpr CFlagSet EffKindsC16() { return CFlagSet::Of({16}); }
constexpr CFlagSet EffKindsC48() { return CFlagSet::Of({48}); }
constexpr CFlagSet RrspLimitKinds() { return CFlagSet::Of({49}); }
constexpr CFlagSet EffKindsX104() { return CFlagSet::Of({104}); }

// Inflows.
constexpr CFlagSet EffKindsInflowOnly() { return CFlagSet::Of({0}); }
constexpr CFlagSet EffKindsInflowOnlyB() { return CFlagSet::Of({0}); }
constexpr CFlagSet EffKindsTaxableInflow() { return CFlagSet::Of({0, 6}); }
constexpr CFlagSet EffKindsInflowBit7() { return CFlagSet::Of({0, 7}); }
constexpr CFlagSet EffKindsContribGen() { return CFlagSet::Of({0, 6, 8}); }
constexpr CFlagSet SalaryKinds() { return CFlagSet::Of({0, 6, 9}); }
constexpr CFlagSet PensionKinds() { return CFlagSet::Of({0, 6, 12}); }
constexpr CFlagSet SpecialIncomeKinds() { return CFlagSet::Of({0, 6, 13}); }
constexpr CFlagSet HomeIncomeKinds() { return CFlagSet::Of({0, 6, 19}); }
constexpr CFlagSet EffKindsCppBenefit() { return CFlagSet::Of({0, 6, 30}); }
constexpr CFlagSet EffKindsOasBenefits() { return CFlagSet::Of({0, 6, 31}); }
constexpr CFlagSet EffKindsEarnings() { return CFlagSet::Of({0, 6}) | CFlagSet::Range(8, 9); }
constexpr CFlagSet PensionKindsSelf() { return CFlagSet::Of({0, 4, 6, 12}); }
constexpr CFlagSet PensionKindsSpouse() { return CFlagSet::Of({0, 12}) | CFlagSet::Range(5, 6); }
constexpr CFlagSet EffKindsCppSelf() { return CFlagSet::Of({0, 4, 6, 30}); }
constexpr CFlagSet EffKindsCppSpouse() { return CFlagSet::Of({0, 30}) | CFlagSet::Range(5, 6); }
constexpr CFlagSet EffKindsInA7C14() { return CFlagSet::Of({0, 7, 14}); }
constexpr CFlagSet EffKindsDependent() { return CFlagSet::Of({0, 7, 15}); }
constexpr CFlagSet EffKindsInsuranceBenefit() { return CFlagSet::Of({0, 7, 16}); }
constexpr CFlagSet EffKindsEducationIncomes() { return CFlagSet::Of({0, 7, 17}); }
constexpr CFlagSet EffKindsInsAnalysisBenefit() { return CFlagSet::Of({0, 7, 18}); }
constexpr CFlagSet EffKindsWithdrawalsTaxable() { return CFlagSet::Of({0, 7, 20}); }
constexpr CFlagSet EffKindsWithdrawalsTaxFree() { return CFlagSet::Of({0, 7, 21}); }
constexpr CFlagSet EffKindsSaleProceedsAsset() { return CFlagSet::Of({0, 7, 23}); }
constexpr CFlagSet EffKindsSaleProceedsHome() { return CFlagSet::Of({0, 7, 24}); }
constexpr CFlagSet EffKindsInA7C25() { return CFlagSet::Of({0, 7, 25}); }
constexpr CFlagSet EffKindsInvestmentGains() { return CFlagSet::Of({0, 7, 26}); }
constexpr CFlagSet EffKindsInA7C27() { return CFlagSet::Of({0, 7, 27}); }
constexpr CFlagSet EffKindsInA7C28() { return CFlagSet::Of({0, 7, 28}); }
constexpr CFlagSet EffKindsInA7C29() { return CFlagSet::Of({0, 7, 29}); }
constexpr CFlagSet StockOptionIncomeKinds() { return CFlagSet::Of({0, 7, 32}); }
constexpr CFlagSet EffKindsInA7C33() { return CFlagSet::Of({0, 7, 33}); }
constexpr CFlagSet EffKindsInA7C34() { return CFlagSet::Of({0, 7, 34}); }
constexpr CFlagSet EffKindsEmployerContributions() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(27, 29); }
constexpr CFlagSet EffKindsWithdrawals() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(20, 21); }
constexpr CFlagSet EffKindsInA7C22C25C33C34() { return CFlagSet::Of({0, 7, 22, 25}) | CFlagSet::Range(33, 34); }
constexpr CFlagSet EffKindsInA7C23C24() { return CFlagSet::Of({0, 7}) | CFlagSet::Range(23, 24); }
constexpr CFlagSet EffKindsPensionBenefits() { return CFlagSet::Of({0, 12}); }
constexpr CFlagSet EffKindsInC13() { return CFlagSet::Of({0, 13}); }
constexpr CFlagSet EffKindsInC30() { return CFlagSet::Of({0, 30}); }
constexpr CFlagSet EffKindsAssetHomeIncome() { return CFlagSet::Of({0, 14, 19}); }
constexpr CFlagSet EffKindsInflowCats8_9_27_29() {
    return CFlagSet::Of({0}) | CFlagSet::Range(8, 9) | CFlagSet::Range(27, 29);
}
constexpr CFlagSet EffKindsInExceptC26() {
    return CFlagSet::Of({0}) | CFlagSet::Range(8, 25) | CFlagSet::Range(27, 103);
}
constexpr CFlagSet EffKindsInExceptC20_21_26_29() {
    return CFlagSet::Of({0}) | CFlagSet::Range(8, 19) | CFlagSet::Range(22, 25) | CFlagSet::Range(30, 103);
}

// Outflows.
constexpr CFlagSet EffKindsAllOutflows() { return CFlagSet::Of({1}); }
constexpr CFlagSet EffKindsLivingExpenses() { return CFlagSet::Of({1, 8}); }
constexpr CFlagSet EffKindsOutC9() { return CFlagSet::Of({1, 9}); }
constexpr CFlagSet EffKindsOutC10() { return CFlagSet::Of({1, 10}); }
constexpr CFlagSet EffKindsSpecialExpenses() { return CFlagSet::Of({1, 11}); }
constexpr CFlagSet EffKindsOutC12() { return CFlagSet::Of({1, 12}); }
constexpr CFlagSet EffKindsOutC13() { return CFlagSet::Of({1, 13}); }
constexpr CFlagSet EffKindsInsurancePremium() { return CFlagSet::Of({1, 14}); }
constexpr CFlagSet EffKindsInsAnalysisExpenses() { return CFlagSet::Of({1, 15}); }
constexpr CFlagSet EffKindsAssetExpense16() { return CFlagSet::Of({1, 16}); }
constexpr CFlagSet EffKindsOutC17() { return CFlagSet::Of({1, 17}); }
constexpr CFlagSet EffKindsOutC18() { return CFlagSet::Of({1, 18}); }
constexpr CFlagSet EffKindsOutC19() { return CFlagSet::Of({1, 19}); }
constexpr CFlagSet EffKindsOutC20() { return CFlagSet::Of({1, 20}); }
constexpr CFlagSet EffKindsOutC21() { return CFlagSet::Of({1, 21}); }
constexpr CFlagSet EffKindsOutC22() { return CFlagSet::Of({1, 22}); }
constexpr CFlagSet EffKindsDownPaymentAsset() { return CFlagSet::Of({1, 23}); }
constexpr CFlagSet EffKindsDownPaymentHome() { return CFlagSet::Of({1, 24}); }
constexpr CFlagSet EffKindsInvestProceedsAsset() { return CFlagSet::Of({1, 25}); }
constexpr CFlagSet EffKindsOutC26() { return CFlagSet::Of({1, 26}); }
constexpr CFlagSet EffKindsLossOnSaleAsset() { return CFlagSet::Of({1, 27}); }
constexpr CFlagSet EffKindsLossOnSaleHome() { return CFlagSet::Of({1, 28}); }
constexpr CFlagSet EffKindsInvestSpecialIncome() { return CFlagSet::Of({1, 29}); }
constexpr CFlagSet EffKindsInvestMinDistribution() { return CFlagSet::Of({1, 30}); }
constexpr CFlagSet EffKindsReinvestedGains() { return CFlagSet::Of({1, 31}); }
constexpr CFlagSet EffKindsOutflow32() { return CFlagSet::Of({1, 32}); }
constexpr CFlagSet EffKindsOutC34() { return CFlagSet::Of({1, 34}); }
constexpr CFlagSet EffKindsTaxSpecialIncome() { return CFlagSet::Of({1, 35}); }
constexpr CFlagSet EffKindsTaxSalaries() { return CFlagSet::Of({1, 36}); }
constexpr CFlagSet EffKindsTaxSaleOfAssets() { return CFlagSet::Of({1, 38}); }
constexpr CFlagSet EffKindsTaxSaleOfAssetsB() { return CFlagSet::Of({1, 39}); }
constexpr CFlagSet EffKindsTaxWithdrawals() { return CFlagSet::Of({1, 40}); }
constexpr CFlagSet EffKindsTaxPortfolioGains() { return CFlagSet::Of({1, 41}); }
constexpr CFlagSet EffKindsEarlyWithdrawalPenalty() { return CFlagSet::Of({1, 42}); }
constexpr CFlagSet EffKindsOutC43() { return CFlagSet::Of({1, 43}); }
constexpr CFlagSet EffKindsTaxAssetIncome() { return CFlagSet::Of({1, 44}); }
constexpr CFlagSet EffKindsPropertyTax() { return CFlagSet::Of({1, 45}); }
constexpr CFlagSet EffKindsCppContributions() { return CFlagSet::Of({1, 46}); }
constexpr CFlagSet EffKindsEiPremiums() { return CFlagSet::Of({1, 47}); }
constexpr CFlagSet EffKindsTransferToChild() { return CFlagSet::Of({1, 50}); }
constexpr CFlagSet EffKindsOutC51() { return CFlagSet::Of({1, 51}); }
constexpr CFlagSet StockOptionCostKinds() { return CFlagSet::Of({1, 51}); }
constexpr CFlagSet EffKindsOutC52() { return CFlagSet::Of({1, 52}); }
constexpr CFlagSet EffKindsOutC53() { return CFlagSet::Of({1, 53}); }
constexpr CFlagSet EffKindsOutC54() { return CFlagSet::Of({1, 54}); }
constexpr CFlagSet EffKindsSavingsNoTax() { return CFlagSet::Of({1, 10, 34}) | CFlagSet::Range(17, 19); }
constexpr CFlagSet EffKindsSavings() {
    return CFlagSet::Of({1, 32, 34}) | CFlagSet::Range(9, 10) | CFlagSet::Range(17, 19);
}
constexpr CFlagSet EffKindsOutC9C10C17C19C34() {
    return CFlagSet::Of({1, 34}) | CFlagSet::Range(9, 10) | CFlagSet::Range(17, 19);
}
constexpr CFlagSet EffKindsOutC12C16() { return CFlagSet::Of({1, 12, 16}); }
constexpr CFlagSet EffKindsOutC23C24() { return CFlagSet::Of({1}) | CFlagSet::Range(23, 24); }
constexpr CFlagSet EffKindsOutC25C26() { return CFlagSet::Of({1}) | CFlagSet::Range(25, 26); }
constexpr CFlagSet EffKindsOutC27C28() { return CFlagSet::Of({1}) | CFlagSet::Range(27, 28); }
constexpr CFlagSet EffKindsOutC25C26C29C31() {
    return CFlagSet::Of({1}) | CFlagSet::Range(25, 26) | CFlagSet::Range(29, 31);
}
constexpr CFlagSet EffKindsOutC25C26C29C33C51C52() {
    return CFlagSet::Of({1, 29, 33}) | CFlagSet::Range(25, 26) | CFlagSet::Range(51, 52);
}
constexpr CFlagSet EffKindsLoanPayments() {
    return CFlagSet::Of({1, 33}) | CFlagSet::Range(20, 22) | CFlagSet::Range(51, 52);
}
constexpr CFlagSet EffKindsOutC33C51C52() { return CFlagSet::Of({1, 33}) | CFlagSet::Range(51, 52); }
constexpr CFlagSet EffKindsOutC40C42C43() { return CFlagSet::Of({1, 40}) | CFlagSet::Range(42, 43); }
constexpr CFlagSet EffKindsOutC35C36C38C47() {
    return CFlagSet::Of({1}) | CFlagSet::Range(35, 36) | CFlagSet::Range(38, 47);
}
constexpr CFlagSet EffKindsOutC35C36C38C40C42C47() {
    return CFlagSet::Of({1}) | CFlagSet::Range(35, 36) | CFlagSet::Range(38, 40) | CFlagSet::Range(42, 47);
}
constexpr CFlagSet EffKindsOutExceptC31_41() {
    return CFlagSet::Of({1}) | CFlagSet::Range(8, 30) | CFlagSet::Range(32, 40) | CFlagSet::Range(42, 103);
}

// Asset balances.
constexpr CFlagSet EffKindsBalance() { return CFlagSet::Of({0, 1}); }
constexpr CFlagSet EffKindsDrillA() { return CFlagSet::Of({0, 1, 8}); }
constexpr CFlagSet EffKindsDrillB() { return CFlagSet::Of({0, 1, 9}); }
constexpr CFlagSet EffKindsBalanceC10() { return CFlagSet::Of({0, 1, 10}); }
constexpr CFlagSet EffKindsHomes() { return CFlagSet::Of({0, 1, 11}); }
constexpr CFlagSet EffKindsInsurancePolicies() { return CFlagSet::Of({0, 1, 13}); }
constexpr CFlagSet EffKindsBalanceCat14() { return CFlagSet::Of({0, 1, 14}); }
constexpr CFlagSet EffKindsBalanceC15() { return CFlagSet::Of({0, 1, 15}); }
constexpr CFlagSet EffKindsStockOptions() { return CFlagSet::Of({0, 1, 16}); }
constexpr CFlagSet EffKindsInvestments() { return CFlagSet::Of({0, 1, 15}) | CFlagSet::Range(8, 9); }
constexpr CFlagSet EffKindsAllAssetsExceptHomesB() {
    return CFlagSet::Of({0, 1}) | CFlagSet::Range(10, 14) | CFlagSet::Range(16, 103);
}
constexpr CFlagSet EffKindsBalanceC14X104() { return CFlagSet::Of({0, 1, 14, 104}); }

// Debt balances.
constexpr CFlagSet EffKindsPersonalLoans() { return CFlagSet::Of({2, 8}); }
constexpr CFlagSet EffKindsHomeMortgages() { return CFlagSet::Of({2, 9}); }
constexpr CFlagSet EffKindsDebtC10() { return CFlagSet::Of({2, 10}); }
constexpr CFlagSet LoanKinds12() { return CFlagSet::Of({2, 12}); }
constexpr CFlagSet LoanKinds13() { return CFlagSet::Of({2, 13}); }
constexpr CFlagSet EffKindsDebtC11C13() { return CFlagSet::Of({2}) | CFlagSet::Range(11, 13); }
constexpr CFlagSet AllLoanKinds() { return CFlagSet::Of({2}) | CFlagSet::Range(8, 13); }

constexpr CFlagSet EffKindsOwnerEither() { return KindGroupOwner(); }
