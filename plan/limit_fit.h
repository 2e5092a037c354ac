#pragma once
// Year-by-year access to the series that a registered contribution fits into
// its yearly limit: the year is named by a date (the cell of the limit), as
// the series need not start in the same year.

#include "core/cell_array.h"
#include "core/year_flags.h"

// Amounts closer than this count as equal.
constexpr double kFitTolerance = 1e-7;

inline CCell YearValue(const CCellA& series, CSDate year) { return series.GetAtDate(year); }

// Stores the year's new amount; a cut year gets reason 12 (limited).
inline void SetYearValue(CCellA& series, CSDate year, CCell value, bool cut) {
    series.SetAtDate(year, value);
    if (cut) series.SetYearReason(series.YearIndex(year), kReasonCapped, true);
}
