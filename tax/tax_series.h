#pragma once
// The compute callbacks of the plan's computed series that derive each
// person's taxable income and income tax (the plan totals built on them are
// the document's own, document/plan_totals.h).
//
// Each takes the series to fill and works on the plan it is given: it sums the
// effects of the plan's lists whose kinds match, and brings the series it
// reads up to date first (RecalcIfDirty), never marking any stale: OAS
// before taxable income, taxable income before income tax.

#include <span>

#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/flag_set.h"

class CSumEff;

// What every series callback works with: the plan's series, brought up to
// date; and the sum of a list's effects whose kinds match, replacing what the
// series held.
CSumEff& SeriesUpToDate(CPlanContext& plan, DocSeries which);
void SumMatchingEffects(CCellA& series, CPlanContext& plan, EffectList list, const CFlagSet& kinds);
// The person's (first person when firstPerson, else the spouse) taxable
// income: the person's own taxable inflows plus half of those that carry
// neither owner bit or both; in a plan without a spouse, the first person's
// are all but the spouse's own and the spouse's is empty.
void CalcTaxableIncomeSeries(CCellA& series, CPlanContext& plan, bool firstPerson);
// The same series' cells of the calendar years from firstYear on, one for
// each cell of out (0 for a year the series does not reach), each exactly
// as the series holds it, with only those years summed. False, out left
// alone, when a taxable inflow's cells are not its dates' years: the
// series is then needed whole.
bool TaxableIncomeOfYears(CPlanContext& plan, bool firstPerson, int firstYear, std::span<CCell> out);
// The callbacks: the person's OAS series first, then the series. Each brings
// the other person's up to date with it, from the same sums of the inflows,
// when that one is stale while its OAS series is fresh (as in a projection's
// second pass), for it reads the same inflows then.
void TaxableIncomeSelf(CSumEff& series, CPlanContext& plan);
void TaxableIncomeSpouse(CSumEff& series, CPlanContext& plan);
// The taxable income of each year times the person's average rate of that
// year: the before-retirement rate up to the person's retirement date, the
// in-retirement rate after it.
void CalcIncomeTaxSeriesSelf(CSumEff& series, CPlanContext& plan);
void CalcIncomeTaxSeriesSpouse(CSumEff& series, CPlanContext& plan);

// Between the projection's two passes: keeps each person's taxable
// withdrawals from the person's own tax-deferred portfolio that the first
// pass made (its minimums included) among the incomes the rates nobody
// chose follow (CYearIncomes), for the second pass.
void KeepWithdrawalsForTaxRates(CPlanContext& plan);

// Puts the callbacks above, and those of the CPP, EI, OAS and RRSP series
// (cpp_ei_series.h, oas_series.h, rrsp_series.h), into a document's table of
// calculations.
void InstallTaxSeriesCalculations(DocSeriesCalculations& calculations);
// A table of calculations holding only those.
DocSeriesCalculations TaxSeriesCalculations();
