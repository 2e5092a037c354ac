#pragma once
// The compute callbacks of the plan's computed series that derive each
// person's taxable income and income tax and the plan totals (total income,
// total expenses, cash flow, portfolio value, assets, loans, net worth).
//
// Each takes the series to fill and works on the plan it is given: it sums the
// effects of the plan's lists whose kinds match, and brings the series it
// reads up to date first (RecalcIfDirty), never marking any stale. The order
// that follows: OAS before taxable income; taxable income before income tax
// and total income; income tax, CPP and EI before total expenses; total
// income and expenses before cash flow; portfolio value before assets;
// assets and loans before net worth.

#include "core/doc_series.h"

class CCellA;
class CPlanContext;
class CSumEff;

// The person's (first person when firstPerson, else the spouse) taxable
// income: the person's own taxable inflows plus half of those that carry
// neither owner bit or both; in a plan without a spouse, the first person's
// are all but the spouse's own and the spouse's is empty.
void CalcTaxableIncomeSeries(CCellA& series, CPlanContext& plan, bool firstPerson);
void TaxableIncomeSelf(CSumEff& series, CPlanContext& plan);
void TaxableIncomeSpouse(CSumEff& series, CPlanContext& plan);
// The taxable income of each year times the person's average rate of that
// year: the before-retirement rate up to the person's retirement date, the
// in-retirement rate after it.
void CalcIncomeTaxSeriesSelf(CSumEff& series, CPlanContext& plan);
void CalcIncomeTaxSeriesSpouse(CSumEff& series, CPlanContext& plan);
void TotalIncome(CSumEff& series, CPlanContext& plan);
void TotalExpenses(CSumEff& series, CPlanContext& plan);
// Total income less total expenses, over exactly the plan's years.
void CashFlow(CSumEff& series, CPlanContext& plan);
void PortfolioValue(CSumEff& series, CPlanContext& plan);
void AssetsTotal(CSumEff& series, CPlanContext& plan);
void LoansTotal(CSumEff& series, CPlanContext& plan);
void NetWorth(CSumEff& series, CPlanContext& plan);

// Puts the callbacks above, and those of the CPP, EI, OAS and RRSP series
// (cpp_ei_series.h, oas_series.h, rrsp_series.h), into a document's table of
// calculations.
void InstallTaxSeriesCalculations(DocSeriesCalculations& calculations);
// A table of calculations holding only those.
DocSeriesCalculations TaxSeriesCalculations();
