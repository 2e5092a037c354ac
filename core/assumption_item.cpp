#include "core/assumption_item.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/sum_eff.h"
#include "core/text_string_table.h"
#include "core/what_if_plan.h"

namespace {

constexpr uint32_t kNoSolutionTextId = 6632;  // "No solution"
// Rounds past a limit, and rounds of refinement, before the search gives up.
constexpr int kMaxRounds = 10;
// Results this close to zero are the answer itself.
constexpr double kExactTolerance = 1e-7;
// The last month of the projection, and the first retirement.
constexpr int kLastMonthEvent = 13;
constexpr int kFirstRetirementEvent = 14;

}  // namespace

// One run of the search over the current plan. Trials are applied with
// TrySetValue and measured after a quiet recalculation; the working point W
// (a value at which the plan works, with its surplus) and the failing point F
// (one at which it fails, with its shortfall) close in on the answer.
class CAssumptionItem::Search {
public:
    Search(CAssumptionItem& item, CWhatIfPlan& plan) : m_item(item), m_plan(plan) {}

    void Run();

private:
    struct Point {
        AssumptionValuePtr value;
        CCell result;
    };

    // The plan's result as it stands: the surplus when it works, else the
    // shortfall.
    CCell Result() const { return m_plan.IsPlanWorking() ? m_plan.GetResourceTotal() : m_plan.GetShortfallTotal(); }
    CCell Try(const AssumptionValue* value);
    // Goes on past the limit while both points give results of one sign.
    // True when a bracket was found; otherwise the search has finished with
    // stateAtLimit.
    bool Extend(Point a, Point b, const AssumptionValue& limit, SolveState stateAtLimit);
    void Refine();
    // Reports the outcome; unless the plan is calculated at the reported
    // value it is applied and the plan recalculated quietly first.
    void Finish(SolveState state, AssumptionValuePtr reported, bool calculatedAtReported);
    void GiveUp();

    CAssumptionItem& m_item;
    CWhatIfPlan& m_plan;
    AssumptionValuePtr m_trial;
    Point m_working;
    Point m_failing;
    // Whether the plan worked at the value last calculated, and whether that
    // value is the working point.
    bool m_lastWorking = false;
    bool m_calculatedAtWorking = false;
};

CCell CAssumptionItem::Search::Try(const AssumptionValue* value) {
    m_item.TrySetValue(value);
    m_plan.RecalcPlan(false);
    m_lastWorking = m_plan.IsPlanWorking();
    return Result();
}

void CAssumptionItem::Search::Run() {
    m_trial = m_item.NewValue();
    m_plan.RecalcPlan(true);
    m_lastWorking = m_plan.IsPlanWorking();
    const CCell current = Result();
    const AssumptionValue* value = m_item.m_value.get();

    if (m_lastWorking) {
        AssumptionValuePtr limit = m_item.UnfavourableLimit();
        if (limit == nullptr) return Finish(SolveState::WorksAtLimit, nullptr, true);
        const CCell atLimit = Try(limit.get());
        if (m_lastWorking) {
            if (!m_item.CanSolve(SolveDirection::PastUnfavourable))
                return Finish(SolveState::WorksAtLimit, m_item.CopyOf(limit.get()), true);
            if (!Extend({m_item.CopyOf(value), current}, {m_item.CopyOf(limit.get()), atLimit}, *limit,
                        SolveState::WorksAtLimit))
                return;
        } else {
            m_working = {m_item.CopyOf(value), current};
            m_failing = {std::move(limit), atLimit};
            m_calculatedAtWorking = false;
        }
    } else {
        AssumptionValuePtr limit = m_item.FavourableLimit();
        if (limit == nullptr) return Finish(SolveState::FailsAtLimit, nullptr, true);
        const CCell atLimit = Try(limit.get());
        if (m_lastWorking) {
            m_failing = {m_item.CopyOf(value), current};
            m_working = {std::move(limit), atLimit};
            m_calculatedAtWorking = true;
        } else {
            if (!m_item.CanSolve(SolveDirection::PastFavourable))
                return Finish(SolveState::FailsAtLimit, m_item.CopyOf(limit.get()), true);
            if (!Extend({m_item.CopyOf(value), current}, {m_item.CopyOf(limit.get()), atLimit}, *limit,
                        SolveState::FailsAtLimit))
                return;
        }
    }

    if (std::fabs(m_working.result.Get()) < kExactTolerance && std::fabs(m_failing.result.Get()) < kExactTolerance)
        return Finish(SolveState::Solved, std::move(m_working.value), m_calculatedAtWorking);
    Refine();
}

bool CAssumptionItem::Search::Extend(Point a, Point b, const AssumptionValue& limit, SolveState stateAtLimit) {
    const bool workingAtLimit = m_lastWorking;
    m_item.NextTrial(a.value.get(), b.value.get(), a.result, b.result, m_trial.get());
    for (int round = 0; round < kMaxRounds && (a.result * b.result).Get() > 0.0; ++round) {
        const CCell result = Try(m_trial.get());
        a = std::move(b);
        b = {m_item.CopyOf(m_trial.get()), result};
        m_item.NextTrial(a.value.get(), b.value.get(), a.result, b.result, m_trial.get());
    }
    if (m_lastWorking == workingAtLimit) {
        // The plan stays calculated at the last trial.
        Finish(stateAtLimit, m_item.CopyOf(&limit), true);
        return false;
    }
    // The plan is calculated at b, the last trial.
    if (a.result < 0.0) {
        m_failing = std::move(a);
        m_working = std::move(b);
        m_calculatedAtWorking = true;
    } else {
        m_failing = std::move(b);
        m_working = std::move(a);
        m_calculatedAtWorking = false;
    }
    return true;
}

void CAssumptionItem::Search::Refine() {
    auto repeats = [this] {
        return m_item.ValuesEqual(m_trial.get(), m_failing.value.get()) ||
               m_item.ValuesEqual(m_trial.get(), m_working.value.get());
    };
    m_item.NextTrial(m_working.value.get(), m_failing.value.get(), m_working.result, m_failing.result, m_trial.get());
    for (int round = 0; round < kMaxRounds && !repeats(); ++round) {
        const CCell result = Try(m_trial.get());
        Point& taken = m_lastWorking ? m_working : m_failing;
        taken = {m_item.CopyOf(m_trial.get()), result};
        m_calculatedAtWorking = m_lastWorking;
        m_item.NextTrial(m_working.value.get(), m_failing.value.get(), m_working.result, m_failing.result,
                         m_trial.get());
    }
    // A trial that repeats a bracket end means the bracket cannot shrink
    // any more: its working end is the answer, so the solution always works.
    if (repeats()) return Finish(SolveState::Solved, std::move(m_working.value), m_calculatedAtWorking);
    GiveUp();
}

void CAssumptionItem::Search::Finish(SolveState state, AssumptionValuePtr reported, bool calculatedAtReported) {
    if (!calculatedAtReported) Try(reported.get());
    m_item.MeasureOutcome(m_plan);
    m_item.m_state = state;
    m_item.m_solution.reset();
    m_item.m_alternative.reset();
    (state == SolveState::Solved ? m_item.m_solution : m_item.m_alternative) = std::move(reported);
}

void CAssumptionItem::Search::GiveUp() {
    m_item.SetValue(m_item.m_value.get());
    m_plan.RecalcPlan(true);
    m_item.MeasureOutcome(m_plan);
    m_item.m_state = SolveState::NoConvergence;
    m_item.m_solution.reset();
    m_item.m_alternative = std::move(m_working.value);
}

CAssumptionItem::CAssumptionItem(uint32_t id, int16_t sortKey, CAssumptionSource* source, AssumptionValuePtr value,
                                 bool solvable)
    : m_id(id), m_sortKey(sortKey), m_source(source), m_value(std::move(value)), m_solvable(solvable) {}

std::vector<CAssumptionSource*> CAssumptionItem::Targets() const {
    if (m_id == kSharedReturnBeforeId || m_id == kSharedReturnAfterId) {
        if (CWhatIfPlan* plan = CurrentWhatIfPlan()) return plan->GetPortfolioSources();
    }
    return {m_source};
}

void CAssumptionItem::Apply(const AssumptionValue* value, AssumptionValue* record) {
    for (CAssumptionSource* target : Targets()) target->AssumptionSetValue(m_id, value, record);
}

void CAssumptionItem::TrySetValue(const AssumptionValue* value) { Apply(value, nullptr); }

void CAssumptionItem::SetValue(const AssumptionValue* value) { Apply(value, m_value.get()); }

void CAssumptionItem::SetValueFromText(const std::string& text) {
    for (CAssumptionSource* target : Targets()) target->AssumptionSetFromText(m_id, text, m_value.get());
}

bool CAssumptionItem::ApplyStartValue() {
    const AssumptionValuePtr start = m_source->AssumptionStartValue(m_id);
    if (start == nullptr) return false;
    SetValue(start.get());
    return true;
}

bool CAssumptionItem::RestoreValue() {
    AssumptionValuePtr current = m_source->AssumptionCurrentValue(m_id);
    if (current == nullptr) return false;
    m_value = std::move(current);
    return true;
}

AssumptionValuePtr CAssumptionItem::CopyOf(const AssumptionValue* value) {
    AssumptionValuePtr copy = NewValue();
    CopyValue(value, copy.get());
    return copy;
}

SolveState CAssumptionItem::SolveForAssumption(bool restoreAtEnd) {
    CWhatIfPlan* plan = CurrentWhatIfPlan();
    if (plan == nullptr) return m_state;
    try {
        Search(*this, *plan).Run();
    } catch (...) {
        // The trial values must not outlive the search. The exception that
        // stopped it is the one reported: a second failure while restoring
        // is not.
        try {
            SetValue(m_value.get());
            plan->RecalcPlan(true);
        } catch (...) {}
        throw;
    }
    if (restoreAtEnd) {
        SetValue(m_value.get());
        plan->RecalcPlan(true);
    }
    return m_state;
}

void CAssumptionItem::MeasureOutcome(CWhatIfPlan& plan) {
    CPlanContext* context = CurrentPlan();
    m_planStatus = plan.GetPlanStatus();
    m_investmentsAtRetirement.reset();
    if (plan.IsRetirementAhead() && plan.NobodyRetiredToday()) {
        const CSDate date =
            std::max(TodaySDate(), CSDate::MakeSymbolic(kFirstRetirementEvent).Resolve(context->GetEventDateSource()));
        // At the retirement month, the exact sum the what-if page and the
        // tables at a retirement show, each rounding it once.
        EffectSelector investments;
        investments.AttachKinds(&context->GetEffectList(EffectList::Balances), EffKindsInvestments());
        m_investmentsAtRetirement = investments.SumThroughYear(date, 0);
    }
    if (plan.IsPlanWorking()) {
        CSumEff& netWorth = context->GetSeries(DocSeries::NetWorth);
        netWorth.RecalcIfDirty();
        m_estate = netWorth.GetAtDate(CSDate::MakeSymbolic(kLastMonthEvent).Resolve(context->GetEventDateSource()));
        m_runOutDate = CSDate();
    } else {
        m_runOutDate = plan.GetStatusDate();
        m_estate = 0.0;
    }
}

void CAssumptionItem::ApplySolution() {
    if (!IsSolved()) return;
    if (m_solution != nullptr)
        SetValue(m_solution.get());
    else if (m_alternative != nullptr)
        SetValue(m_alternative.get());
}

void CAssumptionItem::ClearSolution() {
    if (!IsSolved()) return;
    m_solution.reset();
    m_alternative.reset();
    m_state = SolveState::Unsolved;
}

std::string CAssumptionItem::GetSolutionText() {
    if (!IsSolved()) return " ";
    if (m_solution != nullptr) return m_source->AssumptionFormat(m_id, m_solution.get());
    std::string text;
    LoadResString(text, kNoSolutionTextId);
    return text;
}

std::string CAssumptionItem::GetValueText() {
    return m_value != nullptr ? m_source->AssumptionFormat(m_id, m_value.get()) : std::string();
}

std::string CAssumptionItem::GetAlternativeText() {
    if (!IsSolved() || m_alternative == nullptr) return {};
    return m_source->AssumptionFormat(m_id, m_alternative.get());
}
