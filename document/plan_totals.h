#pragma once
// The compute callbacks of the plan totals, the document's own series: total
// income, total expenses, cash flow, portfolio value, assets, loans and net
// worth, and the full table of calculations a plan document is built with.
//
// Each takes the series to fill and works on the plan it is given: it sums the
// effects of the plan's lists whose kinds match, and brings the series it
// reads up to date first (RecalcIfDirty), never marking any stale. The order
// that follows: taxable income before total income; income tax, CPP and EI
// before total expenses; total income and expenses before cash flow;
// portfolio value before assets; assets and loans before net worth.

#include "core/doc_series.h"

class CPlanContext;
class CSumEff;

void TotalIncome(CSumEff& series, CPlanContext& plan);
void TotalExpenses(CSumEff& series, CPlanContext& plan);
// Total income less total expenses, over exactly the plan's years.
void CashFlow(CSumEff& series, CPlanContext& plan);
void PortfolioValue(CSumEff& series, CPlanContext& plan);
void AssetsTotal(CSumEff& series, CPlanContext& plan);
void LoansTotal(CSumEff& series, CPlanContext& plan);
void NetWorth(CSumEff& series, CPlanContext& plan);

// Puts the callbacks above into a table of calculations.
void InstallPlanTotals(DocSeriesCalculations& calculations);
// Every series of a plan document: the tax code's (tax_series.h) and the
// totals above.
DocSeriesCalculations PlanSeriesCalculations();
