#pragma once
// The RapidoPlan's conservative estimate of this year's living expenses:
// what is left of the salaries after income taxes, CPP and EI premiums and
// savings contributions. Each sum is this calendar year's value of the
// projection's effects of its kinds, made yearly from the months left in
// the year (today's month to December); the plan is recalculated first.

#include "core/cell.h"
#include "core/month_date.h"

class CEffectA;
class CExpense;
class CFlagSet;
class CMoxDoc;

struct LivingEstimate {
    CCell salaries;     // S: inflows {0, 6, 8, 9}
    CCell incomeTaxes;  // T: outflows {1, 36}
    CCell premiums;     // P: outflows {1, 46, 47}
    CCell savings;      // V: outflows {1, 9, 10, 17, 18, 19, 32, 34}
    CCell remaining;    // R = S - T - P - V, never below 0
};

// A figure of the months from the month index (0 for January) to December,
// scaled to twelve months.
CCell YearlyFromRestOfYear(CCell restOfYear, int monthIndex);
LivingEstimate EstimateLivingExpenses(CMoxDoc& doc, CSDate today);
// The effects of the list and kinds in the year of the date, summed with
// the selector's flags (kSumWholeYear and the others of effect_selector).
CCell SumEffectsInYear(CEffectA& list, const CFlagSet& kinds, CSDate date, int flags);

// A rough living-expense object's yearly amount at today's month, as held
// (the page shows it rounded); 0 without the object or its indexed amount.
CCell LivingAmountToday(const CExpense* expense);
// Stores the amount in today's dollars when it differs from what the object
// holds today.
void StoreLivingAmount(CExpense* expense, CCell amount);
// A 0 amount (now or after retirement) takes the estimate, once: both are
// stored when either was filled. True when one was.
bool FillEmptyLivingAmounts(CMoxDoc& doc, CCell estimate);
