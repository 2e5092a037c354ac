/*
 * Does month arithmetic, turns typed text into dates and dates into display text, and stores dates
 * in an archive. Results travel as plain CSDate values: arithmetic and FromText report failure
 * through the invalid value, while loading throws on a bad reference. Event dates come in as a
 * pointer from the caller. With them, Resolve reaches LookUp for a reference, FromText can return
 * a reference, and FormatSDate can show one by way of EventMonthNamed.
 */
#include "core/month_date.h"

#include <cctype>
#include <cstdio>

#include "core/archive_block.h"
#include "core/str_date.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"

namespace {

constexpr size_t kMaxTextLength = 100;
// String-table text 6639, "%1 %2": an event date's year and its text.
constexpr uint32_t kEventDateTextId = 6639;

// isdigit is undefined for negative values, so a char above 127 must be cast first.
bool StartsWithDigit(std::string_view s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s.front())); }

// The value of the leading digits; at most nine are read, which already puts
// any year or month far outside its accepted range.
int LeadingDigitsValue(std::string_view s) {
    int value = 0;
    for (size_t i = 0; i < s.size() && i < 9 && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        value = value * 10 + (s[i] - '0');
    return value;
}

}  // namespace

CSDate CSDate::LookUp(const CStrDateA* events) const {
    // References count from 1 and the list from 0: raw -5 reads entry 4. Only negative values get
    // here, through Resolve, so the index is not below 0.
    const int index = -m_value - 1;
    if (events == nullptr || index >= events->GetCount()) return CSDate();
    return events->GetDateAt(index);
}

void CSDate::GetYearMonth(int& year, int& monthIndex) const {
    const int r = ResolvedValue();
    // Subtracting 1 first keeps December in its own year: 1263 gives 1262 / 12 = 105 and remainder
    // 2, March 2005. Unset gives 1900 with month index -1.
    year = (r - 1) / 12 + 1900;
    monthIndex = (r - 1) % 12;
}

CSDate CSDate::DividedBy(int n) const {
    const int r = ResolvedValue();
    // The division drops the remainder: 30 / 12 gives 2, while 11 / 12 gives 0, which
    // FromMonthNumber turns into invalid.
    return r == kInvalid || n == 0 ? CSDate(kInvalid) : FromMonthNumber(r / n);
}

int CSDate::MonthsSince(const CSDate& other) const { return ResolvedValue() - other.ResolvedValue(); }

CSDate CSDate::Decrement() {
    const CSDate before = *this;
    *this = PlusMonths(-1);
    return before;
}

CSDate CSDate::AddMonthsInPlace(int n) { return *this = PlusMonths(n); }
CSDate CSDate::SubtractMonths(int n) { return *this = PlusMonths(-n); }

void CSDate::PrevYear() {
    const int r = ResolvedValue();
    // From 13 up, taking off 12 leaves at least 1, so January 1901 becomes January 1900.
    // PlusMonths(-12) would make earlier dates invalid instead of leaving them alone. A reference
    // counts as 0 here and stays a reference.
    if (r >= 13 && r != kInvalid) m_value = static_cast<int16_t>(r - 12);
}

void CSDate::NextYear() { *this = PlusMonths(12); }

void CSDate::SetMonth(int month) {
    if (month < 1 || month > 12 || ResolvedValue() == kInvalid) {
        m_value = kInvalid;
        return;
    }
    // A reference also gets year index 0, so it turns into a plain month of 1900 and no longer
    // follows its event.
    const int yearIndex = m_value == kUnset ? 0 : GetYearIndex();
    *this = FromMonthNumber(yearIndex * 12 + month);
}

void CSDate::SetYear(int year) {
    if (ResolvedValue() == kInvalid) return;
    // GetMonth is 0 for an unset date, and 105 * 12 + 0 would be December 2004 instead of a month
    // in 2005.
    const int month = m_value == kUnset ? 1 : GetMonth();
    *this = year < 1900 || year > 2999 ? CSDate(kInvalid) : CSDate(year, month);
}

void CSDate::SetToday() {
    const LocalTime now = GetLocalTime();
    *this = CSDate(now.year, now.month);
}

CSDate TodaySDate() {
    CSDate today;
    today.SetToday();
    return today;
}

CSDate MonthDifference(int16_t months, const CSDate& date) {
    // Without event dates a reference resolves to unset and subtracts nothing. Otherwise 30 minus
    // raw 6 gives raw 24.
    const int r = date.Resolve(nullptr).GetRaw();
    return r == CSDate::kInvalid ? CSDate(CSDate::kInvalid) : CSDate::FromMonthNumber(months - r);
}

CSDate CSDate::FromText(std::string_view text, int defaultMonth, bool* monthTyped, const CStrDateA* events) {
    if (text.size() > kMaxTextLength) return CSDate(kInvalid);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    if (text.empty()) return CSDate();

    if (events != nullptr) {
        // Matched before blanks are dropped and dashes replaced, because either change could alter
        // an event's text.
        const int index = events->FindByText(text);
        if (index >= 0) return MakeSymbolic(index + 1);
    }

    std::string work;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // With one separator left, the splitting below only has to look for a slash or an
        // apostrophe.
        work += (c == '-' || c == '\\') ? '/' : c;
    }
    if (work.empty()) return CSDate();

    // 0 means no century is decided yet. An apostrophe sets 2000, and a year of at most two
    // characters without one gets 1900 further down; a longer year is taken as typed.
    int century = 0;
    std::string_view s = work;
    std::string_view monthPart;
    std::string_view yearPart;
    size_t first = s.find('/');
    if (first == std::string_view::npos) {
        // The apostrophe divides month from year only when there is no slash. "'05" leaves the
        // month part empty and so takes the default month.
        first = s.find('\'');
        if (first != std::string_view::npos) century = 2000;
    }
    if (first == std::string_view::npos) {
        // A year alone: the month part is empty.
        yearPart = s;
    } else {
        monthPart = s.substr(0, first);
        std::string_view rest = s.substr(first + 1);
        const size_t second = rest.find('/');
        if (second == std::string_view::npos) {
            const size_t apostrophe = rest.find('\'');
            if (apostrophe != std::string_view::npos) {
                yearPart = rest.substr(apostrophe + 1);
                century = 2000;
            } else {
                yearPart = rest;
            }
        } else {
            // month/day/year: the day must be a number but is not used.
            const std::string_view day = rest.substr(0, second);
            yearPart = rest.substr(second + 1);
            if (!yearPart.empty() && yearPart.front() == '\'') {
                yearPart.remove_prefix(1);
                century = 2000;
            }
            // Only the first character of the day is tested, and its value is never compared with
            // the month's length.
            if (!StartsWithDigit(day)) return CSDate(kInvalid);
        }
    }

    // The default is not checked against 1-12, so the caller must pass a real month. *monthTyped
    // is only ever cleared, so it has to be true before the call to tell the two cases apart.
    int month = defaultMonth;
    if (StartsWithDigit(monthPart)) {
        month = LeadingDigitsValue(monthPart);
        if (month < 1 || month > 12) return CSDate(kInvalid);
    } else if (monthTyped != nullptr) {
        *monthTyped = false;
    }

    if (yearPart.size() <= 2 && century == 0) century = 1900;
    if (!StartsWithDigit(yearPart)) return CSDate(kInvalid);
    const int year = LeadingDigitsValue(yearPart) + century;
    // Also catches a full year after an apostrophe: "3/'2005" adds up to 4005.
    if (year < 1900 || year > 2999) return CSDate(kInvalid);
    return CSDate(year, month);
}

bool ParseSDateText(std::string_view text, bool valueForEmpty) {
    if (text.empty()) return valueForEmpty;
    if (text.size() > kMaxTextLength) return false;
    return CSDate::FromText(text, 1).IsValid();
}

void CSDate::Format(std::string& out, bool yearOnly) const {
    if (IsUnsetOrInvalid()) return;
    char buffer[32];
    if (yearOnly)
        std::snprintf(buffer, sizeof buffer, "%04d", GetYear());
    else
        std::snprintf(buffer, sizeof buffer, "%d/%04d", GetMonth(), GetYear());
    out = buffer;
}

std::string CSDate::FormatYear2() const {
    const int year = GetYear();
    char buffer[16];
    // For 1900 to 2099, FromText reads this form back to the same year, as it takes the apostrophe
    // for 2000 and its absence for 1900.
    std::snprintf(buffer, sizeof buffer, year < 2000 ? "%02d" : "'%02d", year % 100);
    return buffer;
}

CSDate EventMonthNamed(int event, const CStrDateA* events) {
    if (events == nullptr || event < 1 || event > events->GetCount()) return CSDate();
    const CSDate month = events->GetDateAt(event - 1);
    // An End of Plan stored as January 2086 (2233) gives December 2085 (2232). An unset or invalid
    // date or a reference is returned as stored, since stepping back a month would lose what it
    // is.
    if (event != event_date::kEndOfPlan || month.IsUnsetOrInvalid() || month.IsNamedDate()) return month;
    return month.MinusMonths(1);
}

std::string FormatSDate(const CSDate& date, const CStrDateA* events, const CRegionalSettings& regional) {
    // Must come first: the invalid value is a positive number and would otherwise be printed as a
    // month and year.
    if (!date.IsValid()) return "0/00";
    if (date.IsUnset()) return {};
    if (date.IsNamedDate()) {
        const int index = date.EventNumber() - 1;
        if (events == nullptr || index >= events->GetCount()) return {};
        const std::string& text = events->GetTextAt(index);
        const CSDate month = EventMonthNamed(index + 1, events);
        // An event whose own date is not known yet shows its text alone.
        if (month.IsUnsetOrInvalid() || month.IsNamedDate()) return text;
        char year[16];
        std::snprintf(year, sizeof year, "%04d", month.GetYear());
        // The order of year and event is the string table's to choose.
        std::string pattern;
        if (!LoadResString(pattern, kEventDateTextId)) pattern = "%1 %2";
        return FormatTemplate(pattern, year, text);
    }
    if (regional.dateOrder == DateOrder::kYearMonthDay)
        return FormatString("%04d%s%02d", date.GetYear(), ShownDateSeparator(regional).c_str(), date.GetMonth());
    std::string out;
    date.Format(out);
    return out;
}

int DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index within 0 to 11.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void CSDate::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, static_cast<uint16_t>(kSchema));
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        int16_t raw = 0;
        ar >> raw;
        // A reference must name one of the plan's events.
        if (raw < -kEventCount) throw CArchiveException(CArchiveException::generic);
        m_value = raw;
    }
}

CArchive& operator<<(CArchive& ar, const CSDate& date) {
    // Serialize both loads and stores and is therefore not const, so a const date is written
    // through a copy.
    CSDate copy = date;
    copy.Serialize(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CSDate& date) {
    date.Serialize(ar);
    return ar;
}
