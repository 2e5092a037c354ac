// The results as the household reads them, without windows: the sample
// family's cash-flow table built afresh over the whole plan (every row, a
// column a year), with the text of every label and cell, as the table's
// window asks for them when it lays out and paints; once as the family's
// plan runs and once with both lives lengthened so that it runs 60 years,
// the longest plan a household usually keeps.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/sample_plan.h"
#include "document/desk_top_book.h"
#include "plan/info.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"

namespace {

// The plan ends at the later death: both lives lengthened by the years the
// table falls short of `years` make it a column a year for that many years.
void LengthenLives(CMoxDoc& doc, int shortBy) {
    CInfo& people = doc.GetInfo();
    people.SetYourDeathAge(static_cast<int16_t>(people.GetYourDeathAge() + shortBy));
    people.SetSpouseDeathAge(static_cast<int16_t>(people.GetSpouseDeathAge() + shortBy));
}

// years 0: the plan as the household has it.
void BM_CashFlowTable(benchmark::State& state, const SampleHousehold& household, int years) {
    SampleBenchPlan plan(household);
    if (!plan.Ready(state)) return;
    if (!plan.doc.GetDeskTopBook()) plan.doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    CDisplayOptions options;
    options.totalsOnly = false;
    CEFReportModel model(plan.doc, options);
    model.SetReportId(report_id::kCashFlow);
    if (years > 0) LengthenLives(plan.doc, years - model.GetColumnCount());
    plan.doc.Recalc(nullptr, false, false);
    std::size_t characters = 0;
    const AllocationCounter allocations;
    for (auto _ : state) {
        model.BuildReport();
        const std::vector<CEFRow> rows = model.Rows();
        const int columns = model.GetColumnCount();
        for (const CEFRow& row : rows) {
            characters += model.LabelText(row, 0).text.size();
            for (int column = 0; column < columns; ++column) characters += model.CellText(row, column).text.size();
        }
    }
    allocations.Report(state);
    benchmark::DoNotOptimize(characters);
    state.counters["rows"] = static_cast<double>(model.Rows().size());
    state.counters["columns"] = model.GetColumnCount();
}
BENCHMARK_CAPTURE(BM_CashFlowTable, Family, kSampleFamily, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CashFlowTable, Family60Years, kSampleFamily, 60)->Unit(benchmark::kMicrosecond);

}  // namespace
