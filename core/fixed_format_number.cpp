#include "core/fixed_format_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hands the text of value to `use` (empty when it cannot be written), from a
// buffer on the stack when it fits: the tables write thousands of amounts a
// layout, each with a tie test 40 decimals long.
template <class Use>
auto WithWritten(double value, std::chars_format format, int precision, Use use) {
    // Enough for every digit of the largest double before the point, a sign,
    // the point and the decimals asked for.
    const size_t size = static_cast<size_t>(precision) + 320;
    std::array<char, 512> onStack;
    std::string onHeap(size > onStack.size() ? size : 0, '\0');
    char* first = onHeap.empty() ? onStack.data() : onHeap.data();
    const auto [end, error] = std::to_chars(first, first + size, value, format, precision);
    return use(std::string_view(first, error == std::errc() ? static_cast<size_t>(end - first) : 0));
}

std::string Written(double value, std::chars_format format, int precision) {
    return WithWritten(value, format, precision, [](std::string_view text) { return std::string(text); });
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

bool IsDecimalTie(double value, int decimals) {
    if (!std::isfinite(value)) return false;
    decimals = std::max(decimals, 0);
    // A quick look first: the value scaled by 10^decimals (exact up to 10^22)
    // is off by at most a unit in its last place, so a fraction well away
    // from a half is no tie; almost every amount ends there.
    constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (static_cast<size_t>(decimals) < kPowersOfTen.size()) {
        const double scaled = std::fabs(value) * kPowersOfTen[static_cast<size_t>(decimals)];
        if (std::fabs(scaled - std::floor(scaled) - 0.5) > scaled * 0x1p-50 + 0x1p-60) return false;
    }
    // A double that is no tie lies at least about 10^-(1.7 x decimals + 17)
    // from every tie, so 2 x decimals + 40 digits always show it as no tie.
    return WithWritten(value, std::chars_format::fixed, 2 * decimals + 40, [decimals](std::string_view exact) {
        const size_t five = exact.find('.') + 1 + static_cast<size_t>(decimals);
        return five < exact.size() && exact[five] == '5' && exact.find_first_not_of('0', five + 1) == std::string::npos;
    });
}

std::string SignificantDigitsText(double value, int digits) {
    std::string text = Written(value, std::chars_format::general, std::max(digits, 1));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return text;
}
