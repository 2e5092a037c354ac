/*
 * Fills a yearly series from a held amount definition and then limits it by an optional cap. Plan,
 * dirty flags and plan events are passed on to both owned parts, so the holder and its parts act
 * as one object. The setters edit the held definition in place when its class already fits;
 * otherwise they install another through Replace, which keeps the outgoing one for TakeReplaced to
 * recycle. A change of definition therefore calls TakeReplaced first and Replace second.
 */
#include "core/capped_amount.h"

#include <memory>
#include <utility>

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/indexed_amount.h"
#include "core/indexed_fct.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CCappedAmt, CEffGen, CCappedAmt::kSchema)

CCappedAmt::CCappedAmt() : CEffGen(EffKindsCappedAmounts()) {}

CCappedAmt::CCappedAmt(std::unique_ptr<CAmount> amount, std::unique_ptr<CCap> cap)
    : CEffGen(EffKindsCappedAmounts()), m_amount(std::move(amount)), m_cap(std::move(cap)) {}

CCappedAmt::CCappedAmt(const CCappedAmt& other)
    : CEffGen(other), m_amount(CloneAs(other.m_amount)), m_cap(CloneAs(other.m_cap)) {}

CCappedAmt& CCappedAmt::operator=(const CCappedAmt& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    m_amount = CloneAs(other.m_amount);
    m_cap = CloneAs(other.m_cap);
    // The clones are attached to this object's own plan, whatever plan the source's parts belong
    // to.
    SetPlan(GetPlan());
    return *this;
}

// The definition parked in m_replaced is left out: Replace detached it, and it gets a plan again
// only when it is reinstalled.
void CCappedAmt::SetPlan(CPlanContext* plan) {
    CEffGen::SetPlan(plan);
    if (m_amount != nullptr) m_amount->SetPlan(plan);
    if (m_cap != nullptr) m_cap->SetPlan(plan);
}

void CCappedAmt::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CCappedAmt));
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_amount.get());
        ar.WriteObject(m_cap.get());
        return;
    }
    // Both old parts go before anything is read, so a read that throws cannot leave an old part
    // beside a new one. The reads must keep the order of the writes, amount then cap.
    m_amount.reset();
    m_cap.reset();
    m_amount.reset(static_cast<CAmount*>(ar.ReadOwnedObject(RUNTIME_CLASS(CAmount))));
    m_cap.reset(static_cast<CCap*>(ar.ReadOwnedObject(RUNTIME_CLASS(CCap))));
    SetPlan(GetPlan());
}

bool CCappedAmt::TestFlagBit(uint16_t bits) const {
    return CEffGen::TestFlagBit(bits) || (m_amount != nullptr && m_amount->TestFlagBit(bits)) ||
           (m_cap != nullptr && m_cap->TestFlagBit(bits));
}

void CCappedAmt::ClearFlags(uint16_t bits) {
    CEffGen::ClearFlags(bits);
    if (m_amount != nullptr) m_amount->ClearFlags(bits);
    if (m_cap != nullptr) m_cap->ClearFlags(bits);
}

void CCappedAmt::OnPlanEvent(int event, PlanEventData data) {
    if (m_amount != nullptr) m_amount->OnPlanEvent(event, data);
    if (m_cap != nullptr) m_cap->OnPlanEvent(event, data);
}

// With no amount the series is left as it came in.
void CCappedAmt::FillSeries(CPlanContext& plan, CCellA& series) {
    if (m_amount == nullptr) return;
    if (m_cap == nullptr) {
        m_amount->FillSeries(plan, series);
        return;
    }
    // The amount may apply some limits itself while filling; a limit it reports as settled becomes
    // null here and is not applied again.
    const CapSettled settled = m_amount->FillSeriesCapped(plan, series, *m_cap);
    CIndexedAmt* amountLimit = settled.amount ? nullptr : m_cap->GetAmountCap();
    CPctOfSalary* percentLimit = settled.percent ? nullptr : m_cap->GetPercentCap();
    if (m_amount->AsPctOfSalary() != nullptr) {
        // The salary share holds only the covered months of its first and
        // last years; the dollar limit is a whole-year amount.
        if (amountLimit != nullptr) {
            // Example: a series starting in July covers 6 of 12 months, so a first cell of 3000
            // becomes 6000, is capped at 5000 and goes back to 2500. The last year is scaled
            // separately, and only when there are two cells or more.
            series.ProrateEnds2();
            series.ProrateLastYear2();
            m_cap->CapSeries(plan, series, *amountLimit);
            series.ProrateEnds();
            series.ProrateLastYear();
        }
        if (percentLimit != nullptr) m_cap->CapSeries(plan, series, *percentLimit);
    } else {
        // The reverse: a dollar amount is a whole-year figure, a salary share
        // limit covers only the months of the first and last years.
        if (percentLimit != nullptr) {
            // With the same July start, 6000 becomes 3000, a salary limit of 2000 applies, and
            // scaling back gives 4000. The dollar limit then follows on whole-year figures.
            series.ProrateEnds();
            series.ProrateLastYear();
            m_cap->CapSeries(plan, series, *percentLimit);
            series.ProrateEnds2();
            series.ProrateLastYear2();
        }
        if (amountLimit != nullptr) m_cap->CapSeries(plan, series, *amountLimit);
    }
}

void CCappedAmt::Replace(std::unique_ptr<CAmount> amount) {
    // Only one replaced definition is kept; an earlier one still parked is destroyed here.
    m_replaced = std::exchange(m_amount, std::move(amount));
    if (m_replaced != nullptr) m_replaced->SetPlan(nullptr);
    SetPlan(GetPlan());
    MarkDirty(kFlagRebuild);
}

template <class Amount>
std::unique_ptr<Amount> CCappedAmt::TakeReplaced(Amount&& fresh) {
    // The classes must match exactly, since the cast and the assignment below rely on it. A parked
    // definition of another class stays where it is.
    if (m_replaced == nullptr || m_replaced->GetRuntimeClass() != fresh.GetRuntimeClass())
        return std::make_unique<Amount>(std::move(fresh));
    std::unique_ptr<Amount> reused(static_cast<Amount*>(m_replaced.release()));
    *reused = fresh;
    return reused;
}

// Unlike Replace, this leaves m_replaced alone and does not detach the returned amount from its
// plan.
std::unique_ptr<CAmount> CCappedAmt::ExchangeAmount(std::unique_ptr<CAmount> amount) {
    std::unique_ptr<CAmount> held = std::exchange(m_amount, std::move(amount));
    SetPlan(GetPlan());
    MarkDirty(kFlagRebuild);
    return held;
}

bool CCappedAmt::SetIndexedAmount(CCell amount, CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate,
                                  CSDate switchDate, CCell step, CCell threshold) {
    if (CIndexedAmt* held = AsIndexedAmt()) {
        bool changed = held->SetAmount(amount);
        // The setter stands left of the || so that it runs even when an earlier field has already
        // changed; the other way round, later fields would be skipped.
        changed = held->SetStartDate(asOf) || changed;
        changed = held->SetRatesWithSwitch(firstRate, secondRate, switchDate) || changed;
        changed = held->SetStep(step) || changed;
        changed = held->SetThreshold(threshold) || changed;
        return changed;
    }
    std::unique_ptr<CIndexedAmt> made = TakeReplaced(CIndexedAmt());
    made->AssignParams(amount, asOf, firstRate, secondRate, switchDate, step, threshold);
    Replace(std::move(made));
    return true;
}

bool CCappedAmt::Set(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold) {
    return SetIndexedAmount(amount, asOf, rate, rate, CSDate(), step, threshold);
}

bool CCappedAmt::SetIndexedToday(CCell amount, const RateSpec& firstRate, const RateSpec& secondRate, CSDate switchDate,
                                 CCell step, CCell threshold) {
    if (CIndexedAmt* held = AsIndexedAmt()) {
        bool changed = held->SetAmountToday(amount);
        changed = held->SetRatesWithSwitch(firstRate, secondRate, switchDate) || changed;
        changed = held->SetStep(step) || changed;
        changed = held->SetThreshold(threshold) || changed;
        return changed;
    }
    std::unique_ptr<CIndexedAmt> made = TakeReplaced(CIndexedAmt());
    made->AssignParams(amount, TodaySDate(), firstRate, secondRate, switchDate, step, threshold);
    Replace(std::move(made));
    return true;
}

bool CCappedAmt::SetToday(CCell amount, const RateSpec& rate, CCell step, CCell threshold) {
    return SetIndexedToday(amount, rate, rate, CSDate(), step, threshold);
}

bool CCappedAmt::AssignGeneratorValues(const CIndexedFct& values) {
    if (CIndexedFct* held = AsIndexedFct()) {
        // The values may be the held definition itself, which is no change. Any other source
        // counts as one, even with equal values.
        if (held == &values) return false;
        *held = values;
        return true;
    }
    Replace(std::make_unique<CIndexedFct>(values));
    return true;
}

bool CCappedAmt::SetPctOfSalary(CCell fraction, const CFlagSet& persons) {
    if (CPctOfSalary* held = AsPctOfSalary()) {
        bool changed = held->SetPercent(fraction);
        changed = held->SetPersons(persons) || changed;
        return changed;
    }
    Replace(TakeReplaced(CPctOfSalary(fraction, persons)));
    return true;
}

// The factory runs before the swap, so it can still read the held amount. If it returns null, the
// holder is left without an amount.
void CCappedAmt::ReplaceGenerator(const std::function<std::unique_ptr<CAmount>()>& factory) { Replace(factory()); }

bool CCappedAmt::EnsureCap(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold) {
    if (m_cap == nullptr) {
        m_cap = std::make_unique<CCap>();
        m_cap->SetPlan(GetPlan());
    }
    return m_cap->Set(amount, asOf, rate, step, threshold);
}

void CCappedAmt::SetCapFrom(const CCap& cap) {
    // Passing the held cap itself does nothing, not even marking it dirty. Otherwise an existing
    // cap is assigned in place, so pointers from GetCap stay valid.
    if (m_cap.get() == &cap) return;
    if (m_cap == nullptr) m_cap = std::make_unique<CCap>();
    *m_cap = cap;
    m_cap->SetPlan(GetPlan());
    m_cap->MarkDirty(kFlagRebuild);
}

void CCappedAmt::RemoveCapAmount() {
    // The cap object stays even when its last part is gone, so CapTestDirty still asks it for its
    // flags.
    if (m_cap != nullptr) m_cap->RemoveAmountCap();
}

void CCappedAmt::RemoveCapPercent() {
    if (m_cap != nullptr) m_cap->RemovePercentCap();
}

CIndexedAmt* CCappedAmt::GetCapAmount() const { return m_cap != nullptr ? m_cap->GetAmountCap() : nullptr; }
