/*
 * Keeps an as-of date, two rates and a switch date, and grows either one value or a whole series
 * by them. The setters compare before storing and mark the amount dirty only on a change. Both
 * growth methods ask HasSingleRate first, then hand on one rate or two periods split at the switch
 * month, with event dates already resolved.
 */
#include "core/indexed_quantity.h"

#include <array>

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/utilities_growth.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CIndexedQuantity, CAmount, CIndexedQuantity::kSchema)

CIndexedQuantity::CIndexedQuantity(CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate,
                                   CSDate switchDate)
    : m_asOf(asOf), m_firstRate(firstRate), m_secondRate(switchDate.IsUnset() ? firstRate : secondRate),
      m_switchDate(switchDate) {}

void CIndexedQuantity::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIndexedQuantity));
    CAmount::Serialize(ar);
    m_asOf.Serialize(ar);
    m_firstRate.Serialize(ar);
    m_secondRate.Serialize(ar);
    m_switchDate.Serialize(ar);
}

void CIndexedQuantity::OnPlanEvent(int event, PlanEventData data) {
    if (event != kEventDateMoved) return;
    const int k = EventDateNumber(data);
    if (m_asOf.EventNumber() == k || m_switchDate.EventNumber() == k) MarkDirty(kFlagRebuild);
}

bool CIndexedQuantity::SetStartDate(CSDate asOf) {
    // The dates are compared as stored, without looking up events.
    if (asOf.GetRaw() == m_asOf.GetRaw()) return false;
    m_asOf = asOf;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CIndexedQuantity::SetRates(const RateSpec& rate) {
    bool changed = false;
    if (!(m_firstRate == rate)) {
        m_firstRate = rate;
        MarkDirty(kFlagRebuild);
        changed = true;
    }
    if (!(m_secondRate == rate)) {
        m_secondRate = rate;
        MarkDirty(kFlagRebuild);
        changed = true;
    }
    // SetSwitchDate stands first because || would skip it once changed is true, leaving the old
    // switch date in place.
    return SetSwitchDate(CSDate()) || changed;
}

bool CIndexedQuantity::SetRatesWithSwitch(const RateSpec& firstRate, const RateSpec& secondRate, CSDate switchDate) {
    bool changed = false;
    // Unlike the constructor, this keeps the second rate as given even with an unset switch date;
    // HasSingleRate then leaves it out of the growth.
    if (!(m_firstRate == firstRate) || !(m_secondRate == secondRate)) {
        m_firstRate = firstRate;
        m_secondRate = secondRate;
        MarkDirty(kFlagRebuild);
        changed = true;
    }
    return SetSwitchDate(switchDate) || changed;
}

bool CIndexedQuantity::SetSwitchDate(CSDate switchDate) {
    if (switchDate.GetRaw() == m_switchDate.GetRaw()) return false;
    m_switchDate = switchDate;
    MarkDirty(kFlagRebuild);
    return true;
}

CSDate CIndexedQuantity::ResolvedMonth(CSDate date) const {
    // A plain month, the usual case, asks no plan.
    return date.IsNamedDate() ? date.Resolve(ObjectEventDates(*this)) : date;
}

bool CIndexedQuantity::HasSingleRate() const {
    // Equal rates need no split, and a switch date without a usable month never takes effect, so
    // the first rate runs throughout.
    return m_firstRate == m_secondRate || ResolvedMonth(m_switchDate).IsUnsetOrInvalid();
}

double CIndexedQuantity::GrowFromAsOf(CSDate to, double value, CYearPowers* powers) const {
    const CSDate from = ResolvedMonth(m_asOf);
    const CSDate until = ResolvedMonth(to);
    // At a single rate of 2%, 1000 as of 2020 becomes 1000 * 1.02 * 1.02 = 1040.40 in 2022.
    if (HasSingleRate()) return GrowAmountBetweenDates(from, until, value, m_firstRate.GetRate(), powers);
    const std::array<RateSpec, 2> rates{m_firstRate, m_secondRate};
    // Each end closes the rate at the same index; the last is unset because the second period
    // stays open.
    const std::array<CSDate, 2> ends{ResolvedMonth(m_switchDate), CSDate()};
    return GrowAmountOverPeriods(from, until, value, rates, ends, powers);
}

void CIndexedQuantity::FillGrowingFrom(CCellA& series, double startValue, CCell step, CCell base,
                                       CCell floorValue) const {
    if (HasSingleRate()) {
        const CSDate end;
        series.FillGrowing(startValue, 1, &m_firstRate, &end, step, base, floorValue);
        return;
    }
    const RateSpec rates[2] = {m_firstRate, m_secondRate};
    const CSDate ends[2] = {ResolvedMonth(m_switchDate), CSDate()};
    series.FillGrowing(startValue, 2, rates, ends, step, base, floorValue);
}
