#pragma once
// Numbers in the program's own fixed formats: resource texts ("0.08"), data
// and profile files, CSV, whatever the program writes for itself to read
// back. "." is the decimal point and nothing is grouped, whatever the C
// library's locale says: the window layer's application object sets that
// locale from the environment, and under a comma-decimal one the C library
// reads "0.08" as 0 and writes 0.2 as "0,20".
//
// The program's conversions between a double and text go through here:
// numbers shown to the user through the regional formatters of
// core/format_number.h and core/format_amount.h, which build on these, and
// LeadingNumber (core/leading_number.h) reads a data file's leading number
// with the same std::from_chars. The build-time tools and the stand-ins for
// the outside libraries, which stand apart from core, call std::from_chars
// and std::to_chars themselves. A check over the tree keeps the C library's
// locale-dependent conversions out of every file.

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

// Whether value's exact decimal expansion ends with a single "5" just after
// that many decimals (0 or fewer: just after the point): a tie, which printf
// rounds to the even digit. False for infinities and NaN.
bool IsDecimalTie(double value, int decimals);

// printf's "%.*G" in the C locale: that many significant digits (at least 1),
// trailing zeros dropped, an exponent where it is shorter ("1.235E+08").
std::string SignificantDigitsText(double value, int digits);
