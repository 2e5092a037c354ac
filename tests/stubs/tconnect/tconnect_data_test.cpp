#include <gtest/gtest.h>

#include <string>

#include "stubs/tconnect/tconnect_data.h"
#include "tests/platform/base/temp_folder.h"

namespace tconnect_data_test {

TEST(TConData, ReadsTheSampleWhole) {
    const TConReadResult read = ReadTConData(ReadText(MOX_TCONNECT_SAMPLE));
    ASSERT_TRUE(read.data) << "line " << read.line << ": " << read.error;
    const TConData& data = *read.data;
    EXPECT_EQ(data.header.challenge, 0x2A5F0C31u);
    EXPECT_EQ(data.header.openFile, "/home/alex/Finances/Household.tdb");
    EXPECT_EQ(data.categories.size(), 10u);
    // The hex escape ends at the p, which is no hex digit, so the name starts with the single byte
    // C9.
    EXPECT_EQ(data.categories[0].name, "\xC9picerie") << "held in Windows-1252, as the records carry it";
    EXPECT_EQ(data.categories[8].kind, 0x11);
    EXPECT_EQ(data.transactions[1].date.year, 2024);
    EXPECT_EQ(data.loans[0].ratePercent, 6.5);
    EXPECT_EQ(data.accounts[1].flags, 0x40);
    EXPECT_EQ(data.securities[4].name.size(), 51u);
    // An absent quantity is an empty optional, distinct from a quantity of 0.
    EXPECT_FALSE(data.positions[0].quantity);
    EXPECT_EQ(data.positions[1].value, 5230.5);
    EXPECT_EQ(data.errorTexts.at(-44), "The data file cannot be found.");
}

struct BadFileCase {
    const char* text;
    int line;
    const char* error;
    const char* why;
};

const BadFileCase kBadFiles[] = {
    {"[accounts] 1\n1 | 5 | 0 | 0\n", 2, "expected 5 fields, found 4", "a truncated line"},
    {"# data\n[budgets] 1\n1 | x\n", 2, "unknown section [budgets]", "an unknown section"},
    {"[accounts] 3\n1 | 5 | 0 | 0 | A\n2 | 5 | 0 | 0 | B\n[faults] 0\n", 1, "the section counts more lines than it has",
     "a count beyond the lines, before another section"},
    {"[errors] 2\n-5 | Damaged.\n", 1, "the section counts more lines than it has", "a count beyond the end"},
    {"[security types] 1\n1 | A type name beyond its field\n", 2, "the name is longer than its 21 bytes",
     "an over-long text"},
    {"[accounts] 1\n70000 | 5 | 0 | 0 | A\n", 2, "the account id \"70000\" is not a number from 0 to 65535",
     "a number wider than its field"},
    {"[accounts] 0\n1 | 5 | 0 | 0 | A\n", 2, "a line outside the count of any section", "a line beyond the count"},
    {"[transactions] 1\n2024-02-30x | 1 | 1 | 5\n", 2, "the date \"2024-02-30x\" is not a date yyyy-mm-dd",
     "a bad date"},
    {"[loans] 1\n6 | 1 | 1 | 0 | 12 | 13 | 2022 | 1 | 2026 | 0 | 6.5 | 1\n", 2,
     "the start month \"13\" is not a number from 1 to 12", "a month beyond 12"},
    {"[positions] 1\n2 | 0 | - | nan | -\n", 2, "the value \"nan\" is not a number", "no number"},
    {"[header] 1\nsecret | 5\n", 2, "unknown header key \"secret\"", "an unknown header key"},
};

TEST(TConData, RefusesAFileWithABadLineNamingIt) {
    for (const BadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.why);
        const TConReadResult read = ReadTConData(c.text);
        // Good lines before the bad one are dropped too, as with the two valid accounts under a
        // count of 3.
        EXPECT_FALSE(read.data) << "nothing half-read";
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.error, c.error);
    }
}

}  // namespace tconnect_data_test
