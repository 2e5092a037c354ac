// Whole plan files from arbitrary bytes: the header with its password field,
// then the document block with every member and list, read through the
// document's own loader over memory, with fake application constants and
// one built-in asset class. A plan that loads is saved again, and what the
// save wrote must load again. A failed load reports and empties the plan; a
// crash, a leak, an exception leaving the loader or a saved plan that does
// not load back is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/moxdoc.h"
#include "document/password_hash.h"
#include "plan/life_expectancy_table.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "tests/core/fake_app_constants.h"
#include "tests/portfolio/one_class_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No constants file: every figure at its default. An older file's
    // password is hashed as it is read: at the lowest cost here.
    static CLifeExpectancyTable table("");
    static FakeAppConstants constants(&table);
    static const bool cheap = (SetPasswordHashCost(LowestPasswordHashCost()), true);
    static_cast<void>(cheap);
    static OneClassAssetTables tables;
    ScopedAppAssetTables installed(&tables);
    ScopedFixedTime clock(LocalTime{2026, 1, 15});

    CMoxDoc doc;
    doc.InitPlanDefaults();
    CMemFile file(std::vector<uint8_t>(data, data + size));
    if (!doc.LoadFrom(file)) return 0;
    CMemFile saved;
    doc.WritePlan(saved);
    CMoxDoc again;
    again.InitPlanDefaults();
    CMemFile reread(saved.Bytes());
    if (!again.LoadFrom(reread)) std::abort();
    return 0;
}
