#pragma once
// Calendar times as 32-bit time values (seconds since 1970, UTC), as the
// profile library stores them.

#include <cstdint>

// The time value of a local calendar time (month 1-12; daylight saving as the
// system decides). With local false the fields are taken as UTC instead.
// -1 when the time cannot be represented.
int64_t MakeTime(int year, int month, int day, int hour, int minute, int second, bool local);

// The four-digit local year of a time value; 0 when it cannot be converted.
int GetTimeYear(int64_t time);
