/*
 * Grows an amount from its as-of month at the rates kept by the base class, optionally moving only
 * in whole steps above a threshold. ValueAt answers for one date and FillSeries for a whole
 * series, both starting from GrowFromAsOf. The setters compare first and mark the object for
 * rebuilding only when something changed. FillSeriesCapped tries to settle a cap for all years
 * with one comparison at the as-of month, and otherwise leaves the capping to its caller.
 */
#include "core/indexed_amount.h"

#include <cmath>

#include "core/archive_block.h"
#include "core/cap.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/recalc_context.h"
#include "core/utilities_growth.h"
#include "core/year_flags.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CIndexedAmt, CIndexedQuantity, CIndexedAmt::kSchema)

CIndexedAmt::CIndexedAmt(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold)
    : CIndexedQuantity(asOf, rate, rate, CSDate()), m_amount(amount), m_step(step), m_threshold(threshold) {}

void CIndexedAmt::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CIndexedAmt));
    if (ar.IsStoring()) {
        CIndexedQuantity::Serialize(ar);
        ar << m_amount << m_step << m_threshold;
        return;
    }
    if (block.GetVersion() >= 2) {
        CIndexedQuantity::Serialize(ar);
        ar >> m_amount >> m_step >> m_threshold;
        return;
    }
    // Before version 2 the date and a single rate sat between the amount and the step, and the
    // base part was only CAmount's. The reads must keep that order, so date and rate wait in
    // locals until everything is read.
    CAmount::Serialize(ar);
    CSDate asOf;
    RateSpec rate;
    ar >> m_amount;
    asOf.Serialize(ar);
    rate.Serialize(ar);
    ar >> m_step >> m_threshold;
    SetStartDate(asOf);
    SetRates(rate);
}

void CIndexedAmt::AssignParams(CCell amount, CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate,
                               CSDate switchDate, CCell step, CCell threshold) {
    SetAmount(amount);
    SetStartDate(asOf);
    SetRatesWithSwitch(firstRate, secondRate, switchDate);
    SetStep(step);
    SetThreshold(threshold);
}

bool CIndexedAmt::SetAmount(CCell amount) {
    if (amount == m_amount) return false;
    m_amount = amount;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CIndexedAmt::SetStep(CCell step) {
    if (step == m_step) return false;
    m_step = step;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CIndexedAmt::SetThreshold(CCell threshold) {
    if (threshold == m_threshold) return false;
    m_threshold = threshold;
    MarkDirty(kFlagRebuild);
    return true;
}

// The comparison is with the rounded figure, so entering today's displayed amount again leaves the
// as-of date alone. Otherwise the amount is restated as of today. The field is set directly
// because a rebuild is due even if the number is unchanged: 1000 grown to 1030 and reset to 1000
// still moves the date.
bool CIndexedAmt::SetAmountToday(CCell amount) {
    if (amount == AmountToday()) return false;
    m_amount = amount;
    SetStartDate(TodaySDate());
    MarkDirty(kFlagRebuild);
    return true;
}

bool CIndexedAmt::HasValue() const { return std::fabs(m_amount.Get()) > 1e-7; }

CCell CIndexedAmt::AmountToday() const { return ValueAt(TodaySDate()).Rounded(); }

// A step that is not positive turns stepping off. At or below the threshold the result is the
// original amount, not the grown value. With threshold 1000 and step 300, 1700 gives 1000 + 2 x
// 300 = 1600.
CCell CIndexedAmt::Stepped(double value) const {
    if (!(m_step > 0.0)) return value;
    if (value <= m_threshold.Get()) return m_amount;
    return m_threshold.Get() + std::floor((value - m_threshold.Get()) / m_step.Get()) * m_step.Get();
}

CCell CIndexedAmt::ValueAt(CSDate date) const {
    if (ResolvedMonth(date) < ResolvedMonth(GetStartDate())) return m_amount;
    // A fixed 0 % rate throughout never moves the amount, so it never crosses
    // a step: the filled series holds the amount itself in every year
    // (FillSeries), and the value at a date must show the same figure rather
    // than the amount floored to a whole step (1000 with steps of 300 is
    // 1000, not 900).
    if (HasSingleRate() && GetFirstRate() == RateSpec::FixedThousandths(0)) return m_amount;
    return Stepped(GrowFromAsOf(date, m_amount.Get()));
}

void CIndexedAmt::FillSeries(CPlanContext& plan, CCellA& series) {
    FillValues(series, &plan.GetRecalcContext().Powers());
}

void CIndexedAmt::FillValues(CCellA& series, CYearPowers* powers) const {
    if (series.IsEmpty()) return;
    // This start value is grown but not yet stepped; step, threshold and amount go along
    // separately.
    const double start = GrowFromAsOf(series.GetStart(), m_amount.Get(), powers);
    FillGrowingFrom(series, start, m_step, m_threshold, m_amount);
}

CapSettled CIndexedAmt::FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap& cap) {
    CIndexedAmt* limit = cap.GetAmountCap();
    const double rThis = GetFirstRate().GetRate();
    // With one rate on each side and no steps, the two curves cross at most once, so their rates
    // and their amounts at one month decide every later year. The null test must come before the
    // uses of limit.
    const bool shortcut = rThis == GetSecondRate().GetRate() && limit != nullptr && m_step == 0.0 &&
                          limit->GetStep() == 0.0 &&
                          limit->GetFirstRate().GetRate() == limit->GetSecondRate().GetRate();
    if (!shortcut) {
        FillSeries(plan, series);
        return {};
    }
    const double rCap = limit->GetFirstRate().GetRate();
    // Brings the cap to this amount's as-of month so the two are comparable: a cap of 1000 at 3 %
    // dated a year earlier counts as 1030.
    const double capAtAsOf = GrowAmountBetweenDates(limit->ResolvedMonth(limit->GetStartDate()),
                                                    ResolvedMonth(GetStartDate()), limit->GetAmount().Get(), rCap);
    const double amount = m_amount.Get();
    if (rThis <= rCap && amount <= capAtAsOf) {
        // Never above the cap.
        FillSeries(plan, series);
        // An amount that starts level with the cap keeps its own figures but is flagged as capped
        // in every year.
        if (std::fabs(amount - capAtAsOf) < 1e-7) series.SetReasonAllYears(kReasonCapped, true);
        return {.amount = true};
    }
    // At equal rates the amount must already exceed the cap here, since the branch above took the
    // rest, and the gap never closes. A faster rate starting at or above the cap stays there too.
    if ((rThis <= rCap && rThis == rCap) || (rThis > rCap && amount >= capAtAsOf)) {
        // Above the cap in every year.
        limit->FillSeries(plan, series);
        series.SetReasonAllYears(kReasonCapped, true);
        return {.amount = true};
    }
    // Crosses the cap in some year: the capped amount caps year by year.
    FillSeries(plan, series);
    // The empty result tells the caller that the amount is not settled. For example, 1000 at 5 %
    // against 1030 at 3 % is below after one year (1050 to 1060.9) and above after two (1102.5 to
    // 1092.7).
    return {};
}
