#include "interview/model/date_entry.h"

#include <algorithm>

#include "core/str_date.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "plan/fin_obj.h"
#include "plan/info.h"

namespace {

CSDate Today() { return TodaySDate(); }

}  // namespace

int AssumedMonth(bool pastAllowed) { return pastAllowed ? 1 : 12; }

bool IsReadableDate(CSDate date) { return date.IsValid() && !date.IsUnset(); }

SDateRead ReadSDateText(std::string_view text, CMoxDoc* doc, bool pastAllowed, const CRegionalSettings& regional) {
    SDateRead read;
    const CStrDateA* events = doc != nullptr ? &doc->GetEventDates() : nullptr;
    read.date = ReadMonthDate(text, events, AssumedMonth(pastAllowed), &read.monthGiven, regional);
    return read;
}

CSDate ReadYearText(std::string_view text, CMoxDoc* doc, bool pastAllowed, const CRegionalSettings& regional) {
    CSDate date = ReadSDateText(text, doc, pastAllowed, regional).date;
    if (IsReadableDate(date) && !date.IsNamedDate()) date = CSDate(date.GetYear(), 1);
    return date;
}

std::string SDateDisplayText(CSDate date, CMoxDoc* doc) {
    return ShowMonthDate(date, doc != nullptr ? &doc->GetEventDates() : nullptr);
}

std::string YearDisplayText(CSDate date, CMoxDoc* doc) {
    return ShowYear(date, doc != nullptr ? &doc->GetEventDates() : nullptr);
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
    const int year = date.Resolve(doc != nullptr ? &doc->GetEventDates() : nullptr).GetYear();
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

EntryResult<CSDate> ExchangeLastYear(std::string_view text, CMoxDoc* doc, bool pastAllowed,
                                     const CRegionalSettings& regional) {
    EntryResult<CSDate> result = ExchangeSDateYear(text, doc, true, regional);
    if (!result.Accepted()) return result;
    // A plain year is past once its December is.
    const CSDate last = result.value.IsNamedDate() ? result.value : CSDate(result.value.GetYear(), 12);
    if (IsRefusedPast(last, doc, pastAllowed)) {
        result.message = date_message::kPastDate;
        return result;
    }
    result.value = WholeYearsEndAfter(result.value);
    return result;
}

std::string LastYearDisplayText(CSDate end, CMoxDoc* doc) { return YearDisplayText(WholeYearsLastYear(end), doc); }

EntryResult<std::string> ExchangeBirthDate(std::string_view text, bool futureAllowed,
                                           const CRegionalSettings& regional) {
    EntryResult<std::string> result;
    std::optional<std::string> normal = ReadBirthDate(text, regional);
    if (!normal) {
        result.message = date_message::kInvalidFullDate;
        return result;
    }
    result.value = *normal;
    if (!futureAllowed && CSDate::FromText(result.value) > Today()) result.message = date_message::kFutureBirth;
    return result;
}
