#include "core/pct_of_salary.h"

#include <cmath>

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

    const CScratchSeries salaries(RecalcContextOf(&plan), series.GetStart(), series.GetEnd());
    EffectSelector selector;
    selector.AttachKinds(&plan.GetEffectList(EffectList::Inflows), filter);
    selector.AddAllInto(*salaries, CCellA::kExtendRange);
    series.SetBetween(*salaries, m_fraction, series.GetStart(), series.GetEnd());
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
