/*
 * Pins the conversion of amounts to the text a user sees and back. FormatAmount and ParseAmount
 * are each driven by a table under one set of regional settings, then joined in a round trip under
 * two. The settings are passed to each call, so the tests share nothing but these constants.
 * FormatFixed, which takes no settings, is checked for its rounding alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/format_amount.h"

namespace format_amount_test {

const CRegionalSettings kUs{};
// The point and the comma swap roles against the default settings, so code that confuses the two
// gives a visibly wrong text.
const CRegionalSettings kEuropean{",", ".", "€", DateOrder::kDayMonthYear, "."};

// With keepZeros off, trailing zeros are dropped only down to two decimals: 0.5 at four decimals
// gives 0.50, not 0.5.
struct FormatCase {
    double value;
    int decimals;
    bool group;
    bool keepZeros;
    const char* expected;
    const char* why;
};
// The width limit is 13 characters, separators included: 1,000,000,000 has exactly 13 and is
// printed in full, while 25,000,000,000 and 100,000,000.00 have 14 and turn to exponent form. Near
// zero there are two outcomes: 1e-12 counts as zero and gives a bare 0, but -0.001 is rounded and
// gives 0.00 without its sign.
constexpr FormatCase kFormat[] = {
    {12345.678, 2, true, false, "12,345.68", "grouped with two decimals"},
    {12345.678, 2, false, false, "12345.68", "ungrouped"},
    {0.5, 4, true, false, "0.50", "trailing zeros dropped down to two"},
    {0.5, 4, true, true, "0.5000", "trailing zeros kept"},
    {12.3456, 4, true, false, "12.3456", "no zeros to drop"},
    {12.3, 4, true, false, "12.30", "two decimals stay"},
    {12.3, 11, true, false, "12.30", "more than 10 decimals means 2"},
    {-12.5, 2, true, false, "-12.50", "negative"},
    {-1234567, 0, true, false, "-1,234,567", "negative whole dollars"},
    {1234567.4, 0, true, false, "1,234,567", "no decimals"},
    {1e-12, 2, true, false, "0", "within 1e-11 of zero"},
    {-1e-12, 2, true, false, "0", "negative within 1e-11 of zero"},
    {-0.001, 2, true, false, "0.00", "a negative that rounds to zero has no sign"},
    {999999999, 0, true, false, "999,999,999", "largest nine-digit amount"},
    {999999999.5, 0, true, false, "1,000,000,000", "large values are printed, not 0"},
    {25000000000, 0, true, false, "2.5E+10", "beyond 13 characters: four significant digits"},
    {100000000, 2, true, false, "1E+08", "100,000,000.00 is too wide"},
    {-25000000000, 0, true, false, "-2.5E+10", "wide negative keeps its sign"},
    {1500.5, 0, true, false, "1,501", "an exact half dollar rounds up, not to even"},
    {2.5, 0, true, false, "3", "an exact half rounds away from zero"},
    {-2.5, 0, true, false, "-3", "a negative exact half rounds away from zero"},
    {0.125, 2, true, false, "0.13", "an exact half cent rounds up"},
    {0.615, 2, true, false, "0.61", "stored just below the half: not a tie"},
};

TEST(FormatAmount, FormatsWithDefaultSettings) {
    for (const auto& c : kFormat) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatAmount(c.value, c.decimals, c.group, c.keepZeros, kUs), c.expected);
    }
}

TEST(FormatAmount, UsesRegionalCharacters) {
    EXPECT_EQ(FormatAmount(1234.5, 2, true, false, kEuropean), "1.234,50");
    EXPECT_EQ(FormatAmount(-1234567.25, 2, true, false, kEuropean), "-1.234.567,25");
    CRegionalSettings noGrouping = kUs;
    noGrouping.thousands = "";
    EXPECT_EQ(FormatAmount(1234567, 0, true, false, noGrouping), "1234567");
    CRegionalSettings wide = kEuropean;
    wide.thousands = "\u202F";  // narrow no-break space, as French locales group
    // The separator takes three bytes in UTF-8, so this text has 12 characters but 16 bytes.
    // Measured in bytes it would pass the limit of 13 and come out in exponent form.
    EXPECT_EQ(FormatAmount(1234567.25, 2, true, false, wide), "1\u202F234\u202F567,25")
        << "a multi-byte separator counts as one character";
}

// A refused text must also give the value 0, which the test checks along with the error.
struct ParseCase {
    const char* text;
    double value;
    AmountTextError error;
    const char* why;
};
// The default limit of 99,999,999 is inclusive and bounds positive amounts only, so -250,000,000
// is accepted while 100000000 is too large. Text that is not a number and a number beyond the
// limit give different errors.
constexpr ParseCase kParse[] = {
    {"12.5", 12.5, AmountTextError::none, "plain"},
    {"(1,234)", -1234, AmountTextError::none, "parentheses mean negative"},
    {"-1,234.5", -1234.5, AmountTextError::none, "leading minus"},
    {"$ 12.5%", 12.5, AmountTextError::none, "currency symbol, blank and percent sign"},
    {"  ", 0, AmountTextError::none, "a blank field is zero"},
    {"", 0, AmountTextError::none, "an empty field is zero"},
    {".5", 0.5, AmountTextError::none, "leading decimal point"},
    {"99,999,999", 99999999, AmountTextError::none, "the largest amount"},
    {"-250,000,000", -250000000, AmountTextError::none, "negative amounts are not limited"},
    {"12abc", 0, AmountTextError::notAnAmount, "letters refuse the text"},
    {"abc", 0, AmountTextError::notAnAmount, "letters alone"},
    {"1.2.3", 0, AmountTextError::notAnAmount, "two decimal points"},
    {"1-2", 0, AmountTextError::notAnAmount, "a minus inside"},
    {"(12", 0, AmountTextError::notAnAmount, "unclosed parenthesis"},
    {"12)", 0, AmountTextError::notAnAmount, "closing parenthesis without opening"},
    {"-", 0, AmountTextError::notAnAmount, "a sign alone"},
    {"$", 0, AmountTextError::notAnAmount, "a symbol alone"},
    {"1e5", 0, AmountTextError::notAnAmount, "no exponents"},
    {"250,000,000", 0, AmountTextError::tooLarge, "above the largest amount"},
    {"100000000", 0, AmountTextError::tooLarge, "just above the largest"},
};

// 0.5, -0.5 and 1.25 are stored exactly, so they are true ties; rounding to even would give 0, -0
// and 1.2 instead. 1.24 is no tie and rounds the usual way.
TEST(FormatFixed, RoundsExactHalvesAwayFromZero) {
    EXPECT_EQ(FormatFixed(0.5, 0), "1");
    EXPECT_EQ(FormatFixed(-0.5, 0), "-1");
    EXPECT_EQ(FormatFixed(1.25, 1), "1.3");
    EXPECT_EQ(FormatFixed(1.24, 1), "1.2");
    EXPECT_EQ(FormatFixed(3.0, 2), "3.00");
    // The 13-character limit of FormatAmount does not apply here: all 301 digits are written.
    EXPECT_EQ(FormatFixed(1e300, 0).size(), 301u) << "any width";
}

TEST(ParseAmount, AcceptsAmountsAndRefusesTheRest) {
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.why);
        ParsedAmount parsed = ParseAmount(c.text, kUs);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_DOUBLE_EQ(parsed.value, c.value) << c.text;
    }
}

TEST(ParseAmount, HonoursTheFieldsLargestAmount) {
    // The third argument replaces the default limit and is itself still allowed: 100 passes and
    // 150 does not.
    EXPECT_EQ(ParseAmount("150", kUs, 100).error, AmountTextError::tooLarge);
    EXPECT_TRUE(ParseAmount("100", kUs, 100));
}

// This holds only for values with at most two decimals whose text fits the width limit.
// 99,999,999.00 is exactly 13 characters; one more would bring exponent form, which ParseAmount
// refuses.
TEST(ParseAmount, ReadsWhatFormatAmountWritesInBothLocales) {
    const double values[] = {0, 1234.5, -987654.32, 99999999, 0.07};
    for (const CRegionalSettings* regional : {&kUs, &kEuropean}) {
        for (double v : values) {
            std::string text = FormatAmount(v, 2, true, true, *regional);
            ParsedAmount parsed = ParseAmount(text, *regional);
            // Stops at a refused text, since its value of 0 would say nothing about the round
            // trip.
            ASSERT_TRUE(parsed) << text;
            EXPECT_DOUBLE_EQ(parsed.value, v) << text;
        }
    }
    // Here the point only groups and the comma is the decimal character, giving 1234.5.
    EXPECT_DOUBLE_EQ(ParseAmount("1.234,50", kEuropean).value, 1234.5);
    EXPECT_DOUBLE_EQ(ParseAmount("€ 12,5", kEuropean).value, 12.5);
}

}  // namespace format_amount_test
