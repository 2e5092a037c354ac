#include "core/text_to_amount.h"

#include <cctype>
#include <charconv>

CCell TextToAmount(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only a digit, or a point and a digit, begins a number: from_chars would
    // take "inf" and "nan" as well.
    const size_t digit = i < text.size() && text[i] == '.' ? i + 1 : i;
    if (digit >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digit]))) return 0.0;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::fixed | std::chars_format::scientific);
    if (error != std::errc()) return 0.0;
    return negative ? -value : value;
}
