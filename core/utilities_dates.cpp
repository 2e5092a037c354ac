#include "core/utilities_dates.h"

#include <algorithm>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/month_date.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/clock.h"

bool NormalizeDayDateText(std::string& text) {
    std::string typed;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        typed += (c == '-' || c == '\\') ? '/' : c;
    }
    CSDate date = CSDate::FromText(typed);
    if (date.IsUnsetOrInvalid() || date.IsNamedDate()) return false;

    size_t first = typed.find('/');
    size_t second = first == std::string::npos ? std::string::npos : typed.find('/', first + 1);
    if (second == std::string::npos) {
        text = FormatSDate(date);
        return true;
    }
    // The day between the two separators, kept within the month.
    ParsedAmount day = ParseAmount(typed.substr(first + 1, second - first - 1), CRegionalSettings{});
    long days = day ? static_cast<long>(day.value) : 0;
    days = std::clamp<long>(days, 1, DaysInMonth(date.GetMonth(), date.GetYear()));
    text = FormatString("%ld/%s/%ld", static_cast<long>(date.GetMonth()), AmountToString(days).c_str(),
                        static_cast<long>(date.GetYear()));
    return true;
}

std::string LongMonthName(int month) {
    std::string name;
    if (month >= 1 && month <= 12) LoadResString(name, kFirstMonthNameId + static_cast<unsigned>(month) - 1);
    return name;
}

std::string FormatDateStyled(int style) {
    if (style != 4) return {};
    LocalTime now = GetLocalTime();
    return FormatString("%s %d, %04d", LongMonthName(now.month).c_str(), now.day, now.year);
}
