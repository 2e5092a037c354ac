#pragma once
// The user's regional number and date conventions. Formatting and parsing take
// a record explicitly, so tests (and value types) never depend on the machine's
// locale; the program reads the user's once at start-up and installs it with
// SetProgramRegionalSettings.

#include <string>

// The order of a short date's fields.
enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

struct CRegionalSettings {
    std::string decimal = ".";    // decimal character
    std::string thousands = ",";  // grouping character; empty means no grouping
    std::string currency = "$";   // currency symbol
    DateOrder dateOrder = DateOrder::kMonthDayYear;
    std::string dateSeparator = "/";  // between the fields of a short date
    bool currencyAfter = false;       // "1 234 $" rather than "$1,234"
};

// The user's settings from the locale of the environment (LC_NUMERIC,
// LC_MONETARY, LC_TIME), leaving the process's own C locale untouched. A field
// the locale leaves empty (the C locale has no grouping or currency) keeps the
// default of CRegionalSettings.
CRegionalSettings ReadUserRegionalSettings();

// The settings from a locale's own texts: decimal point, thousands separator,
// currency string (a position character, "+" when the symbol follows the
// amount, then the symbol) and strftime date pattern ("%m/%d/%y",
// "%d.%m.%Y", "%Y-%m-%d"). An empty text keeps the default.
CRegionalSettings RegionalSettingsFromLocale(const std::string& decimal, const std::string& thousands,
                                             const std::string& currency, const std::string& datePattern);

// Whether short dates put the month before the day (year-first ones do).
inline bool MonthBeforeDay(const CRegionalSettings& regional) { return regional.dateOrder != DateOrder::kDayMonthYear; }
// The separator the program writes dates with: the regional one when the
// date readers take it ("-" or "."), else "/".
std::string ShownDateSeparator(const CRegionalSettings& regional);

// The settings the program formats with: the defaults until the start-up
// installs the user's.
const CRegionalSettings& ProgramRegionalSettings();
void SetProgramRegionalSettings(const CRegionalSettings& settings);

// The currency symbol of the program's settings, for report headings.
std::string GetIntlCurrency();
