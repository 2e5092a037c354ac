/*
 * Reads the number at the start of a text and expects 0 where none can be read or the number does
 * not fit a double.
 */
#include <gtest/gtest.h>

#include "core/text_to_amount.h"

namespace {

TEST(TextToAmount, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
        const char* why;
    };
    const Case cases[] = {
        {"0.0595", 0.0595, "a fraction"},
        {" +74600 dollars", 74600, "blanks, a plus sign, trailing text"},
        {"-3.5e2", -350, "sign and exponent"},
        {".2", 0.2, "a leading point"},
        {"12abc", 12, "digits before a word"},
        {"", 0, "empty"},
        {"-", 0, "a sign alone"},
        {"abc", 0, "a word"},
        {"inf", 0, "no infinity"},
        {"nan", 0, "no NaN"},
        {"0x1A", 0, "no hexadecimal: the 0 before the x"},
        {"1e400", 0, "too large for a double"},
        {"3,5", 3, "a comma is no decimal point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The comparison is exact, so 0.0595 has to come out as the same double that the literal
        // gives, not merely close to it.
        EXPECT_EQ(TextToAmount(c.text), c.value) << c.text;
    }
}

}  // namespace
