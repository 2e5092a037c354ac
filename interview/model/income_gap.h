#pragma once
// The RapidoPlan's yearly income gap in retirement: the living expenses
// after retirement less the people's first pensions and the first years of
// their CPP and OAS benefits made yearly, never below 0. The plan is
// recalculated first, as the benefits come from the projection.

#include "core/cell.h"

class CCellA;
class CMoxDoc;

struct IncomeGap {
    CCell expenses;  // E
    CCell pensions;  // P
    CCell benefits;  // B
    CCell gap;
};

// A series' first year scaled to twelve months: a one-year series by the
// months it covers, a longer one by the months from its start month to
// December. 0 for an empty series.
CCell FirstYearMadeYearly(const CCellA& series);
IncomeGap ComputeIncomeGap(CMoxDoc& doc);
