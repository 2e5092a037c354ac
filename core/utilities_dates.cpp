/*
 * Spells dates in words: month names come from the string table, and the styled form reads the
 * local clock on each call and takes its word order from the regional settings.
 */
#include "core/utilities_dates.h"

#include <algorithm>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/month_date.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/clock.h"

std::string LongMonthName(int month) {
    std::string name;
    // The ids are consecutive, so March loads 30008 + 3 - 1 = 30010.
    if (month >= 1 && month <= 12) LoadResString(name, kFirstMonthNameId + static_cast<unsigned>(month) - 1);
    return name;
}

std::string FormatDateStyled(int style, const CRegionalSettings& regional) {
    if (style != 4) return {};
    LocalTime now = GetLocalTime();
    if (regional.dateOrder != DateOrder::kMonthDayYear)
        return FormatString("%d %s %04d", now.day, LongMonthName(now.month).c_str(), now.year);
    return FormatString("%s %d, %04d", LongMonthName(now.month).c_str(), now.day, now.year);
}
