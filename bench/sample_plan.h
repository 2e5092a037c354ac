#pragma once
// A sample household built in a plan for a benchmark, as the program has it
// after opening: the data files beside the benchmark installed, the clock
// held at the household's today, the plan current. The document counts the
// recalculations a what-if search asks of it.

#include <benchmark/benchmark.h>

#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "shell/model/program_files.h"
#include "tests/document/counting_doc.h"

class SampleBenchPlan {
public:
    explicit SampleBenchPlan(const SampleHousehold& household) : today(household.today()) {
        if (!data.IsComplete()) return;
        doc.InitPlanDefaults();
        household.build(doc);
    }
    // False, with the benchmark skipped, when a data file could not be read.
    bool Ready(benchmark::State& state) const {
        if (!data.IsComplete()) state.SkipWithError("the data files beside the program could not all be read");
        return data.IsComplete();
    }

    CShippedData data{ProgramFolder()};
    ScopedFixedTime today;
    CountingDoc doc;
    ScopedCurrentPlan current{&doc};
};
