#pragma once
// What the tax tests read of the shipped data files in the runtime folder:
// the program's string table (the tax-rate table's header and default
// figures are its texts), loaded for a test and emptied afterwards, and the
// path of the shipped tax-rate table.

#include <gtest/gtest.h>

#include <string>

#include "core/text_string_table.h"
#include "tax/tax_rate_table.h"

class ShippedStringTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
};

inline std::string ShippedTaxRateTablePath() {
    return std::string(MOX_RUNTIME_DIR) + "/" + CTaxRateTable::GetFileName();
}
