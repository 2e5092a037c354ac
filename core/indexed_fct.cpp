/*
 * Fills a yearly series, or answers for a single date, by reading the dated schedule first and
 * then applying the first rate from the as-of date. Both paths resolve an as-of date that names an
 * event.
 */
#include "core/indexed_fct.h"

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/utilities_growth.h"

IMPLEMENT_SERIAL(CIndexedFct, CIndexedQuantity, CIndexedFct::kSchema)

void CIndexedFct::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIndexedFct));
    CIndexedQuantity::Serialize(ar);
    m_values.Serialize(ar);
}

void CIndexedFct::FillSeries(CPlanContext& plan, CCellA& series) {
    if (series.IsEmpty()) return;
    // The schedule overwrites the cells, so the growth must come after it.
    m_values.FillSeries(series);
    series.GrowFromDate(GetStartDate().Resolve(plan.GetEventDateSource()), GetFirstRate().GetRate());
}

CCell CIndexedFct::AmountAt(CSDate date) const {
    // The schedule's lines start at plain months: a date naming an event is
    // looked up once resolved.
    const CSDate month = ResolvedMonth(date);
    const std::optional<CCell> scheduled = m_values.ValueAt(month);
    if (!scheduled) return 0.0;
    const CSDate asOf = ResolvedMonth(GetStartDate());
    // Before the as-of date the scheduled value is returned ungrown.
    if (month < asOf) return *scheduled;
    return GrowAmountBetweenDates(asOf, month, scheduled->Get(), GetFirstRate().GetRate());
}
