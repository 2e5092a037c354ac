/*
 * Converts between packed dates and the short texts of date fields, with field order and separator
 * taken from the regional settings in both directions. The century hangs on the apostrophe: a
 * two-digit year after it belongs to the 2000s, one without it to the 1900s. ParsePackedDate first
 * brings digits-only text into the separated form, so that a single splitting path serves every
 * form, and checks the ranges before it packs the date.
 */
#include "core/format_packed_date.h"

#include <charconv>

#include "core/text_template.h"

namespace {

// Typed dates are at most this long once blanks are gone ("06/15/2005").
constexpr size_t kLongestDateText = 10;

// The result must not be empty: the parser searches for it, and an empty string would be found at
// position 0 of any text.
std::string Separator(const CRegionalSettings& regional) {
    return regional.dateSeparator.empty() ? "/" : regional.dateSeparator;
}

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// A field of digits only; false for anything else.
bool ReadNumber(std::string_view s, int& value) {
    if (!AllDigits(s)) return false;
    // A run of digits too large for an int comes back as an error, not as a wrapped number.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size();
}

// "11505" -> "01/15/05", "0115" -> "01/15", "06152005" -> "06/15/2005"; a
// text of fewer than 4 digits gets no separator and is refused later.
std::string InsertDateSeparators(const std::string& text, const std::string& sep) {
    if (text.size() < 2) return text;
    // An odd count means the first field lacks its leading zero: "11505" becomes "011505".
    std::string padded = text.size() % 2 ? "0" + text : text;
    std::string out = padded.substr(0, 2);
    // Goes by the typed length, not the padded one: "615" pads to "0615" but still gets no
    // separator.
    if (text.size() >= 4) out += sep + padded.substr(2, 2);
    if (padded.size() >= 6) out += sep + padded.substr(4);
    return out;
}

}  // namespace

std::optional<std::string> FormatPackedDate(PackedDate date, const CRegionalSettings& regional) {
    if (!IsValidPackedDate(date, true)) return std::nullopt;
    if (date.IsEmpty()) return std::string();
    int first = MonthBeforeDay(regional) ? date.Month() : date.Day();
    int second = MonthBeforeDay(regional) ? date.Day() : date.Month();
    std::string sep = Separator(regional);
    if (date.Year() < 2000)
        return FormatString("%02d%s%02d%s%02d", first, sep.c_str(), second, sep.c_str(), date.Year() - 1900);
    // The apostrophe stands in place of the second separator and makes the text read back
    // correctly: "06/15'05" is parsed as 2005, whereas "06/15/05" would be parsed as 1905.
    return FormatString("%02d%s%02d'%02d", first, sep.c_str(), second, date.Year() - 2000);
}

std::optional<PackedDate> ParsePackedDate(std::string_view typed, const CRegionalSettings& regional) {
    std::string text;
    for (char c : typed) {
        if (c != ' ' && c != '\t') text += c;
    }
    if (text.empty()) return PackedDate{};
    if (text.size() > kLongestDateText) return std::nullopt;

    const std::string sep = Separator(regional);
    if (text.find(sep) == std::string::npos) {
        if (!AllDigits(text)) return std::nullopt;
        text = InsertDateSeparators(text, sep);
        if (text.find(sep) == std::string::npos) return std::nullopt;
    }

    size_t firstSep = text.find(sep);
    std::string_view rest = std::string_view(text).substr(firstSep + sep.size());
    std::string_view firstField = std::string_view(text).substr(0, firstSep);
    std::string_view secondField;
    std::string_view yearField;
    bool twentyFirst = false;
    int year = 0;

    size_t secondSep = rest.find(sep);
    size_t apostrophe = rest.find('\'');
    // A second separator counts only if it comes before any apostrophe, as in "6/15/'05". In
    // "6/15'0/5" the apostrophe comes first, the year field becomes "0/5", and ReadNumber refuses
    // it.
    if (secondSep != std::string_view::npos && (apostrophe == std::string_view::npos || secondSep < apostrophe)) {
        secondField = rest.substr(0, secondSep);
        yearField = rest.substr(secondSep + sep.size());
        if (!yearField.empty() && yearField.front() == '\'') {
            yearField.remove_prefix(1);
            twentyFirst = true;
        }
    } else if (apostrophe != std::string_view::npos) {
        secondField = rest.substr(0, apostrophe);
        yearField = rest.substr(apostrophe + 1);
        twentyFirst = true;
    } else {
        // Month and day alone: the current year.
        secondField = rest;
        year = GetTodayPackedDate().Year();
    }

    int first = 0;
    int second = 0;
    if (!ReadNumber(firstField, first) || !ReadNumber(secondField, second)) return std::nullopt;
    // Zero means that no year has been settled yet. A text such as "6/15/" gets here with an empty
    // year field, which ReadNumber refuses.
    if (year == 0) {
        int number = 0;
        if (!ReadNumber(yearField, number)) return std::nullopt;
        if (twentyFirst)
            year = 2000 + number;
        else if (yearField.size() > 2)
            year = number;
        else
            year = 1900 + number;
    }
    // The packed year is an index counted from 1900, so the year must lie in that range before
    // Make is called. A three-digit year such as 105 was taken as written and is refused here.
    if (year < 1900 || year > 1900 + static_cast<int>(PackedDate::kLastYearIndex)) return std::nullopt;

    int month = MonthBeforeDay(regional) ? first : second;
    int day = MonthBeforeDay(regional) ? second : first;
    // A coarse check only: February 30 passes it and is left to IsValidPackedDate.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    PackedDate date = PackedDate::Make(year, month, day);
    if (!IsValidPackedDate(date, false)) return std::nullopt;
    return date;
}

bool IsValidDateText(std::string_view text, bool answerWhenEmpty, const CRegionalSettings& regional) {
    // Blank text has to be answered before parsing, because ParsePackedDate accepts it as the
    // empty date and the caller's answer would be lost.
    if (text.find_first_not_of(" \t") == std::string_view::npos) return answerWhenEmpty;
    return ParsePackedDate(text, regional).has_value();
}
