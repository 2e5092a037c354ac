/*
 * Converts between calendar fields and seconds since 1970, leaving the calendar and time-zone
 * arithmetic to the C library.
 */
#include "core/utilities_time.h"

#include <ctime>

int64_t MakeTime(int year, int month, int day, int hour, int minute, int second, bool local) {
    std::tm fields{};
    // The tm fields count years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date; the
    // zero left by the initialiser would claim standard time.
    fields.tm_isdst = -1;
    std::time_t t = local ? std::mktime(&fields) : ::timegm(&fields);
    return static_cast<int64_t>(t);
}

int GetTimeYear(int64_t time) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    if (::localtime_r(&t, &fields) == nullptr) return 0;
    return fields.tm_year + 1900;
}
