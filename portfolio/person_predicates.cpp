/*
 * Answers yes-or-no questions about the first person and the spouse by resolving their symbolic
 * retirement and death dates through the plan's events and comparing the results with today or a
 * given month. The public functions build on one another and on the local helpers, and they keep
 * no state between calls.
 */
#include "portfolio/person_predicates.h"

#include "core/month_date.h"
#include "core/str_date.h"

namespace {

constexpr CSDate kYourDeath = CSDate::MakeSymbolic(3);
constexpr CSDate kSpouseDeath = CSDate::MakeSymbolic(4);

CSDate Retirement(bool spouse, const CStrDateA* events) {
    return (spouse ? CSDate::SpouseRetire() : CSDate::YouRetire()).Resolve(events);
}
CSDate Death(bool spouse, const CStrDateA* events) { return (spouse ? kSpouseDeath : kYourDeath).Resolve(events); }
bool IsAliveToday(bool spouse, const CStrDateA* events) { return TodaySDate() < Death(spouse, events); }

}  // namespace

bool IsRetiredToday(bool spouse, const CStrDateA* events) { return !(Retirement(spouse, events) > TodaySDate()); }

bool StillRetires(bool spouse, const CStrDateA* events) {
    // The comparison is strict, so a retirement that falls on the death date does not count.
    return IsAliveToday(spouse, events) && Retirement(spouse, events) < Death(spouse, events);
}

bool WillRetire(bool spouse, const CStrDateA* events) {
    return StillRetires(spouse, events) && !IsRetiredToday(spouse, events);
}

bool IsAfterDeath(bool spouse, CSDate month, const CStrDateA* events) { return !(month < Death(spouse, events)); }

bool IsSpouseAliveToday(bool hasSpouse, const CStrDateA* events) { return hasSpouse && IsAliveToday(true, events); }

bool NobodyRetiredToday(bool hasSpouse, const CStrDateA* events) {
    // A first person who has died gives false, whether or not they had retired.
    if (IsRetiredToday(false, events) || !IsAliveToday(false, events)) return false;
    // A spouse who has died does not count as retired here, and without a spouse no spouse date is
    // resolved.
    return !IsSpouseAliveToday(hasSpouse, events) || !IsRetiredToday(true, events);
}

bool AnyoneStillRetires(bool hasSpouse, const CStrDateA* events) {
    return StillRetires(false, events) || (hasSpouse && StillRetires(true, events));
}

bool IsRetirementAhead(bool hasSpouse, const CStrDateA* events) {
    return WillRetire(false, events) || (hasSpouse && WillRetire(true, events));
}
