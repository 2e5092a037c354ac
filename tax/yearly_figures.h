#pragma once
// The constants' amount definitions (YMPE, the EI earnings limits, the OAS
// maximum ...) as yearly series and yearly values.

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/month_date.h"

class CIndexedAmt;

// A series over start..end filled by the definition; the definition itself
// is left as it is.
CCellA FigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end);
// The same into a series the caller keeps, so that its buffer serves again.
void FillFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series);
// The definition's value for a calendar year (a one-year series filled by it).
CCell FigureForYear(const CIndexedAmt& definition, int year);
