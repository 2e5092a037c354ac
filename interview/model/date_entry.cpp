#include "interview/model/date_entry.h"

#include <algorithm>

#include "core/current_plan.h"
#include "core/str_date.h"
#include "core/utilities_dates.h"
#include "document/moxdoc.h"
#include "plan/info.h"

namespace {

// The longest text a date field reads; a longer one is no date.
constexpr size_t kMaxDateText = 100;

// A day-first short date ("15/3/1990") turned month first, the order the
// date parsers read; two-part and one-part texts have no day and stay.
std::string MonthFirst(std::string_view text, const CRegionalSettings& regional) {
    std::string work;
    for (char c : text) work += (c == '-' || c == '\\') ? '/' : c;
    if (regional.monthFirst) return work;
    const size_t first = work.find('/');
    if (first == std::string::npos) return work;
    const size_t second = work.find('/', first + 1);
    if (second == std::string::npos) return work;
    return work.substr(first + 1, second - first - 1) + "/" + work.substr(0, first) + work.substr(second);
}

CSDate Today() { return TodaySDate(); }

}  // namespace

int AssumedMonth(bool pastAllowed) { return pastAllowed ? 1 : 12; }

bool IsReadableDate(CSDate date) { return date.IsValid() && !date.IsUnset(); }

SDateRead ReadSDateText(std::string_view text, CMoxDoc* doc, bool pastAllowed, const CRegionalSettings& regional) {
    SDateRead read;
    if (text.size() > kMaxDateText) {
        read.date = CSDate(CSDate::kInvalid);
        return read;
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty()) return read;
    // The plan's events are found by their text before any digit is read, so
    // the display form "2056 You Retire" reads back as the event itself.
    if (doc != nullptr) {
        const int index = doc->GetEventDates().FindByText(text);
        if (index >= 0) {
            read.date = CSDate::MakeSymbolic(index + 1);
            read.monthGiven = false;
            return read;
        }
    }
    ScopedCurrentPlan plan(doc);
    read.date = CSDate::FromText(MonthFirst(text, regional), AssumedMonth(pastAllowed), &read.monthGiven);
    return read;
}

CSDate ReadYearText(std::string_view text, CMoxDoc* doc, bool pastAllowed, const CRegionalSettings& regional) {
    CSDate date = ReadSDateText(text, doc, pastAllowed, regional).date;
    if (IsReadableDate(date) && !date.IsNamedDate()) date = CSDate(date.GetYear(), 1);
    return date;
}

std::string SDateDisplayText(CSDate date, CMoxDoc* doc) {
    ScopedCurrentPlan plan(doc);
    return FormatSDate(date);
}

std::string YearDisplayText(CSDate date, CMoxDoc* doc) {
    if (!IsReadableDate(date) || date.IsNamedDate()) return SDateDisplayText(date, doc);
    std::string text;
    date.Format(text, true);
    return text;
}

std::optional<std::string> NormalizeBirthDateText(std::string_view text, const CRegionalSettings& regional) {
    if (text.size() > kMaxDateText) return std::nullopt;
    std::string work = MonthFirst(text, regional);
    // A birth date names no event: the plan is left out of the read.
    ScopedCurrentPlan noPlan(nullptr);
    if (!NormalizeDayDateText(work)) return std::nullopt;
    return work;
}

int16_t GetPlanEndYear(CMoxDoc* doc) {
    if (doc == nullptr) return 2999;
    const CSDate end = CSDate::EndOfPlan().Resolve(&doc->GetEventDates());
    const CSDate plain = end.IsNamedDate() ? end.Resolve(&doc->GetEventDates()) : end;
    if (!IsReadableDate(plain) || plain.IsNamedDate()) return 2999;
    return static_cast<int16_t>(plain.GetYear());
}

int16_t GetEarliestBirthYear(CMoxDoc* doc) {
    if (doc == nullptr) return 1900;
    const CInfo& people = doc->GetInfo();
    int year = people.GetBirthDate().GetYear();
    if (people.HasSpouse()) year = std::min(year, people.GetSpouseBirthDate().GetYear());
    return static_cast<int16_t>(year);
}

unsigned CheckYearWithinPlan(CSDate date, CMoxDoc* doc) {
    const int year =
        date.IsNamedDate() && doc != nullptr ? date.Resolve(&doc->GetEventDates()).GetYear() : date.GetYear();
    if (year > GetPlanEndYear(doc)) return date_message::kAfterPlanEnd;
    if (year < GetEarliestBirthYear(doc)) return date_message::kBeforeBirth;
    return 0;
}

namespace {

// A date before this month, where the field refuses past dates.
bool IsRefusedPast(CSDate date, CMoxDoc* doc, bool pastAllowed) {
    if (pastAllowed) return false;
    const CSDate month = date.IsNamedDate() && doc != nullptr ? date.Resolve(&doc->GetEventDates()) : date;
    return month < Today();
}

}  // namespace

EntryResult<CSDate> ExchangeSDate(std::string_view text, CMoxDoc* doc, bool allowEmpty, bool pastAllowed,
                                  const CRegionalSettings& regional) {
    EntryResult<CSDate> result;
    result.value = ReadSDateText(text, doc, pastAllowed, regional).date;
    if (!IsReadableDate(result.value)) {
        if (allowEmpty && result.value.IsUnset()) return result;
        result.message = date_message::kInvalidDate;
        return result;
    }
    if (IsRefusedPast(result.value, doc, pastAllowed)) {
        result.message = date_message::kPastDate;
        return result;
    }
    if (!allowEmpty) result.message = CheckYearWithinPlan(result.value, doc);
    return result;
}

EntryResult<CSDate> ExchangeSDateYear(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                                      const CRegionalSettings& regional) {
    EntryResult<CSDate> result;
    result.value = ReadYearText(text, doc, pastAllowed, regional);
    if (!IsReadableDate(result.value)) {
        result.message = date_message::kInvalidYear;
        return result;
    }
    if (IsRefusedPast(result.value, doc, pastAllowed)) {
        result.message = date_message::kPastDate;
        return result;
    }
    result.message = CheckYearWithinPlan(result.value, doc);
    return result;
}

EntryResult<std::string> ExchangeBirthDate(std::string_view text, bool futureAllowed,
                                           const CRegionalSettings& regional) {
    EntryResult<std::string> result;
    std::optional<std::string> normal = NormalizeBirthDateText(text, regional);
    if (!normal) {
        result.message = date_message::kInvalidFullDate;
        return result;
    }
    result.value = *normal;
    if (!futureAllowed) {
        ScopedCurrentPlan noPlan(nullptr);
        if (CSDate::FromText(result.value) > Today()) result.message = date_message::kFutureBirth;
    }
    return result;
}
