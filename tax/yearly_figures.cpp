#include "tax/yearly_figures.h"

#include "core/indexed_amount.h"

CCellA FigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end) {
    CCellA series(start, end);
    if (series.IsEmpty()) return series;
    definition.FillValues(series);
    return series;
}

void FillFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series) {
    // Emptied, then the range set: zero cells over start..end, as a new
    // series of that range has.
    series.Clear();
    series.SetStart(start);
    series.SetEnd(end);
    if (series.IsEmpty()) return;
    definition.FillValues(series);
}

CCell FigureForYear(const CIndexedAmt& definition, int year) {
    // Asked for year after year within a recalculation: the one cell's
    // buffer stays (each thread its own). Emptied, then January of the
    // year as start and end: a zero cell, as a new one-year series has.
    thread_local CCellA t_yearCell;
    t_yearCell.Clear();
    t_yearCell.SetStart(CSDate(year, 1));
    t_yearCell.SetEnd(CSDate(year, 1));
    definition.FillValues(t_yearCell);
    return t_yearCell[0];
}
