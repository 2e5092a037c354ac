#pragma once
// Money amounts as text and back, with the regional decimal and grouping
// characters.

#include <string>
#include <string_view>

#include "core/regional.h"

// The largest amount an amount field accepts.
constexpr double kLargestAmount = 99'999'999.0;

// String-table text 6358, "This number must be between 0 and 99,999,999.",
// shown when an amount field's text is refused.
constexpr unsigned kAmountRangeMessageId = 6358;

// The text of an amount: "0" for a value within 1e-11 of zero; decimals above
// 10 count as 2; digits are rounded as FormatFixed rounds them; with decimals
// of 3 or more and keepZeros off, trailing zeros are dropped down to two
// decimals; group puts the thousands character
// between groups of three integer digits; negative amounts get a leading "-"
// (not when every printed digit is 0). A text longer than 13 characters
// becomes the value in four significant digits ("1.235E+08").
std::string FormatAmount(double value, int decimals, bool group, bool keepZeros,
                         const CRegionalSettings& regional = ProgramRegionalSettings());

// FixedDecimalsText of value (decimal point "."), except that a value lying
// exactly halfway between two texts rounds away from zero, as money does
// everywhere else in the program: 2.5 with no decimals is "3", not "2".
std::string FormatFixed(double value, int decimals);

enum class AmountTextError {
    none,
    notAnAmount,  // a character that is no part of an amount, or two decimal characters
    tooLarge,     // above the largest the field allows
};

struct ParsedAmount {
    double value = 0;
    AmountTextError error = AmountTextError::none;
    explicit operator bool() const { return error == AmountTextError::none; }
};

// Reads an amount as typed: an optional leading "-" or "(" (then an optional
// ")" at the end) makes it negative; the currency symbol, "%" and blanks are
// passed over; digits with the decimal and grouping characters read as
// ReadTypedNumber (core/typed_values.h) reads them; any other character, or
// an ambiguous number, refuses the text. A blank text is 0. Positive amounts above
// largest are refused; negative ones are not limited.
ParsedAmount ParseAmount(std::string_view text, const CRegionalSettings& regional = ProgramRegionalSettings(),
                         double largest = kLargestAmount);
