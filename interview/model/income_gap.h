#pragma once
// The RapidoPlan's yearly income gap in retirement: the living expenses
// after retirement less the people's first pensions and the first years of
// their CPP and OAS benefits made yearly, never below 0, every figure in
// today's dollars (the expenses and pensions are held in them; each
// benefit's first year is brought back from its own year). The plan is
// recalculated first, as the benefits come from the projection.

#include "core/cell.h"

class CCellA;
class CMoxDoc;
class CStrDateA;

struct IncomeGap {
    CCell expenses;  // E
    CCell pensions;  // P
    CCell benefits;  // B
    CCell gap;
};

// The ages at which a person's CPP and OAS start in the projection: the CPP
// start age the person chose, the OAS start age of the law.
struct BenefitStartAges {
    int cpp = 0;
    int oas = 0;
};

// A series' first year scaled to twelve months: a one-year series by the
// months it covers, a longer one by the months from its start month to
// December. 0 for an empty series. Its dates resolve through the plan's
// event dates given.
CCell FirstYearMadeYearly(const CCellA& series, const CStrDateA* events);
// The same in today's dollars.
CCell FirstYearMadeYearlyToday(const CCellA& series, const CStrDateA* events);
IncomeGap ComputeIncomeGap(CMoxDoc& doc);
BenefitStartAges BenefitStartAgesOf(const CMoxDoc& doc, bool spouse);
