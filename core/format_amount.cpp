/*
 * Turns amounts into display text and typed text back into amounts. FormatAmount rounds the
 * magnitude through FormatFixed first and then trims, groups and signs the resulting digits, so
 * its later choices rest on what is printed and not on the binary value. ParseAmount makes one
 * scan from left to right that sifts out sign, symbols and blanks, leaves digits and separators
 * for ReadTypedNumber to interpret, and applies the sign last.
 */
#include "core/format_amount.h"

#include <cmath>
#include <optional>

#include "core/fixed_format_number.h"
#include "core/text_template.h"
#include "core/typed_values.h"

namespace {

// Characters as the user sees them: UTF-8 continuation bytes do not count.
size_t DisplayLength(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string WithDecimal(std::string digits, const CRegionalSettings& regional) {
    size_t point = digits.find('.');
    if (point != std::string::npos) digits.replace(point, 1, regional.decimal);
    return digits;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // printf rounds the exact binary value, and an exact tie to the even
    // digit; an amount's tie rounds away from zero.
    if (IsDecimalTie(value, decimals)) value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
    // A tie such as 2.5 with no decimals is by now the next double above 2.5, so ordinary rounding
    // gives "3"; -2.5 was moved down and gives "-3".
    return FixedDecimalsText(value, decimals);
}

std::string FormatAmount(double value, int decimals, bool group, bool keepZeros, const CRegionalSettings& regional) {
    if (std::fabs(value) <= 1e-11) return "0";
    if (decimals > 10) decimals = 2;
    bool negative = value < 0;
    double magnitude = std::fabs(value);

    std::string digits = FormatFixed(magnitude, decimals);
    if (decimals >= 3 && !keepZeros) {
        // At most decimals - 2 zeros go, so the loop can't reach the point: with 4 decimals
        // "1.5000" becomes "1.50" and "1.2340" becomes "1.234".
        for (int dropped = 0; dropped < decimals - 2 && digits.back() == '0'; ++dropped) digits.pop_back();
    }

    size_t point = digits.find('.');
    std::string integerPart = digits.substr(0, point);
    std::string text;
    for (size_t i = 0; i < integerPart.size(); ++i) {
        // Counts the digits still to come: in "1234567" a separator goes in before i = 1 (6 left)
        // and i = 4 (3 left), giving "1,234,567".
        if (group && i > 0 && (integerPart.size() - i) % 3 == 0) text += regional.thousands;
        text += integerPart[i];
    }
    if (point != std::string::npos) text += regional.decimal + digits.substr(point + 1);

    // A value that rounds to nothing shows no sign: "-0.00" would read as a debt.
    bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero) text.insert(text.begin(), '-');

    // With one-character separators "12,345,678.00" is exactly 13 characters and stays, while
    // "123,456,789.00" is 14 and becomes "1.235E+08". The signed value is passed on, since the
    // sign in text is thrown away with it.
    if (DisplayLength(text) > 13) return WithDecimal(SignificantDigitsText(value, 4), regional);
    return text;
}

ParsedAmount ParseAmount(std::string_view text, const CRegionalSettings& regional, double largest) {
    ParsedAmount result;
    auto refuse = [&result](AmountTextError error) {
        result.value = 0;
        result.error = error;
        return result;
    };

    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    // An empty regional string must not match: it would match at every position and advance i by
    // nothing, so the scan would never end.
    auto startsWith = [&](const std::string& what) { return !what.empty() && text.substr(i, what.size()) == what; };

    skipBlanks();
    bool negative = false;
    bool parenthesis = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '(')) {
        negative = true;
        parenthesis = text[i] == '(';
        ++i;
    }

    std::string number;  // digits and separators, read by ReadTypedNumber
    bool closed = false;
    bool sawSymbol = false;
    while (i < text.size()) {
        char c = text[i];
        if (closed && c != ' ' && c != '\t')
            return refuse(AmountTextError::notAnAmount);  // nothing but blanks after ")"
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            number += c;
            ++i;
        } else if (startsWith(regional.decimal) || startsWith(regional.thousands)) {
            const std::string& separator = startsWith(regional.decimal) ? regional.decimal : regional.thousands;
            number += separator;
            i += separator.size();
        } else if (startsWith(regional.currency)) {
            sawSymbol = true;
            i += regional.currency.size();
        } else if (c == '%') {
            sawSymbol = true;
            ++i;
        } else if (c == ' ' || c == '\t') {
            // Blanks between digits vanish, so "1 234" is collected as "1234". A blank that is
            // itself a regional separator was matched above and stays in number.
            ++i;
        } else if (c == ')' && parenthesis) {
            closed = true;
            ++i;
        } else {
            return refuse(AmountTextError::notAnAmount);
        }
    }
    // "(5" is refused here. A lone "(" has collected no number and is refused below, because
    // negative is set.
    if (parenthesis && !closed && !number.empty()) return refuse(AmountTextError::notAnAmount);

    bool hasDigit = number.find_first_of("0123456789") != std::string::npos;
    if (!hasDigit) {
        // A blank field is a zero amount; a sign, symbol or point alone is not an amount.
        if (negative || sawSymbol || !number.empty()) return refuse(AmountTextError::notAnAmount);
        return result;
    }

    const std::optional<double> read = ReadTypedNumber(number, regional);
    if (!read) return refuse(AmountTextError::notAnAmount);
    const double value = *read;
    // The value has no sign yet, so the limit has to look at the flag as well.
    if (value > largest && !negative) return refuse(AmountTextError::tooLarge);
    result.value = negative ? -value : value;
    return result;
}
