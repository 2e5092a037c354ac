#include "tax/yearly_figures.h"

#include <memory>

#include "core/amount.h"

CCellA FigureSeries(const CAmount& definition, CSDate start, CSDate end) {
    CCellA series(start, end);
    if (series.IsEmpty()) return series;
    // Filling is not const on a definition: a copy fills, the constants stay.
    const std::unique_ptr<CModelObj> copy = definition.Clone();
    static_cast<CAmount&>(*copy).FillSeries(series);
    return series;
}

CCell FigureForYear(const CAmount& definition, int year) {
    return FigureSeries(definition, CSDate(year, 1), CSDate(year, 1))[0];
}
