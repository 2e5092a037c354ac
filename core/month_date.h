#pragma once
// CSDate: the planning model's one date type, a month in a signed 16-bit value.
//
//   1 and above   (year - 1900) * 12 + month: January 1900 is 1, December 2999 is 13200
//   0             unset (no date)
//   0x7FFF        invalid: a typed text that did not parse
//   -k, k 1..17   event date k of the plan's named event dates
//
// A reference stays a reference in memory and in plan files; it is resolved
// through the event dates of the plan it belongs to whenever a month is
// needed, so an object that ends "at retirement" follows the retirement date
// when it moves. The type itself knows no plan: the caller names the events.
//
// Months run from January 1900 to December 2999 (1 .. 13200): typed text and
// every arithmetic that would leave that range give invalid, so a computed
// month can never turn into unset or an event reference. Invalid stays
// invalid under arithmetic; unset counts as month 0 (unset plus 3 months is
// March 1900). Construction from a year and month takes the caller's year as
// it is (a stored history may end in the last year a 16-bit month holds).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/regional.h"

class CArchive;
class CStrDateA;

class CSDate {
public:
    static constexpr int16_t kUnset = 0;
    static constexpr int16_t kInvalid = 0x7FFF;
    static constexpr int kEventCount = 17;
    static constexpr int16_t kSchema = 0x71;
    static constexpr int16_t kFirstMonth = 1;     // January 1900
    static constexpr int16_t kLastMonth = 13200;  // December 2999

    constexpr CSDate() = default;
    constexpr explicit CSDate(int16_t raw) : m_value(raw) {}
    // A plain month; month is 1-12.
    constexpr CSDate(int year, int month) : m_value(static_cast<int16_t>((year - 1900) * 12 + month)) {}
    // Month number n (January 1900 is 1), or invalid when n is outside the range.
    static constexpr CSDate FromMonthNumber(int n) {
        return CSDate(n >= kFirstMonth && n <= kLastMonth ? static_cast<int16_t>(n) : kInvalid);
    }

    static constexpr CSDate FromShort(int16_t raw) { return CSDate(raw); }
    constexpr void Set(int16_t raw) { m_value = raw; }

    // Event references.
    static constexpr CSDate MakeSymbolic(int event) { return CSDate(static_cast<int16_t>(-event)); }
    static constexpr CSDate YouRetire() { return MakeSymbolic(1); }
    static constexpr CSDate SpouseRetire() { return MakeSymbolic(2); }
    static constexpr CSDate EndOfPlan() { return MakeSymbolic(5); }
    static constexpr CSDate StartOfPlan() { return MakeSymbolic(6); }
    static constexpr CSDate EventDate14() { return MakeSymbolic(14); }

    // Resolution. A reference is looked up in the event dates given; an event
    // outside 1-17, or no event dates (null), resolves to unset. The event's
    // stored date is taken as stored, never resolved twice. A plain month is
    // its own resolution: only a reference needs the plan's events, and a
    // date that is a plain month by construction says so with null.
    CSDate Resolve(const CStrDateA* events) const { return m_value >= 0 ? *this : LookUp(events); }
    constexpr int16_t GetRaw() const { return m_value; }

    // The calendar parts, the arithmetic and the formatting below work on the
    // month a date holds. A reference holds none until it is resolved, so
    // they count it as unset: resolve it through its plan's events first.

    // Calendar parts (integer division toward zero).
    // A plain month (invalid included) is divided as an unsigned 16-bit
    // count, one multiplication and a shift; unset and references take the
    // signed division of the resolved value. The answers are the same.
    int GetYear() const { return GetYearIndex() + 1900; }
    // 1-12.
    int GetMonth() const { return GetMonthIndex() + 1; }
    // 0-11.
    int GetMonthIndex() const {
        return m_value > 0 ? static_cast<uint16_t>(m_value - 1) % 12 : (ResolvedValue() - 1) % 12;
    }
    // Whole years since 1900.
    int GetYearIndex() const {
        return m_value > 0 ? static_cast<uint16_t>(m_value - 1) / 12 : (ResolvedValue() - 1) / 12;
    }
    void GetYearMonth(int& year, int& monthIndex) const;

    constexpr bool IsUnsetOrInvalid() const { return m_value == kUnset || m_value == kInvalid; }
    constexpr bool IsValid() const { return m_value != kInvalid; }
    constexpr bool IsUnset() const { return m_value == kUnset; }
    constexpr bool IsNamedDate() const { return m_value < 0; }
    // The event number 1-17 of a reference, 0 for a plain date.
    constexpr int EventNumber() const { return m_value < 0 ? -m_value : 0; }

    // Comparisons are on stored values as signed 16-bit numbers, the same
    // under every plan: unset is below every month and invalid above every
    // one; a reference equals only a reference to the same event and sorts
    // below unset. Comparing months where a reference may appear resolves
    // both first (SameMonth, EarlierMonth, LaterMonth below).
    friend constexpr bool operator==(const CSDate& a, const CSDate& b) = default;
    friend constexpr bool operator<(const CSDate& a, const CSDate& b) { return a.m_value < b.m_value; }
    friend constexpr bool operator<=(const CSDate& a, const CSDate& b) { return a.m_value <= b.m_value; }
    friend constexpr bool operator>(const CSDate& a, const CSDate& b) { return a.m_value > b.m_value; }
    friend constexpr bool operator>=(const CSDate& a, const CSDate& b) { return a.m_value >= b.m_value; }

    // Arithmetic starts from the resolved month and gives a plain month, or
    // invalid when the result leaves the range or the start is invalid.
    // Inline: the yearly steps move dates a month or a year at a time.
    CSDate PlusMonths(int n) const {
        const int r = ResolvedValue();
        return r == kInvalid ? CSDate(kInvalid) : FromMonthNumber(r + n);
    }
    CSDate MinusMonths(int n) const { return PlusMonths(-n); }
    // Whole units of n months in a month count (n > 0); a count below one
    // unit is not a month and gives invalid.
    CSDate DividedBy(int n) const;
    // This date minus the other, in months.
    int MonthsSince(const CSDate& other) const;
    CSDate Decrement();              // returns the value before the change
    CSDate AddMonthsInPlace(int n);  // returns the new value
    CSDate SubtractMonths(int n);    // returns the new value
    void PrevYear();                 // no change within 1900 or on unset and invalid
    void NextYear();                 // invalid after 2999
    void SetMonth(int month);        // keeps the year; an unset date gets 1900; invalid outside 1-12
    void SetYear(int year);          // keeps the month; an unset date gets January; invalid outside 1900-2999
    void SetToday();

    // Parses typed text: "3/2005", "3-2005", "3/15/2005", "3/05" (1905),
    // "3/'05" and "3'05" (2005), "2005" (default month), or an event's text.
    // A text that does not parse gives invalid; an empty one unset. When no
    // month was typed, *monthTyped (if given) is set to false.
    // An event's text reads as its reference when the plan's event dates are given.
    static CSDate FromText(std::string_view text, int defaultMonth = 1, bool* monthTyped = nullptr,
                           const CStrDateA* events = nullptr);

    // "%d/%04d" (month/year), or the year alone; unset and invalid leave out untouched.
    void Format(std::string& out, bool yearOnly = false) const;
    // Two-digit year: "98" for 1998, "'05" for 2005.
    std::string FormatYear2() const;

    // One block of schema 0x71, version 1, holding the raw value (14 bytes).
    void Serialize(CArchive& ar);

private:
    // The month held, unset for a reference (see above).
    constexpr int16_t ResolvedValue() const { return m_value >= 0 ? m_value : kUnset; }
    // The event date a reference names in the event dates given.
    CSDate LookUp(const CStrDateA* events) const;

    int16_t m_value = kUnset;
};

// The plan's event dates by number, as MakeSymbolic and the document's
// SetEventDate take them (6 is Start of Plan, the document's own).
namespace event_date {
enum : int {
    kYouRetire = 1,
    kSpouseRetire = 2,
    kYourDeath = 3,
    kSpouseDeath = 4,
    kEndOfPlan = 5,
    kYourBirth = 7,
    kSpouseBirth = 8,
    kYourCppStart = 9,
    kSpouseCppStart = 10,
    kYourBenefitStart = 11,
    kSpouseBenefitStart = 12,
    kLastProjectedMonth = 13,
    kFirstRetirement = 14,
    kLastRetirement = 15,
    kFirstDeath = 16,
    kLastDeath = 17,
};
}  // namespace event_date

constexpr CSDate EventDate17Ref() { return CSDate::MakeSymbolic(17); }
// The month before the end of the plan, the last one the projection steps
// through, as a reference that follows the plan's end.
constexpr CSDate KeyDateRef13() { return CSDate::MakeSymbolic(event_date::kLastProjectedMonth); }
constexpr bool IsNamedDate(const CSDate& date) { return date.IsNamedDate(); }
// True when both are references to the same event.
constexpr bool IsSameEventDates(const CSDate& start, const CSDate& end) {
    return start.IsNamedDate() && end.IsNamedDate() && start.GetRaw() == end.GetRaw();
}
// Months compared once both dates are resolved through the plan's event dates.
inline bool SameMonth(const CSDate& a, const CSDate& b, const CStrDateA* events) {
    return a.Resolve(events) == b.Resolve(events);
}
inline bool MonthBefore(const CSDate& a, const CSDate& b, const CStrDateA* events) {
    return a.Resolve(events) < b.Resolve(events);
}
// The earlier or later of two dates by resolved month, returned as stored (a
// reference stays one); the first on a tie.
inline const CSDate& EarlierMonth(const CSDate& a, const CSDate& b, const CStrDateA* events) {
    return MonthBefore(b, a, events) ? b : a;
}
inline const CSDate& LaterMonth(const CSDate& a, const CSDate& b, const CStrDateA* events) {
    return MonthBefore(a, b, events) ? b : a;
}
// The month count m minus the resolved date d, as a date-typed count (invalid
// when below one month, as every date outside the range).
CSDate MonthDifference(int16_t months, const CSDate& date);
// The current month of the local clock.
CSDate TodaySDate();

// The month whose year an event date names (the event's number as
// MakeSymbolic takes it): the event's own, but for End of Plan the month
// before it, the last the plan projects, since every range and object
// that ends at End of Plan stops there: the plan's last year is that
// month's. Unset or invalid as the event's date is.
CSDate EventMonthNamed(int event, const CStrDateA* events);

// The display text of every date field and report: "" for unset, "0/00" for
// invalid, "2031 You Retire" for a reference (the year of EventMonthNamed,
// "2085 End of Plan" for a plan whose last month is December 2085), else "3/2005", or "2005-03"
// under year-first regional settings (with their separator).
// A reference reads its year and text in the event dates given; without
// them (null) it shows nothing.
std::string FormatSDate(const CSDate& date, const CStrDateA* events,
                        const CRegionalSettings& regional = ProgramRegionalSettings());
// Whether the text is a date: valueForEmpty for an empty text (event texts are not dates).
bool ParseSDateText(std::string_view text, bool valueForEmpty);

// Gregorian calendar: 1900 and 2100 are not leap years, 2000 is.
constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// Days of a month (1-12) of a year; 0 for a month outside 1-12.
int DaysInMonth(int month, int year);

CArchive& operator<<(CArchive& ar, const CSDate& date);
CArchive& operator>>(CArchive& ar, CSDate& date);
