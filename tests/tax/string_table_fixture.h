#pragma once
// Tests that read texts of the program's string table load the shipped one
// (moxres.rdb in the runtime folder) and leave the table empty afterwards.

#include <gtest/gtest.h>

#include <string>

#include "core/text_string_table.h"

class ShippedStringTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
};
