#pragma once
// What an entry field shows and how it reads the text back, one formatter and
// one reader per field kind, under the user's regional settings. The rule all
// of them keep: a text a field shows reads back as the value it showed, under
// every regional setting the program accepts (decimal "." or ",", thousands
// ",", ".", a space or none; month-day-year, day-month-year and
// year-month-day dates). A user who types the other decimal character where
// it cannot be a thousands separator gets the number they meant; a text that
// is ambiguous or unreadable is refused, and the field keeps its value.
//
// | kind        | shown by           | read by           |
// | money       | ShowMoney          | ReadMoney         |
// | percentage  | ShowPercent        | ReadPercent       |
// | count       | ShowCount          | ReadCount         |
// | rate        | ShowRate           | ReadRate          |
// | month date  | ShowMonthDate      | ReadMonthDate     |
// | year        | ShowYear           | ReadYear          |
// | birth date  | ShowBirthDate      | ReadBirthDate     |

#include <optional>
#include <string>
#include <string_view>

#include "core/format_amount.h"
#include "core/growth_rate.h"
#include "core/month_date.h"
#include "core/regional.h"

class CNamedRateSource;
class CStrDateA;

// The number of a text made only of digits, the two decimal characters, the
// thousands separator and blanks (no sign, no symbol). The regional decimal
// character is the decimal point; the thousands separator groups when three
// digits follow each occurrence; a "." or "," that cannot group (other digit
// counts, or not the thousands separator) is the decimal point when it is
// the only one. Nullopt for anything else: two decimal points, a grouping
// character after the decimal point, no digit.
std::optional<double> ReadTypedNumber(std::string_view text, const CRegionalSettings& regional);

// Money: grouped, with the given decimals; read as ParseAmount reads it (sign,
// parentheses, currency symbol), refused above largest.
std::string ShowMoney(double amount, int decimals, const CRegionalSettings& regional = ProgramRegionalSettings());
ParsedAmount ReadMoney(std::string_view text, const CRegionalSettings& regional = ProgramRegionalSettings(),
                       double largest = kLargestAmount);
// Money with the currency symbol where the regional settings put it, as
// reports and their sentences write it (no field shows the symbol):
// "$1,234" or "1 234 $" (a no-break space before a symbol that follows),
// "-$1,234" or "-1 234 $".
std::string ShowCurrency(double amount, int decimals, const CRegionalSettings& regional = ProgramRegionalSettings());

// A percentage field shows percent ("3.5") and holds a fraction (0.035); a
// percentage beyond kLargestAmount either side of zero is refused.
std::string ShowPercent(double fraction, int decimals, const CRegionalSettings& regional = ProgramRegionalSettings());
std::optional<double> ReadPercent(std::string_view text, const CRegionalSettings& regional = ProgramRegionalSettings());

// A count (an age, a number of years): a whole number, shown without
// grouping (a short field's text stays short), read with or without it; a
// typed fraction or an unreadable text is refused.
std::string ShowCount(long value, const CRegionalSettings& regional = ProgramRegionalSettings());
std::optional<long> ReadCount(std::string_view text, const CRegionalSettings& regional = ProgramRegionalSettings());

// A rate: a named rate by its name, a fixed rate as "3.5% per year" with the
// regional decimal character. Read: a leading number (either decimal
// character as above) is a fixed percentage, a word a prefix of a named
// rate's name; an empty text, a zero or a word that names no rate is 0 %. The
// result may be invalid (outside 0-100 %, RateSpec::IsValid).
std::string ShowRate(const RateSpec& rate, const CNamedRateSource* names,
                     const CRegionalSettings& regional = ProgramRegionalSettings());
RateSpec ReadRate(std::string_view text, const CNamedRateSource* names,
                  const CRegionalSettings& regional = ProgramRegionalSettings());

// A month date: "3/2010" ("2010-03" under year-first settings, with their
// separator), or the event form of the event dates given ("2056 You
// Retire"). Read: the given event dates' events by their text, "m/yyyy",
// "yyyy-mm" (a four-digit first part is the year), a bare year (the assumed
// month; monthGiven false), a day date in the order in force. Unset for an
// empty text, invalid when unreadable.
std::string ShowMonthDate(CSDate date, const CStrDateA* events,
                          const CRegionalSettings& regional = ProgramRegionalSettings());
CSDate ReadMonthDate(std::string_view text, const CStrDateA* events, int assumedMonth, bool* monthGiven = nullptr,
                     const CRegionalSettings& regional = ProgramRegionalSettings());
// A year: "2010" or the event form; read as a month date moved to January.
std::string ShowYear(CSDate date, const CStrDateA* events);
CSDate ReadYear(std::string_view text, const CStrDateA* events,
                const CRegionalSettings& regional = ProgramRegionalSettings());

// A birth date is stored month first, "3/14/1990", or "3/1990" without a day.
// Shown in the order in force with its separator ("14/3/1990",
// "1990-03-14"; "1990-03" without a day under year-first); read back in that
// order ("-", "/", "." and "\" all separate) to the stored form. Nullopt for
// no date, a month outside 1-12 or a day outside its month.
std::string ShowBirthDate(std::string_view stored, const CRegionalSettings& regional = ProgramRegionalSettings());
std::optional<std::string> ReadBirthDate(std::string_view text,
                                         const CRegionalSettings& regional = ProgramRegionalSettings());
// A day as a printed page is dated: two digits each, in the order in force
// with its separator ("12/18/26", "18/12/26"), the year in full when it
// comes first ("2026-12-18").
std::string ShowShortDayDate(int year, int month, int day,
                             const CRegionalSettings& regional = ProgramRegionalSettings());
// The order in force as a field's hint and messages name it: "mm/dd/yyyy",
// "dd/mm/yyyy", "yyyy-mm-dd" (with the regional separator).
std::string DayDatePattern(const CRegionalSettings& regional = ProgramRegionalSettings());
// The month-date forms a hint or message names ("(mm/yy)", "in the mm/yy or
// mm/yyyy format") rewritten to the order in force: "yyyy-mm" under
// year-first settings; month and year keep their order under the others.
// Texts naming no such form are left as they are, without a copy.
void NameMonthDateOrder(std::string& text, const CRegionalSettings& regional = ProgramRegionalSettings());
