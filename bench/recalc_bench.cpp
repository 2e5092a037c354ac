// The recalculation of the sample couple and of the sample family (every kind
// of plan object): both passes with every generator dirty, as after opening
// the plan, on the program's own data files.

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "core/assumption_item.h"
#include "document/moxdoc.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "shell/model/program_files.h"
#include "tests/document/counting_doc.h"

namespace {

// Every generator rebuilds its effects, as after a load.
void MarkEverythingDirty(CMoxDoc& doc) {
    for (int list = 0; list < kGenListCount; ++list)
        doc.GetGeneratorList(static_cast<GenList>(list)).MarkAllDirty(CEffGen::kFlagRebuild);
    doc.SetDirty(kDirtyRecalc);
}

void BM_RecalcSample(benchmark::State& state, const SampleHousehold& household) {
    CShippedData data(ProgramFolder());
    if (!data.IsComplete()) {
        state.SkipWithError("the data files beside the program could not all be read");
        return;
    }
    ScopedFixedTime today(household.today());
    CMoxDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    household.build(doc);
    const AllocationCounter allocations;
    for (auto _ : state) {
        MarkEverythingDirty(doc);
        doc.Recalc(nullptr, false, false);
        benchmark::DoNotOptimize(doc.GetPlanStatus());
    }
    allocations.Report(state);
    state.counters["status"] = doc.GetPlanStatus();
}
BENCHMARK_CAPTURE(BM_RecalcSample, Couple, kSampleCouple)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecalcSample, Family, kSampleFamily)->Unit(benchmark::kMicrosecond);

// Solve It for one assumption of the couple (5: the share of living expenses
// funded after retirement; 1: the first person's retirement age), the plan
// put back after each search.
void BM_SolveSampleCouple(benchmark::State& state) {
    CShippedData data(ProgramFolder());
    if (!data.IsComplete()) {
        state.SkipWithError("the data files beside the program could not all be read");
        return;
    }
    const auto id = static_cast<uint32_t>(state.range(0));
    ScopedFixedTime today(SampleCoupleToday());
    CountingDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    doc.RecalcPlan(false);
    doc.recalcs = 0;
    int searches = 0;
    SolveState solved = SolveState{};
    for (auto _ : state) {
        CAssumptionItem item(id, 1, &doc, doc.AssumptionCurrentValue(id), true);
        solved = item.SolveForAssumption(true);
        ++searches;
    }
    state.counters["recalcs"] = searches > 0 ? static_cast<double>(doc.recalcs) / searches : 0.0;
    state.counters["state"] = static_cast<double>(solved);
}
BENCHMARK(BM_SolveSampleCouple)->Arg(5)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
