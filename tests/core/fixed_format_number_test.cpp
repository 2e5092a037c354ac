// Numbers in the program's own fixed formats read and written the same under
// the C locale and a comma-decimal one.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/fixed_format_number.h"
#include "tests/core/scoped_c_locale.h"

namespace fixed_format_number_test {

// An empty value means the text must be refused as a whole, not read up to the first bad
// character.
struct ReadCase {
    const char* text;
    std::optional<double> value;
    const char* why;
};
// Refusal has to be complete: "12abc" yields nothing rather than 12, and "1e400" yields nothing
// rather than an infinity.
const ReadCase kReads[] = {
    {"0.08", 0.08, "a resource's planned return"},
    {".60", 0.6, "no digit before the point"},
    {"5.", 5.0, "no digit after it"},
    {" -1.5e2\t", -150.0, "blanks around, a sign and an exponent"},
    {"+0.065", 0.065, "a plus sign"},
    {"0,08", std::nullopt, "a comma is no decimal point here"},
    {"1 000", std::nullopt, "nor is anything grouped"},
    {"12abc", std::nullopt, "the whole text must be the number"},
    {"", std::nullopt, "an empty text"},
    {"-", std::nullopt, "a sign alone"},
    {"inf", std::nullopt, "no infinity"},
    {"nan", std::nullopt, "no NaN"},
    {"0x10", std::nullopt, "no hexadecimal"},
    {"1e400", std::nullopt, "beyond a double"},
};

// The expected text is compared character by character, so trailing zeros and the sign of a zero
// count.
struct WriteCase {
    double value;
    int decimals;
    const char* fixed;
    const char* why;
};
// The ties here are exact in binary: 2.5 lies midway between 2 and 3 and goes to the even 2, and
// 0.125 goes to 0.12 rather than 0.13.
const WriteCase kWrites[] = {
    {0.2, 2, "0.20", "the point, whatever the locale"},
    {1234567.5, 1, "1234567.5", "no grouping"},
    {2.5, 0, "2", "an exact tie to the even digit, as printf"},
    {0.125, 2, "0.12", "an exact half cent to the even cent"},
    {-0.004, 2, "-0.00", "printf keeps the sign of what rounds to zero"},
    {7.0, -1, "7", "no decimals below zero"},
};

struct TieCase {
    double value;
    int decimals;
    bool tie;
    const char* why;
};
// A tie needs the stored binary value, not the typed decimal, to end in a single 5 just past the
// last decimal. 9.5367431640625e-07 is 2 to the power -20, whose expansion has exactly 20 decimals
// and ends in 5, so it is a tie at 19 decimals.
const TieCase kTies[] = {
    {2.5, 0, true, "an exact half"},
    {-0.125, 2, true, "an exact negative half cent"},
    {0.615, 2, false, "stored just below the half"},
    {0.12500000000000003, 2, false, "a unit in the last place above the half"},
    {1e-30, 20, false, "a tiny amount"},
    {9.5367431640625e-07, 19, true, "an exact half at the 20th decimal"},
    {0.125, 3, false, "no digit after the last decimal"},
    {0.125, 200, false, "a text longer than the stack buffer"},
    {HUGE_VAL, 0, false, "an infinity"},
};

TEST(FixedFormatNumberTies, FindsAnExactHalfAfterTheLastDecimal) {
    for (const TieCase& c : kTies) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsDecimalTie(c.value, c.decimals), c.tie);
    }
}

class FixedFormatNumber : public ::testing::TestWithParam<const char*> {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without the locale reports
    // a skip instead of passing under the wrong one.
    void SetUp() override {
        if (!locale.IsSet()) GTEST_SKIP() << GetParam() << " is not installed (scripts/setup.sh makes it)";
    }
    ScopedCLocale locale{GetParam()};
};

TEST_P(FixedFormatNumber, ReadsAWholeTextWithAPoint) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.why);
        // Both sides are optionals compared exactly: a refused text matches only an empty value,
        // and a number must be the very double the compiler makes of the literal.
        EXPECT_EQ(ReadFixedNumber(c.text), c.value) << c.text;
    }
}

TEST_P(FixedFormatNumber, WritesAsPrintfDoesInTheCLocale) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FixedDecimalsText(c.value, c.decimals), c.fixed);
    }
    EXPECT_EQ(SignificantDigitsText(123456789.0, 4), "1.235E+08");
    EXPECT_EQ(SignificantDigitsText(3.14159, 4), "3.142");
    EXPECT_EQ(SignificantDigitsText(0.5, 4), "0.5") << "trailing zeros dropped";
    EXPECT_EQ(SignificantDigitsText(1e-5, 4), "1E-05");
    // One sign, 301 digits, then the point with two decimals.
    EXPECT_EQ(FixedDecimalsText(-1e300, 2).size(), 1 + 301 + 3u) << "every digit of a huge value";
}

// What is written reads back as the same value, over every range of size.
TEST_P(FixedFormatNumber, WrittenTextReadsBack) {
    // The fixed seed gives the same 2000 values on every run, so a failure can be repeated.
    std::mt19937_64 random(17);
    for (int i = 0; i < 2000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 30) - 12);
        // The top 53 bits of the draw become a fraction from 0 up to but not including 1, filling
        // a double's precision; the scale then runs from 1e-12 to 1e17.
        double value = std::ldexp(static_cast<double>(random() >> 11), -53) * scale;
        if (i % 2 == 1) value = -value;
        // The smallest nonzero value is about 1.1e-28, so 45 decimals still leave it the 17
        // significant digits that identify a double.
        const std::string text = FixedDecimalsText(value, 45);
        ASSERT_EQ(ReadFixedNumber(text), value) << text;
        ASSERT_EQ(ReadFixedNumber(SignificantDigitsText(value, 17)), value);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FixedFormatNumber, ::testing::Values("C", kCommaDecimalLocale),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // fixed word stands for the locale's own name.
                             return std::string(info.param) == "C" ? "CLocale" : "CommaDecimalLocale";
                         });

}  // namespace fixed_format_number_test
