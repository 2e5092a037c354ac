#pragma once
// What a date field of a page accepts and stores, worked out from the typed
// text and the plan (null: no plan open) without any window: the month-date,
// year and birth-date reads, their display texts, the plan's bounds, and the
// message a refused entry shows. The exchange routines of the windows only
// move texts and show the message named here.
//
// Texts are shown and read by the month-date, year and birth-date kinds of
// core/typed_values.h, with the plan's events by their text and a bare year
// in the month the field assumes.

#include <optional>
#include <string>
#include <string_view>

#include "core/month_date.h"
#include "core/regional.h"

class CMoxDoc;

// Messages of the string table a refused date entry shows.
namespace date_message {
enum : unsigned {
    kInvalidDate = 6357,      // unreadable month date
    kPastDate = 6137,         // a past date where the field refuses them
    kInvalidYear = 6361,      // unreadable year
    kInvalidFullDate = 6871,  // unreadable birth date
    kFutureBirth = 6174,      // a birth date after this month
    kAfterPlanEnd = 6912,     // a year after the End of Plan's
    kBeforeBirth = 6913,      // a year before the earliest birth year
};
}  // namespace date_message

// The month a bare year means: a field that refuses past dates reads "2030"
// as the end of 2030 (December), so the current year stays enterable until its
// last month; every other field reads the year's start (January).
int AssumedMonth(bool pastAllowed);

// A typed month date: unset for an empty text, invalid when it does not read;
// monthGiven is false when the text carried no month (a bare year, an event).
struct SDateRead {
    CSDate date;
    bool monthGiven = true;
};
SDateRead ReadSDateText(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                        const CRegionalSettings& regional = ProgramRegionalSettings());
// A typed year: the month-date read, a plain date moved to January of its year.
CSDate ReadYearText(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                    const CRegionalSettings& regional = ProgramRegionalSettings());
// True when the read date is set and valid.
bool IsReadableDate(CSDate date);

// "3/2010", "2056 You Retire" (string 6639) for an event date, "" for none,
// "0/00" for an invalid one.
std::string SDateDisplayText(CSDate date, CMoxDoc* doc);
// The four-digit year, or the event form for an event date.
std::string YearDisplayText(CSDate date, CMoxDoc* doc);

// The year of the plan's End of Plan date; 2999 when it resolves to nothing
// or there is no plan.
int16_t GetPlanEndYear(CMoxDoc* doc);
// The earlier birth year of the first person and, with one, the spouse; 1900
// without a plan.
int16_t GetEarliestBirthYear(CMoxDoc* doc);
// 0 when the date's year lies within the plan, else 6912 or 6913.
unsigned CheckYearWithinPlan(CSDate date, CMoxDoc* doc);

// The outcome of a saving exchange: the value to store, or the message that
// refuses the entry (0 when accepted).
template <typename Value>
struct EntryResult {
    Value value{};
    unsigned message = 0;
    bool Accepted() const { return message == 0; }
};

// A month-date field. Today is the clock's month.
EntryResult<CSDate> ExchangeSDate(std::string_view text, CMoxDoc* doc, bool allowEmpty, bool pastAllowed,
                                  const CRegionalSettings& regional = ProgramRegionalSettings());
// A year field.
EntryResult<CSDate> ExchangeSDateYear(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                                      const CRegionalSettings& regional = ProgramRegionalSettings());
// The "until" year field of a whole-years period (a registered contribution,
// an account's savings): it names the last year the period runs, so this
// year stays enterable to its end. The value is the end to store
// (WholeYearsEndAfter, plan/fin_obj.h); an event stays the event.
EntryResult<CSDate> ExchangeLastYear(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                                     const CRegionalSettings& regional = ProgramRegionalSettings());
// The stored end of a whole-years period as its until field shows it: the
// last year, or the event.
std::string LastYearDisplayText(CSDate end, CMoxDoc* doc);
// A birth-date field: the normalised text to store.
EntryResult<std::string> ExchangeBirthDate(std::string_view text, bool futureAllowed,
                                           const CRegionalSettings& regional = ProgramRegionalSettings());
