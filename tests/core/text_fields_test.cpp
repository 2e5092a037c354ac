#include <gtest/gtest.h>

#include <string>

#include "core/text_fields.h"

namespace {

struct FieldCase {
    const char* line;
    size_t n;
    const char* expected;
    const char* why;
};

constexpr FieldCase kCsv[] = {
    {"a, \"b,c\" ,d", 1, "b,c", "quoted comma, blanks around the quotes"},
    {"a,b", 0, "a", "first field"},
    {"a,b", 2, "", "no such field"},
    {"a,,c", 1, "", "empty field"},
    {" 12.50 ,x", 0, "12.50", "trimmed of blanks"},
};

TEST(GetCsvField, SplitsOnUnquotedCommas) {
    for (const auto& c : kCsv) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GetCsvField(c.line, c.n), c.expected);
    }
}

constexpr FieldCase kProfile[] = {
    {"a=b,c", 1, "b", "equals sign separates"},
    {"a", 1, "", "lone field has no second"},
    {"key = \"x=y\" , z\r\n", 1, "x=y", "quoted separator, quotes removed, line trimmed"},
    {"a,b,\t c \n rest", 2, "c", "cut at the line feed"},
};

TEST(SplitCsvField, SplitsProfileLines) {
    for (const auto& c : kProfile) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SplitCsvField(c.line, c.n), c.expected);
    }
}

TEST(FindCsvField, GivesStartOrEnd) {
    EXPECT_EQ(FindCsvField("ab=cd,ef", 0), 0u);
    EXPECT_EQ(FindCsvField("ab=cd,ef", 1), 3u);
    EXPECT_EQ(FindCsvField("ab=cd,ef", 2), 6u);
    EXPECT_EQ(FindCsvField("ab=cd,ef", 3), 8u) << "fewer fields: the end";
    EXPECT_EQ(FindCsvField("\"a,b\",c", 1), 6u);
}

TEST(NextCsvField, WalksTheFieldsFindCsvFieldFinds) {
    for (const std::string_view line : {"ab=cd,ef", "\"a,b\",c", "1,,2,", ",", ""}) {
        SCOPED_TRACE(line);
        size_t start = 0;
        for (size_t n = 0; n < 6; ++n) {
            EXPECT_EQ(start, FindCsvField(line, n)) << "field " << n;
            start = NextCsvField(line, start);
        }
    }
}

}  // namespace
