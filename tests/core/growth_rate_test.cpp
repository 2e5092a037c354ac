#include "core/growth_rate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "archive_test_util.h"
#include "fake_plan.h"
#include "named_rates_fake.h"

namespace {

TEST(RateSpec, FixedRatesRoundToTenthsOfAPercent) {
    EXPECT_EQ(RateSpec(0.0625).GetRawValue(), 63);
    EXPECT_EQ(RateSpec(-0.0625).GetRawValue(), -63);
    EXPECT_EQ(RateSpec(0.035).GetKind(), RateSpec::kFixed);
    EXPECT_EQ(RateSpec(0.035).GetRawValue(), 35);
    EXPECT_DOUBLE_EQ(RateSpec::FixedThousandths(53).GetRate(), 0.053);
    EXPECT_EQ(RateSpec(), RateSpec::Named(0));
    EXPECT_EQ(DefaultGrowthRate().GetKind(), 0);
}

TEST(RateSpec, OutOfRangeRatesAreRefusedNotWrapped) {
    const RateSpec huge(70.0);  // 70000 thousandths
    EXPECT_FALSE(huge.IsValid());
    EXPECT_GT(huge.GetRawValue(), 1000) << "kept on its own side";
    EXPECT_FALSE(RateSpec(-70.0).IsValid());
}

struct ParseCase {
    const char* text;
    int16_t kind;
    int16_t value;
    bool parsed;
    bool valid;
    const char* why;
};

const ParseCase kParse[] = {
    {"5", -1, 50, true, true, "whole percent"},
    {"5.25", -1, 53, true, true, "half a tenth rounds away from zero"},
    {"0.04", -1, 0, true, true, "below a twentieth of a percent"},
    {"100", -1, 1000, true, true, "upper bound"},
    {"100.04", -1, 1010, true, false, "just above 100 is refused"},
    {"101", -1, 1010, true, false, "above 100"},
    {"-1", -1, -10, true, false, "negative"},
    {"1e2", -1, 1000, true, true, "exponent"},
    {"5,5", -1, 50, true, true, "comma is not a decimal point"},
    {"7 %", -1, 70, true, true, "percent sign after the number"},
    {"infl", 0, 0, true, true, "prefix of a named rate"},
    {"IN", 0, 0, true, true, "case ignored, first match wins"},
    {"inc", 1, 0, true, true, "second named rate"},
    {"Inflation plus", 0, 0, true, true, "whole name and more"},
    {"", -1, 0, true, true, "empty is a fixed 0"},
    {"0", -1, 0, true, true, "zero"},
    {"bogus", -1, INT16_MIN, false, false, "unknown name is a parse failure"},
    {"5000", -1, INT16_MIN, false, false, "does not fit 16 bits"},
    {"1e999", -1, INT16_MIN, false, false, "beyond a double"},
    {"1e-999", -1, 0, true, true, "too small to be anything but 0"},
    {"0x1A", -1, 0, true, true, "no hexadecimal: reads as 0"},
};

TEST(RateSpec, ParsesTypedText) {
    FakeNamedRates rates;
    FakePlan plan(nullptr, &rates);
    ScopedCurrentPlan current(&plan);
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.why);
        RateSpec spec;
        EXPECT_EQ(spec.ParseText(c.text), c.parsed) << c.text;
        EXPECT_EQ(spec.GetKind(), c.kind) << c.text;
        EXPECT_EQ(spec.GetRawValue(), c.value) << c.text;
        EXPECT_EQ(spec.IsValid(), c.valid) << c.text;
    }
}

// Some C-library locale with a comma as its decimal point, or null.
const char* CommaDecimalLocale() {
    for (const char* name : {"fr_CA.UTF-8", "fr_CA.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    return nullptr;
}

TEST(RateSpec, TypedRatesIgnoreTheLocaleDecimalPoint) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (CommaDecimalLocale() == nullptr) GTEST_SKIP() << "no comma-decimal locale installed";
    RateSpec spec;
    const bool parsed = spec.ParseText("5.25", nullptr);
    RateSpec comma;
    comma.ParseText("5,5", nullptr);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(spec.GetRawValue(), 53);
    EXPECT_EQ(comma.GetRawValue(), 50);
}

TEST(RateSpec, NamedRatesReadTheCurrentPlan) {
    FakeNamedRates rates;
    FakePlan plan(nullptr, &rates);
    ScopedCurrentPlan current(&plan);
    RateSpec inflation;
    ASSERT_TRUE(inflation.ParseText("infl"));
    EXPECT_DOUBLE_EQ(inflation.GetRate(), 0.03);
    rates.m_rates[0].second = 0.02;
    EXPECT_DOUBLE_EQ(inflation.GetRate(), 0.02);
    EXPECT_DOUBLE_EQ(RateSpec::Named(7).GetRate(), 0.0) << "a rate the plan lacks";
    EXPECT_TRUE(RateSpec::Named(7).IsValid());

    inflation.PlusSixPercent();
    EXPECT_EQ(inflation, RateSpec::FixedThousandths(80));
    RateSpec fixed = RateSpec::FixedThousandths(50);
    fixed.MinusSixPercent();
    EXPECT_EQ(fixed.GetRawValue(), -10);
}

TEST(RateSpec, IsValidBounds) {
    EXPECT_TRUE(RateSpec::FixedThousandths(0).IsValid());
    EXPECT_TRUE(RateSpec::FixedThousandths(1000).IsValid());
    EXPECT_FALSE(RateSpec::FixedThousandths(-1).IsValid());
    EXPECT_FALSE(RateSpec::FixedThousandths(1001).IsValid());
}

TEST(RateSpec, BlocksRoundTrip) {
    RateSpec spec = RateSpec::FixedThousandths(35);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { SerializeRateSpec(ar, spec); });
    EXPECT_TRUE(
        SameBytes({0x28, 0x24, 0x10, 0, 0, 0, 0x01, 0x72, 0x00, 0x01, 0xFF, 0xFF, 0x23, 0x00, 0x24, 0x5D}, bytes));
    RateSpec loaded;
    EXPECT_TRUE(RoundTrips(spec, loaded));
    EXPECT_EQ(loaded, spec);

    RateChange change(CSDate(2010, 1), CCell(0.045));
    RateChange loadedChange;
    EXPECT_TRUE(RoundTrips(change, loadedChange));
    EXPECT_EQ(loadedChange, change);
    const Bytes changeBytes = StoreBytes([&](CArchive& ar) { change.Serialize(ar); });
    EXPECT_EQ(changeBytes.size(), 12u + 14u + 8u);
    EXPECT_EQ(changeBytes[7], 182);
}

TEST(RateSpec, DefaultRateChange) {
    EXPECT_EQ(DefaultRateChange().GetDate().GetRaw(), 1);
    EXPECT_EQ(DefaultRateChange().GetRate(), 0.0);
}

}  // namespace
