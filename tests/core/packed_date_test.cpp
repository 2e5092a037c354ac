/*
 * Checks dates held as one packed value: the calendar arithmetic, the moves behind the date keys,
 * and the text form in both directions. Tables of cases drive the moves and the parser, and the
 * trace text names the row that fails. Formatting and parsing take their field order from a
 * CRegionalSettings, so the same two settings serve both. Where a result depends on today, the
 * test holds the clock at 1 March 2026.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/format_packed_date.h"
#include "core/packed_date.h"
#include "platform/base/clock.h"

namespace packed_date_test {

constexpr PackedDate D(int year, int month, int day) { return PackedDate::Make(year, month, day); }

const CRegionalSettings kMonthFirst{};
const CRegionalSettings kDayFirst{".", ",", "$", DateOrder::kDayMonthYear, "/"};

TEST(PackedDate, FollowsTheGregorianCalendar) {
    EXPECT_EQ(PackedDateToDayNumber(D(1900, 1, 1)), 1);
    EXPECT_EQ(PackedDateWeekday(D(1900, 1, 1)), 1) << "Monday";
    // Day 1 is a Monday, so the day number modulo 7 gives the weekday with Sunday as 0: 1 November
    // 2005 is day 38656, which leaves 2.
    EXPECT_EQ(PackedDateWeekday(D(2005, 11, 1)), 2) << "Tuesday";
    EXPECT_EQ(PackedDateWeekday(D(2000, 2, 29)), 2) << "2000 is a leap year";
    EXPECT_EQ(PackedDateWeekday(D(2100, 3, 1)), 1) << "2100 is not";
    EXPECT_FALSE(IsValidPackedDate(D(1900, 2, 29), false));
    EXPECT_TRUE(IsValidPackedDate(D(2000, 2, 29), false));
    EXPECT_FALSE(IsValidPackedDate(D(2100, 2, 29), false));
    // The second argument says whether the empty date counts as valid. It excuses nothing else:
    // the half-filled value below fails even with true.
    EXPECT_TRUE(IsValidPackedDate(PackedDate{}, true));
    EXPECT_FALSE(IsValidPackedDate(PackedDate{}, false));
    EXPECT_FALSE(IsValidPackedDate(PackedDate{5}, true)) << "a day without a month";

    // Day numbers and dates convert both ways.
    for (PackedDate d : {D(1900, 1, 1), D(1900, 3, 1), D(1999, 12, 31), D(2000, 3, 1), D(2400, 2, 29)})
        EXPECT_EQ(DayNumberToPackedDate(PackedDateToDayNumber(d)), d);
}

struct MoveCase {
    void (*move)(PackedDate&);
    PackedDate from;
    PackedDate to;
    const char* why;
};
// A move that finds the date already on its target goes one whole period further, so pressing a
// key again keeps moving: 31 January 2005 goes to 28 February. At either end of the calendar the
// date is held instead: 3 January 1900 is a Wednesday whose Sunday before would fall in 1899, so
// it stops at 1 January 1900.
const MoveCase kMoves[] = {
    {PackedDateNextDay, D(2004, 2, 28), D(2004, 2, 29), "leap day"},
    {PackedDateNextDay, D(2005, 12, 31), D(2006, 1, 1), "into a new year"},
    {PackedDateNextDay, D(1900 + 65535, 12, 31), D(1900 + 65535, 12, 31), "stops at the last day"},
    {PackedDatePrevDay, D(1900, 1, 1), D(1900, 1, 1), "first day stays"},
    {PackedDatePrevDay, D(2005, 3, 1), D(2005, 2, 28), "back over a month end"},
    {PackedDateMonthStart, D(2005, 3, 15), D(2005, 3, 1), "to the month's first day"},
    {PackedDateMonthStart, D(2005, 1, 1), D(2004, 12, 1), "on day 1: previous month"},
    {PackedDateMonthEnd, D(2005, 1, 15), D(2005, 1, 31), "to the month's last day"},
    {PackedDateMonthEnd, D(2005, 1, 31), D(2005, 2, 28), "on the last day: next month's end"},
    {PackedDateYearEnd, D(2005, 12, 31), D(2006, 12, 31), "on 31 December: a year on"},
    {PackedDateYearStart, D(2005, 6, 1), D(2005, 1, 1), "to 1 January"},
    {PackedDateYearStart, D(2005, 1, 1), D(2004, 1, 1), "on 1 January: a year back"},
    {PackedDateWeekStart, D(2005, 11, 1), D(2005, 10, 30), "Tuesday to the Sunday before"},
    {PackedDateWeekStart, D(2005, 11, 6), D(2005, 10, 30), "Sunday to the Sunday before"},
    {PackedDateWeekEnd, D(2005, 11, 1), D(2005, 11, 5), "Tuesday to the Saturday after"},
    {PackedDateWeekEnd, D(2005, 11, 12), D(2005, 11, 19), "Saturday to the next Saturday"},
    {PackedDateWeekStart, D(1900, 1, 3), D(1900, 1, 1), "no Sunday before 1900: the first day"},
};

TEST(PackedDate, MovesOfTheDateKeys) {
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.why);
        // The move changes its argument in place, so it works on a copy and leaves the table row
        // intact.
        PackedDate d = c.from;
        c.move(d);
        EXPECT_EQ(d, c.to);
    }
}

TEST(PackedDate, HotKeys) {
    ScopedFixedTime clock({2026, 3, 1});
    PackedDate d = D(2005, 11, 1);
    // These steps share one date and build on each other: the week's Saturday, then today from the
    // fixed clock, then one day past today.
    ApplyDateHotKey(d, DateHotKeyCode('k'));
    EXPECT_EQ(d, D(2005, 11, 5));
    ApplyDateHotKey(d, DateHotKeyCode('T'));
    EXPECT_EQ(d, D(2026, 3, 1));
    ApplyDateHotKey(d, DateHotKeyCode('='));
    EXPECT_EQ(d, D(2026, 3, 2));
    EXPECT_EQ(DateHotKeyCode('x'), -1);
    PackedDate empty{};
    ApplyDateHotKey(empty, DateHotKeyCode('+'));
    EXPECT_EQ(empty, PackedDate{}) << "an empty date has no day to move from";
}

TEST(FormatPackedDate, CenturyForms) {
    // The mark before the year carries the century: the plain separator means 1900 plus the
    // digits, an apostrophe 2000 plus the digits. That is why 2100 prints as '100, with three
    // digits.
    EXPECT_EQ(FormatPackedDate(D(1999, 3, 1), kMonthFirst), "03/01/99");
    EXPECT_EQ(FormatPackedDate(D(2005, 6, 15), kMonthFirst), "06/15'05");
    EXPECT_EQ(FormatPackedDate(D(2005, 6, 15), kDayFirst), "15/06'05");
    EXPECT_EQ(FormatPackedDate(D(2100, 1, 2), kMonthFirst), "01/02'100");
    EXPECT_EQ(FormatPackedDate(PackedDate{}, kMonthFirst), "");
    // An impossible date gives no text at all, which a caller can tell from the empty string of an
    // empty date.
    EXPECT_EQ(FormatPackedDate(D(2005, 2, 30), kMonthFirst), std::nullopt);
}

struct ParseCase {
    const char* text;
    bool monthFirst;
    std::optional<PackedDate> expected;
    const char* why;
};
// Bare digits are split by their count: in 11505 the month has one digit, giving 1, 15 and 05. An
// empty date is a successful result, while nullopt means the text was refused.
const ParseCase kParse[] = {
    {"6/15/05", true, D(1905, 6, 15), "two-digit year is the 1900s"},
    {"6/15/2005", true, D(2005, 6, 15), "full year"},
    {"6/15/'05", true, D(2005, 6, 15), "apostrophe year"},
    {"06/15'05", true, D(2005, 6, 15), "apostrophe as second separator"},
    {"061505", true, D(1905, 6, 15), "digits alone"},
    {"11505", true, D(1905, 1, 15), "odd count of digits"},
    {"06152005", true, D(2005, 6, 15), "eight digits hold a full year"},
    {"0615", true, D(2026, 6, 15), "month and day take the current year"},
    {"6/15", true, D(2026, 6, 15), "separated month and day too"},
    {" 6 / 15 / 05 ", true, D(1905, 6, 15), "blanks are ignored"},
    {"", true, PackedDate{}, "empty is the empty date"},
    {"15/06'05", false, D(2005, 6, 15), "day first"},
    {"15/06'15", false, D(2015, 6, 15), "day first, 2015"},
    {"2/30/05", true, std::nullopt, "no 30 February"},
    {"13/01/05", true, std::nullopt, "no month 13"},
    {"2/29/1900", true, std::nullopt, "1900 is not a leap year"},
    {"6x/15/05", true, std::nullopt, "letters in a field"},
    {"6/15/1899", true, std::nullopt, "before 1900"},
    {"123", true, std::nullopt, "three digits"},
    {"6/15/2005/1", true, std::nullopt, "too long"},
};

TEST(ParsePackedDate, ReadsTypedDates) {
    // Rows without a year take it from the clock, so 0615 gives 2026 only while this is in scope.
    ScopedFixedTime clock({2026, 3, 1});
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ParsePackedDate(c.text, c.monthFirst ? kMonthFirst : kDayFirst), c.expected) << c.text;
    }
    EXPECT_TRUE(IsValidDateText("  ", true, kMonthFirst));
    EXPECT_FALSE(IsValidDateText("", false, kMonthFirst));
    EXPECT_FALSE(IsValidDateText("2/30/05", true, kMonthFirst));
}

TEST(ParsePackedDate, ReadsWhatItFormats) {
    for (const CRegionalSettings* regional : {&kMonthFirst, &kDayFirst}) {
        // The dates lie on both sides of 2000 because the century is what a two-digit year could
        // lose: 2045 must come back from '45, not as 1945.
        for (PackedDate d : {D(1901, 1, 31), D(1999, 12, 31), D(2000, 2, 29), D(2045, 7, 4)}) {
            std::optional<std::string> text = FormatPackedDate(d, *regional);
            ASSERT_TRUE(text);
            EXPECT_EQ(ParsePackedDate(*text, *regional), d) << *text;
        }
    }
}

}  // namespace packed_date_test
