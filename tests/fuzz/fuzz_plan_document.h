#pragma once
// What the whole-plan fuzz targets read plans in: fake application constants
// (no constants file: every figure at its default), one built-in asset class,
// the clock held still and the cheapest password hash (an older file's
// password is hashed as it is read). Made once per process; each input
// opens a scope of it.

#include <cstdint>
#include <vector>

#include "core/effect.h"
#include "document/moxdoc.h"
#include "document/password_hash.h"
#include "plan/life_expectancy_table.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "tests/core/fake_app_constants.h"
#include "tests/portfolio/one_class_tables.h"

class FuzzPlanScope {
public:
    FuzzPlanScope() : m_installed(&Shared().tables) {}
    FuzzPlanScope(const FuzzPlanScope&) = delete;
    FuzzPlanScope& operator=(const FuzzPlanScope&) = delete;

    // Loads a plan file from the bytes into the new document; false when it
    // does not load.
    static bool Load(CMoxDoc& doc, const uint8_t* data, size_t size) {
        doc.InitPlanDefaults();
        CMemFile file(std::vector<uint8_t>(data, data + size));
        return doc.GetPlanFile().LoadFrom(file);
    }
    // The bytes a save writes to memory.
    static std::vector<uint8_t> Saved(CMoxDoc& doc) {
        CMemFile file;
        doc.GetPlanFile().WritePlan(file);
        return file.Bytes();
    }

private:
    struct SharedParts {
        SharedParts() { SetPasswordHashCost(LowestPasswordHashCost()); }
        CLifeExpectancyTable table{""};
        FakeAppConstants constants{&table};
        OneClassAssetTables tables;
    };
    static SharedParts& Shared() {
        static SharedParts parts;
        return parts;
    }

    ScopedAppAssetTables m_installed;
    ScopedFixedTime m_clock{LocalTime{2026, 1, 15}};
};
