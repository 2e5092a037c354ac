/*
 * Shows values under different regional settings and reads them back, then checks typed texts that
 * must be read in one way or refused. The settings are passed to each call rather than taken from
 * the environment, so one test can go through several of them. Several tests pick rows of
 * kSettings by index, so new rows belong at its end. The fixture puts the text for a yearly rate
 * in the program's string table before each test and clears the table afterwards.
 */
#include "core/typed_values.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/format_number.h"
#include "core/text_string_table.h"
#include "tests/core/named_rates_fake.h"

namespace typed_values_test {

struct Settings {
    const char* name;
    CRegionalSettings regional;
};

// The regional settings the program accepts, one of each kind.
const Settings kSettings[] = {
    {"en_CA-like", {".", ",", "$", DateOrder::kMonthDayYear, "/"}},
    {"fr_CA-like", {",", "\u202F", "$", DateOrder::kYearMonthDay, "-", true}},
    {"day first", {",", ".", "€", DateOrder::kDayMonthYear, "."}},
    {"month first, no grouping", {".", "", "$", DateOrder::kMonthDayYear, "/"}},
    {"year first, space", {".", " ", "$", DateOrder::kYearMonthDay, "/"}},
    {"day first, slash", {".", ",", "£", DateOrder::kDayMonthYear, "/"}},
};

class TypedValues : public ::testing::Test {
protected:
    // "%1" is the marker for the number and the percent sign after it is literal, so a rate of 3.5
    // reads "3.5% per year". The table is shared by the whole program, which is why TearDown has
    // to empty it again.
    void SetUp() override { ProgramStringTable().Set(kRatePerYearTextId, "%1% per year"); }
    void TearDown() override { ProgramStringTable().Clear(); }
};

TEST_F(TypedValues, EveryKindReadsBackWhatItShows) {
    const double amounts[] = {0, 7, 1234, 1234567, 99999999, 0.5, 1234.75};
    const double percents[] = {0, 0.035, 0.005, 1, 0.123, 2.5, 1000};
    // The last count does not fit in 32 bits, so a detour through a 32-bit integer would show up
    // here.
    const long counts[] = {0, 1, 65, 1000, 123456, -5, 53555553555553};
    const int16_t rates[] = {0, 5, 35, 100, 999, 1000};
    const char* births[] = {"3/5/1990", "12/31/1960", "2/29/2000", "5/1990", "1/1/1900", "10/9/2026"};
    const CSDate months[] = {CSDate(2010, 3), CSDate(1990, 12), CSDate(2999, 1)};
    FakeNamedRates names;
    for (const Settings& s : kSettings) {
        SCOPED_TRACE(s.name);
        const CRegionalSettings& r = s.regional;
        for (double amount : amounts) {
            // Whole amounts are shown without decimals and the others with two: 1234 gets 0 and
            // 1234.75 gets 2. No amount in the list has more than two decimals, so showing it
            // loses nothing and the exact comparison below is fair.
            const int decimals = amount == static_cast<long>(amount) ? 0 : 2;
            const std::string shown = ShowMoney(amount, decimals, r);
            const ParsedAmount read = ReadMoney(shown, r);
            ASSERT_TRUE(read) << shown;
            EXPECT_EQ(read.value, amount) << shown;
        }
        for (double fraction : percents) {
            const std::string shown = ShowPercent(fraction, 1, r);
            const std::optional<double> read = ReadPercent(shown, r);
            ASSERT_TRUE(read) << shown;
            // One decimal is enough for these fractions, as 0.123 shows as 12.3 and 0.005 as 0.5.
            // A new value with finer digits, such as 0.1234, would be rounded when shown and could
            // not come back equal.
            EXPECT_EQ(*read, fraction) << shown;
        }
        for (long count : counts) EXPECT_EQ(ReadCount(ShowCount(count, r), r), count) << ShowCount(count, r);
        for (int16_t tenths : rates) {
            // The unit is a tenth of a percent: 35 stands for 3.5 % and 1000 for 100 %.
            const RateSpec rate = RateSpec::FixedThousandths(tenths);
            EXPECT_EQ(ReadRate(ShowRate(rate, &names, r), &names, r), rate) << ShowRate(rate, &names, r);
        }
        // A named rate is shown by name and found again by that name, so both calls need the same
        // set of names.
        EXPECT_EQ(ReadRate(ShowRate(RateSpec::Named(1), &names, r), &names, r), RateSpec::Named(1));
        // The stored form is month first whatever the settings are. "3/5/1990" shows as "5.3.1990"
        // under the day-first row and must still come back as "3/5/1990".
        for (const char* stored : births) EXPECT_EQ(ReadBirthDate(ShowBirthDate(stored, r), r), stored);
        for (CSDate month : months) {
            EXPECT_EQ(ReadMonthDate(ShowMonthDate(month, nullptr, r), nullptr, 1, nullptr, r).GetRaw(), month.GetRaw())
                << ShowMonthDate(month, nullptr, r);
            // A year alone carries no month, so March 2010 comes back as January 2010.
            EXPECT_EQ(ReadYear(ShowYear(month, nullptr), nullptr, r).GetRaw(), CSDate(month.GetYear(), 1).GetRaw());
        }
    }
}

TEST_F(TypedValues, BirthDatesShowInTheOrderInForce) {
    const char* shown[][3] = {
        {"3/14/1990", "1990-03-14", "14.3.1990"},
        {"5/1990", "1990-05", "5.1990"},
    };
    const char* stored[] = {"3/14/1990", "5/1990"};
    for (int i = 0; i < 2; ++i) {
        // The three columns belong to the first three rows of kSettings: month first, year first
        // and day first. Only the year-first form pads the month to two digits, as in "1990-05"
        // against "5/1990".
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ShowBirthDate(stored[i], kSettings[k].regional), shown[i][k]);
    }
    EXPECT_EQ(DayDatePattern(kSettings[0].regional), "mm/dd/yyyy");
    EXPECT_EQ(DayDatePattern(kSettings[1].regional), "yyyy-mm-dd");
    EXPECT_EQ(DayDatePattern(kSettings[5].regional), "dd/mm/yyyy");
}

// Month dates, and the hints and messages that name their form, follow a
// year-first order; month and year keep their order under the others.
TEST_F(TypedValues, MonthDatesAndTheirHintsInTheOrderInForce) {
    // Row 0 holds a date and the others hold hints. The month-first column is filled for the date
    // only, because hints must stay as they are under that order and are compared with their own
    // text.
    const struct {
        const char* text;
        const char* monthFirst;
        const char* yearFirst;
    } texts[] = {
        {"3/2010", "3/2010", "2010-03"},
        {"When did you buy this asset (mm/yy)?", "", "When did you buy this asset (yyyy-mm)?"},
        {"&As of (mm/yyyy):", "", "&As of (yyyy-mm):"},
        {"Please enter the date in the mm/yy or mm/yyyy format (use yyyy for years 2000 and later).", "",
         "Please enter the date in the yyyy-mm format (use yyyy for years 2000 and later)."},
        {"No form named.", "", "No form named."},
    };
    EXPECT_EQ(ShowMonthDate(CSDate(2010, 3), nullptr, kSettings[0].regional), texts[0].monthFirst);
    EXPECT_EQ(ShowMonthDate(CSDate(2010, 3), nullptr, kSettings[2].regional), texts[0].monthFirst) << "day first";
    EXPECT_EQ(ShowMonthDate(CSDate(2010, 3), nullptr, kSettings[1].regional), texts[0].yearFirst);
    EXPECT_EQ(ShowMonthDate(CSDate(2010, 3), nullptr, kSettings[4].regional), "2010/03") << "year first with a slash";
    // Starts at 1 because row 0 was used by the date checks above.
    for (size_t i = 1; i < std::size(texts); ++i) {
        // Both orders put the month before the year, so neither may change a hint.
        for (const Settings& s : {kSettings[0], kSettings[2]}) {
            std::string text = texts[i].text;
            NameMonthDateOrder(text, s.regional);
            EXPECT_EQ(text, texts[i].text) << s.name;
        }
        std::string text = texts[i].text;
        NameMonthDateOrder(text, kSettings[1].regional);
        // Only the named form is replaced. In the long message "mm/yy or mm/yyyy" becomes a single
        // "yyyy-mm", while the separate "yyyy" later in the sentence stays.
        EXPECT_EQ(text, texts[i].yearFirst);
    }
}

// What reports and printed pages write: money with its symbol where the
// settings put it, and the day a page is printed in their order.
TEST_F(TypedValues, ReportsWriteMoneyAndDaysInTheOrderInForce) {
    // Row i is what kSettings[i] must give, so these rows and the first three settings have to
    // stay in step.
    const struct {
        const char* money;
        const char* owed;
        const char* day;
    } written[] = {
        {"$88,984", "-$1,500", "12/18/26"},
        {"88\u202F984\u00A0$", "-1\u202F500\u00A0$", "2026-12-18"},
        {"\u20AC88.984", "-\u20AC1.500", "18.12.26"},
    };
    for (size_t i = 0; i < std::size(written); ++i) {
        const Settings& s = kSettings[i];
        // With no decimals 88984.4 is rounded to 88984. In the second row the symbol follows the
        // amount after a no-break space, and the groups are split by a narrow one.
        EXPECT_EQ(ShowCurrency(88984.4, 0, s.regional), written[i].money) << s.name;
        // The minus sign comes before the symbol where the symbol leads, as in "-$1,500".
        EXPECT_EQ(ShowCurrency(-1500, 0, s.regional), written[i].owed) << s.name;
        // The year has two digits under the month-first and day-first orders but four under the
        // year-first order.
        EXPECT_EQ(ShowShortDayDate(2026, 12, 18, s.regional), written[i].day) << s.name;
        // The months of the reports are the fields'.
        EXPECT_EQ(FormatSDate(CSDate(2054, 7), nullptr, s.regional),
                  ShowMonthDate(CSDate(2054, 7), nullptr, s.regional))
            << s.name;
    }
    // A day and month below 10 are padded here, unlike those of a birth date.
    EXPECT_EQ(ShowShortDayDate(2026, 3, 9, kSettings[5].regional), "09/03/26") << "day first, slash";
}

// Texts as users type them, with byte 0 of the two fuzz reproducers choosing
// the settings (1: day-first dates, comma decimal).
TEST_F(TypedValues, TypedTextsReadAsMeant) {
    const CRegionalSettings monthFirst = kSettings[0].regional;
    const CRegionalSettings french = kSettings[1].regional;
    CRegionalSettings dayFirst;
    dayFirst.dateOrder = DateOrder::kDayMonthYear;
    CRegionalSettings commaDecimal;
    commaDecimal.decimal = ",";
    // Grouping is set together with the decimal, because the number cases below depend on "."
    // being the group separator: "3.500" must give 3500.
    commaDecimal.thousands = ".";
    struct BirthCase {
        const char* text;
        const CRegionalSettings* regional;
        // An empty optional means that the text must be refused. Otherwise this is the month-first
        // stored form, whatever order the text was typed in.
        std::optional<std::string> stored;
        const char* why;
    };
    // The order in force settles a date that could be read in two ways, so "3/5/1990" is 3 May
    // when the day comes first. A four-digit first part is taken as the year under either order.
    // Under the year-first settings a date with its year last is accepted only if one reading is
    // possible: 14 cannot be a month, but 03/04 is refused.
    const BirthCase births[] = {
        {"3/5/1990", &dayFirst, "5/3/1990", "reproducer typed_birth_date_day_first: 3 May"},
        {"15/3/1990", &dayFirst, "3/15/1990", "a day above 12"},
        {"1990-03-14", &french, "3/14/1990", "year first"},
        {"14/03/1990", &french, "3/14/1990", "year last but the day cannot be a month"},
        {"03/04/1990", &french, std::nullopt, "year last and ambiguous"},
        {"1990-03-14", &monthFirst, "3/14/1990", "a four-digit first part is the year"},
        {"2-30-1991", &monthFirst, std::nullopt, "30 February"},
        {"2/29/1991", &monthFirst, std::nullopt, "no 29 February in 1991"},
        {"4/0/2004", &monthFirst, std::nullopt, "day 0"},
        {"13/1/2004", &monthFirst, std::nullopt, "month 13"},
        {"4\\ 15\\2004", &monthFirst, "4/15/2004", "backslashes and blanks"},
        {"4/2004", &monthFirst, "4/2004", "no day"},
        {"hello", &monthFirst, std::nullopt, "no date"},
        {"3/5/90", &monthFirst, "3/5/1990", "a two-digit year"},
    };
    for (const BirthCase& c : births) EXPECT_EQ(ReadBirthDate(c.text, *c.regional), c.stored) << c.why;

    struct NumberCase {
        const char* text;
        const CRegionalSettings* regional;
        std::optional<double> value;
        const char* why;
    };
    // A group separator groups only when three digits follow it. With "." as the separator "3.500"
    // is 3500, but "3.5" has a single digit after the point and is read as a decimal. Once a text
    // has grouped correctly, a bad group no longer turns into a decimal: "1,234,5" is refused.
    const NumberCase numbers[] = {
        {"3.5", &commaDecimal, 3.5, "reproducer typed_rate_comma_decimal: '.' cannot group here"},
        {"3,5", &commaDecimal, 3.5, "the regional decimal"},
        {"3.500", &commaDecimal, 3500, "'.' groups three digits"},
        {"1.234,5", &commaDecimal, 1234.5, "grouped with a decimal"},
        {"3.5", &french, 3.5, "'.' is no separator of the French settings"},
        {"1\u202F234,5", &french, 1234.5, "the locale's own grouping"},
        {"1 234.5", &french, 1234.5, "a typed space groups"},
        {"3,5", &monthFirst, 3.5, "',' cannot group one digit"},
        {"1,234", &monthFirst, 1234, "',' groups three"},
        {"1,234.5", &monthFirst, 1234.5, ""},
        {"1.2.3", &french, std::nullopt, "two decimal points"},
        {"1,234,5", &monthFirst, std::nullopt, "a bad group after good ones"},
        {"1.5,000", &monthFirst, std::nullopt, "grouping after the decimal"},
        {",", &monthFirst, std::nullopt, "no digit"},
        {"1x", &monthFirst, std::nullopt, "not a number"},
    };
    for (const NumberCase& c : numbers) EXPECT_EQ(ReadTypedNumber(c.text, *c.regional), c.value) << c.why;

    FakeNamedRates names;
    EXPECT_EQ(ReadRate("3.5", &names, commaDecimal), RateSpec::FixedThousandths(35)) << "the reproducer as a rate";
    EXPECT_EQ(ReadRate("3,5% per year", &names, commaDecimal), RateSpec::FixedThousandths(35));
    EXPECT_EQ(ReadRate("0,5", &names, french), RateSpec::FixedThousandths(5));
    EXPECT_EQ(ReadRate("infl", &names, french), RateSpec::Named(0));
    // An empty text is a valid rate of zero, not a refusal.
    EXPECT_EQ(ReadRate("", &names, french), RateSpec::FixedThousandths(0));
    // A refused rate is an invalid RateSpec rather than an empty optional. Both -2 and 150 are out
    // of range, whereas 100 % reads back in the round trip above.
    EXPECT_FALSE(ReadRate("-2", &names, french).IsValid());
    EXPECT_FALSE(ReadRate("150", &names, french).IsValid());
    EXPECT_FALSE(ReadRate("1,2,3", &names, monthFirst).IsValid()) << "ambiguous";
    EXPECT_EQ(ReadMonthDate("2010-03", nullptr, 1, nullptr, french).GetRaw(), CSDate(2010, 3).GetRaw()) << "year first";
    EXPECT_EQ(ReadMonthDate("2010/3", nullptr, 1, nullptr, monthFirst).GetRaw(), CSDate(2010, 3).GetRaw());
    // A day in a month date is accepted and dropped, so 15 March 2010 gives March 2010.
    EXPECT_EQ(ReadMonthDate("15/3/2010", nullptr, 1, nullptr, dayFirst).GetRaw(), CSDate(2010, 3).GetRaw());
    EXPECT_EQ(ReadMonthDate("2010-03-15", nullptr, 1, nullptr, french).GetRaw(), CSDate(2010, 3).GetRaw());
    EXPECT_FALSE(ReadMonthDate("13/2026", nullptr, 1, nullptr, monthFirst).IsValid()) << "month 13";
    EXPECT_EQ(ReadPercent("100000", monthFirst), 1000.0) << "fuzz found_percent_exponent: shortest digits '1e+05'";
    EXPECT_EQ(ReadPercent("0.00001", monthFirst), 1e-7) << "shortest digits '1e-05'";
    // The result has to be the double nearest to 0.123, so a division that adds a rounding error
    // of its own would fail.
    EXPECT_EQ(ReadPercent("12.3", monthFirst), 0.123) << "a hundredth, rounded once";
    EXPECT_EQ(ReadPercent("-99999999", monthFirst), -999999.99) << "the largest negative";
    EXPECT_EQ(ReadPercent("-5555555555555555555", monthFirst), std::nullopt) << "fuzz found_percent_negative_large";
    EXPECT_EQ(ReadCount("1,5", monthFirst), std::nullopt) << "a count is whole";
    EXPECT_EQ(ReadCount("-5", monthFirst), -5) << "the field's range refuses it, not the reader";
}

}  // namespace typed_values_test
