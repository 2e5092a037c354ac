// The constants file from arbitrary bytes: the version check, every loader
// of start-up and of the first plan, and the four frontier sets (the same
// bytes stand for the partner file). A loader may refuse with false; every
// figure must stay a number and every table within its bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/cap.h"
#include "core/text_string_table.h"
#include "shell/model/moxapp_constants.h"
#include "tests/fuzz/scratch_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckFinite(CCell value) { Check(std::isfinite(value.Get())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Section and key names are string-table texts; the runtime folder holds the table.
    static const bool loaded = ProgramStringTable().Load("moxres.rdb");
    Check(loaded);
    static const FuzzScratchFile scratch("constants_fuzz.ini");
    scratch.Write(data, size);

    CMoxAppConstants constants(scratch.Path(), scratch.Path());
    constants.CheckDataFileVersion();
    constants.LoadAssetClasses();
    constants.LoadMinDistribution();
    constants.LoadMaxRateOfReturn();
    constants.LoadInvestmentTypes();
    constants.LoadConstants();

    for (const AssetClassRecord& record : constants.GetAssetClasses()) {
        for (CCell figure : record.figures) CheckFinite(figure);
        Check(record.historyReturns.size() <= 1100);
    }
    for (FrontierSource source : {FrontierSource::builtIn, FrontierSource::partner}) {
        for (ForeignContent content : {ForeignContent::unlimited, ForeignContent::limited}) {
            const FrontierSet& set = constants.GetFrontierSet(source, content);
            Check(!set.portfolios.empty() && set.lowerBound <= 1.0 && set.upperBound >= 0.0);
            for (const FrontierPortfolio& portfolio : set.portfolios)
                for (const auto& share : portfolio.shares)
                    Check(share.first >= 0 && static_cast<size_t>(share.first) < constants.GetAssetClasses().size());
        }
    }
    Check(constants.GetMinDistribution().pct.GetCount() <= 151);
    CheckFinite(constants.GetCpp().ympe.ValueAt(CSDate(2030, 1)));
    if (const CCap* cap = constants.GetRrspCaps().GetCap(); cap != nullptr && cap->GetAmountCap() != nullptr)
        CheckFinite(cap->GetAmountCap()->ValueAt(CSDate(2030, 1)));
    return 0;
}
