#include "core/predefined_then_indexed_amount.h"

#include "core/archive_block.h"
#include "core/cell_array.h"

IMPLEMENT_SERIAL(CPredefinedThenIndexedAmt, CIndexedAmt, CPredefinedThenIndexedAmt::kSchema)


void CPredefinedThenIndexedAmt::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPredefinedThenIndexedAmt));
    CIndexedAmt::Serialize(ar);
    m_predefined.Serialize(ar);
}

void CPredefinedThenIndexedAmt::FillSeries(CCellA& series) {
    if (series.IsEmpty()) return;
    m_predefined.FillSeries(series);
    const RateSpec rates[2] = {GetFirstRate(), GetSecondRate()};
    series.IndexTwoRates(rates, GetSwitchDate(), GetStep(), GetThreshold());
}

CCell CPredefinedThenIndexedAmt::ValueAt(CSDate date) const {
    const std::optional<CCell> scheduled = m_predefined.ValueAt(date);
    if (!scheduled) return 0.0;
    if (date < GetStartDate()) return *scheduled;
    return Stepped(GrowFromAsOf(date, scheduled->Get()));
}
