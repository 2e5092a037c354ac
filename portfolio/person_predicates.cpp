#include "portfolio/person_predicates.h"

#include "core/month_date.h"

namespace {

constexpr CSDate kYourDeath = CSDate::MakeSymbolic(3);
constexpr CSDate kSpouseDeath = CSDate::MakeSymbolic(4);

bool IsRetiredToday(CSDate retirement) { return !(retirement > TodaySDate()); }
bool IsAliveToday(CSDate death) { return TodaySDate() < death; }
bool RetiresAlive(CSDate retirement, CSDate death) { return IsAliveToday(death) && retirement < death; }

}  // namespace

bool IsSpouseAliveToday(bool hasSpouse) { return hasSpouse && IsAliveToday(kSpouseDeath); }

bool NobodyRetiredToday(bool hasSpouse) {
    if (IsRetiredToday(CSDate::YouRetire()) || !IsAliveToday(kYourDeath)) return false;
    return !IsSpouseAliveToday(hasSpouse) || !IsRetiredToday(CSDate::SpouseRetire());
}

bool AnyoneStillRetires(bool hasSpouse) {
    return RetiresAlive(CSDate::YouRetire(), kYourDeath) ||
           (hasSpouse && RetiresAlive(CSDate::SpouseRetire(), kSpouseDeath));
}
