#include "core/indexed_fct.h"

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/utilities_growth.h"

IMPLEMENT_SERIAL(CIndexedFct, CIndexedQuantity, CIndexedFct::kSchema)

void CIndexedFct::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIndexedFct));
    CIndexedQuantity::Serialize(ar);
    m_values.Serialize(ar);
}

void CIndexedFct::FillSeries(CPlanContext&, CCellA& series) {
    if (series.IsEmpty()) return;
    m_values.FillSeries(series);
    series.GrowFromDate(GetStartDate(), GetFirstRate().GetRate());
}

CCell CIndexedFct::AmountAt(CSDate date) const {
    const std::optional<CCell> scheduled = m_values.ValueAt(date);
    if (!scheduled) return 0.0;
    if (date.Resolve() < GetStartDate().Resolve()) return *scheduled;
    return GrowAmountBetweenDates(GetStartDate(), date, scheduled->Get(), GetFirstRate().GetRate());
}
