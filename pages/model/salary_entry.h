#pragma once
// The salaries' page and detail on their model side: which salaries the
// register lists, the kinds a salary carries for its owner and status, and
// the name and end a new salary takes for its owner, moved along when the
// owner changes.

#include <string>

#include "core/flag_set.h"
#include "core/month_date.h"
#include "pages/model/people_entry.h"

class CInfo;
class CIncomeA;

// A living spouse today: the register lists both people's salaries.
bool ListsSpouseSalaries(const CInfo& info);
// Employment and self-employment salaries of the people listed.
CFlagSet SalaryRegisterKinds(const CInfo& info);
// Employment {0, 6, 8} or self-employment {0, 6, 9}, with the owner's bit.
CFlagSet SalaryKinds(bool selfEmployed, PagePerson owner);
CFlagSet SalaryOwnerKinds(PagePerson owner);
PagePerson SalaryOwnerOf(const CFlagSet& kinds);
// Self-employment only when the kinds hold all of {0, 6, 9}.
bool IsSelfEmploymentKinds(const CFlagSet& kinds);

// "<possessive> salary" of the person.
std::string SalaryNameStem(const CInfo& info, PagePerson owner);
// The stem, followed by " 1", " 2", ... while an income in use carries it.
std::string DefaultSalaryName(const CInfo& info, const CIncomeA& incomes, PagePerson owner);
// The owner's retirement, or death once retirement is past; never after
// the death.
CSDate DefaultSalaryEnd(const CInfo& info, PagePerson owner);
// The owner's retirement and death as event references.
CSDate OwnerRetirement(PagePerson owner);
CSDate OwnerDeath(PagePerson owner);

// What a salary's name and end become when its owner changes to owner: an
// end at the other person's retirement or death moves to the owner's
// default end, a name made from the other person's stem becomes the owner's
// default name; anything typed stays.
struct SalaryOwnerDefaults {
    std::string name;
    CSDate end;
};
SalaryOwnerDefaults MoveSalaryDefaults(const CInfo& info, const CIncomeA& incomes, PagePerson owner,
                                       const std::string& name, CSDate end);
