#include "tax/yearly_figures.h"

#include "core/indexed_amount.h"

CCellA FigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end) {
    CCellA series(start, end);
    if (series.IsEmpty()) return series;
    definition.FillValues(series);
    return series;
}

CCell FigureForYear(const CIndexedAmt& definition, int year) {
    return FigureSeries(definition, CSDate(year, 1), CSDate(year, 1))[0];
}
