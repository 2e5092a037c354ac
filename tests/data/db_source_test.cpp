#include <gtest/gtest.h>

#include "tools/dbc/db_source.h"

namespace {

TEST(DbSource, ReadsNumberedTextsWithEscapes) {
    dbc::TextEntries entries;
    dbc::SourceError error;
    ASSERT_TRUE(
        dbc::ParseDbSource("# comment\n"
                           "\n"
                           "6143 = \"Line one.\\nLine two\"\r\n"
                           "  7 =\"tab\\there \\\"quoted\\\" back\\\\slash\"   \n"
                           "8 = \"\"\n"
                           "9 = \"Québec %1\"",
                           "t.txt", entries, error))
        << error.where << " " << error.what;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[6143], "Line one.\nLine two");
    EXPECT_EQ(entries[7], "tab\there \"quoted\" back\\slash");
    EXPECT_EQ(entries[8], "");
    EXPECT_EQ(entries[9], "Québec %1");
}

TEST(DbSource, NamesTheLineOfADefect) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"1 = \"a\"\n1 = \"b\"", "given twice"},
        {"x = \"a\"", "not a number"},
        {"1 \"a\"", "expected"},
        {"1 = a", "double quotes"},
        {"1 = \"a\\q\"", "unknown escape"},
        {"1 = \"a\"b\"", "double quote inside"},
        {"99999999999 = \"a\"", "not a number"},
    };
    for (const auto& c : cases) {
        dbc::TextEntries entries;
        dbc::SourceError error;
        EXPECT_FALSE(dbc::ParseDbSource(c.text, "src.txt", entries, error)) << c.text;
        EXPECT_NE(error.what.find(c.what), std::string::npos) << c.text << " -> " << error.what;
        EXPECT_EQ(error.where.rfind("src.txt:", 0), 0u);
    }
    dbc::TextEntries entries;
    dbc::SourceError error;
    dbc::ParseDbSource("1 = \"a\"\n\n# c\n2 = b", "s", entries, error);
    EXPECT_EQ(error.where, "s:4");
}

}  // namespace
