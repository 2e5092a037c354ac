#include "core/pct_of_salary.h"

#include <cmath>
#include <vector>

#include "core/archive_block.h"
#include "core/cap.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/year_flags.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CPctOfSalary, CAmount, CPctOfSalary::kSchema)

namespace {

// The salary sums of the holds open in a plan's recalculation; the buffers
// stay from one hold to the next.
struct SalarySums : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::SalarySums;
    struct Sum {
        CFlagSet filter;
        CCellA salaries;
    };
    // What the open holds' builds may file, the innermost last.
    std::vector<const CFiledKinds*> holds;
    // The first `held` are the sums of the holds open now.
    std::vector<Sum> sums;
    size_t held = 0;
};

// The salaries of the filter's effects among the inflows, as a fresh sum
// over start..end would hold them.
void SumSalaries(CPlanContext& plan, const CFlagSet& filter, CCellA& salaries) {
    EffectSelector selector;
    selector.AttachKinds(&plan.GetEffectList(EffectList::Inflows), filter);
    selector.AddAllInto(salaries, CCellA::kExtendRange);
}

// The held sum of the filter's salaries for a series over start..end; null
// when no hold is open, when the open builds may file a salary of the
// filter, or when the sum held does not span start..end. A sum made here
// starts over start..end, as a fresh one would, and the earlier and later
// years the salaries add give the same cells over any range within it.
const CCellA* HeldSalaries(CPlanContext& plan, const CFlagSet& filter, CSDate start, CSDate end) {
    CRecalcContext* context = RecalcContextOf(&plan);
    if (context == nullptr || start.IsUnsetOrInvalid() || end.IsUnsetOrInvalid()) return nullptr;
    SalarySums& state = context->Get<SalarySums>();
    if (state.holds.empty()) return nullptr;
    for (size_t i = 0; i < state.held; ++i) {
        const CCellA& salaries = state.sums[i].salaries;
        if (state.sums[i].filter != filter) continue;
        return salaries.GetStart() <= start && end <= salaries.GetEnd() ? &salaries : nullptr;
    }
    const CKindFilter selects(filter);
    for (const CFiledKinds* filed : state.holds)
        if (filed->MaySelect(selects)) return nullptr;
    if (state.held == state.sums.size()) state.sums.emplace_back();
    SalarySums::Sum& sum = state.sums[state.held++];
    sum.filter = filter;
    sum.salaries.Reset(start, end);
    SumSalaries(plan, filter, sum.salaries);
    return &sum.salaries;
}

// The fraction of the salaries in each year of the series: SetBetween over
// the series' own years, which the salaries span, so that its ends stay
// where they are and each cell is read by its index.
void TakeShare(const CCellA& salaries, CCell fraction, CCellA& series) {
    if (!(salaries.GetStart() <= series.GetStart() && series.GetEnd() <= salaries.GetEnd())) {
        series.SetBetween(salaries, fraction, series.GetStart(), series.GetEnd());
        return;
    }
    series.SetScaledCells(salaries, series.GetStart().GetYearIndex() - salaries.GetStart().GetYearIndex(), fraction);
}

}  // namespace

CHeldSalarySums::CHeldSalarySums(CPlanContext& plan, const CFiledKinds& filed) : m_context(RecalcContextOf(&plan)) {
    if (m_context == nullptr) return;
    SalarySums& state = m_context->Get<SalarySums>();
    state.held = 0;
    state.holds.push_back(&filed);
}

CHeldSalarySums::~CHeldSalarySums() {
    if (m_context == nullptr) return;
    SalarySums& state = m_context->Get<SalarySums>();
    state.held = 0;
    state.holds.pop_back();
}

CPctOfSalary::CPctOfSalary() : m_persons(EffKindsOwnerSelf()) {}

CPctOfSalary::CPctOfSalary(CCell fraction, const CFlagSet& persons) : m_fraction(fraction), m_persons(persons) {}

void CPctOfSalary::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CPctOfSalary));
    CAmount::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_fraction << m_persons;
        return;
    }
    ar >> m_fraction;
    if (block.GetVersion() >= 2) {
        ar >> m_persons;
    } else {
        uint32_t word = 0;
        ar >> word;
        m_persons = CFlagSet::FromWord(word);
    }
}

void CPctOfSalary::OnPlanEvent(int event, PlanEventData data) {
    if (event == kSpouseIncludedChanged) {
        if (m_persons != EffKindsOwnerSelf()) MarkDirty(kFlagRebuild);
    } else if (event == kSalaryChanged) {
        const auto* salary = std::get_if<SalaryOwner>(&data);
        if (m_persons.IsEmpty() || (salary != nullptr && m_persons == salary->kinds)) MarkDirty(kFlagRebuild);
    }
}

void CPctOfSalary::FillSeries(CPlanContext& plan, CCellA& series) {
    if (series.IsEmpty()) return;
    // The salary kinds join the persons unless the persons already name some.
    const CFlagSet salaryKinds = EffKindsEarnings();
    CFlagSet filter = m_persons;
    if ((filter & salaryKinds).IsEmpty()) filter |= salaryKinds;

    if (const CCellA* held = HeldSalaries(plan, filter, series.GetStart(), series.GetEnd())) {
        TakeShare(*held, m_fraction, series);
        return;
    }
    const CScratchSeries salaries(RecalcContextOf(&plan), series.GetStart(), series.GetEnd());
    SumSalaries(plan, filter, *salaries);
    TakeShare(*salaries, m_fraction, series);
}

CapSettled CPctOfSalary::FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap& cap) {
    CPctOfSalary* limit = cap.GetPercentCap();
    if (limit == nullptr) {
        FillSeries(plan, series);
        return {};
    }
    if (m_fraction <= limit->GetPercent()) {
        FillSeries(plan, series);
        return {.percent = true};
    }
    limit->FillSeries(plan, series);
    series.SetReasonAllYears(kReasonCapped, true);
    return {.percent = true};
}

bool CPctOfSalary::HasValue() const { return std::fabs(m_fraction.Get()) > 1e-7; }

bool CPctOfSalary::SetPercent(CCell fraction) {
    if (fraction == m_fraction) return false;
    m_fraction = fraction;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CPctOfSalary::SetPersons(const CFlagSet& persons) {
    if (persons == m_persons) return false;
    m_persons = persons;
    MarkDirty(kFlagRebuild);
    return true;
}
