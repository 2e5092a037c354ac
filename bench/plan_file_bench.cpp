// Loading and saving a whole plan through the document's plan-file code,
// over memory so the disk does not blur it, and the safe save to a real
// file (written, flushed to the disk and renamed over the old plan).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "plan/investment.h"
#include "platform/base/file.h"
#include "tests/portfolio/one_class_tables.h"

namespace {

constexpr int kInvestments = 500;

void FillPlan(CMoxDoc& doc) {
    doc.InitPlanDefaults();
    doc.CreateRetirementGoal();
    doc.GetInfo().SetYourName("Ana");
    for (int i = 0; i < kInvestments; ++i) {
        auto investment = std::make_unique<CInvestment>("Holding " + std::to_string(i), nullptr);
        investment->SetImportKey("KEY" + std::to_string(i));
        investment->SetValue(1000.0 + i);
        doc.GetInvestmentList().Add(std::move(investment));
    }
}

std::vector<uint8_t> Save(CMoxDoc& doc) {
    CMemFile file;
    doc.WritePlan(file);
    return file.Bytes();
}

void BM_SavePlan(benchmark::State& state) {
    OneClassAssetTables tables;
    ScopedAppAssetTables installed(&tables);
    CMoxDoc doc;
    FillPlan(doc);
    size_t bytes = 0;
    for (auto _ : state) bytes = Save(doc).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SavePlan);

void BM_LoadPlan(benchmark::State& state) {
    OneClassAssetTables tables;
    ScopedAppAssetTables installed(&tables);
    CMoxDoc source;
    FillPlan(source);
    const std::vector<uint8_t> bytes = Save(source);
    CMoxDoc doc;
    for (auto _ : state) {
        CMemFile file(bytes);
        // A refused file would time only the refusal.
        if (!doc.LoadFrom(file)) {
            state.SkipWithError("the plan did not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadPlan);

void BM_SafeSave(benchmark::State& state) {
    OneClassAssetTables tables;
    ScopedAppAssetTables installed(&tables);
    CMoxDoc doc;
    FillPlan(doc);
    const std::string path = (std::filesystem::temp_directory_path() / "mox-plan-bench.bvp").string();
    for (auto _ : state) benchmark::DoNotOptimize(doc.SafeSave(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SafeSave);

}  // namespace
