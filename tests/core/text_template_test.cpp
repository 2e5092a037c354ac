/*
 * Fills numbered markers in a pattern, either into a new string or in the string itself, and
 * formats printf-style text of any length. One table runs different patterns against the same five
 * fills, so a wrong or missing fill shows in the result. The remaining tests pass fewer fills than
 * markers, or use a string as its own fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text_template.h"

namespace {

struct TemplateCase {
    const char* pattern;
    const char* expected;
    const char* why;
};
constexpr TemplateCase kTemplates[] = {
    {"%1 and %2", "one and two", "markers in order"},
    {"%2 before %1", "two before one", "markers out of order"},
    {"%1%2%3%4%5", "onetwothreefourfive", "all five, adjacent"},
    {"%1% per year", "one% per year", "a percent sign after a marker stays"},
    {"100%", "100%", "a trailing percent sign stays"},
    {"%6 %0 %x %%", "%6 %0 %x %%", "other markers are copied"},
    {"Québec %1 €", "Québec one €", "UTF-8 around a marker"},
};

TEST(FormatTemplate, FillsMarkersOneToFive) {
    for (const auto& c : kTemplates) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatTemplate(c.pattern, "one", "two", "three", "four", "five"), c.expected);
    }
}

TEST(FormatTemplate, DropsMarkersWithoutText) {
    EXPECT_EQ(FormatTemplate("<%1|%2|%3>", "a"), "<a||>");
    std::string text = "%1 of %4";
    FormatInPlace(text, "x", "y", "z", "w");
    EXPECT_EQ(text, "x of w");
}

TEST(FormatTemplate, FillsInPlaceFromItsOwnText) {
    // The text may be one of its own fills, and may come out longer or shorter.
    std::string text = "%1/%1";
    // The string is target and fill at once: both markers of "%1/%1" take its old value, which
    // leaves four markers, and those brought in are not filled again by the same call.
    FormatInPlace(text, text);
    EXPECT_EQ(text, "%1/%1/%1/%1");
    FormatInPlace(text, "a");
    EXPECT_EQ(text, "a/a/a/a");
}

TEST(FormatString, HasNoLengthLimit) {
    std::string longText(10000, 'x');
    std::string out = FormatString("[%s|%d]", longText.c_str(), 42);
    // The five extra characters are "[", "|", "42" and "]".
    EXPECT_EQ(out.size(), longText.size() + 5);
    EXPECT_EQ(out.substr(out.size() - 4), "|42]");
    EXPECT_EQ(FormatString("%s", ""), "");
}

}  // namespace
