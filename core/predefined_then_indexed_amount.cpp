#include "core/predefined_then_indexed_amount.h"

#include "core/archive_block.h"
#include "core/cell_array.h"

IMPLEMENT_SERIAL(CPredefinedThenIndexedAmt, CIndexedAmt, CPredefinedThenIndexedAmt::kSchema)

void CPredefinedThenIndexedAmt::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPredefinedThenIndexedAmt));
    CIndexedAmt::Serialize(ar);
    m_predefined.Serialize(ar);
}

void CPredefinedThenIndexedAmt::FillValues(CCellA& series) const {
    if (series.IsEmpty()) return;
    m_predefined.FillSeries(series);
    // Each year from the as-of year on holds its schedule value grown from the
    // as-of date, exactly as ValueAt gives it: growing by the cell's distance
    // from the series' start instead would move every figure with the first
    // year a caller happens to ask for, and index the schedule's own years.
    const int firstYear = series.GetStart().GetYear();
    for (int i = 0; i < series.GetCount(); ++i) {
        const CSDate year(firstYear + i, 1);
        if (year.GetYear() < GetStartDate().GetYear()) continue;
        series.SetAt(i, Stepped(GrowFromAsOf(year, series.GetAtOrZero(i).Get())));
    }
}

CCell CPredefinedThenIndexedAmt::ValueAt(CSDate date) const {
    const std::optional<CCell> scheduled = m_predefined.ValueAt(date);
    if (!scheduled) return 0.0;
    if (date < GetStartDate()) return *scheduled;
    return Stepped(GrowFromAsOf(date, scheduled->Get()));
}
