#include "interview/model/event_date_choice.h"

#include "core/str_date.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"

namespace {

bool HasSpouse(CMoxDoc* doc) { return doc != nullptr && doc->HasSpouse(); }

bool IsEndingEvent(int event) {
    return event == event_date::kYourDeath || event == event_date::kSpouseDeath || event == event_date::kEndOfPlan;
}

bool IsSpouseEvent(int event) { return event == event_date::kSpouseRetire || event == event_date::kSpouseDeath; }

}  // namespace

CSDate MatchEventDate(CSDate date, CMoxDoc* doc, const SDateFieldOptions& options, bool typed, bool monthGiven) {
    if (doc == nullptr || !IsReadableDate(date)) return date;
    const CStrDateA& events = doc->GetEventDates();
    if (!options.offersEvents) {
        if (!date.IsNamedDate()) return date;
        const CSDate month = date.Resolve(&events);
        if (!IsReadableDate(month) || month.IsNamedDate()) return date;
        return options.yearOnly ? CSDate(month.GetYear(), 1) : month;
    }
    if (date.IsNamedDate() || !typed) return date;
    const bool sameMonth = !options.yearOnly && monthGiven;
    for (int event : {int(event_date::kYouRetire), int(event_date::kSpouseRetire), int(event_date::kEndOfPlan)}) {
        if (event == event_date::kSpouseRetire && !HasSpouse(doc)) continue;
        if (event == event_date::kEndOfPlan && options.startDateMode) continue;
        // The year the event is shown with (End of Plan's last month's).
        const CSDate at = EventMonthNamed(event, &events);
        if (!IsReadableDate(at) || at.IsNamedDate()) continue;
        if (at.GetYear() != date.GetYear()) continue;
        if (sameMonth && at.GetMonth() != date.GetMonth()) continue;
        return CSDate::MakeSymbolic(event);
    }
    return date;
}

std::vector<EventDateEntry> EventDateEntries(CMoxDoc* doc, const SDateFieldOptions& options,
                                             std::string_view currentText) {
    std::vector<EventDateEntry> entries;
    if (doc == nullptr) return entries;
    const CSDate today = TodaySDate();
    for (int event = event_date::kYouRetire; event <= CStrDateA::kTextEvents; ++event) {
        if (event == CStrDateA::kTextEvents && !options.includesStartOfPlan) continue;
        if (IsSpouseEvent(event) && !HasSpouse(doc)) continue;
        if (IsEndingEvent(event) && options.startDateMode) continue;
        const CSDate date = CSDate::MakeSymbolic(event);
        std::string text = SDateDisplayText(date, doc);
        const bool retirement = event == event_date::kYouRetire || event == event_date::kSpouseRetire;
        if (retirement && date.Resolve(&doc->GetEventDates()) < today && text != currentText) continue;
        entries.push_back({date, std::move(text)});
    }
    return entries;
}
