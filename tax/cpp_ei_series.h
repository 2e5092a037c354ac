#pragma once
// Each person's CPP contributions and EI premiums: four of the plan's
// computed series, outflows filed among the plan's outflows while they have
// cells. Earnings are the person's salaries' inflows (employment {0, 6, 8},
// self-employment {0, 6, 9}) whose salary has the deduction's switch on.
// Self-employed earnings pay both the employee's and the employer's share,
// twice the rate. One rate and one maximum for every province; no second
// additional contribution on earnings above the YMPE.

#include "core/cell_array.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CPlanContext;
class CSumEff;
class CYearlyFigures;

// CPP contributions on employment earnings e and self-employment earnings s,
// with the constants' "ContributionRate", "YMPE" and "YBE": (min(e, YMPE) -
// YBE) x rate, and on s twice the rate, only on the part of the YMPE that e
// left and past the part of the YBE that e did not use. Not rounded. The
// plan's first year holds only the months from today on (today, unset for
// none): earnings that start there have that share of the year's YBE
// taken off, as of every other yearly amount of that year.
void CalcCppSeries(const CCellA& e, const CCellA& s, CCellA& series, CYearlyFigures* figures, CSDate today);
// The same with every year's YBE whole.
inline void CalcCppSeries(const CCellA& e, const CCellA& s, CCellA& series, CYearlyFigures* figures) {
    CalcCppSeries(e, s, series, figures, CSDate());
}
// EI premiums on e and s with the constants' "Rate", "MinEarnings" and
// "MaxEarnings": e up to the maximum at the rate, s up to what e left of it
// at twice the rate; nothing in a year whose insurable earnings are at or
// below the minimum. Not rounded. Both read the constants' yearly figures
// through the figures given (null: worked out each time).
void CalcEiSeries(const CCellA& e, const CCellA& s, CCellA& series, CYearlyFigures* figures);
// Cuts earnings to the years in which CPP is paid: from the year of age 18
// to the year of age 70 or of the CPP start (birth + start age x 12 + 1
// month), whichever is earlier; those end years count in full.
void CutToCppYears(CCellA& earnings, CSDate birth, int startAge);

// The reason bits the four series set in the plan's yearly reasons: the
// years of each person's employment and self-employment earnings.
CFlagSet DeductionReasons();

void CppContributionsSelf(CSumEff& series, CPlanContext& plan);
void CppContributionsSpouse(CSumEff& series, CPlanContext& plan);
void EiPremiumsSelf(CSumEff& series, CPlanContext& plan);
void EiPremiumsSpouse(CSumEff& series, CPlanContext& plan);
