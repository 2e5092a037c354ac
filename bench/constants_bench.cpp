// Loading the constants file the build puts beside the program: the version
// check, every start-up loader, the figures of the first plan and the two
// built-in frontier sets, as a run of the program does once.

#include <benchmark/benchmark.h>

#include <string>

#include "core/text_string_table.h"
#include "shell/model/moxapp_constants.h"
#include "shell/model/program_files.h"

namespace {

void BM_LoadConstants(benchmark::State& state) {
    // Section and key names are string-table texts.
    if (!ProgramStringTable().Load(ProgramFolder() + "moxres.rdb")) {
        state.SkipWithError("no string table beside the program");
        return;
    }
    const std::string path = ProgramFolder() + "moxrodat.ini";
    for (auto _ : state) {
        CMoxAppConstants constants(path, path);
        bool loaded = constants.CheckDataFileVersion() && constants.LoadAssetClasses() &&
                      constants.LoadMinDistribution() && constants.LoadMaxRateOfReturn() &&
                      constants.LoadInvestmentTypes() && constants.LoadConstants();
        for (ForeignContent content : {ForeignContent::unlimited, ForeignContent::limited})
            loaded = constants.GetFrontierSet(FrontierSource::builtIn, content).portfolios.size() > 1 && loaded;
        if (!loaded) {
            state.SkipWithError("the constants file did not load");
            break;
        }
    }
}
BENCHMARK(BM_LoadConstants);

}  // namespace
