// The tax-rate table from arbitrary bytes: the reader over a scratch file,
// then every lookup at indexes and incomes on and beyond the edges of what
// was read. A defective file gives the default table; anything but a table
// that answers every lookup is a fault.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/text_string_table.h"
#include "tax/tax_rate_table.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The header and the default table are string-table texts; without them
    // no input would be read past its header. The runtime folder holds the table.
    static const bool loaded = ProgramStringTable().Load("moxres.rdb");
    if (!loaded) std::abort();
    static const FuzzScratchFile scratch("taxrates_fuzz.tbl");
    scratch.Write(data, size);
    const CTaxRateTable table(scratch.Path());

    const uint32_t regions = table.GetRegionCount();
    const uint32_t brackets = table.GetBracketCount();
    const uint32_t kIndexes[] = {0, 1, regions - 1, regions, brackets - 1, brackets, 52, 0xFFFFFFFF};
    volatile double sink = 0;
    for (uint32_t region : kIndexes) {
        for (uint32_t bracket : kIndexes)
            sink = sink + table.GetAverageRatePercent(region, bracket).Get() + table.GetRateC(region, bracket).Get();
        sink = sink + table.GetThreshold(region).Get();
        sink = sink + static_cast<double>(table.GetRegionName(region).size());
    }
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kIncomes[] = {-5.0, 0.0, 30000.0, 99999999.99, kNaN, -HUGE_VAL, HUGE_VAL};
    for (double income : kIncomes) sink = sink + table.MarginalRate(regions - 1, income).Get();
    sink = sink + table.FindRegion(table.GetRegionName(regions - 1));
    return 0;
}
