#include "core/typed_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/current_plan.h"
#include "core/format_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(std::string_view text, size_t at, std::string_view what) {
    return !what.empty() && text.substr(at, what.size()) == what;
}

// Blanks a user or a locale puts between digit groups: space, tab, no-break
// space and narrow no-break space.
size_t BlankLength(std::string_view text, size_t at) {
    if (text[at] == ' ' || text[at] == '\t') return 1;
    if (StartsWith(text, at, "\u00A0")) return 2;
    if (StartsWith(text, at, "\u202F")) return 3;
    return 0;
}

enum class NumberSeparator { decimal, thousands, other };

struct NumberParts {
    std::vector<std::string> groups{1};       // digits between separators
    std::vector<NumberSeparator> separators;  // separators[i] lies between groups[i] and groups[i + 1]
};

std::optional<NumberParts> SplitNumber(std::string_view text, const CRegionalSettings& regional) {
    NumberParts parts;
    const bool blankThousands = !regional.thousands.empty() && BlankLength(regional.thousands, 0) > 0;
    for (size_t i = 0; i < text.size();) {
        if (IsDigit(text[i])) {
            parts.groups.back() += text[i++];
            continue;
        }
        NumberSeparator kind;
        size_t length = 1;
        if (StartsWith(text, i, regional.decimal)) {
            kind = NumberSeparator::decimal;
            length = regional.decimal.size();
        } else if (!blankThousands && StartsWith(text, i, regional.thousands)) {
            kind = NumberSeparator::thousands;
            length = regional.thousands.size();
        } else if (text[i] == '.' || text[i] == ',') {
            kind = NumberSeparator::other;
        } else if (size_t blank = BlankLength(text, i)) {
            i += blank;  // blanks between digits group them, whatever the settings
            continue;
        } else {
            return std::nullopt;
        }
        parts.separators.push_back(kind);
        parts.groups.emplace_back();
        i += length;
    }
    return parts;
}

// Where the decimal point lies among the separators (npos for none), or
// nullopt when the text is ambiguous.
std::optional<size_t> DecimalPoint(const NumberParts& parts, const CRegionalSettings& regional) {
    constexpr size_t kNone = std::string::npos;
    size_t decimal = kNone;
    size_t other = kNone;
    size_t badGroup = kNone;
    int others = 0;
    int thousands = 0;
    for (size_t i = 0; i < parts.separators.size(); ++i) {
        switch (parts.separators[i]) {
        case NumberSeparator::decimal:
            if (decimal != kNone) return std::nullopt;
            decimal = i;
            break;
        case NumberSeparator::other:
            ++others;
            other = i;
            break;
        case NumberSeparator::thousands:
            ++thousands;
            if (parts.groups[i].empty() || parts.groups[i + 1].size() != 3) badGroup = i;
            break;
        }
    }
    if (badGroup != kNone) {
        // A grouping character that cannot group: the decimal point the user
        // meant, when it is "." or "," and the only separator.
        const bool decimalCharacter = regional.thousands == "." || regional.thousands == ",";
        if (!decimalCharacter || thousands != 1 || others != 0 || decimal != kNone) return std::nullopt;
        return badGroup;
    }
    if (others > 1 || (others == 1 && decimal != kNone)) return std::nullopt;
    const size_t point = others == 1 ? other : decimal;
    // Nothing groups after the decimal point.
    if (point != kNone && point + 1 != parts.separators.size()) return std::nullopt;
    return point;
}

}  // namespace

std::optional<double> ReadTypedNumber(std::string_view text, const CRegionalSettings& regional) {
    const std::optional<NumberParts> parts = SplitNumber(text, regional);
    if (!parts) return std::nullopt;
    const std::optional<size_t> point = DecimalPoint(*parts, regional);
    if (!point) return std::nullopt;
    std::string number;
    for (size_t i = 0; i < parts->groups.size(); ++i) {
        if (i > 0 && i - 1 == *point) number += '.';
        number += parts->groups[i];
    }
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::string ShowMoney(double amount, int decimals, const CRegionalSettings& regional) {
    return FormatAmount(amount, decimals, true, false, regional);
}

std::string ShowCurrency(double amount, int decimals, const CRegionalSettings& regional) {
    const std::string shown = ShowMoney(amount, decimals, regional);
    if (regional.currencyAfter) return shown + "\u00A0" + regional.currency;
    if (!shown.empty() && shown.front() == '-') return "-" + regional.currency + shown.substr(1);
    return regional.currency + shown;
}

ParsedAmount ReadMoney(std::string_view text, const CRegionalSettings& regional, double largest) {
    return ParseAmount(text, regional, largest);
}

std::string ShowPercent(double fraction, int decimals, const CRegionalSettings& regional) {
    return FormatAmount(fraction * 100, decimals, true, false, regional);
}

std::optional<double> ReadPercent(std::string_view text, const CRegionalSettings& regional) {
    const ParsedAmount parsed = ParseAmount(text, regional);
    // A negative percentage is bounded as a positive one is: past it the
    // field would show an exponent form ("-5.556E+18") it cannot read back.
    if (!parsed || std::fabs(parsed.value) > kLargestAmount) return std::nullopt;
    // The typed digits a hundredth as large, rounded once: 12.3 / 100 would be
    // 0.12300000000000001, not the 0.123 the field showed as 12.3. The digits
    // are written in scientific form, whose exponent is lowered by two
    // (100000 is "1e+05", read as "1e3").
    char buffer[64];
    const char* digits = buffer;
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, parsed.value, std::chars_format::scientific).ptr;
    const char* e = std::find(digits, end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    const std::string shifted = std::string(digits, e) + "e" + std::to_string(exponent - 2);
    double fraction = 0;
    std::from_chars(shifted.data(), shifted.data() + shifted.size(), fraction);
    return fraction;
}

// Plain digits under every setting: no grouping, and no exponent form for a
// count too long for an amount's display ("5.356E+13" would not read back).
std::string ShowCount(long value, const CRegionalSettings& /*regional*/) { return std::to_string(value); }

std::optional<long> ReadCount(std::string_view text, const CRegionalSettings& regional) {
    const ParsedAmount parsed = ParseAmount(text, regional, std::numeric_limits<double>::infinity());
    if (!parsed || parsed.value != std::trunc(parsed.value) || std::fabs(parsed.value) > 1e15) return std::nullopt;
    return static_cast<long>(parsed.value);
}

std::string ShowRate(const RateSpec& rate, const CNamedRateSource* names, const CRegionalSettings& regional) {
    if (rate.IsNamed() && names != nullptr && rate.GetKind() < names->GetCount()) return names->GetName(rate.GetKind());
    return FormatRateSpec(rate, regional);
}

RateSpec ReadRate(std::string_view text, const CNamedRateSource* names, const CRegionalSettings& regional) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    size_t digits = start;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    // The leading number: digits, either decimal character and the grouping one.
    size_t end = digits;
    while (end < text.size()) {
        if (IsDigit(text[end]) || text[end] == '.' || text[end] == ',')
            ++end;
        else if (StartsWith(text, end, regional.decimal) || StartsWith(text, end, regional.thousands))
            end += StartsWith(text, end, regional.decimal) ? regional.decimal.size() : regional.thousands.size();
        else
            break;
    }
    const std::string_view leading = text.substr(digits, end - digits);
    RateSpec rate;
    if (leading.find_first_of("0123456789") == std::string_view::npos) {
        // A word: one of the plan's rates by its name, or 0 % when it names none.
        if (!rate.ParseText(text, names)) rate = RateSpec::FixedThousandths(0);
        return rate;
    }
    const std::optional<double> number = ReadTypedNumber(leading, regional);
    if (!number) return RateSpec::FixedThousandths(-1);  // ambiguous: refused as out of range
    // The core's reader takes the number in its own fixed form.
    char fixed[64];
    const auto written = std::to_chars(fixed, fixed + sizeof fixed, *number);
    std::string canonical = std::string(text.substr(start, digits - start)) + std::string(fixed, written.ptr);
    if (!rate.ParseText(canonical, names)) rate = RateSpec::FixedThousandths(-1);
    return rate;
}
