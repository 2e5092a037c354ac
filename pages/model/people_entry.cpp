/*
 * Moves one person's answers between a page's plain PersonEntry and the plan's people record, with
 * the person choice picking the matching getter or setter of the pair. Reading and saving treat
 * sex the same way, so an entry saved back untouched leaves the health record alone. Saving is
 * order-dependent: the retirement age goes in last because the CPP step compares against the
 * stored one.
 */
#include "pages/model/people_entry.h"

#include <algorithm>

#include "core/current_plan.h"
#include "core/doc_dirty.h"
#include "core/leading_number.h"
#include "core/month_date.h"
#include "core/text_string_table.h"
#include "plan/health_info.h"
#include "plan/info.h"

namespace {

// String-table texts of the CPP start-age bounds.
constexpr uint32_t kYourCppLowestId = 50050;    // "60"
constexpr uint32_t kYourCppHighestId = 50051;   // "70"
constexpr uint32_t kSpouseCppLowestId = 6417;   // "62"
constexpr uint32_t kSpouseCppHighestId = 6413;  // "70"

// The bounds live in the string table as text, so a changed text there moves the limits used by
// the clamp below.
int16_t NumberText(uint32_t id) { return static_cast<int16_t>(LeadingNumber(ResText(id))); }

constexpr int kMaleChoice = 0;
constexpr int kFemaleChoice = 1;

// A new sex brings the life expectancy the table gives for it. A group with
// no button chosen changes nothing.
void SaveSex(CInfo& info, PagePerson person, const PersonEntry& entry) {
    if (entry.sexChoice != kMaleChoice && entry.sexChoice != kFemaleChoice) return;
    CHealthInfo& health = HealthOf(info, person);
    const uint32_t male = entry.sexChoice == kMaleChoice ? CHealthInfo::kMale : CHealthInfo::kFemale;
    // Both sides are reduced to male or not: a stored value other than kFemale counts as male, as
    // it does in ReadPersonEntry. An unchanged answer returns here and so keeps a life expectancy
    // the user has set.
    if ((health.GetSex() != CHealthInfo::kFemale) == (male == CHealthInfo::kMale)) return;
    health.SetSex(male);
    MarkHealthChanged(info);
    // LifeExpectancyAt reads the health record, so the new sex has to be set first. The birth date
    // comes from the entry's text, the same text SavePersonEntry has just stored.
    SetDeathAgeOf(info, person, health.LifeExpectancyAt(CSDate::FromText(entry.birthDate)));
}

}  // namespace

int16_t RetireAgeOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourRetireAge() : info.GetSpouseRetireAge();
}
int16_t DeathAgeOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourDeathAge() : info.GetSpouseDeathAge();
}
CSDate RetireDateOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourRetireDate() : info.GetSpouseRetireDate();
}
CSDate DeathDateOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourDeathDate() : info.GetSpouseDeathDate();
}
std::string PossessiveOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourPossessive() : info.GetSpousePossessive();
}

PersonEntry ReadPersonEntry(const CInfo& info, PagePerson person) {
    const bool you = IsYou(person);
    PersonEntry entry;
    entry.name = you ? info.GetYourName() : info.GetSpouseName();
    entry.birthDate = you ? info.GetYourBirthDateText() : info.GetSpouseBirthDateText();
    entry.retireAge = RetireAgeOf(info, person);
    entry.sexChoice = HealthOf(info, person).GetSex() != CHealthInfo::kFemale ? kMaleChoice : kFemaleChoice;
    return entry;
}

CppStartBounds CppStartBoundsOf(PagePerson person) {
    if (IsYou(person)) return {NumberText(kYourCppLowestId), NumberText(kYourCppHighestId)};
    return {NumberText(kSpouseCppLowestId), NumberText(kSpouseCppHighestId)};
}

void SavePersonEntry(CInfo& info, PagePerson person, const PersonEntry& entry, const CppStartBounds* rapidoPlan) {
    const bool you = IsYou(person);
    if (you) {
        info.SetYourName(entry.name);
        info.SetYourBirthDate(entry.birthDate);
    } else {
        info.SetSpouseName(entry.name);
        info.SetSpouseBirthDate(entry.birthDate);
    }
    // Null bounds mean the sex and the CPP start age stay untouched, whatever the entry holds in
    // sexChoice.
    if (rapidoPlan) {
        SaveSex(info, person, entry);
        // Must be read before the retirement age is stored below; afterwards the two would be
        // equal and the CPP age would not follow.
        const int16_t stored = RetireAgeOf(info, person);
        if (entry.retireAge != stored) {
            // With bounds 60 to 70, a new retirement age of 55 gives a CPP start at 60, 65 gives
            // 65 and 72 gives 70. The lower bound must not exceed the upper, or std::clamp is
            // undefined.
            const int16_t cpp = std::clamp(entry.retireAge, rapidoPlan->lowest, rapidoPlan->highest);
            if (you)
                info.SetYourCppStartAge(cpp);
            else
                info.SetSpouseCppStartAge(cpp);
        }
    }
    if (you)
        info.SetYourRetireAge(entry.retireAge);
    else
        info.SetSpouseRetireAge(entry.retireAge);
}

CHealthInfo& HealthOf(CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourHealth() : info.GetSpouseHealth();
}

const CHealthInfo& HealthOf(const CInfo& info, PagePerson person) {
    return IsYou(person) ? info.GetYourHealth() : info.GetSpouseHealth();
}

bool SetDeathAgeOf(CInfo& info, PagePerson person, int16_t age) {
    return IsYou(person) ? info.SetYourDeathAge(age) : info.SetSpouseDeathAge(age);
}

void MarkHealthChanged(CInfo& info) {
    // A record that belongs to no plan has nothing to mark, so the call then does nothing.
    if (CPlanContext* plan = info.GetPlan()) plan->SetDirty(kDirtySetting);
}
