// The rate fields' read on the sample couple, whose first named rate is
// Inflation.

#include "interview/model/rate_entry.h"

#include <gtest/gtest.h>

#include "tests/interview/model/sample_couple_plan.h"

namespace {

using RateEntry = SampleCouplePlan;

// One typed text and what the rate field must make of it. The why text only labels a failing row.
struct RateCase {
    const char* text;
    // Compared on refused rows too, so a row with a message still needs the value the read gives
    // back.
    RateSpec expected;
    unsigned message;
    const char* why;
};

// The fixed number counts tenths of a percent: 5.25 % is 52.5 tenths, which rounds to 53. Above
// 1000 or below 0 the value comes back together with the message.
const RateCase kRates[] = {
    {"Inflation", RateSpec::Named(0), 0, "the name"},
    {"inf", RateSpec::Named(0), 0, "a prefix, case ignored"},
    {"INFLATION RATE", RateSpec::Named(0), 0, "the name compared over the shorter length"},
    {"", RateSpec::FixedThousandths(0), 0, "empty is 0 %"},
    {"0", RateSpec::FixedThousandths(0), 0, "zero"},
    {"abc", RateSpec::FixedThousandths(0), 0, "a word naming no rate is 0 %"},
    {"5.25", RateSpec::FixedThousandths(53), 0, "tenths of a percent, rounded"},
    {"5%", RateSpec::FixedThousandths(50), 0, "a percent sign"},
    {"100", RateSpec::FixedThousandths(1000), 0, "the top"},
    {"100.5", RateSpec::FixedThousandths(1010), rate_message::kInvalidRate, "just above 100 is 101"},
    {"-1", RateSpec::FixedThousandths(-10), rate_message::kInvalidRate, "negative"},
};

TEST_F(RateEntry, Reads) {
    for (const RateCase& c : kRates) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.text + "\"");
        const EntryResult<RateSpec> result = ExchangeRate(c.text, &doc);
        EXPECT_EQ(result.message, c.message);
        // Both kinds are built from 0 in this table, so the number alone would not tell the first
        // named rate from a fixed 0 %.
        EXPECT_EQ(result.value.GetKind(), c.expected.GetKind());
        EXPECT_EQ(result.value.GetRawValue(), c.expected.GetRawValue());
    }
}

TEST_F(RateEntry, DisplayTextsReadBack) {
    EXPECT_EQ(RateDisplayText(RateSpec::Named(0), &doc), "Inflation");
    // Display and read must be inverses. A text that dropped the tenth would bring 53 back as 50.
    for (RateSpec rate : {RateSpec::Named(0), RateSpec::FixedThousandths(0), RateSpec::FixedThousandths(53),
                          RateSpec::FixedThousandths(1000)}) {
        const std::string text = RateDisplayText(rate, &doc);
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadRateText(text, &doc), rate);
    }
}

TEST_F(RateEntry, WithoutAPlanNamesReadAsZero) {
    // With no plan to look the name up in, it reads like a word naming no rate, while plain
    // numbers need no plan.
    EXPECT_EQ(ReadRateText("Inflation", nullptr), RateSpec::FixedThousandths(0));
    EXPECT_EQ(ReadRateText("7", nullptr), RateSpec::FixedThousandths(70));
}

}  // namespace
