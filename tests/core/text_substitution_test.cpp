#include <gtest/gtest.h>

#include <string>

#include "core/text_edit.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"

namespace {

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
    const char* why;
};
constexpr ReplaceCase kReplace[] = {
    {"a PRODUCTNAME b PRODUCTNAME", "PRODUCTNAME", "Planner", "a Planner b Planner", "every occurrence"},
    {"xx", "x", "xx", "xxxx", "find inside its own replacement does not loop"},
    {"abc", "", "z", "abc", "an empty find changes nothing"},
    {"abc", "q", "z", "abc", "no occurrence"},
    {"aaa", "aa", "b", "ba", "left to right, no overlap"},
};

TEST(ReplaceAllText, ReplacesLeftToRight) {
    for (const auto& c : kReplace) {
        SCOPED_TRACE(c.why);
        std::string text = c.text;
        ReplaceAllText(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(TextEdits, TrimAndTruncate) {
    std::string text = "\\\\path\\";
    TrimLeftChar(text, '\\');
    TrimRightChar(text, '\\');
    EXPECT_EQ(text, "path");

    std::string all = "////";
    TrimRightChar(all, '/');
    EXPECT_EQ(all, "");

    std::string cut = ",,ab,cd";
    TruncateAtDelimiter(cut, ",");
    EXPECT_EQ(cut, ",,ab") << "leading delimiters stay";
}

class SubstitutionTest : public ::testing::Test {
protected:
    void TearDown() override {
        ProgramSubstitutions().Clear();
        ProgramStringTable().Clear();
    }
};

TEST_F(SubstitutionTest, AppliesPairsInOrderAndSkipsEmptyFind) {
    CSubstitutionList& list = ProgramSubstitutions();
    list.Add("PRODUCTNAME", "Family Planner EXPERTNAME");
    list.Add("", "never");
    list.Add("EXPERTNAME", "Pro");
    std::string text = "Welcome to PRODUCTNAME.";
    ApplySubstitutions(text);
    EXPECT_EQ(text, "Welcome to Family Planner Pro.") << "a later pair sees an earlier replacement";
}

TEST_F(SubstitutionTest, StringTableTextsAreSubstituted) {
    ProgramSubstitutions().Add("PRODUCTNAME", "Planner");
    ProgramStringTable().Set(6480, "Cannot find the runtime file %1.  Please reinstall PRODUCTNAME.");
    std::string text;
    ASSERT_TRUE(LoadResString(text, 6480));
    EXPECT_EQ(text, "Cannot find the runtime file %1.  Please reinstall Planner.");
    EXPECT_FALSE(LoadResString(text, 6481));
    EXPECT_EQ(text, "");
}

TEST_F(SubstitutionTest, NumberStringsReadTheLeadingNumber) {
    ProgramStringTable().Set(6414, ".60");
    ProgramStringTable().Set(6197, "-0.2");
    ProgramStringTable().Set(6415, " +1.5%");
    ProgramStringTable().Set(1, "none");
    double value = 0;
    ASSERT_TRUE(LoadNumberString(value, 6415));
    EXPECT_DOUBLE_EQ(value, 1.5) << "leading blanks and sign, trailing text";
    ASSERT_TRUE(LoadNumberString(value, 6414));
    EXPECT_DOUBLE_EQ(value, 0.6);
    ASSERT_TRUE(LoadNumberString(value, 6197));
    EXPECT_DOUBLE_EQ(value, -0.2);
    EXPECT_FALSE(LoadNumberString(value, 1));
    EXPECT_FALSE(LoadNumberString(value, 2));
}

}  // namespace
