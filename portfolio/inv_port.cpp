#include "portfolio/inv_port.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/current_plan.h"
#include "core/flag_set.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/utilities_growth.h"
#include "platform/base/archive.h"
#include "platform/base/archive_exception.h"
#include "portfolio/person_predicates.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CInvPort, CPort, CInvPort::kSchema)

namespace {

constexpr CSDate kFirstPlannedMonth = CSDate(1900, 1);
// A cell counts when its magnitude exceeds this.
constexpr double kNonZero = 1e-7;
constexpr uint32_t kReturnBeforeRetirementText = 143;
constexpr uint32_t kReturnAfterRetirementText = 144;

// The kinds of each flow effect beside the portfolio's owner bits.
constexpr CFlagSet kFlowKinds[CInvPort::kFlowCount] = {
    CFlagSet::Of({0, 7, 20}),  // withdrawals subject to taxes
    CFlagSet::Of({0, 7, 21}),  // tax-free withdrawals
    CFlagSet::Of({1, 40}),     // tax on withdrawals
    CFlagSet::Of({1, 41}),     // tax on portfolio gains
    CFlagSet::Of({0, 7, 26}),  // investment gains
    CFlagSet::Of({1, 31}),     // reinvested gains
};

}  // namespace

// The months an effect is made over, resolved in the portfolio's plan, and
// what Create leaves over them, worked out once for the effects that share
// them: the cell for each of their years; -1 when they make no series.
struct CInvPort::EffectSpan {
    CSDate start;
    CSDate end;
    int years = -1;

    EffectSpan(CSDate from, CSDate to, const CStrDateA* events) : start(from.Resolve(events)), end(to.Resolve(events)) {
        if (!start.IsUnsetOrInvalid() && !end.IsUnsetOrInvalid() && !(end < start))
            years = end.GetYear() - start.GetYear() + 1;
    }
    // Whether the series runs over exactly these years, as Create leaves it.
    bool Fits(const CCellA& series) const {
        return years >= 0 && series.GetStart().GetRaw() == start.GetRaw() && series.GetEnd().GetRaw() == end.GetRaw() &&
               series.GetCount() == years;
    }
};

namespace {

bool HoldsNonZeroCell(const CEffect& effect) {
    for (CCell cell : effect.Cells())
        if (std::fabs(cell.Get()) > kNonZero) return true;
    return false;
}

// The same over the cells up to index last (none below 0), the last first:
// a flow's cells after its last write are the zeros it was made with.
bool HoldsNonZeroCellUpTo(const CEffect& effect, int last) {
    const std::vector<CCell>& cells = effect.Cells();
    for (int i = std::min(last, static_cast<int>(cells.size()) - 1); i >= 0; --i)
        if (std::fabs(cells[static_cast<size_t>(i)].Get()) > kNonZero) return true;
    return false;
}

}  // namespace

CInvPort::CInvPort(const std::string& name, CCell rate, const CFlagSet& kinds) : CPort(name, kinds) {
    AddPlannedEntry(kFirstPlannedMonth, rate);
}

void CInvPort::AddPlannedEntry(CSDate date, CCell rate) {
    m_planned.Add(std::make_unique<CPlannedAlloc>(date, rate, 1.0));
    ForgetSteps();
}

CInvPort::CInvPort(const CInvPort& other)
    : CPort(other), m_holdings(other.m_holdings), m_planned(other.m_planned), m_value(other.m_value) {}

CInvPort& CInvPort::operator=(const CInvPort& other) {
    if (this == &other) return *this;
    CPort::operator=(other);
    m_holdings = other.m_holdings;
    m_planned = other.m_planned;
    m_value = other.m_value;
    ForgetSteps();
    m_summedPlan = nullptr;
    m_summedHold = 0;
    return *this;
}

CInvPort::~CInvPort() = default;

void CInvPort::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInvPort));
    CPort::Serialize(ar);
    m_holdings.Serialize(ar);
    m_planned.Serialize(ar);
    if (ar.IsStoring()) return;
    ForgetSteps();
    m_summedPlan = nullptr;
    m_summedHold = 0;
    // Every portfolio answers its return from entry 0 on: a file without it
    // is damaged.
    if (m_planned.GetSize() == 0 || m_planned.GetEntry(0) == nullptr) {
        m_planned.RemoveAll();
        throw CArchiveException(CArchiveException::generic);
    }
    m_planned.GetEntry(0)->SetDate(kFirstPlannedMonth);
}

void CInvPort::RemoveEffects() {
    CPort::RemoveEffects();
    m_filedValue = nullptr;
    m_filedCount = 0;
}

CPlannedAlloc* CInvPort::Entry(int index) const {
    const int count = m_planned.GetSize();
    if (index == 1 && count == 1) index = 0;
    if (index < 0 || index >= count) return nullptr;
    return m_planned.GetEntry(index);
}

int16_t CInvPort::ReferenceMonth(CSDate date) const { return date.Resolve(ObjectEventDates(*this)).GetRaw(); }

CPlannedAlloc* CInvPort::EntryAt(CSDate date) const {
    if (!m_steps.prepared) {
        const int index = m_planned.IndexAtDate(date, ObjectEventDates(*this));
        return index < 0 ? nullptr : m_planned.GetEntry(index);
    }
    const int16_t month = MonthOf(date);
    const std::vector<EntryMonth>& months = m_steps.entryMonths;
    for (auto it = months.rbegin(); it != months.rend(); ++it)
        if (it->entry != nullptr && it->month <= month) return it->entry;
    return nullptr;
}

const CPlannedAlloc* CInvPort::FindStepEntry(CSDate date) {
    const CPlannedAlloc* entry = EntryAt(date);
    if (!m_steps.prepared) return entry;
    // The last entry whose month has come stays in force from its month
    // until the first month of an entry after it in the list.
    const int month = MonthOf(date);
    const std::vector<EntryMonth>& months = m_steps.entryMonths;
    int from = std::numeric_limits<int>::min();
    int until = std::numeric_limits<int>::max();
    for (const EntryMonth& entryMonth : months) {
        if (entryMonth.entry == nullptr) continue;
        if (entryMonth.month <= month) {
            from = entryMonth.month;
            until = std::numeric_limits<int>::max();
        } else {
            until = std::min(until, int{entryMonth.month});
        }
    }
    m_steps.inForce = entry;
    m_steps.inForceFrom = from;
    m_steps.inForceUntil = until;
    return entry;
}

void CInvPort::PrepareSteps() {
    std::vector<EntryMonth>& months = m_steps.entryMonths;
    months.clear();
    const CStrDateA* events = ObjectEventDates(*this);
    for (int i = 0; i < m_planned.GetSize(); ++i) {
        CPlannedAlloc* entry = m_planned.GetEntry(i);
        months.push_back({entry != nullptr ? entry->GetDate().Resolve(events).GetRaw() : CSDate::kInvalid, entry});
    }
    const auto cellsOf = [](CEffect* effect) {
        return effect != nullptr ? EffectCells{effect->CellData(), effect->GetCount()} : EffectCells{};
    };
    m_steps.flowYears = std::numeric_limits<int>::max();
    for (int flow = 0; flow < kFlowCount; ++flow) {
        m_steps.flows[flow] = cellsOf(m_flows[flow].get());
        m_steps.flowYears = std::min(m_steps.flowYears, m_steps.flows[flow].count);
    }
    m_steps.value = cellsOf(m_ownedValue.get());
    m_steps.valueFirstYear = m_ownedValue != nullptr ? m_ownedValue->GetStart().GetYearIndex() : 0;
    m_steps.inForceFrom = 0;
    m_steps.inForceUntil = 0;
    m_steps.prepared = true;
}

void CInvPort::ForgetSteps() {
    m_steps.prepared = false;
    m_steps.inForceFrom = 0;
    m_steps.inForceUntil = 0;
    m_steps.flows = {};
    m_steps.flowYears = 0;
    m_steps.value = {};
}

CCell CInvPort::GetPlannedReturnAt(CSDate date) const {
    const CPlannedAlloc* entry = EntryAt(date);
    return entry != nullptr ? entry->GetRate() : CCell(0.0);
}

const CInvPort& CInvPort::MixSource() const {
    // A portfolio no plan's list holds (a copy being edited) has its own.
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    if (plan == nullptr || !plan->GetOneOverallMix()) return *this;
    const auto* joint = dynamic_cast<const CInvPort*>(plan->GetGoalPortfolio(GoalPortfolio::JointTaxable));
    return joint != nullptr ? *joint : *this;
}

const CAssetAlloc* CInvPort::SuggestedAllocationAt(CSDate date) const {
    const CInvPort& source = MixSource();
    const CPlannedAlloc* entry = source.EntryAt(date);
    return entry != nullptr ? entry->FindFrontierAllocation(source.IsTaxable()) : nullptr;
}

CCell CInvPort::GetPlannedReturn(int index) const {
    const CPlannedAlloc* entry = Entry(index);
    return entry != nullptr ? entry->GetRate() : CCell(0.0);
}

bool CInvPort::SetPlannedReturnAtDate(CSDate date, CCell rate) {
    CPlannedAlloc* entry = EntryAt(date);
    if (entry == nullptr || entry->GetRate() == rate) return false;
    entry->SetRate(rate);
    MarkDirty(kFlagRebuild);
    return true;
}

bool CInvPort::SetPlannedReturn(int index, CCell rate) {
    CPlannedAlloc* entry = Entry(index);
    if (entry == nullptr || entry->GetRate() == rate) return false;
    entry->SetRate(rate);
    MarkDirty(kFlagRebuild);
    return true;
}

bool CInvPort::SetPlannedDate(int index, CSDate date) {
    CPlannedAlloc* entry = Entry(index);
    if (entry == nullptr || SameMonth(entry->GetDate(), date, ObjectEventDates(*this))) return false;
    entry->SetDate(date);
    ForgetSteps();
    MarkDirty(kFlagRebuild);
    return true;
}

CSDate CInvPort::GetPlannedDate(int index) const {
    const CPlannedAlloc* entry = Entry(index);
    return entry != nullptr ? entry->GetDate() : CSDate();
}

void CInvPort::AddReportRows(CReportDef& report) {
    CPort::AddReportRows(report);
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    const bool hasSpouse = PortfolioPlanHasSpouse(*this);
    const CStrDateA* events = ObjectEventDates(*this);
    const bool self = IsFirstPersonOwner();
    const bool spouse = IsSpouseOwner() && hasSpouse;
    const bool taxable = GetKinds() == kTaxablePortKinds;
    if ((self && !IsRetiredToday(false, events)) || (spouse && !IsRetiredToday(true, events)) ||
        (taxable && NobodyRetiredToday(hasSpouse, events)))
        AddRateRow(report, kReturnBeforeRetirementText, GetPlannedReturn(0));
    if ((self && StillRetires(false, events)) || (spouse && StillRetires(true, events)) ||
        (taxable && AnyoneStillRetires(hasSpouse, events)))
        AddRateRow(report, kReturnAfterRetirementText, GetPlannedReturn(1));
}

void CInvPort::AddRateRow(CReportDef& report, uint32_t label, CCell rate) {
    report.NewRow(kRowDetail);
    report.AddDbTextCell(label);
    report.AddRateCell(RateSpec(rate));
}

std::string CInvPort::GetCaption(bool) const { return GetName(); }
std::string CInvPort::GetShortCaption() const { return GetName(); }

void CInvPort::SumHoldings(CPlanContext&) { m_value = m_holdings.Total(); }

bool CInvPort::SummedInThisHold(const CPortfolioPlanContext& plan) {
    const uint64_t hold = plan.HeldListsSerial();
    const bool summed = hold != 0 && m_summedPlan == &plan && m_summedHold == hold;
    m_summedPlan = &plan;
    m_summedHold = hold;
    return summed;
}

std::unique_ptr<CEffect> CInvPort::NewPortEffect(const CFlagSet& kinds, CSDate first, CSDate last) {
    return NewEffect(GetName(), kinds, first, last, this, nullptr, nullptr);
}

std::unique_ptr<CEffect> CInvPort::RenewEffect(int slot, const CFlagSet& kinds, const EffectSpan& span) {
    const auto index = static_cast<size_t>(slot);
    std::unique_ptr<CEffect> effect = std::move(m_kept[index]);
    const bool zeros = std::exchange(m_keptZeros[index], false);
    if (effect == nullptr) return NewPortEffect(kinds, span.start, span.end);
    effect->SetInUse(1);
    if (!span.Fits(*effect)) {
        effect->Create(GetName(), kinds, span.start, span.end, this, nullptr, nullptr);
        return effect;
    }
    // What Create leaves, without emptying and growing the cells again.
    if (!zeros) std::fill_n(effect->CellData(), effect->GetCount(), CCell(0.0));
    if (effect->GetName() != GetName()) effect->SetName(GetName());
    effect->SetKinds(kinds);
    effect->SetGenerator(this);
    effect->SetCounterpart(nullptr);
    effect->SetLink(nullptr);
    return effect;
}

void CInvPort::CreateEffects(CSDate first, CSDate last) {
    DropEffects();
    const CFlagSet owner = GetKinds().OwnerBits();
    const CStrDateA* events = ObjectEventDates(*this);
    const EffectSpan flowSpan(first, last, events);
    for (int flow = 0; flow < kFlowCount; ++flow) m_flows[flow] = RenewEffect(flow, owner | kFlowKinds[flow], flowSpan);
    m_ownedValue = RenewEffect(kValueSlot, GetKinds(), EffectSpan(flowSpan.start.PlusMonths(-12), last, events));
    m_lastWritten = NoneWritten();
    m_yearCounter = 0;
    m_firstYear = 1;
    PrepareSteps();
}

void CInvPort::ReleaseToSlot(CPlanContext& plan, int slot, std::unique_ptr<CEffect>& effect,
                             std::optional<EffectList> into) {
    if (effect == nullptr) return;
    CEffect* filed = effect.get();
    const bool nonZero = slot >= 0 && slot < kFlowCount
                             ? HoldsNonZeroCellUpTo(*effect, m_lastWritten[static_cast<size_t>(slot)])
                             : HoldsNonZeroCell(*effect);
    if (nonZero) {
        std::optional<EffectList> list = into;
        if (list)
            plan.GetEffectList(*list).Add(std::move(effect));
        else
            list = FileEffectIn(plan, std::move(effect));
        // Beyond the notes' room, the count of filed effects tells the
        // reset to search the lists.
        if (list && m_filedCount < static_cast<int>(m_filed.size())) m_filed[m_filedCount++] = {filed, *list, slot};
        if (slot == kValueSlot && list) m_filedValue = filed;
        return;
    }
    // Most of a portfolio's flows stay empty: their buffers serve its next
    // projection's effects.
    if (slot != kNoSlot && m_kept[static_cast<size_t>(slot)] == nullptr) {
        // A flow no step wrote still holds the zeros it was made with.
        m_keptZeros[static_cast<size_t>(slot)] = slot < kFlowCount && m_lastWritten[static_cast<size_t>(slot)] < 0;
        m_kept[static_cast<size_t>(slot)] = std::move(effect);
    } else
        KeepSpareEffect(&plan.GetRecalcContext(), std::move(effect));
}

void CInvPort::ReleaseEffects(CPlanContext& plan) {
    ForgetSteps();
    for (int flow = 0; flow < kFlowCount; ++flow) ReleaseToSlot(plan, flow, m_flows[flow]);
    ReleaseToSlot(plan, kNoSlot, m_passedOn, EffectList::Transfers);
    if (m_ownedValue == nullptr) return;
    m_filedValue = nullptr;
    ReleaseToSlot(plan, kValueSlot, m_ownedValue);
}

void CInvPort::TakeBackEffects() {
    m_filedValue = nullptr;
    // Nothing filed since the last take-back or removal: no list holds an
    // effect of the portfolio (a projection's second start, or its first).
    if (m_filedCount == 0 && FiledSinceRemoval() == 0) {
        ForgetFiledEffects();
        return;
    }
    CPlanContext* plan = GetPlan();
    // Each effect a list took counts once: when the count is what this
    // portfolio filed and each of those is still where it went, no other
    // effect of the portfolio is in a list.
    bool all = plan != nullptr && FiledSinceRemoval() == static_cast<uint32_t>(m_filedCount);
    // The last filed first: each lies nearest the end of its list.
    for (int i = m_filedCount - 1; i >= 0 && plan != nullptr; --i) {
        const FiledEffect& filed = m_filed[static_cast<size_t>(i)];
        CEffectA& list = plan->GetEffectList(filed.list);
        int index = list.GetUpperBound();
        while (index >= 0 && list.GetAt(index) != filed.effect) --index;
        // Another effect may have come to the same address: only the
        // portfolio's own is taken.
        if (index < 0 || list.GetEffect(index)->GetGenerator() != this) {
            all = false;
            continue;
        }
        std::unique_ptr<CEffect> effect(static_cast<CEffect*>(list.Detach(index).release()));
        if (filed.slot != kNoSlot && m_kept[static_cast<size_t>(filed.slot)] == nullptr)
            m_kept[static_cast<size_t>(filed.slot)] = std::move(effect);
        else
            KeepSpareEffect(RecalcContextOf(GetPlan()), std::move(effect));
    }
    m_filedCount = 0;
    if (all)
        ForgetFiledEffects();
    else
        RemoveEffects();
}

void CInvPort::DropEffects() {
    ForgetSteps();
    TakeBackEffects();
    if (m_passedOn != nullptr) KeepSpareEffect(RecalcContextOf(GetPlan()), std::move(m_passedOn));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::unique_ptr<CEffect>& owned = slot == kValueSlot ? m_ownedValue : m_flows[static_cast<size_t>(slot)];
        if (owned == nullptr) continue;
        if (m_kept[static_cast<size_t>(slot)] == nullptr)
            m_kept[static_cast<size_t>(slot)] = std::move(owned);
        else
            KeepSpareEffect(RecalcContextOf(GetPlan()), std::move(owned));
    }
}

void CInvPort::ResetProjection() {
    DropEffects();
    m_yearCounter = 0;
    m_firstYear = 1;
}

CCell CInvPort::ValueAt(CSDate date) const {
    const CEffect* effect = ValueEffect();
    return effect != nullptr ? effect->GetAtDate(CSDate(MonthOf(date))).Rounded() : CCell(0.0);
}

CCell CInvPort::ValueAt(CSDate date, bool todaysDollars) const {
    const CEffect* effect = ValueEffect();
    if (effect == nullptr) return 0.0;
    const CSDate month(MonthOf(date));
    const CCell value = effect->GetAtDate(month);
    return todaysDollars ? CCell(ToTodaysDollars(value.Get(), month)) : value;
}

CCell CInvPort::ValueYearBefore(CSDate date, bool todaysDollars) const {
    return ValueAt(CSDate(MonthOf(date)).MinusMonths(12), todaysDollars);
}

CCell CInvPort::ValueThroughYear(CSDate date, bool todaysDollars) const {
    const int month = CSDate(MonthOf(date)).GetMonth();
    return ValueAt(date, todaysDollars).Get() * (month - 1) / 12.0 +
           ValueYearBefore(date, todaysDollars).Get() * (13 - month) / 12.0;
}

CCell CInvPort::ValueAt(int yearIndex) const {
    const CEffect* effect = ValueEffect();
    return effect != nullptr ? effect->GetAtOrZero(yearIndex).Rounded() : CCell(0.0);
}

namespace {

// The monthly growth factor g of an annual rate and g to the power of the
// months left this year, less 1.
struct FirstYearPowers : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::FirstYearGrowth;
    double rate = 0.0;
    double months = 0.0;
    double g = 0.0;
    double grown = 0.0;
};

void FindPowers(FirstYearPowers& powers, double rate, double months) {
    if (powers.rate == rate && powers.months == months) return;
    const double g = std::pow(1.0 + rate, 1.0 / 12.0);
    powers.rate = rate;
    powers.months = months;
    powers.g = g;
    powers.grown = std::pow(g, months) - 1.0;
}

CCell GrowthWith(const FirstYearPowers& powers, CCell b, CCell a) {
    const double g = powers.g;
    const double grown = powers.grown;
    return b.Get() * grown + (a.Get() / powers.months) * g * grown / (g - 1.0) - a.Get();
}

}  // namespace

int CInvPort::FirstYearMonths() { return 13 - TodaySDate().GetMonth(); }

CCell CInvPort::FirstYearGrowth(CCell r, CCell b, CCell a) {
    if (!(r > 0.0)) return 0.0;
    FirstYearPowers powers;
    FindPowers(powers, r.Get(), FirstYearMonths());
    return GrowthWith(powers, b, a);
}

CCell CInvPort::FirstYearGrowthInPlan(CCell r, CCell b, CCell a) const {
    CPlanContext* plan = GetPlan();
    if (plan == nullptr || !(r > 0.0)) return FirstYearGrowth(r, b, a);
    // The first year's steps of every portfolio and pass ask with the same
    // few rates: the powers of the last rate asked serve again (a rate
    // above 0 equal to the last one is the same double).
    FirstYearPowers& powers = plan->GetRecalcContext().Get<FirstYearPowers>();
    FindPowers(powers, r.Get(), FirstYearMonths());
    return GrowthWith(powers, b, a);
}

void CInvPort::SetFlowCellChecked(Flow flow, CCell value) {
    if (m_steps.prepared)
        m_steps.flows[flow].SetAt(m_yearCounter, value);
    else if (CEffect* effect = m_flows[flow].get())
        effect->SetAt(m_yearCounter, value);
}

void CInvPort::SetValueCellChecked(CSDate date, CCell value) {
    if (m_steps.prepared)
        m_steps.value.SetAt(date.GetYearIndex() - m_steps.valueFirstYear, value);
    else if (CEffect* effect = ValueEffect())
        effect->SetAtDate(date, value);
}

void CInvPort::NotePassedOn(CCell amount, CEffGen* survivor) {
    if (IsFirstYear() || !(amount > 0.0)) return;
    if (m_passedOn == nullptr) {
        // Over the flows' months, as every flow of the projection.
        const CEffect* flows = m_flows[kGains].get();
        if (flows == nullptr) return;
        m_passedOn = NewPortEffect(EffKindsPassedOn(), flows->GetStart(), flows->GetEnd());
    }
    m_passedOn->SetCounterpart(survivor);
    m_passedOn->SetAt(m_yearCounter, amount);
}

void CInvPort::SetFirstValueCell(CCell value) {
    if (CEffect* effect = ValueEffect()) effect->SetAt(0, value);
}
