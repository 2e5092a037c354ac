/*
 * Derives what a salary carries from its owner: its kinds, its default name and its default end.
 * The kinds combine a status set with an owner bit, and SalaryOwnerOf and IsSelfEmploymentKinds
 * read them back. MoveSalaryDefaults ties the rest together: it recognizes a name or end that
 * belongs to the other person and replaces it with what DefaultSalaryName and DefaultSalaryEnd
 * give the new owner.
 */
#include "pages/model/salary_entry.h"

#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/income.h"
#include "plan/info.h"

namespace {

constexpr uint32_t kSalaryNameId = 6364;  // "%1 salary"

bool IncomeNamed(const CIncomeA& incomes, const std::string& name) {
    for (int i = 0; i < incomes.GetSize(); ++i) {
        const CIncome* income = incomes.GetIncome(i);
        // An income that is not in use does not block a name, so its name can be taken again.
        if (income && income->IsInUse() && income->GetName() == name) return true;
    }
    return false;
}

}  // namespace

bool ListsSpouseSalaries(const CInfo& info) { return info.HasSpouse() && TodaySDate() < info.GetSpouseDeathDate(); }

CFlagSet SalaryRegisterKinds(const CInfo& info) {
    // The owner bits take part in the match: the user's alone, or both.
    CFlagSet kinds = EffKindsEarnings() | EffKindsOwnerSelf();
    if (ListsSpouseSalaries(info)) kinds = kinds | EffKindsOwnerSpouse();
    return kinds;
}

CFlagSet SalaryOwnerKinds(PagePerson owner) { return IsYou(owner) ? EffKindsOwnerSelf() : EffKindsOwnerSpouse(); }

CFlagSet SalaryKinds(bool selfEmployed, PagePerson owner) {
    return (selfEmployed ? EffKindsSelfEmploymentIncome() : EffKindsEmploymentIncome()) | SalaryOwnerKinds(owner);
}

PagePerson SalaryOwnerOf(const CFlagSet& kinds) {
    // The user's bit decides: kinds without it are read as the spouse's, even when they hold no
    // owner bit.
    return HasAllKinds(kinds, EffKindsOwnerSelf()) ? PagePerson::kYou : PagePerson::kSpouse;
}

bool IsSelfEmploymentKinds(const CFlagSet& kinds) { return HasAllKinds(kinds, EffKindsSelfEmploymentIncome()); }

std::string SalaryNameStem(const CInfo& info, PagePerson owner) {
    return FormatTemplate(ResText(kSalaryNameId), PossessiveOf(info, owner));
}

std::string DefaultSalaryName(const CInfo& info, const CIncomeA& incomes, PagePerson owner) {
    const std::string stem = SalaryNameStem(info, owner);
    std::string name = stem;
    // The stem itself is tried first. If it and the stem with " 1" are both taken, the loop stops
    // at the stem with " 2".
    for (int n = 1; IncomeNamed(incomes, name); ++n) name = stem + " " + std::to_string(n);
    return name;
}

CSDate OwnerRetirement(PagePerson owner) {
    return CSDate::MakeSymbolic(IsYou(owner) ? event_date::kYouRetire : event_date::kSpouseRetire);
}

CSDate OwnerDeath(PagePerson owner) {
    return CSDate::MakeSymbolic(IsYou(owner) ? event_date::kYourDeath : event_date::kSpouseDeath);
}

CSDate DefaultSalaryEnd(const CInfo& info, PagePerson owner) {
    const CSDate retirement = RetireDateOf(info, owner);
    const CSDate death = DeathDateOf(info, owner);
    // A retirement in the current month still counts as ahead. When death comes before retirement,
    // the salary ends at death, since the retirement month is not reached.
    if (retirement < TodaySDate() || death < retirement) return OwnerDeath(owner);
    return OwnerRetirement(owner);
}

SalaryOwnerDefaults MoveSalaryDefaults(const CInfo& info, const CIncomeA& incomes, PagePerson owner,
                                       const std::string& name, CSDate end) {
    const PagePerson other = OtherPerson(owner);
    SalaryOwnerDefaults moved{name, end};
    const CSDate otherRetirement = RetireDateOf(info, other);
    const CSDate otherDeath = DeathDateOf(info, other);
    // A named end is matched by its event reference, so it is not mistaken for the other person's
    // event just because both fall in one month. A plain date can only be compared with the
    // resolved months.
    const bool atOtherEvent = end.IsNamedDate() ? end.GetRaw() == OwnerRetirement(other).GetRaw() ||
                                                      end.GetRaw() == OwnerDeath(other).GetRaw()
                                                : end == otherRetirement || end == otherDeath;
    if (atOtherEvent) moved.end = DefaultSalaryEnd(info, owner);
    // This is a prefix test, so a numbered name such as the other person's stem with " 2" is
    // recognized as well.
    if (name.rfind(SalaryNameStem(info, other), 0) == 0) moved.name = DefaultSalaryName(info, incomes, owner);
    return moved;
}
