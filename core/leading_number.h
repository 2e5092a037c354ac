#pragma once
// The decimal number at the start of a text, as the program's own data files
// and typed rates write it: "." is the decimal point whatever the C library's
// locale says (a program running in a French-Canadian locale would otherwise
// read "5.25" as 5). "inf", "nan" and hexadecimal are not numbers here.

#include <string_view>

// Whether the text, after leading white space, begins with a decimal number:
// an optional sign, then a digit or a point followed by a digit.
bool BeginsWithNumber(std::string_view text);

// The leading number of a text that begins with one (0 otherwise): digits with
// an optional point and exponent, read up to the first character that cannot
// continue it. A number too large for a double gives an infinity of its sign,
// one too small to be anything but 0 gives 0.
double LeadingNumber(std::string_view text);
