#pragma once
// Numbers in the program's own fixed formats: resource texts ("0.08"), data
// and profile files, CSV, whatever the program writes for itself to read
// back. "." is the decimal point and nothing is grouped, whatever the C
// library's locale says: the window layer's application object sets that
// locale from the environment, and under a comma-decimal one the C library
// reads "0.08" as 0 and writes 0.2 as "0,20".
//
// Every conversion between a double and such text goes through here (a check
// over the tree keeps the C library's locale-dependent ones out of every
// other file); numbers shown to the user go through the regional formatters
// of core/format_number.h, which build on these.

#include <optional>
#include <string>
#include <string_view>

// The number a whole text holds: an optional sign, then digits with at most
// one "." and an optional exponent (".60", "5.", "1e-3"); blanks around it are
// ignored. Anything else, "inf", "nan", hexadecimal and a number beyond the
// range of a double give no value.
std::optional<double> ReadFixedNumber(std::string_view text);

// printf's "%.*f" in the C locale: the value rounded to that many decimals
// (none and no point for 0 or fewer), an exact tie to the even digit.
std::string FixedDecimalsText(double value, int decimals);

// printf's "%.*G" in the C locale: that many significant digits (at least 1),
// trailing zeros dropped, an exponent where it is shorter ("1.235E+08").
std::string SignificantDigitsText(double value, int digits);
