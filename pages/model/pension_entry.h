#pragma once
// The pensions' page and detail on their model side: which pensions the
// register lists, the kinds of a person's pensions, the default names that
// follow a change of person, and the person texts of the detail.

#include <string>

#include "core/flag_set.h"
#include "pages/model/people_entry.h"

class CInfo;

// Both people's pensions with a spouse, else the first person's.
CFlagSet PensionRegisterKinds(const CInfo& info);
CFlagSet PensionKindsOf(PagePerson person);
// The first person for exactly the first person's pension kinds.
PagePerson PensionPerson(const CFlagSet& kinds);
// The "%1" of the register's statement: "you" or "you and your spouse".
std::string PensionPeopleText(const CInfo& info);

// A default name of the other person ("Spouse Pension Benefits" and "Self
// Pension Benefits", "<possessive> Pension") becomes the person's; any
// other name stays.
std::string PensionNameFor(const CInfo& info, PagePerson person, const std::string& name);

// The detail's questions for the person the pension belongs to.
struct PensionPersonTexts {
    std::string startAge;       // 2031
    std::string survivor;       // 2032
    std::string survivorShare;  // 2033
};
PensionPersonTexts PensionTextsFor(PagePerson person);
