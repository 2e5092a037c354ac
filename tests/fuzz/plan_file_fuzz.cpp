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
#include <memory>
#include <vector>

#include "core/plan_archive.h"
#include "document/moxdoc.h"
#include "document/password_hash.h"
#include "plan/life_expectancy_table.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "tests/core/fake_app_constants.h"

namespace {

std::vector<uint8_t> Save(CMoxDoc& doc) {
    CMemFile file;
    CPlanArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    return file.Bytes();
}

// The one built-in asset class holdings may name, and no frontier sets.
class Tables : public CAppAssetTables {
public:
    Tables() { m_classes.Add(std::make_unique<CAssetClass>(int16_t{0}, "class", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)); }
    const CAssetClassA& GetBuiltInAssetClasses() const override { return m_classes; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override { return m_sets; }
    const CAssetAllocA& GetFrontierSetLimitedForeign() override { return m_sets; }

private:
    CAssetClassA m_classes;
    CAssetAllocA m_sets;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No constants file: every figure at its default. An older file's
    // password is hashed as it is read: at the lowest cost here.
    static CLifeExpectancyTable table("");
    static FakeAppConstants constants(&table);
    static const bool cheap = (SetPasswordHashCost(LowestPasswordHashCost()), true);
    static_cast<void>(cheap);
    static Tables tables;
    ScopedAppAssetTables installed(&tables);
    ScopedFixedTime clock(LocalTime{2026, 1, 15});

    CMoxDoc doc;
    doc.InitPlanDefaults();
    CMemFile file(std::vector<uint8_t>(data, data + size));
    if (!doc.LoadFrom(file)) return 0;
    const std::vector<uint8_t> saved = Save(doc);
    CMoxDoc again;
    again.InitPlanDefaults();
    CMemFile reread(saved);
    if (!again.LoadFrom(reread)) std::abort();
    return 0;
}
