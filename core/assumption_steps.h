#pragma once
// The stepping helpers the assumption sources answer AssumptionNextTrial and
// AssumptionStartValue with. A trial's result is the surplus of the plan when
// it works (0 or more) and its shortfall when it fails (0 or less); the
// answer lies where the result changes sign. Trials are snapped to coarse
// steps so that a search settles in few rounds.

#include <cstdint>

#include "core/cell.h"
#include "core/flag_set.h"

// The next trial after x1 and x2 with results r1 and r2: where the line
// through both points crosses zero (their midpoint when the results are
// within 1e-7 of each other), snapped to a whole multiple of step (a
// positive whole number). When the points bracket the answer the trial stays
// strictly between them where the bracket is wide enough, moving one step
// in from an end it would hit; otherwise a trial that repeats a point moves
// one step outward, away from the point with the smaller result.
CCell SecantStep(CCell x1, CCell x2, CCell r1, CCell r2, int step);

// The same over whole numbers with a step of 1; midpointOnly takes the
// midpoint instead of the secant.
int16_t IntegerSecantStep(int16_t x1, int16_t x2, CCell r1, CCell r2, bool midpointOnly);

// The first trial of a money assumption owned by the person of ownerKinds
// (bit 4 the first person, bit 5 the spouse): the present value of the
// plan's future yearly cash-flow deficits, discounted at the after-tax
// planned return of that person's taxable portfolio, snapped to step as
// SecantStep snaps. 0 without a current plan.
CCell EstimateShortfallCover(const CFlagSet& ownerKinds, int step);

// x snapped to step: the integer part of x + step / 2, less its remainder
// by step.
CCell RoundToStep(CCell x, int step);
