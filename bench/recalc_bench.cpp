// The recalculation of the sample couple: both passes with every generator
// dirty, as after opening the plan, on the program's own data files.

#include <benchmark/benchmark.h>

#include "document/moxdoc.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "shell/model/program_files.h"
#include "tax/tax_series.h"

namespace {

DocSeriesCalculations TaxCalculations() {
    DocSeriesCalculations calculations{};
    InstallTaxSeriesCalculations(calculations);
    return calculations;
}

// Every generator rebuilds its effects, as after a load.
void MarkEverythingDirty(CMoxDoc& doc) {
    for (int list = 0; list < kGenListCount; ++list)
        doc.GetGeneratorList(static_cast<GenList>(list)).MarkAllDirty(CEffGen::kFlagRebuild);
    doc.SetDirty(kDirtyRecalc);
}

void BM_RecalcSampleCouple(benchmark::State& state) {
    CShippedData data(ProgramFolder());
    if (!data.IsComplete()) {
        state.SkipWithError("the data files beside the program could not all be read");
        return;
    }
    ScopedFixedTime today(SampleCoupleToday());
    CMoxDoc doc(TaxCalculations());
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    for (auto _ : state) {
        MarkEverythingDirty(doc);
        doc.Recalc(nullptr, false, false);
        benchmark::DoNotOptimize(doc.GetPlanStatus());
    }
    state.counters["status"] = doc.GetPlanStatus();
}
BENCHMARK(BM_RecalcSampleCouple)->Unit(benchmark::kMicrosecond);

}  // namespace
