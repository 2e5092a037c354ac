#include "core/fixed_format_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Enough for every digit of the largest double before the point, a sign, the
// point and the decimals asked for.
std::string Written(double value, std::chars_format format, int precision) {
    std::string text(static_cast<size_t>(precision) + 320, '\0');
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    text.resize(error == std::errc() ? static_cast<size_t>(end - text.data()) : 0);
    return text;
}

}  // namespace

std::optional<double> ReadFixedNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit, or a point and a digit, must start it: from_chars alone would
    // take "inf" and "nan".
    const size_t first = !text.empty() && text.front() == '.' ? 1 : 0;
    if (text.size() <= first || !IsDigit(text[first])) return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string FixedDecimalsText(double value, int decimals) {
    return Written(value, std::chars_format::fixed, std::max(decimals, 0));
}

std::string SignificantDigitsText(double value, int digits) {
    std::string text = Written(value, std::chars_format::general, std::max(digits, 1));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return text;
}
