#include "core/regional.h"

#include <algorithm>

#include <langinfo.h>
#include <locale.h>

namespace {

CRegionalSettings& ProgramSettings() {
    static CRegionalSettings settings;
    return settings;
}

// The order of day and month and the separator between them, from a strftime
// date pattern such as "%m/%d/%y", "%d.%m.%Y" or "%Y-%m-%d".
void ReadDateOrder(const std::string& pattern, CRegionalSettings& out) {
    size_t month = pattern.find("%m");
    size_t day = pattern.find("%d");
    if (day == std::string::npos) day = pattern.find("%e");
    if (month == std::string::npos || day == std::string::npos) return;
    const size_t year = std::min(pattern.find("%Y"), pattern.find("%y"));
    if (year < std::min(month, day))
        out.dateOrder = DateOrder::kYearMonthDay;
    else
        out.dateOrder = month < day ? DateOrder::kMonthDayYear : DateOrder::kDayMonthYear;
    // The separator is what follows the first of the two fields.
    size_t first = std::min(month, day) + 2;
    size_t end = first;
    while (end < pattern.size() && pattern[end] != '%') ++end;
    if (end > first) out.dateSeparator = pattern.substr(first, end - first);
}

}  // namespace

CRegionalSettings RegionalSettingsFromLocale(const std::string& decimal, const std::string& thousands,
                                             const std::string& currency, const std::string& datePattern) {
    CRegionalSettings out;
    if (!decimal.empty()) out.decimal = decimal;
    if (!thousands.empty()) out.thousands = thousands;
    if (out.thousands == out.decimal)  // a locale that groups with nothing but uses ","
        out.thousands.assign(1, out.decimal == "," ? '.' : ',');
    if (currency.size() > 1) {
        out.currency = currency.substr(1);
        out.currencyAfter = currency.front() == '+';
    }
    ReadDateOrder(datePattern, out);
    return out;
}

CRegionalSettings ReadUserRegionalSettings() {
    locale_t user = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_TIME_MASK, "", locale_t{});
    if (user == locale_t{}) return CRegionalSettings{};  // an unusable locale in the environment: the defaults
    auto text = [user](nl_item item) { return std::string(nl_langinfo_l(item, user)); };
    CRegionalSettings out = RegionalSettingsFromLocale(text(RADIXCHAR), text(THOUSEP), text(CRNCYSTR), text(D_FMT));
    freelocale(user);
    return out;
}

std::string ShownDateSeparator(const CRegionalSettings& regional) {
    const std::string& s = regional.dateSeparator;
    return s == "-" || s == "." ? s : std::string("/");
}

const CRegionalSettings& ProgramRegionalSettings() { return ProgramSettings(); }

void SetProgramRegionalSettings(const CRegionalSettings& settings) { ProgramSettings() = settings; }

std::string GetIntlCurrency() { return ProgramSettings().currency; }
