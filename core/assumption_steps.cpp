/*
 * Turns two earlier trials and their results into the next trial, and estimates a first trial from
 * the plan's cash flow. Both secant helpers interpolate or extrapolate to a zero result, round,
 * and then adjust a trial that would repeat a known point. They use the sign of the product of the
 * two results to tell a bracket, where it is zero or negative, from two trials on the same side.
 * The money versions share RoundToStep, while the whole-number version rounds through ToShort.
 */
#include "core/assumption_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/sum_eff.h"
#include "core/what_if_plan.h"

namespace {

constexpr double kResultTolerance = 1e-7;

// A whole number rounded from a double, kept within 16 bits.
int16_t ToShort(double x) {
    const double rounded = RoundToNearest(x);
    const double low = std::numeric_limits<int16_t>::min();
    const double high = std::numeric_limits<int16_t>::max();
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends at
    // the lower bound instead of reaching the cast.
    if (!(rounded >= low)) return std::numeric_limits<int16_t>::min();
    if (rounded > high) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(rounded);
}

}  // namespace

CCell RoundToStep(CCell x, int step) {
    // In doubles, so that no estimate can overflow an integer.
    const double n = std::trunc(x.Get() + step * 0.5);
    // With step 1000, 2600 becomes 3100 after the half step is added, and taking off the remainder
    // 100 gives 3000.
    return n - std::fmod(n, static_cast<double>(step));
}

CCell SecantStep(CCell x1, CCell x2, CCell r1, CCell r2, int step) {
    const CCell d = r1 - r2;
    // Trials 1000 and 2000 with results -300 and 100 give -700000 / -400 = 1750, which a step of
    // 100 snaps to 1800. The tolerance keeps nearly equal results from dividing by almost nothing.
    CCell x = std::fabs(d.Get()) > kResultTolerance ? (r1 * x2 - x1 * r2) / d : (x1 + x2) * 0.5;
    x = RoundToStep(x, step);
    if ((r1 * r2).Get() <= 0.0) {
        const CCell lo = std::min(x1, x2);
        const CCell hi = std::max(x1, x2);
        // Snapping can push the trial onto or past an end, hence <= and >=. If the bracket is no
        // wider than one step, the clamp yields the opposite end.
        if (x <= lo)
            x = std::min(x + step, hi);
        else if (x >= hi)
            x = std::max(x - step, lo);
    } else if (x == x1 || x == x2) {
        if (r1 < r2)
            x = x1 > x2 ? x1 + step : x1 - step;
        else
            x = x2 > x1 ? x2 + step : x2 - step;
    }
    return x;
}

int16_t IntegerSecantStep(int16_t x1, int16_t x2, CCell r1, CCell r2, bool midpointOnly) {
    const CCell d = r1 - r2;
    // Ages 62 and 66 with results -300 and 100 give 65; midpointOnly gives 64.
    const CCell x =
        !midpointOnly && d.Get() != 0.0 ? (r1 * CCell(x2) - CCell(x1) * r2) / d : (CCell(x1) + CCell(x2)) * 0.5;
    // Held as an int so that the moves by one below cannot overflow 16 bits; the final ToShort
    // brings the result back into range.
    int n = ToShort(x.Get());
    if ((r1 * r2).Get() <= 0.0) {
        // Neighbours such as 64 and 65 have nothing between them, so a trial of 64 moves to 65.
        if (n == std::min(x1, x2))
            ++n;
        else if (n == std::max(x1, x2))
            --n;
    } else if (n == x1 || n == x2) {
        if (r1 < r2)
            n = x1 > x2 ? x1 + 1 : x1 - 1;
        else
            n = x2 > x1 ? x2 + 1 : x2 - 1;
    }
    return ToShort(n);
}

CCell EstimateShortfallCover(const CFlagSet& ownerKinds, int step) {
    CPlanContext* context = CurrentPlan();
    CWhatIfPlan* plan = CurrentWhatIfPlan();
    if (context == nullptr || plan == nullptr) return 0.0;
    CSumEff& cashFlow = context->GetSeries(DocSeries::CashFlow);
    cashFlow.RecalcIfDirty();

    // The first person's bit wins when both are given; with neither the
    // rate stays 0.
    const bool self = ownerKinds.Test(4);
    const bool spouse = ownerKinds.Test(5);
    CCell discount = 1.0;
    CCell sum = 0.0;
    CCell rate = 0.0;
    CSDate date = TodaySDate();
    for (int i = 0; i < cashFlow.GetCount(); ++i) {
        const CCell flow = cashFlow.GetAtOrZero(i);
        // The discount is updated after this line, so the first year counts in full. At a rate of
        // 0.05, deficits of 1000 now and 1050 a year later add up to 2000. Surplus years add
        // nothing and offset nothing, but still advance the discount.
        if (flow < 0.0) sum += -flow / discount;
        if (self || spouse)
            rate = (CCell(1.0) - plan->GetTaxRateAt(self, date)) * plan->GetTaxablePlannedReturnAt(self, date);
        discount *= CCell(1.0) + rate;
        date = date.PlusMonths(12);
    }
    return RoundToStep(sum, step);
}
