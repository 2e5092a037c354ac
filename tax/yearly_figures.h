#pragma once
// The constants' amount definitions (YMPE, the EI earnings limits, the OAS
// maximum ...) as yearly series and yearly values, worked out each time or
// kept for a recalculation (CYearlyFigures).

#include <memory>
#include <span>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/month_date.h"
#include "core/recalc_context.h"

class CIndexedAmt;
class CPlanContext;
class CPredefinedThenIndexedAmt;

// A recalculation asks for the same figures again and again (both passes,
// both persons, each year of the CPP pension) while the constants and the
// plan's rates stay as they are. While open, the plan's yearly figures keep
// what the functions below fill, by definition and range (or year), and hand
// it out again; closing drops them, so that the next recalculation sees an
// edited rate or definition. A definition asked for while open stays alive
// and unchanged until the close. Opens nest: the outermost one keeps the
// figures. The projection opens them for each recalculation; each plan has
// its own (a state of its recalculation context).
class CYearlyFigures : public CRecalcState {
public:
    static constexpr RecalcSlot kSlot = RecalcSlot::YearlyFigures;
    CYearlyFigures();
    ~CYearlyFigures() override;
    void Open();
    void Close();

    // What it keeps (yearly_figures.cpp).
    struct Kept;
    Kept& GetKept() { return *m_kept; }

private:
    std::unique_ptr<Kept> m_kept;
};

// The plan's yearly figures.
CYearlyFigures& YearlyFiguresOf(CPlanContext& plan);

// Each function takes the yearly figures that keep what it fills (null, or
// figures not open: worked out each time). Dates are months: a caller whose
// date may name an event resolves it through its plan first.
// A series over start..end filled by the definition; the definition itself
// is left as it is.
CCellA FigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end);
// The same into a series the caller keeps, so that its buffer serves again.
void FillFigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series);
// The same series without the copy: the one the figures keep, else the
// buffer filled. Valid while they stay open and the buffer is left alone.
const CCellA& KeptOrFilledFigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end,
                                       CCellA& buffer);
// The definition's value for a calendar year (a one-year series filled by it).
CCell FigureForYear(CYearlyFigures* figures, const CIndexedAmt& definition, int year);
// The same, worked out without the series.
CCell FigureForYear(CYearlyFigures* figures, const CPredefinedThenIndexedAmt& definition, int year);
// Its values of the calendar years from firstYear on, one for each cell of
// out, as FigureForYear gives each.
void FiguresForYears(CYearlyFigures* figures, const CPredefinedThenIndexedAmt& definition, int firstYear,
                     std::span<CCell> out);
