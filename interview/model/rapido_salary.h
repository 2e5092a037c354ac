#pragma once
// What the RapidoPlan salary page reads from and stores into each person's
// salary: the yearly amount in today's dollars, its increase and whether the
// person is self-employed; and the before-retirement income bracket that
// follows the amount.

#include "core/cell.h"
#include "core/growth_rate.h"
#include "interview/model/rapido_plan_objects.h"

class CMoxDoc;
class CSalary;

struct RapidoSalary {
    CCell amount;  // the amount at today's month, as held (the page shows it rounded)
    RateSpec rate;
    bool selfEmployed = false;
    friend bool operator==(const RapidoSalary&, const RapidoSalary&) = default;
};

RapidoSalary LoadRapidoSalary(const CSalary& salary);
// The amount with its rate, and in use by the amount, only when either
// differs from what the salary holds (an untouched field never re-dates it);
// then the kinds {0, 6, 9} or {0, 6, 8} with the person's owner bit.
void StoreRapidoSalary(CSalary& salary, const RapidoSalary& values, bool spouse);
// A before-retirement tax record whose bracket is not the tax table's
// bracket of the amount follows the person's income again; then the
// person's records that follow it take the bracket of today's income (the
// records in estimate mode recompute their rates).
void SettleBeforeRetirementBracket(CMoxDoc& doc, bool spouse, CCell amount);
// What the salary page stores of a person. A salary made for the page and
// left as shown stays out of the plan; any other goes in (taken into the
// plan when made) with the values. Only an amount that differs from the
// salary's settles the bracket: one left as shown leaves the rate the plan
// has, which may not be its salary's.
void StorePageSalary(CMoxDoc& doc, RapidoObject<CSalary>& salary, const RapidoSalary& values, bool spouse);
