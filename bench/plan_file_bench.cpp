// Saving and opening plans: a plan of 500 holdings (the archive's own cost,
// most of a file being holdings) and the sample couple (a real plan on the
// program's data files). In memory, so that the disk does not blur the
// code's cost, and through the files a user saves and opens: the safe save
// (written, flushed to the disk, renamed over the old plan and the rename
// flushed) and the load from disk.
//
// The safe saves take the folder as their argument: 0 the temporary folder
// (a disk, where the two flushes usually cost more than everything else), 1
// /dev/shm, a memory file system where a flush is free, which leaves what
// the program itself costs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "plan/investment.h"
#include "platform/base/file.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "shell/model/program_files.h"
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
    doc.GetPlanFile().WritePlan(file);
    return file.Bytes();
}

// A plan file of this benchmark's own in the folder of the argument.
std::string BenchPath(const benchmark::State& state, const char* name) {
    const std::filesystem::path folder =
        state.range(0) == 0 ? std::filesystem::temp_directory_path() : std::filesystem::path("/dev/shm");
    return (folder / name).string();
}

// The 500 holdings, which need only one asset class to name.
class HoldingsPlan {
public:
    HoldingsPlan() { FillPlan(doc); }

    OneClassAssetTables tables;
    ScopedAppAssetTables installed{&tables};
    CMoxDoc doc;
};

// The couple on the data files beside the program, the clock held at its
// month; ok false when the data files could not all be read.
class CouplePlan {
public:
    CouplePlan() : data(ProgramFolder()) {
        ok = data.IsComplete();
        if (!ok) return;
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
    }

    CShippedData data;
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc doc;
    bool ok = false;
};

void BM_SavePlan(benchmark::State& state) {
    HoldingsPlan plan;
    size_t bytes = 0;
    for (auto _ : state) bytes = Save(plan.doc).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMicrosecond);

void BM_LoadPlan(benchmark::State& state) {
    HoldingsPlan source;
    const std::vector<uint8_t> bytes = Save(source.doc);
    CMoxDoc doc;
    for (auto _ : state) {
        CMemFile file(bytes);
        // A refused file would time only the refusal.
        if (!doc.GetPlanFile().LoadFrom(file)) {
            state.SkipWithError("the plan did not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadPlan)->Unit(benchmark::kMicrosecond);

// Safe saves of the plan over the same file, one per iteration.
void TimeSafeSaves(benchmark::State& state, CMoxDoc& doc, const char* name) {
    const std::string path = BenchPath(state, name);
    for (auto _ : state) {
        if (!doc.GetPlanFile().SafeSave(path)) {
            state.SkipWithError("the plan was not saved");
            break;
        }
    }
    std::filesystem::remove(path);
}

void BM_SafeSave(benchmark::State& state) {
    HoldingsPlan plan;
    TimeSafeSaves(state, plan.doc, "mox-holdings-bench.bvp");
}
BENCHMARK(BM_SafeSave)->ArgName("shm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadPlanFromDisk(benchmark::State& state) {
    HoldingsPlan source;
    const std::string path = BenchPath(state, "mox-holdings-load-bench.bvp");
    if (!source.doc.GetPlanFile().SaveToFile(path)) {
        state.SkipWithError("the plan was not saved");
        return;
    }
    CMoxDoc doc;
    for (auto _ : state) {
        if (!doc.GetPlanFile().LoadFromFile(path)) {
            state.SkipWithError("the plan did not load");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadPlanFromDisk)->ArgName("shm")->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SafeSaveSampleCouple(benchmark::State& state) {
    CouplePlan plan;
    if (!plan.ok) {
        state.SkipWithError("the data files beside the program could not all be read");
        return;
    }
    TimeSafeSaves(state, plan.doc, "mox-couple-bench.bvp");
}
BENCHMARK(BM_SafeSaveSampleCouple)->ArgName("shm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The couple's file read into a document (LoadFromFile), and opened as the
// program opens it (OnOpenDocument: the load, the conversions of older plans
// and the recalculation).
void BM_OpenSampleCouple(benchmark::State& state) {
    CouplePlan plan;
    if (!plan.ok) {
        state.SkipWithError("the data files beside the program could not all be read");
        return;
    }
    const std::string path = BenchPath(state, "mox-couple-open-bench.bvp");
    if (!plan.doc.GetPlanFile().SaveToFile(path)) {
        state.SkipWithError("the plan was not saved");
        return;
    }
    const bool recalculate = state.range(1) != 0;
    CMoxDoc doc;
    for (auto _ : state) {
        if (!(recalculate ? doc.OnOpenDocument(path) : doc.GetPlanFile().LoadFromFile(path))) {
            state.SkipWithError("the plan did not open");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenSampleCouple)->ArgNames({"shm", "recalc"})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
