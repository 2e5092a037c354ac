/*
 * Reads a decimal number from the front of a text without consulting the locale for the decimal
 * point. LeadingNumber parses only what BeginsWithNumber has accepted.
 */
#include "core/leading_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

size_t SkipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace

bool BeginsWithNumber(std::string_view text) {
    size_t i = SkipSpace(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    // ".5" and "-3" pass, while "." and "inf" fail for want of a digit.
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

double LeadingNumber(std::string_view text) {
    if (!BeginsWithNumber(text)) return 0.0;
    size_t i = SkipSpace(text);
    bool negative = false;
    // from_chars takes no leading plus, so the sign is consumed here and applied at the end.
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const char* first = text.data() + i;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves value untouched on a range error, so it is set here: "1e400" gives
    // infinity, "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but 0.
        const std::string_view number(first, static_cast<size_t>(end - first));
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}
