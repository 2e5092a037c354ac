// The results as the household reads them, without windows: the sample
// family's cash-flow table built afresh over the whole plan (every row, a
// column a year), with the text of every label and cell, as the table's
// window asks for them when it lays out and paints.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/sample_plan.h"
#include "document/desk_top_book.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"

namespace {

void BM_CashFlowTable(benchmark::State& state, const SampleHousehold& household) {
    SampleBenchPlan plan(household);
    if (!plan.Ready(state)) return;
    plan.doc.Recalc(nullptr, false, false);
    if (!plan.doc.GetDeskTopBook()) plan.doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    CDisplayOptions options;
    options.totalsOnly = false;
    CEFReportModel model(plan.doc, options);
    model.SetReportId(report_id::kCashFlow);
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
BENCHMARK_CAPTURE(BM_CashFlowTable, Family, kSampleFamily)->Unit(benchmark::kMicrosecond);

}  // namespace
