#include <gtest/gtest.h>

#include <cmath>

#include "core/leading_number.h"

namespace {

struct NumberCase {
    const char* text;
    bool begins;
    double value;
    const char* why;
};

constexpr NumberCase kNumbers[] = {
    {"5.25", true, 5.25, "point as the decimal point"},
    {"  -1.5e2,7", true, -150.0, "blanks, sign and exponent; the separator ends it"},
    {"+.5", true, 0.5, "a point before the first digit"},
    {"12abc", true, 12.0, "reading stops at the first other character"},
    {"0x10", true, 0.0, "no hexadecimal: the number is the 0 before the x"},
    {"1e-999", true, 0.0, "too small for a double reads 0"},
    {"inf", false, 0.0, "an infinity is not a number"},
    {"nan", false, 0.0, "nor is a NaN"},
    {"-", false, 0.0, "a sign alone"},
    {"\"5\"", false, 0.0, "a quote before the digits"},
    {"", false, 0.0, "nothing"},
};

TEST(LeadingNumber, ReadsDecimalNumbersOnly) {
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(BeginsWithNumber(c.text), c.begins);
        EXPECT_EQ(LeadingNumber(c.text), c.value);
    }
}

TEST(LeadingNumber, TooLargeIsAnInfinityOfItsSign) {
    EXPECT_EQ(LeadingNumber("1e999"), HUGE_VAL);
    EXPECT_EQ(LeadingNumber("-1e999"), -HUGE_VAL);
}

}  // namespace
