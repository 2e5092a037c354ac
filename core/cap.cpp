/*
 * Holds a limit made of up to two owned parts, a dated amount and a percentage of salary, either
 * of which may be absent. The cap passes its plan, events and flag operations on to whichever
 * parts exist, so callers can treat it as one object. Setting a part creates it on first use and
 * updates it in place afterwards. Applying a limit is separate: CapSeries has a generator fill a
 * temporary series and cuts the given series by it.
 */
#include "core/cap.h"

#include <utility>

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CCap, CEffGen, CCap::kSchema)

CCap::CCap() : CEffGen(EffKindsCaps()) {}

CCap::CCap(const CIndexedAmt& amountCap) : CEffGen(EffKindsCaps()), m_amountCap(CloneAs(&amountCap)) {}

CCap::CCap(std::unique_ptr<CIndexedAmt> amountCap, std::unique_ptr<CPctOfSalary> percentCap)
    : CEffGen(EffKindsCaps()), m_amountCap(std::move(amountCap)), m_percentCap(std::move(percentCap)) {}

CCap::CCap(const CCap& other)
    : CEffGen(other), m_amountCap(CloneAs(other.m_amountCap)), m_percentCap(CloneAs(other.m_percentCap)) {}

CCap& CCap::operator=(const CCap& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    m_amountCap = CloneAs(other.m_amountCap);
    m_percentCap = CloneAs(other.m_percentCap);
    // The parts were just replaced by clones, so the plan is handed down again; this cap keeps its
    // own plan pointer through the call.
    SetPlan(GetPlan());
    return *this;
}

void CCap::SetPlan(CPlanContext* plan) {
    CEffGen::SetPlan(plan);
    if (m_amountCap != nullptr) m_amountCap->SetPlan(plan);
    if (m_percentCap != nullptr) m_percentCap->SetPlan(plan);
}

CCap::~CCap() = default;

void CCap::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CCap));
    CEffGen::Serialize(ar);
    // The amount part goes first and the percentage part second, and loading must read them in the
    // same order. An absent part is written as a null object.
    if (ar.IsStoring()) {
        ar.WriteObject(m_amountCap.get());
        ar.WriteObject(m_percentCap.get());
        return;
    }
    // Both old parts go before the first read, so a read that throws cannot leave a former part
    // beside a new one.
    m_amountCap.reset();
    m_percentCap.reset();
    m_amountCap.reset(static_cast<CIndexedAmt*>(ar.ReadOwnedObject(RUNTIME_CLASS(CIndexedAmt))));
    m_percentCap.reset(static_cast<CPctOfSalary*>(ar.ReadOwnedObject(RUNTIME_CLASS(CPctOfSalary))));
    SetPlan(GetPlan());
}

bool CCap::TestFlagBit(uint16_t bits) const {
    // A flag set on either part counts as set on the cap, which is why ClearFlags has to reach the
    // parts too; otherwise a cleared bit would still test as set.
    return CEffGen::TestFlagBit(bits) || (m_amountCap != nullptr && m_amountCap->TestFlagBit(bits)) ||
           (m_percentCap != nullptr && m_percentCap->TestFlagBit(bits));
}

void CCap::ClearFlags(uint16_t bits) {
    CEffGen::ClearFlags(bits);
    if (m_amountCap != nullptr) m_amountCap->ClearFlags(bits);
    if (m_percentCap != nullptr) m_percentCap->ClearFlags(bits);
}

void CCap::OnPlanEvent(int event, PlanEventData data) {
    if (m_amountCap != nullptr) m_amountCap->OnPlanEvent(event, data);
    if (m_percentCap != nullptr) m_percentCap->OnPlanEvent(event, data);
}

bool CCap::Set(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold) {
    // A new part has to be given the plan here, since the earlier SetPlan found no part to pass it
    // to. Creation counts as a change whatever the values are.
    if (m_amountCap == nullptr) {
        m_amountCap = std::make_unique<CIndexedAmt>(amount, asOf, rate, step, threshold);
        m_amountCap->SetPlan(GetPlan());
        MarkDirty(kFlagRebuild);
        return true;
    }
    bool changed = m_amountCap->SetAmount(amount);
    // The setter stands to the left of || so that it runs even when an earlier one reported a
    // change; the other order would skip it.
    changed = m_amountCap->SetStartDate(asOf) || changed;
    changed = m_amountCap->SetRates(rate) || changed;
    changed = m_amountCap->SetStep(step) || changed;
    changed = m_amountCap->SetThreshold(threshold) || changed;
    return changed;
}

bool CCap::SetPercentAndFlags(CCell fraction, const CFlagSet& persons) {
    if (m_percentCap == nullptr) {
        m_percentCap = std::make_unique<CPctOfSalary>(fraction, persons);
        m_percentCap->SetPlan(GetPlan());
        MarkDirty(kFlagRebuild);
        return true;
    }
    bool changed = m_percentCap->SetPercent(fraction);
    changed = m_percentCap->SetPersons(persons) || changed;
    return changed;
}

void CCap::RemoveAmountCap() {
    // Removing an absent part returns early, so it does not ask for a rebuild.
    if (m_amountCap == nullptr) return;
    m_amountCap.reset();
    MarkDirty(kFlagRebuild);
}

void CCap::RemovePercentCap() {
    if (m_percentCap == nullptr) return;
    m_percentCap.reset();
    MarkDirty(kFlagRebuild);
}

void CCap::CapSeries(CPlanContext& plan, CCellA& series, CAmount& generator) {
    if (series.IsEmpty()) return;
    // The limit takes the series' own start and end so that cells with the same index stand for
    // the same year. In an audit effect, values 5000 and 8000 under limits of 6000 become 5000 and
    // 6000, and the second year is marked as capped.
    const CScratchSeries limit(RecalcContextOf(&plan), series.GetStart(), series.GetEnd());
    generator.FillSeries(plan, *limit);
    series.CapBy(*limit);
}
