#pragma once
// Date texts of the model that go beyond a month: a typed day date made
// sound, today's date in words, the months' names.

#include <string>

// String-table texts 30008-30019 hold "January" .. "December".
constexpr unsigned kFirstMonthNameId = 30008;

// A typed date with a day: "-" and "\" become "/", blanks go, and the day is
// kept within the month ("2-31-2004" becomes "2/29/2004", "4/0/2004"
// "4/1/2004"); a date without a day becomes its month display text ("4/2004").
// False, with the text unchanged, when it is no date.
bool NormalizeDayDateText(std::string& text);

// The name of month 1-12 from the string table (substituted); empty otherwise.
std::string LongMonthName(int month);

// Today's date in a numbered style; style 4, the only one the program asks
// for, is "December 13, 2026". Other styles give an empty text.
std::string FormatDateStyled(int style);
