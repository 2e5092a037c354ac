#pragma once
// DocSeries: the plan's computed series, by number in member order (total
// income, total expenses, cash flow, ... pension adjustments), and the table
// of their compute callbacks. The callbacks belong to the tax and totals code
// above core; whoever builds a plan document hands it one table.

#include <array>

#include "core/sum_eff.h"

enum class DocSeries : int {
    TotalIncome,
    TotalExpenses,
    CashFlow,
    PortfolioValue,
    Assets,
    Loans,
    NetWorth,
    TaxableIncomeSelf,
    OasSelf,
    IncomeTaxSelf,
    CppContributionsSelf,
    EiPremiumsSelf,
    TaxableIncomeSpouse,
    OasSpouse,
    IncomeTaxSpouse,
    CppContributionsSpouse,
    EiPremiumsSpouse,
    RrspLimitSelf,
    RrspLimitSpouse,
    RrspContributionSelf,
    RrspContributionSpouse,
    RrspRoomSelf,
    RrspRoomSpouse,
    PensionAdjustmentSelf,
    PensionAdjustmentSpouse,
};
constexpr int kDocSeriesCount = 25;

// One callback per series, in DocSeries order; null leaves a series as its
// last computation (or empty).
using DocSeriesCalculations = std::array<SumEffCompute, kDocSeriesCount>;
