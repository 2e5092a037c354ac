#pragma once
// Date texts of the model that go beyond a month: today's date in words,
// the months' names.

#include <string>

#include "core/regional.h"

// String-table texts 30008-30019 hold "January" .. "December".
constexpr unsigned kFirstMonthNameId = 30008;

// The name of month 1-12 from the string table (substituted); empty otherwise.
std::string LongMonthName(int month);

// Today's date in a numbered style; style 4, the only one the program asks
// for, is "December 13, 2026", or "13 December 2026" where short dates put
// the day or the year first. Other styles give an empty text.
std::string FormatDateStyled(int style, const CRegionalSettings& regional = ProgramRegionalSettings());
