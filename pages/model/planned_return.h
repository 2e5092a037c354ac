#pragma once
// What the planned-return pages work out from the plan's dates: the years a
// planned return is in effect for a portfolio and the sentence that says so,
// and which rates the rate field accepts. Dates are plain months (resolved);
// the texts come from the string table.

#include <string>

#include "core/cell.h"
#include "core/month_date.h"

// Before retirement (0) or after it (1): the planned-return entry edited.
enum class ReturnVariant { Before = 0, After = 1 };
// Whose retirement and death bound a portfolio's horizon.
enum class HorizonOwner { You, Spouse, Household };

struct HorizonDates {
    CSDate today;
    CSDate yourRetirement;
    CSDate spouseRetirement;
    CSDate earlierRetirement;
    CSDate yourDeath;
    CSDate spouseDeath;
    CSDate endOfPlan;
};

struct ReturnHorizon {
    CSDate start;
    CSDate end;
};

// Before retirement: today to the month before the owner's retirement (the
// earlier retirement for the household). After: from the later of that
// retirement and today to the owner's death (the End of Plan for the
// household).
ReturnHorizon PlannedReturnHorizon(ReturnVariant variant, HorizonOwner owner, const HorizonDates& dates);

// The calendar years from the first to the last, both counted: 2048 to 2077
// is 30 years. Every sentence that names a span of years with its count
// counts it so, that the pages agree on the same span.
int YearsSpanned(int firstYear, int lastYear);

// "It will be in effect for %1 years, from %2 to %3." (6862), or for one
// year (6863); a horizon that is over says who is already retired: you
// (6907) when your retirement month has come, else your spouse (6906).
std::string HorizonSentence(const ReturnHorizon& horizon, bool youRetired);

// Who plans, as the instruction names them: "your spouse plans" (6909) for
// the spouse's registered portfolio; "you plan" (6908) for yours or when
// there is no living spouse; else "you and your spouse plan" (6910).
std::string PlanningSubject(HorizonOwner owner, bool livingSpouse);

// The rate field's range: above -100 % and at most the program's highest
// rate of return (fractions). A rate outside the suggested mixes' range but
// inside this one is kept.
bool IsPlannedRateAllowed(CCell rate, CCell maxRateOfReturn);
