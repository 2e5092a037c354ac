#pragma once
// PackedDate: a calendar day in 32 bits, as the date fields of the dialogs
// hold it: day in bits 0-7 (1-31), month in bits 8-15 (1-12), year - 1900 in
// bits 16-31. The value 0 is the empty date. Days follow the Gregorian
// calendar; day number 1 is Monday 1 January 1900, and a day number modulo 7
// is its weekday (0 Sunday .. 6 Saturday).

#include <cstdint>

struct PackedDate {
    uint32_t value = 0;

    static constexpr uint32_t kLastYearIndex = 0xFFFF;

    static constexpr PackedDate Make(int year, int month, int day) {
        return {static_cast<uint32_t>(year - 1900) << 16 | static_cast<uint32_t>(month) << 8 |
                static_cast<uint32_t>(day)};
    }
    constexpr int Day() const { return static_cast<int>(value & 0xFF); }
    constexpr int Month() const { return static_cast<int>((value >> 8) & 0xFF); }
    constexpr int YearIndex() const { return static_cast<int>(value >> 16); }
    constexpr int Year() const { return 1900 + YearIndex(); }
    constexpr bool IsEmpty() const { return value == 0; }

    friend constexpr bool operator==(PackedDate, PackedDate) = default;
};

// Month 1-12 and day within the month; with emptyAllowed, the empty date too
// (a month of 0 is valid only when the whole date is 0).
bool IsValidPackedDate(PackedDate date, bool emptyAllowed);

PackedDate GetTodayPackedDate();
inline void ClearPackedDate(PackedDate& date) { date = {}; }

// For a valid date.
int32_t PackedDateToDayNumber(PackedDate date);
// The date of a day number from 1 (1 January 1900) on.
PackedDate DayNumberToPackedDate(int32_t dayNumber);
inline int32_t PackedDateWeekNumber(PackedDate date) { return PackedDateToDayNumber(date) / 7; }
inline int PackedDateWeekday(PackedDate date) { return PackedDateToDayNumber(date) % 7; }
// Day number 7 x week and 7 x week + 6; the first is no earlier than day 1.
PackedDate SundayOfWeek(int32_t week);
PackedDate SaturdayOfWeek(int32_t week);

// First day of the following month; in the last representable year December
// keeps its month.
PackedDate NextMonthFirst(PackedDate date);
// First day of the previous month; January 1900 goes to December of the last
// representable year.
PackedDate PrevMonthFirst(PackedDate date);

// The moves of the date-entry keys; each changes a valid date in place.
void PackedDateNextDay(PackedDate& date);     // stops at the last representable day
void PackedDatePrevDay(PackedDate& date);     // nothing for empty or 1 January 1900
void PackedDateMonthStart(PackedDate& date);  // on day 1: first of the previous month
void PackedDateMonthEnd(PackedDate& date);    // on the last day: end of the next month
void PackedDateYearStart(PackedDate& date);   // on 1 January: a year back
void PackedDateYearEnd(PackedDate& date);     // on 31 December: a year on
void PackedDateWeekStart(PackedDate& date);   // the Sunday before
void PackedDateWeekEnd(PackedDate& date);     // the Saturday after

// The key code of a date-entry key ("+" "=" next day, "-" previous day, "T"
// today, "M" month start, "H" month end, "Y" year start, "R" year end, "W"
// week start, "K" week end, either case), or -1.
int DateHotKeyCode(char c);
// Applies a key code; any other code leaves the date as it is.
void ApplyDateHotKey(PackedDate& date, int code);
