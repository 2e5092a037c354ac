#pragma once
// The constants' amount definitions (YMPE, the EI earnings limits, the OAS
// maximum ...) as yearly series and yearly values.

#include <span>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/month_date.h"

class CIndexedAmt;
class CPredefinedThenIndexedAmt;

// A series over start..end filled by the definition; the definition itself
// is left as it is.
CCellA FigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end);
// The same into a series the caller keeps, so that its buffer serves again.
void FillFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series);
// The same series without the copy: the one a scope keeps, else the buffer
// filled. Valid while the scope lives and the buffer is left alone.
const CCellA& KeptOrFilledFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& buffer);
// The definition's value for a calendar year (a one-year series filled by it).
CCell FigureForYear(const CIndexedAmt& definition, int year);
// The same, worked out without the series.
CCell FigureForYear(const CPredefinedThenIndexedAmt& definition, int year);
// Its values of the calendar years from firstYear on, one for each cell of
// out, as FigureForYear gives each.
void FiguresForYears(const CPredefinedThenIndexedAmt& definition, int firstYear, std::span<CCell> out);

// A recalculation asks for the same figures again and again (both passes,
// both persons, each year of the CPP pension) while the constants and the
// plan's rates stay as they are. While a scope lives, the functions above
// keep what they fill, by definition and range (or year), and hand it out
// again; its end drops them, so that the next recalculation sees an edited
// rate or definition. A definition asked for within a scope stays alive and
// unchanged until it ends. Scopes nest: the outermost one keeps the figures.
// One thread's scope serves that thread only.
class ScopedYearlyFigures {
public:
    ScopedYearlyFigures();
    ~ScopedYearlyFigures();
    ScopedYearlyFigures(const ScopedYearlyFigures&) = delete;
    ScopedYearlyFigures& operator=(const ScopedYearlyFigures&) = delete;
};
