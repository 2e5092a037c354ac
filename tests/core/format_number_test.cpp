/*
 * Checks the texts made for percentages, money, plain numbers and growth rates. Most expectations
 * pass their regional settings in, but two pieces of shared state matter: the program's string
 * table, which the rate test fills and clears again, and the C library's locale, which the last
 * test changes around a repeated set of calls. That last test ties the rest together by showing
 * that the locale has no influence on the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/text_string_table.h"
#include "tests/core/scoped_c_locale.h"

namespace {

const CRegionalSettings kUs{};

// The input is a fraction, so 0.035 stands for 3.5 percent; the decimals apply after the scaling
// by 100.
struct PercentCase {
    double fraction;
    int decimals;
    const char* expected;
    const char* why;
};
// Only some decimal counts are honoured: 5 falls back to a whole percent, so 0.035 gives 4%. An
// exact zero drops its decimals and gives 0% even when three are asked for.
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
    // Four significant digits cannot hold six whole ones, so the value turns to exponent form,
    // while 1e22 below is written out in full.
    EXPECT_EQ(FormatGeneral(123456), "1.235E+05");
    EXPECT_EQ(FormatGeneral(1e22), "10000000000000000000000");
    EXPECT_EQ(FormatLong(-42), "-42");
    EXPECT_EQ(LongToString(7), "7");
    // The value is above 2,147,483,647, so passing through a signed 32-bit integer would spoil it.
    EXPECT_EQ(FormatULong(4000000000ul), "4000000000");
}

TEST(FormatRateSpec, FixedAndNamedRates) {
    // FormatRateSpec takes its wording from this table, so the texts must be set first. The rate
    // replaces %1 and the percent sign after it stays: 35 thousandths give 3.5% per year.
    ProgramStringTable().Set(kRatePerYearTextId, "%1% per year");
    ProgramStringTable().Set(kNamedRateTextId, "Inflation");
    EXPECT_EQ(FormatRateSpec(RateSpec::FixedThousandths(35), kUs), "3.5% per year");
    EXPECT_EQ(FormatRateSpec(RateSpec::FixedThousandths(60), kUs), "6.0% per year") << "always one decimal";
    EXPECT_EQ(FormatRateSpec(RateSpec::Named(0), kUs), "Inflation");
    EXPECT_EQ(FormatRateSpec(RateSpec::Named(3), kUs), "Inflation");
    // The table is shared by the whole program, so these texts would otherwise remain for later
    // tests.
    ProgramStringTable().Clear();
}

// What the user sees follows the program's regional settings alone: the C
// library's locale, which the application object sets from the environment,
// changes no text.
TEST(FormatNumbers, FollowTheRegionalSettingsWhateverTheCLibraryLocale) {
    const CRegionalSettings french = FrenchCanadianSettings();
    struct Case {
        std::string found;
        const char* expected;
        const char* why;
    };
    // A function rather than a finished list, because the texts must be formed anew while each
    // locale is in force.
    const auto texts = [&french] {
        return std::vector<Case>{
            {FormatPercent(0.2, 0, kUs), "20%", "a whole percent"},
            {FormatPercent(0.2345, 2, french), "23,45%", "the regional decimal character, once"},
            {FormatPercent(0.0163, 2, kUs), "1.63%", "the point of the regional settings"},
            {FormatMoney(1717.4, 0, false, french), "1\u202f717", "grouped by the regional character"},
            {FormatMoney(1234.5, 2, false, kUs), "1,234.50", "money with cents"},
            {FormatAmount(123456789012.0, 2, true, false, french), "1,235E+11", "four digits of a long amount"},
            {FormatDecimals(5.25, 1, french), "5,3", "a plain number rounds its half away from zero"},
            {FormatDecimals(1500.0, 0, kUs), "1500", "no grouping"},
            {FormatGeneral(3.14159), "3.142", "four significant digits"},
        };
    };
    for (const char* locale : {"C", kCommaDecimalLocale}) {
        SCOPED_TRACE(locale);
        ScopedCLocale scoped(locale);
        // The skip leaves the whole test, but the pass under the C locale has already run by then.
        if (!scoped.IsSet()) GTEST_SKIP() << locale << " is not installed (scripts/setup.sh makes it)";
        for (const Case& c : texts()) EXPECT_EQ(c.found, c.expected) << c.why;
    }
}

}  // namespace
