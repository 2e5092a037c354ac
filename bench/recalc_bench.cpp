// The recalculation of the sample couple and of the sample family (every kind
// of plan object): both passes with every generator dirty, as after opening
// the plan, on the program's own data files; and of the family with more and
// more accounts, to show how the cost grows with the plan.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/sample_plan.h"
#include "core/effect.h"
#include "core/effect_list.h"
#include "core/kind_sets.h"
#include "plan/expense.h"
#include "sample/sample_plan_parts.h"

namespace {

// Every generator rebuilds its effects, as after a load.
void MarkEverythingDirty(CMoxDoc& doc) {
    for (int list = 0; list < kGenListCount; ++list)
        doc.GetObjectLists().GetGeneratorList(static_cast<GenList>(list)).MarkAllDirty(CEffGen::kFlagRebuild);
    doc.SetDirty(kDirtyRecalc);
}

// One full recalculation, in a function of its own so that callgrind can
// count it alone (bench/callgrind_recalc.sh RecalcOnce ...).
[[gnu::noinline]] void RecalcOnce(CMoxDoc& doc) {
    MarkEverythingDirty(doc);
    doc.Recalc(nullptr, false, false);
}

// The size of the work a recalculation leaves in the plan's effect lists, for
// the cost per effect and per cell that compares plans of different kinds.
void ReportEffects(benchmark::State& state, CMoxDoc& doc) {
    int effects = 0;
    int cells = 0;
    for (EffectList list : kEffectLists) {
        const CEffectA& effectList = doc.GetEffectList(list);
        effects += effectList.GetSize();
        for (int i = 0; i < effectList.GetSize(); ++i) cells += effectList.GetEffect(i)->GetCount();
    }
    state.counters["effects"] = effects;
    state.counters["cells"] = cells;
}

// The first recalculation after the build is left out, as the program has
// made one on opening: each timed one finds what the previous one left.
void TimeRecalc(benchmark::State& state, CMoxDoc& doc) {
    MarkEverythingDirty(doc);
    doc.Recalc(nullptr, false, false);
    const AllocationCounter allocations;
    for (auto _ : state) {
        RecalcOnce(doc);
        benchmark::DoNotOptimize(doc.GetPlanStatus());
    }
    allocations.Report(state);
    state.counters["status"] = doc.GetPlanStatus();
    ReportEffects(state, doc);
}

void BM_RecalcSample(benchmark::State& state, const SampleHousehold& household) {
    SampleBenchPlan plan(household);
    if (plan.Ready(state)) TimeRecalc(state, plan.doc);
}
BENCHMARK_CAPTURE(BM_RecalcSample, Couple, kSampleCouple)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecalcSample, Family, kSampleFamily)->Unit(benchmark::kMicrosecond);

// The family with `added` more RRSPs of the first person, each with a
// holding, its contribution and an expense of its own to the end of the
// plan: together 2,400 a year contributed and 1,200 spent, whatever their
// number, so the plan stays funded and only its size grows. The cost of one
// added account is the time over that of none, divided by `added`: the same
// at every size when the recalculation is linear in the plan's size.
void AddAccounts(CMoxDoc& doc, int added) {
    for (int i = 0; i < added; ++i) {
        const std::string name = "Added " + std::to_string(i);
        CAccount& account =
            sample::AddAccount(doc, name + " RRSP", CAccount::kTaxDeferred, kPlanRrsp, EffKindsOwnerSelf());
        sample::FirstContribution(account).SetAmount(CCell(2400.0 / added));
        sample::AddHolding(account, name + " fund", 10000.0, 0.0, sample::AssetClass::kCanadianBonds);
        doc.GetExpenseArray().Add(std::make_unique<CExpense>(name + " expense", EffKindsLivingExpenses(), TodaySDate(),
                                                             CSDate::EndOfPlan(), nullptr, nullptr,
                                                             CCell(1200.0 / added)));
    }
}

void BM_RecalcFamilyGrowth(benchmark::State& state) {
    SampleBenchPlan plan(kSampleFamily);
    if (!plan.Ready(state)) return;
    AddAccounts(plan.doc, static_cast<int>(state.range(0)));
    TimeRecalc(state, plan.doc);
}
BENCHMARK(BM_RecalcFamilyGrowth)
    ->ArgName("added")
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
