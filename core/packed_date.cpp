/*
 * Checks packed dates, converts them to and from day numbers, and moves them for the date-entry
 * keys. The conversions count days in years that begin in March, shifted so that 1 January 1900 is
 * day 1. Week moves go through day numbers, while day, month and year moves work on the fields.
 * DateHotKeyCode turns a character into a code, and ApplyDateHotKey runs that code's move on the
 * date in place.
 */
#include "core/packed_date.h"

#include <algorithm>

#include "core/month_date.h"
#include "platform/base/clock.h"

namespace {

constexpr int kLastYear = 1900 + static_cast<int>(PackedDate::kLastYearIndex);

// Days from 1 March of year 0 in the proleptic Gregorian calendar; exact for
// every year the 16-bit year field holds.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, so a leap day ends its
    // year and shifts no later month.
    y -= m <= 2;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, the division gives the days before each month: 0, 31, 61, 92 for
    // March to June.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// The count for 1 January 1900 is 693901, so this is 693900 and that day gets number 1.
const int64_t kDayZero = DaysFromCivil(1900, 1, 1) - 1;

int LastDay(int month, int year) { return DaysInMonth(month, year); }

PackedDate LastRepresentableDay() { return PackedDate::Make(kLastYear, 12, 31); }

}  // namespace

bool IsValidPackedDate(PackedDate date, bool emptyAllowed) {
    if (date.Month() == 0) return emptyAllowed && date.IsEmpty();
    // The month is tested first, so LastDay is asked only about months 1 to 12.
    return date.Month() <= 12 && date.Day() >= 1 && date.Day() <= LastDay(date.Month(), date.Year());
}

PackedDate GetTodayPackedDate() {
    LocalTime now = GetLocalTime();
    return PackedDate::Make(now.year, now.month, now.day);
}

int32_t PackedDateToDayNumber(PackedDate date) {
    return static_cast<int32_t>(DaysFromCivil(date.Year(), date.Month(), date.Day()) - kDayZero);
}

PackedDate DayNumberToPackedDate(int32_t dayNumber) {
    // The inverse of DaysFromCivil.
    int64_t z = dayNumber + kDayZero;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day number 60 gives doe 109572, yoe 300 and
    // doy 0: 1 March 1900, as that year has no 29 February.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2);
    // A day outside the years the field can hold becomes the nearest end of the range.
    if (year < 1900) return PackedDate::Make(1900, 1, 1);
    if (year > kLastYear) return LastRepresentableDay();
    return PackedDate::Make(static_cast<int>(year), month, day);
}

// Week 0 would start on day 0, so it gives Monday 1 January 1900 instead.
PackedDate SundayOfWeek(int32_t week) { return DayNumberToPackedDate(std::max<int32_t>(1, 7 * week)); }

PackedDate SaturdayOfWeek(int32_t week) { return DayNumberToPackedDate(7 * week + 6); }

PackedDate NextMonthFirst(PackedDate date) {
    if (date.Month() < 12) return PackedDate::Make(date.Year(), date.Month() + 1, 1);
    if (date.Year() == kLastYear) return PackedDate::Make(date.Year(), 12, 1);
    return PackedDate::Make(date.Year() + 1, 1, 1);
}

PackedDate PrevMonthFirst(PackedDate date) {
    if (date.Month() > 1) return PackedDate::Make(date.Year(), date.Month() - 1, 1);
    return PackedDate::Make(date.Year() == 1900 ? kLastYear : date.Year() - 1, 12, 1);
}

void PackedDateNextDay(PackedDate& date) {
    if (date.Day() < LastDay(date.Month(), date.Year()))
        date = PackedDate::Make(date.Year(), date.Month(), date.Day() + 1);
    else if (date.Month() < 12)
        date = PackedDate::Make(date.Year(), date.Month() + 1, 1);
    else if (date.Year() < kLastYear)
        date = PackedDate::Make(date.Year() + 1, 1, 1);
}

void PackedDatePrevDay(PackedDate& date) {
    if (date.Month() == 0 || date == PackedDate::Make(1900, 1, 1)) return;
    if (date.Day() > 1)
        date = PackedDate::Make(date.Year(), date.Month(), date.Day() - 1);
    else if (date.Month() > 1)
        date = PackedDate::Make(date.Year(), date.Month() - 1, LastDay(date.Month() - 1, date.Year()));
    else
        date = PackedDate::Make(date.Year() - 1, 12, 31);
}

// Unlike PrevMonthFirst, this does not wrap: 1 January 1900 stays as it is.
void PackedDateMonthStart(PackedDate& date) {
    if (date.Day() > 1)
        date = PackedDate::Make(date.Year(), date.Month(), 1);
    else if (date.Month() > 1)
        date = PackedDate::Make(date.Year(), date.Month() - 1, 1);
    else if (date.Year() > 1900)
        date = PackedDate::Make(date.Year() - 1, 12, 1);
}

void PackedDateMonthEnd(PackedDate& date) {
    int last = LastDay(date.Month(), date.Year());
    if (date.Day() < last) {
        date = PackedDate::Make(date.Year(), date.Month(), last);
        return;
    }
    if (date.Month() == 12 && date.Year() == kLastYear) return;
    PackedDate next = NextMonthFirst(date);
    // The length is that of the month reached: 30 April goes to 31 May.
    date = PackedDate::Make(next.Year(), next.Month(), LastDay(next.Month(), next.Year()));
}

// Wraps at the start of the range: 1 January 1900 goes to 1 January of the last year.
// PackedDateYearEnd wraps the other way.
void PackedDateYearStart(PackedDate& date) {
    if (date.Month() != 1 || date.Day() != 1)
        date = PackedDate::Make(date.Year(), 1, 1);
    else
        date = PackedDate::Make(date.Year() == 1900 ? kLastYear : date.Year() - 1, 1, 1);
}

void PackedDateYearEnd(PackedDate& date) {
    if (date.Month() != 12 || date.Day() != 31)
        date = PackedDate::Make(date.Year(), 12, 31);
    else
        date = PackedDate::Make(date.Year() == kLastYear ? 1900 : date.Year() + 1, 12, 31);
}

void PackedDateWeekStart(PackedDate& date) {
    PackedDate before = date;
    // Stepping back first makes a Sunday move a whole week: day 14 becomes 13, in week 1, whose
    // Sunday is day 7.
    PackedDatePrevDay(before);
    date = SundayOfWeek(PackedDateWeekNumber(before));
}

void PackedDateWeekEnd(PackedDate& date) {
    PackedDate after = date;
    // Likewise a Saturday moves on a week: day 13 becomes 14, in week 2, whose Saturday is day 20.
    PackedDateNextDay(after);
    date = SaturdayOfWeek(PackedDateWeekNumber(after));
}

// The codes are the case labels of ApplyDateHotKey, so both switches must change together.
int DateHotKeyCode(char c) {
    switch (c) {
    case '+':
    case '=': return 0;
    case '-': return 1;
    case 'T':
    case 't': return 2;
    case 'M':
    case 'm': return 3;
    case 'H':
    case 'h': return 4;
    case 'Y':
    case 'y': return 5;
    case 'R':
    case 'r': return 6;
    case 'W':
    case 'w': return 7;
    case 'K':
    case 'k': return 8;
    default: return -1;
    }
}

void ApplyDateHotKey(PackedDate& date, int code) {
    // A move needs a day to start from: an empty or invalid date stays as it
    // is (only "T" fills it).
    if (code != 2 && code >= 0 && code <= 8 && !IsValidPackedDate(date, false)) return;
    switch (code) {
    case 0: PackedDateNextDay(date); break;
    case 1: PackedDatePrevDay(date); break;
    case 2: date = GetTodayPackedDate(); break;
    case 3: PackedDateMonthStart(date); break;
    case 4: PackedDateMonthEnd(date); break;
    case 5: PackedDateYearStart(date); break;
    case 6: PackedDateYearEnd(date); break;
    case 7: PackedDateWeekStart(date); break;
    case 8: PackedDateWeekEnd(date); break;
    default: break;
    }
}
