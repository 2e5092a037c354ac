#pragma once
// Numbers in the program's own files (the constants file, exports of other
// programs): the number a text begins with, "." being the decimal point
// whatever the user's regional settings.

#include <string_view>

#include "core/cell.h"

// The leading decimal number of the text after blanks: optional sign, digits
// with an optional "." and an optional exponent. 0 when the text does not
// begin with one; "inf", "nan" and hexadecimal are not numbers, and a number
// too large for a double reads 0 rather than an infinity.
CCell TextToAmount(std::string_view text);
