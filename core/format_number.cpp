/*
 * Chooses decimals, grouping and regional characters for each kind of value and leaves the
 * rounding to the functions it calls. Money goes through FormatAmount with its rules for zero and
 * long texts, while percents and plain decimals go through FormatFixed and are never grouped or
 * shortened.
 */
#include "core/format_number.h"

#include <cmath>

#include "core/fixed_format_number.h"
#include "core/format_amount.h"
#include "core/growth_rate.h"
#include "core/text_string_table.h"
#include "core/text_template.h"

std::string FormatMoney(double value, int decimals, bool keepZeros, const CRegionalSettings& regional) {
    return FormatAmount(value, decimals, true, keepZeros, regional);
}

std::string AmountToString(double value, const CRegionalSettings& regional) {
    return FormatMoney(value, 0, false, regional);
}

std::string FormatDecimals(double value, int decimals, const CRegionalSettings& regional) {
    std::string text = FormatFixed(value, decimals);
    const size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, regional.decimal);
    return text;
}

std::string FormatPercent(double fraction, int decimals, const CRegionalSettings& regional) {
    double percent = fraction * 100;
    // Only an exact zero is shortened: 0.00001 with 2 decimals goes on and gives "0.00%".
    if (percent == 0) return "0%";
    return FormatDecimals(percent, decimals >= 1 && decimals <= 3 ? decimals : 0, regional) + "%";
}

std::string FormatGeneral(double x) {
    return std::fabs(x) >= 1e22 ? FixedDecimalsText(x, 0) : SignificantDigitsText(x, 4);
}

std::string FormatLong(long n) { return FormatString("%ld", n); }

std::string FormatULong(unsigned long n) { return FormatString("%lu", n); }

std::string FormatRateSpec(const RateSpec& rate, const CRegionalSettings& regional) {
    std::string text;
    if (!rate.IsFixed()) {
        LoadResString(text, kNamedRateTextId);
        return text;
    }
    LoadResString(text, kRatePerYearTextId);
    // The raw value counts tenths of a percent: 35 gives "3.5" and 30 gives "3.0", but 0 gives
    // plain "0" through FormatAmount's rule for zero.
    return FormatTemplate(text, FormatMoney(rate.GetRawValue() / 10.0, 1, false, regional));
}
