/*
 * Computes the what-if page's gauge and result figures from the current projection, decides
 * whether a Solve It search may start, and gathers its outcome for the solving dialog. The
 * functions share a few event dates, resolved anew on each call so that they follow the plan as it
 * stands. The first three public functions make the document the current plan before they resolve
 * any date.
 */
#include "pages/model/what_if_figures.h"

#include <algorithm>
#include <cmath>

#include "core/assumption_item.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "document/moxdoc.h"

namespace {

constexpr uint32_t kRetirementAfterEndMessage = 6714;
constexpr uint32_t kPlanEndedBeforeTodayMessage = 6715;
// A range longer than this many years is labelled every five years.
constexpr int kYearlyLabelsUpTo = 10;

CSDate FirstRetirement(const CMoxDoc& doc) {
    return CSDate::MakeSymbolic(event_date::kFirstRetirement).Resolve(&doc.GetEventDates());
}
CSDate LastMonth(const CMoxDoc& doc) {
    return CSDate::MakeSymbolic(event_date::kLastProjectedMonth).Resolve(&doc.GetEventDates());
}
CSDate EndOfPlan(const CMoxDoc& doc) { return CSDate::EndOfPlan().Resolve(&doc.GetEventDates()); }

// The figures at the date: at a retirement the month within its year, as
// the plan summary's and the analyses' tables show it; at the plan's end
// that year's end.
WhatIfResultPair ResultsAt(CMoxDoc& doc, CSDate date, bool retirement) {
    WhatIfResultPair pair;
    EffectSelector investments;
    investments.AttachKinds(&doc.GetEffectList(EffectList::Balances), EffKindsInvestments());
    const auto sum = [&](int flags) {
        return retirement ? investments.SumThroughYear(date, flags) : investments.SumAtDate(date, flags);
    };
    pair.investments = sum(0);
    if (!doc.IsRapidoPlan()) {
        const CCell netWorth = retirement ? doc.NetWorthThroughYear(date, 0) : doc.NetWorthAt(date, 0);
        // Homes and other assets are what remains of net worth once investments are taken off,
        // rounded to whole units. A RapidoPlan leaves this figure unset.
        pair.homesAssets = CCell(std::round((netWorth - sum(0)).Get()));
    }
    return pair;
}

}  // namespace

WhatIfGauge ComputeWhatIfGauge(CMoxDoc& doc) {
    const ScopedCurrentPlan current(&doc);
    const CSDate retirement = FirstRetirement(doc);
    const CSDate end = EndOfPlan(doc);
    const CSDate lastMonth = LastMonth(doc);
    WhatIfGauge gauge;
    // With retirement at or past the plan's end there is no span to draw, so the scale covers one
    // year. A retirement in January 2050 gives 2049 to 2050.
    if (retirement >= end) {
        gauge.minimum = retirement.PlusMonths(-1).GetYear();
        gauge.maximum = gauge.minimum + 1;
    } else {
        // The scale starts at today for a household already retired, and does not start after the
        // last projected month.
        const CSDate start = retirement < lastMonth ? std::max(TodaySDate(), retirement) : lastMonth;
        gauge.minimum = start.GetYear();
        // The extra year puts the top of the scale past the final year, leaving a place for a plan
        // that works to the end.
        gauge.maximum = lastMonth.GetYear() + 1;
    }
    // A range of exactly 10 years still gets a label every year; 11 switches to steps of five.
    gauge.majorStep = gauge.maximum - gauge.minimum > kYearlyLabelsUpTo ? 5 : 1;
    // Retirement after the end pins the needle to the minimum whatever the status says. A working
    // plan points to the maximum, and otherwise the needle shows the year of the projection's
    // status date, not below 0.
    if (retirement > end)
        gauge.position = gauge.minimum;
    else if (IsWorkingStatus(doc.GetPlanStatus()))
        gauge.position = gauge.maximum;
    else
        gauge.position = std::max(0, doc.GetProjection().GetStatusDate().Resolve(&doc.GetEventDates()).GetYear());
    return gauge;
}

WhatIfResults ComputeWhatIfResults(CMoxDoc& doc) {
    const ScopedCurrentPlan current(&doc);
    WhatIfResults results;
    // A plan that ended before it starts has no figures to show.
    const CSDate lastMonth = LastMonth(doc);
    const CSDate start = CSDate::StartOfPlan().Resolve(&doc.GetEventDates());
    if (lastMonth < start) return results;
    // For a household retired already, "at retirement" is where the plan
    // starts: the projection holds no balances before that month.
    results.atRetirement = ResultsAt(doc, std::clamp(FirstRetirement(doc), start, lastMonth), true);
    results.atEnd = ResultsAt(doc, lastMonth, false);
    return results;
}

SolveItRefusal CheckSolveIt(CMoxDoc& doc) {
    const ScopedCurrentPlan current(&doc);
    // Tested first, so a plan that is already over gets this reason even if its retirement also
    // lies after its end.
    if (LastMonth(doc) < TodaySDate()) return SolveItRefusal::PlanEndedBeforeToday;
    // Retirement in the same month as the plan's end is refused too.
    if (!(FirstRetirement(doc) < EndOfPlan(doc))) return SolveItRefusal::RetirementAfterEnd;
    return SolveItRefusal::None;
}

uint32_t SolveItRefusalMessage(SolveItRefusal refusal) {
    switch (refusal) {
    case SolveItRefusal::RetirementAfterEnd: return kRetirementAfterEndMessage;
    case SolveItRefusal::PlanEndedBeforeToday: return kPlanEndedBeforeTodayMessage;
    case SolveItRefusal::None: break;
    }
    return 0;
}

SolvingFacts SolvingFactsOf(CAssumptionItem& item, bool wasWorking, const CMoxDoc& doc) {
    SolvingFacts facts;
    facts.state = item.GetState();
    facts.wasWorking = wasWorking;
    facts.name = item.GetName();
    facts.valueText = item.GetValueText();
    facts.foundText = facts.state == SolveState::Solved ? item.GetSolutionText() : item.GetAlternativeText();
    // The texts are compared, not the underlying values, so equality means what the user sees as
    // equal.
    facts.foundEqualsValue = item.CompareTexts(facts.foundText, facts.valueText) == kTextsEqual;
    facts.investmentsAtRetirement = item.GetInvestmentsAtRetirement();
    facts.estate = item.GetEstate();
    // The run-out date is resolved only in this state; in the others the year stays 0.
    if (facts.state == SolveState::FailsAtLimit)
        facts.runOutYear = item.GetRunOutDate().Resolve(&doc.GetEventDates()).GetYear();
    facts.endYear = EndOfPlan(doc).GetYear();
    facts.planStatus = item.GetPlanStatus();
    return facts;
}
