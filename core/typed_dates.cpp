// The date kinds of core/typed_values.h: month dates, years and birth dates.
#include <charconv>
#include <vector>

#include "core/str_date.h"
#include "core/text_edit.h"
#include "core/text_template.h"
#include "core/typed_values.h"

namespace {

// The longest text a date field reads; a longer one is no date.
constexpr size_t kMaxTypedDateText = 100;

// The typed fields of a date, blanks dropped: "-", "\", "." and the regional
// separator all separate.
std::vector<std::string> DateParts(std::string_view text, const CRegionalSettings& regional) {
    // Starting with one empty part means the result is never empty, and a separator at either end
    // or two in a row leave an empty part: "3//1990" gives "3", "" and "1990".
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size();) {
        const std::string& own = regional.dateSeparator;
        // The regional separator is tried first and skipped whole, as it may be longer than one
        // character or be a blank, which the last branch would drop.
        if (!own.empty() && text.substr(i, own.size()) == own) {
            parts.emplace_back();
            i += own.size();
        } else if (text[i] == '/' || text[i] == '-' || text[i] == '\\' || text[i] == '.') {
            parts.emplace_back();
            ++i;
        } else {
            if (text[i] != ' ' && text[i] != '\t') parts.back() += text[i];
            ++i;
        }
    }
    return parts;
}

// An empty part does not count as digits, so a date with a missing part such as "3/" is refused by
// the callers.
bool OnlyDigits(const std::string& part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
}

int Number(const std::string& part) {
    // from_chars leaves value alone when it fails, so a part without a leading digit or too large
    // for an int gives 0.
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}

// A typed year: four digits, or two for 1900-1999, or "'05" for 2005.
std::optional<int> YearOf(std::string part) {
    int century = 0;
    if (!part.empty() && part.front() == '\'') {
        part.erase(0, 1);
        century = 2000;
    }
    if (!OnlyDigits(part) || part.size() > 4) return std::nullopt;
    // "85" becomes 1985 and "'05" becomes 2005. Three digits get no century, so "005" stays 5 and
    // fails the range check, as does "'2005", which adds up to 4005.
    if (part.size() <= 2 && century == 0) century = 1900;
    const int year = Number(part) + century;
    if (year < 1900 || year > 2999) return std::nullopt;
    return year;
}

// Limits the length alone: "00" and "45" pass here, and ReadBirthDate checks the range of months
// and days.
std::optional<int> SmallNumber(const std::string& part) {
    if (!OnlyDigits(part) || part.size() > 2) return std::nullopt;
    return Number(part);
}

// The month-first form the date parsers read, from a three-part date in the
// order in force ("15/3/1990" day first, "1990/3/15" year first); a date
// whose first part is a year is year first under any order.
std::string MonthFirstText(const std::vector<std::string>& parts, const CRegionalSettings& regional) {
    std::string out;
    if (parts.size() == 3) {
        // More than two characters can be neither a month nor a day, so "1990/3/15" gives
        // "3/15/1990" even under day-first settings.
        const bool yearFirst = regional.dateOrder == DateOrder::kYearMonthDay || parts[0].size() > 2;
        if (yearFirst) return parts[1] + "/" + parts[2] + "/" + parts[0];
        if (regional.dateOrder == DateOrder::kDayMonthYear) return parts[1] + "/" + parts[0] + "/" + parts[2];
    } else if (parts.size() == 2 && parts[0].size() > 2 && parts[1].size() <= 2) {
        return parts[1] + "/" + parts[0];  // "2010-03"
    }
    // Everything else keeps its order and just has its separators unified, so "3.2010" becomes
    // "3/2010".
    for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "/" : "") + parts[i];
    return out;
}

std::string TwoDigits(int n) { return std::string(n < 10 ? "0" : "").append(std::to_string(n)); }

}  // namespace

std::string ShowMonthDate(CSDate date, const CStrDateA* events, const CRegionalSettings& regional) {
    return FormatSDate(date, events, regional);
}

CSDate ReadMonthDate(std::string_view text, const CStrDateA* events, int assumedMonth, bool* monthGiven,
                     const CRegionalSettings& regional) {
    // Too long a text is an invalid date, while a blank one is an unset date. Both return without
    // writing monthGiven.
    if (text.size() > kMaxTypedDateText) return CSDate(CSDate::kInvalid);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty()) return CSDate();
    // The plan's events are found by their text before any digit is read, so
    // the display form "2056 You Retire" reads back as the event itself.
    if (events != nullptr) {
        const int index = events->FindByText(text);
        if (index >= 0) {
            if (monthGiven != nullptr) *monthGiven = false;
            // Events count from 1 in a symbolic date and from 0 in the list, so index 0 becomes
            // event 1.
            return CSDate::MakeSymbolic(index + 1);
        }
    }
    // An apostrophe year ("3/'05") keeps its own reading.
    if (text.find('\'') != std::string_view::npos) return CSDate::FromText(text, assumedMonth, monthGiven);
    // The parts are put in month-first order before parsing, so "15/3/1990" under day-first
    // settings reaches FromText as "3/15/1990".
    return CSDate::FromText(MonthFirstText(DateParts(text, regional), regional), assumedMonth, monthGiven);
}

std::string ShowYear(CSDate date, const CStrDateA* events) {
    // Unset, invalid and event dates have no plain year to print, so they take the same form as in
    // a month date field.
    if (date.IsUnsetOrInvalid() || date.IsNamedDate()) return FormatSDate(date, events);
    std::string text;
    date.Format(text, true);
    return text;
}

CSDate ReadYear(std::string_view text, const CStrDateA* events, const CRegionalSettings& regional) {
    CSDate date = ReadMonthDate(text, events, 1, nullptr, regional);
    // A typed month is dropped, so "6/2010" becomes January 2010. An event is kept as it is, so
    // that the date still follows it when it moves.
    if (!date.IsUnsetOrInvalid() && !date.IsNamedDate()) date = CSDate(date.GetYear(), 1);
    return date;
}

std::string ShowBirthDate(std::string_view stored, const CRegionalSettings& regional) {
    // The stored form does not depend on the user's settings, so it is split with default ones. It
    // is month first, as ReadBirthDate returns it.
    const std::vector<std::string> parts = DateParts(stored, CRegionalSettings{});
    // A text that is not a plain date is shown unchanged; this includes the empty text, which
    // splits into one empty part.
    for (const std::string& part : parts)
        if (!OnlyDigits(part)) return std::string(stored);
    const std::string sep = ShownDateSeparator(regional);
    const bool yearFirst = regional.dateOrder == DateOrder::kYearMonthDay;
    if (parts.size() == 2) {
        // Year first pads the month: a stored "3/1990" shows as "1990-03" with "-" as the
        // separator. The other orders show the parts with the digits they were stored with.
        if (yearFirst) return parts[1] + sep + TwoDigits(Number(parts[0]));
        return parts[0] + sep + parts[1];
    }
    if (parts.size() != 3) return std::string(stored);
    const std::string& month = parts[0];
    const std::string& day = parts[1];
    const std::string& year = parts[2];
    switch (regional.dateOrder) {
    case DateOrder::kYearMonthDay: return year + sep + TwoDigits(Number(month)) + sep + TwoDigits(Number(day));
    case DateOrder::kDayMonthYear: return day + sep + month + sep + year;
    case DateOrder::kMonthDayYear: break;
    }
    return month + sep + day + sep + year;
}

std::optional<std::string> ReadBirthDate(std::string_view text, const CRegionalSettings& regional) {
    if (text.size() > kMaxTypedDateText) return std::nullopt;
    std::vector<std::string> parts = DateParts(text, regional);
    std::optional<int> year, month, day;
    if (parts.size() == 1) {
        year = YearOf(parts[0]);
        // A year alone stands for January, so "1990" is returned as "1/1990".
        month = 1;
    } else if (parts.size() == 2) {
        // "'05" is three characters long but is not taken as a leading year here, so "3/'05" is
        // read and "'05/3" is refused.
        const bool yearFirst = parts[0].size() > 2 && parts[0].front() != '\'';
        year = YearOf(parts[yearFirst ? 0 : 1]);
        month = SmallNumber(parts[yearFirst ? 1 : 0]);
    } else if (parts.size() == 3) {
        const bool yearFirst = parts[0].size() > 2;
        if (yearFirst) {
            year = YearOf(parts[0]);
            month = SmallNumber(parts[1]);
            day = SmallNumber(parts[2]);
        } else {
            year = YearOf(parts[2]);
            std::optional<int> first = SmallNumber(parts[0]);
            std::optional<int> second = SmallNumber(parts[1]);
            bool dayFirst = regional.dateOrder == DateOrder::kDayMonthYear;
            if (regional.dateOrder == DateOrder::kYearMonthDay && first && second) {
                // Year last under year-first settings: read only when one of
                // the two cannot be a month.
                const bool firstIsMonth = *first <= 12, secondIsMonth = *second <= 12;
                // Under year-first settings "15/3/1990" can only be 15 March and "3/15/1990" only
                // 15 March too, but "3/4/1990" could be either and is refused. "4/4/1990" passes,
                // as both readings give the same day.
                if (firstIsMonth == secondIsMonth && *first != *second) return std::nullopt;
                dayFirst = !firstIsMonth;
            }
            month = dayFirst ? second : first;
            day = dayFirst ? first : second;
        }
    }
    // More than three parts leave the year unset and end here. The month has to be in range before
    // DaysInMonth is asked about it below.
    if (!year || !month || *month < 1 || *month > 12) return std::nullopt;
    if (parts.size() < 3) return std::to_string(*month) + "/" + std::to_string(*year);
    // The limit depends on the year as well, so 29 February is accepted in 2000 and refused in
    // 1990.
    if (!day || *day < 1 || *day > DaysInMonth(*month, *year)) return std::nullopt;
    // Written month first without leading zeros whatever the settings, which is the order
    // ShowBirthDate expects.
    return std::to_string(*month) + "/" + std::to_string(*day) + "/" + std::to_string(*year);
}

void NameMonthDateOrder(std::string& text, const CRegionalSettings& regional) {
    // LoadResString calls this for each text it loads, so texts that need no change leave early.
    if (regional.dateOrder != DateOrder::kYearMonthDay || text.find("mm/yy") == std::string::npos) return;
    const std::string yearFirst = "yyyy" + ShownDateSeparator(regional) + "mm";
    // The longest forms first: "mm/yyyy" holds "mm/yy".
    ReplaceAllText(text, "mm/yy or mm/yyyy", yearFirst);
    // Replacing "mm/yy" before this would turn "mm/yyyy" into "yyyy-mmyy" when the separator is
    // "-".
    ReplaceAllText(text, "mm/yyyy", yearFirst);
    ReplaceAllText(text, "mm/yy", yearFirst);
}

std::string ShowShortDayDate(int year, int month, int day, const CRegionalSettings& regional) {
    const std::string sep = ShownDateSeparator(regional);
    switch (regional.dateOrder) {
    case DateOrder::kYearMonthDay: return std::to_string(year) + sep + TwoDigits(month) + sep + TwoDigits(day);
    // The year is cut to two digits for display, 2005 showing as "05". YearOf would read that back
    // as 1905, so this form does not suit a field that is read again.
    case DateOrder::kDayMonthYear: return TwoDigits(day) + sep + TwoDigits(month) + sep + TwoDigits(year % 100);
    case DateOrder::kMonthDayYear: break;
    }
    return TwoDigits(month) + sep + TwoDigits(day) + sep + TwoDigits(year % 100);
}

// The pattern has a four-digit year in every order, unlike the output of ShowShortDayDate, which
// shortens it unless the year comes first.
std::string DayDatePattern(const CRegionalSettings& regional) {
    const std::string sep = ShownDateSeparator(regional);
    switch (regional.dateOrder) {
    case DateOrder::kYearMonthDay: return "yyyy" + sep + "mm" + sep + "dd";
    case DateOrder::kDayMonthYear: return "dd" + sep + "mm" + sep + "yyyy";
    case DateOrder::kMonthDayYear: break;
    }
    return "mm" + sep + "dd" + sep + "yyyy";
}
