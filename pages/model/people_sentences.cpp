#include "pages/model/people_sentences.h"

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "pages/model/planned_return.h"
#include "plan/health_info.h"
#include "plan/info.h"

namespace {

constexpr uint32_t kYouRetiredSinceId = 6610;     // "You have been retired since %1."
constexpr uint32_t kYouNotRetiringId = 6611;      // "You're not planning to retire because ..."
constexpr uint32_t kSpouseRetiredSinceId = 6658;  // "Your spouse has been retired since %1."
constexpr uint32_t kSpouseNotRetiringId = 6659;   // "Your spouse is not planning to retire because ..."
constexpr uint32_t kSpouseDeceasedId = 6660;      // "Your spouse is deceased."

// Only the spouse's pages speak of a death that has come.
bool IsDeceasedSpouse(const CInfo& info, PagePerson person) {
    return !IsYou(person) && !(TodaySDate() < info.GetSpouseDeathDate());
}

std::string NotRetiring(PagePerson person) { return ResText(IsYou(person) ? kYouNotRetiringId : kSpouseNotRetiringId); }

std::string Number(int n) { return std::to_string(n); }

}  // namespace

int16_t YearsFromToday(CSDate date) { return static_cast<int16_t>((TodaySDate().MonthsSince(date) + 11) / 12); }

std::string RetirementSentence(const CInfo& info, PagePerson person, std::string_view plannedTemplate) {
    if (IsDeceasedSpouse(info, person)) return ResText(kSpouseDeceasedId);
    if (RetireAgeOf(info, person) >= DeathAgeOf(info, person)) return NotRetiring(person);
    // Counted from the birth month: a plain month, never an event's name.
    const CSDate retirement = RetireDateOf(info, person);
    if (retirement > TodaySDate()) return FormatTemplate(plannedTemplate, Number(retirement.GetYear()));
    return FormatTemplate(ResText(IsYou(person) ? kYouRetiredSinceId : kSpouseRetiredSinceId),
                          ShowMonthDate(retirement, nullptr));
}

std::string ActuarialSentence(std::string_view tmpl, const CHealthInfo& health, CSDate birth) {
    return FormatTemplate(tmpl, Number(health.LifeExpectancyAt(birth)));
}

std::string YearsOfRetirementSentence(const CInfo& info, PagePerson person, std::string_view tmpl, int retirementYear) {
    if (IsDeceasedSpouse(info, person)) return ResText(kSpouseDeceasedId);
    const int ages = DeathAgeOf(info, person) - RetireAgeOf(info, person);
    if (ages <= 0) return NotRetiring(person);
    const int lastYear = RetireDateOf(info, person).MinusMonths(1).GetYear() + ages;
    // The years named are counted as the planned-return pages count theirs.
    return FormatTemplate(tmpl, Number(YearsSpanned(retirementYear, lastYear)), Number(retirementYear),
                          Number(lastYear));
}
