/*
 * Supplies the pension pages with kind sets, default names and question texts, most of them built
 * from string-table entries and the choice of person. It keeps no state: each call reads the
 * string table and, where names or a spouse matter, the people record passed in. The default names
 * double as a test, since a name counts as untouched when it equals what this code would produce
 * for the other person.
 */
#include "pages/model/pension_entry.h"

#include <cctype>

#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/info.h"

namespace {

constexpr uint32_t kPensionNameId = 6963;            // "%1 Pension"
constexpr uint32_t kSelfBenefitsId = 6612;           // "Self Pension Benefits"
constexpr uint32_t kSpouseBenefitsId = 6662;         // "Spouse Pension Benefits"
constexpr uint32_t kYouId = 6847;                    // "You"
constexpr uint32_t kYourSpouseId = 6849;             // "Your spouse"
constexpr uint32_t kAndYourSpouseId = 6657;          // " and your spouse"
constexpr uint32_t kYourId = 6438;                   // "your"
constexpr uint32_t kSpousesId = 6440;                // "spouse's"
constexpr uint32_t kStartAgeQuestionId = 6876;       // "What &age will %1 be when this pension starts?"
constexpr uint32_t kSurvivorQuestionId = 6877;       // "Will %1 receive this benefit after %2 death?"
constexpr uint32_t kSurvivorShareQuestionId = 6878;  // "What &percentage of this benefit will %1 receive?"

// The cast to unsigned char keeps tolower defined for bytes above 127, which may be negative as
// plain char.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string PensionName(const CInfo& info, PagePerson person) {
    return FormatTemplate(ResText(kPensionNameId), PossessiveOf(info, person));
}

}  // namespace

CFlagSet PensionRegisterKinds(const CInfo& info) {
    return info.HasSpouse() ? PensionKindsSelf() | PensionKindsSpouse() : PensionKindsSelf();
}

CFlagSet PensionKindsOf(PagePerson person) { return IsYou(person) ? PensionKindsSelf() : PensionKindsSpouse(); }

// Kinds that are not exactly the first person's, such as the combined register set, give the
// spouse.
PagePerson PensionPerson(const CFlagSet& kinds) {
    return kinds == PensionKindsSelf() ? PagePerson::kYou : PagePerson::kSpouse;
}

std::string PensionPeopleText(const CInfo& info) {
    const std::string you = Lower(ResText(kYouId));
    return info.HasSpouse() ? you + ResText(kAndYourSpouseId) : you;
}

std::string PensionNameFor(const CInfo& info, PagePerson person, const std::string& name) {
    const PagePerson other = OtherPerson(person);
    if (name == ResText(IsYou(person) ? kSpouseBenefitsId : kSelfBenefitsId))
        return ResText(IsYou(person) ? kSelfBenefitsId : kSpouseBenefitsId);
    // The comparison uses the possessive as it is now, so a default name made with an earlier
    // possessive no longer matches and stays as typed text.
    if (name == PensionName(info, other)) return PensionName(info, person);
    return name;
}

PensionPersonTexts PensionTextsFor(PagePerson person) {
    const std::string you = Lower(ResText(kYouId));
    const std::string yourSpouse = Lower(ResText(kYourSpouseId));
    const std::string owner = IsYou(person) ? you : yourSpouse;
    const std::string survivor = IsYou(person) ? yourSpouse : you;
    // The spouse's form joins two texts with a blank, giving "your spouse's".
    const std::string ownersDeath = IsYou(person) ? ResText(kYourId) : ResText(kYourId) + " " + ResText(kSpousesId);
    return {FormatTemplate(ResText(kStartAgeQuestionId), owner),
            FormatTemplate(ResText(kSurvivorQuestionId), survivor, ownersDeath),
            FormatTemplate(ResText(kSurvivorShareQuestionId), survivor)};
}
