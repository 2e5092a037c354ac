#include <gtest/gtest.h>

#include <string>

#include "core/format_number.h"
#include "core/rate_spec.h"
#include "core/text_string_table.h"

namespace {

const CRegionalSettings kUs{};

struct PercentCase {
    double fraction;
    int decimals;
    const char* expected;
    const char* why;
};
constexpr PercentCase kPercent[] = {
    {0.035, 2, "3.50%", "two decimals keep the zero"},
    {0.035, 0, "4%", "no decimals round"},
    {0.0, 3, "0%", "exactly zero"},
    {0.12345, 3, "12.345%", "three decimals"},
    {0.1, 1, "10.0%", "one decimal"},
    {-0.02, 2, "-2.00%", "negative"},
    {0.035, 5, "4%", "other counts give whole percents"},
    {0.025, 0, "3%", "an exact half percent rounds up, not to even"},
    {0.0125, 1, "1.3%", "an exact half tenth rounds up"},
};

TEST(FormatPercent, FormatsFractions) {
    for (const auto& c : kPercent) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatPercent(c.fraction, c.decimals, kUs), c.expected);
    }
    CRegionalSettings comma{",", ".", "$", DateOrder::kDayMonthYear, "."};
    EXPECT_EQ(FormatPercent(0.035, 2, comma), "3,50%");
}

TEST(FormatMoney, GroupsAndRounds) {
    EXPECT_EQ(FormatMoney(1234567.891, 2, false, kUs), "1,234,567.89");
    EXPECT_EQ(FormatMoney(-45000, 0, false, kUs), "-45,000");
    EXPECT_EQ(AmountToString(1500.6, kUs), "1,501");
}

TEST(FormatNumbers, GeneralAndIntegers) {
    EXPECT_EQ(FormatGeneral(3.14159), "3.142");
    EXPECT_EQ(FormatGeneral(123456), "1.235E+05");
    EXPECT_EQ(FormatGeneral(1e22), "10000000000000000000000");
    EXPECT_EQ(FormatLong(-42), "-42");
    EXPECT_EQ(LongToString(7), "7");
    EXPECT_EQ(FormatULong(4000000000ul), "4000000000");
}

TEST(FormatRateSpec, FixedAndNamedRates) {
    ProgramStringTable().Set(kRatePerYearTextId, "%1% per year");
    ProgramStringTable().Set(kNamedRateTextId, "Inflation");
    EXPECT_EQ(FormatRateSpec(RateSpec::FixedThousandths(35), kUs), "3.5% per year");
    EXPECT_EQ(FormatRateSpec(RateSpec::FixedThousandths(60), kUs), "6.0% per year") << "always one decimal";
    EXPECT_EQ(FormatRateSpec(RateSpec::Named(0), kUs), "Inflation");
    EXPECT_EQ(FormatRateSpec(RateSpec::Named(3), kUs), "Inflation");
    ProgramStringTable().Clear();
}

}  // namespace
