#include <gtest/gtest.h>

#include <string>

#include "tools/taxtbl/tax_table_source.h"

namespace {

const char* const kSource =
    "# a comment\n"
    "year 2026\n"
    "bounds 0 10000 20000\n"
    "\n"
    "region Smith, Jones and Co  \n"
    "# its sources\n"
    "A 0 1 7\n"
    "B 0 0 0.5\n"
    "C 0 5.06 19.054\n";

TEST(TaxTableSource, WritesTheTableWithTwoDecimals) {
    taxtbl::TaxTableSource table;
    std::string error;
    ASSERT_TRUE(taxtbl::ParseTaxTableSource(kSource, "taxrates.txt", table, error)) << error;
    EXPECT_EQ(taxtbl::WriteTaxTable(table),
              "BVP 2.0\n2026\n1\n3\n"
              "0.00,10000.00,20000.00\n"
              "Smith, Jones and Co\n"
              "0.00,1.00,7.00\n"
              "0.00,0.00,0.50\n"
              "0.00,5.06,19.05\n");
}

TEST(TaxTableSource, DefectsNameTheirLine) {
    struct Case {
        std::string source;
        const char* error;
    };
    const std::string head = "year 2026\nbounds 0 10\n";
    const Case kCases[] = {
        {head + "region R\nA 0 1\nB 0\nC 0 1\n", "t:5: 2 rates needed, one a bracket"},
        {head + "region R\nA 0 1\nC 0 1\n", "t:5: expected line B"},
        {head + "region R\nA 0 1\nB 0 0\n", "t:5: region \"R\" lacks line C"},
        {head + "region R\nA 0 1,5\n", "t:4: \"1,5\" is not a number"},
        {head + "region R\nA 0 -1\n", "t:4: negative number -1"},
        {"year 2026\nbounds 0 10 10\n", "t:2: bounds must rise"},
        {"bounds 0 10\nregion R\nA 0 0\nB 0 0\nC 0 0\n", "t:5: no year"},
        {head, "t:2: no region"},
        {head + "rate 5\n", "t:3: unknown statement \"rate\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.source);
        taxtbl::TaxTableSource table;
        std::string error;
        EXPECT_FALSE(taxtbl::ParseTaxTableSource(c.source, "t", table, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
