#pragma once
// What the You and Spouse pages edit of one person, and the steps by which
// a commit stores it in the plan's people record (CInfo). The Full Plan
// pages store name, birth date and retirement age; the RapidoPlan pages,
// which have no life-expectancy page, also take the person's sex and let a
// new retirement age move the CPP start age.

#include <cstdint>
#include <string>

#include "core/month_date.h"

class CInfo;
class CHealthInfo;

enum class PagePerson { kYou, kSpouse };

inline bool IsYou(PagePerson person) { return person == PagePerson::kYou; }
inline PagePerson OtherPerson(PagePerson person) { return IsYou(person) ? PagePerson::kSpouse : PagePerson::kYou; }

// The person's side of the plan's people record.
int16_t RetireAgeOf(const CInfo& info, PagePerson person);
int16_t DeathAgeOf(const CInfo& info, PagePerson person);
CSDate RetireDateOf(const CInfo& info, PagePerson person);
CSDate DeathDateOf(const CInfo& info, PagePerson person);
std::string PossessiveOf(const CInfo& info, PagePerson person);

// The person a dialog's owner choice names: 0 the first person, any other the
// spouse.
inline PagePerson PagePersonAt(int owner) { return owner == 0 ? PagePerson::kYou : PagePerson::kSpouse; }

// The values a person's page shows and edits. The sex is the choice of the
// page's radio group: 0 male (the first button), 1 female.
struct PersonEntry {
    std::string name;
    std::string birthDate;
    int16_t retireAge = 0;
    int sexChoice = 0;
};

// The CPP start age a new retirement age sets on a RapidoPlan page lies in
// these bounds (string-table texts: 60..70 for the first person, 62..70 for
// the spouse).
struct CppStartBounds {
    int16_t lowest;
    int16_t highest;
};

PersonEntry ReadPersonEntry(const CInfo& info, PagePerson person);
CppStartBounds CppStartBoundsOf(PagePerson person);

// Stores the entry through the record's setters, in this order: name, birth
// date; on a RapidoPlan page (bounds given) the sex, when it differs from
// the person's health record, with the life expectancy it gives at the
// entry's birth date, and, when the retirement age differs from the stored
// one, the CPP start age clamped to the bounds; then the retirement age.
// Only this person's health record and life expectancy change: the other
// person's sex is their own answer.
void SavePersonEntry(CInfo& info, PagePerson person, const PersonEntry& entry, const CppStartBounds* rapidoPlan);

// The person's health record and the record's life expectancy as CInfo
// keeps it, for the pages that edit one of the two people.
CHealthInfo& HealthOf(CInfo& info, PagePerson person);
const CHealthInfo& HealthOf(const CInfo& info, PagePerson person);
bool SetDeathAgeOf(CInfo& info, PagePerson person, int16_t age);
// A change of a health answer alone moves no date; the plan still has to be
// saved.
void MarkHealthChanged(CInfo& info);
