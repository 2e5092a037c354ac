/*
 * Turns a portfolio owner and the plan's dates into a span of months, and that span into the
 * sentence shown to the user. PlannedReturnHorizon may return a span whose end is not after its
 * start; HorizonSentence recognises this and names who is retired instead of counting years.
 */
#include "pages/model/planned_return.h"

#include "core/text_string_table.h"
#include "core/text_template.h"

namespace {

constexpr uint32_t kYearsSentenceId = 6862;
constexpr uint32_t kOneYearSentenceId = 6863;
constexpr uint32_t kSpouseRetiredSentenceId = 6906;
constexpr uint32_t kYouRetiredSentenceId = 6907;
constexpr uint32_t kYouPlanId = 6908;
constexpr uint32_t kSpousePlansId = 6909;
constexpr uint32_t kBothPlanId = 6910;

// The raw value of a plain date counts months, so taking one off also crosses from January to
// December. The date must be resolved already.
CSDate OneMonthBefore(CSDate date) { return CSDate(static_cast<int16_t>(date.GetRaw() - 1)); }

}  // namespace

// Months play no part: December 2030 to January 2031 counts as 2 years.
int YearsSpanned(int firstYear, int lastYear) { return lastYear - firstYear + 1; }

ReturnHorizon PlannedReturnHorizon(ReturnVariant variant, HorizonOwner owner, const HorizonDates& dates) {
    const CSDate retirement = owner == HorizonOwner::You      ? dates.yourRetirement
                              : owner == HorizonOwner::Spouse ? dates.spouseRetirement
                                                              : dates.earlierRetirement;
    // Once the retirement month has come, this end lies before today, which marks the horizon as
    // over.
    if (variant == ReturnVariant::Before) return {dates.today, OneMonthBefore(retirement)};
    const CSDate start = dates.today < retirement ? retirement : dates.today;
    const CSDate end = owner == HorizonOwner::You      ? dates.yourDeath
                       : owner == HorizonOwner::Spouse ? dates.spouseDeath
                                                       : dates.endOfPlan;
    return {start, end};
}

std::string HorizonSentence(const ReturnHorizon& horizon, bool youRetired) {
    // An end equal to the start also counts as over.
    if (!(horizon.start < horizon.end)) return ResText(youRetired ? kYouRetiredSentenceId : kSpouseRetiredSentenceId);
    const int first = horizon.start.GetYear();
    const int last = horizon.end.GetYear();
    const int years = YearsSpanned(first, last);
    if (years == 1) return FormatTemplate(ResText(kOneYearSentenceId), "1", std::to_string(first));
    return FormatTemplate(ResText(kYearsSentenceId), std::to_string(years), std::to_string(first),
                          std::to_string(last));
}

std::string PlanningSubject(HorizonOwner owner, bool livingSpouse) {
    if (owner == HorizonOwner::Spouse) return ResText(kSpousePlansId);
    if (owner == HorizonOwner::You || !livingSpouse) return ResText(kYouPlanId);
    return ResText(kBothPlanId);
}

bool IsPlannedRateAllowed(CCell rate, CCell maxRateOfReturn) {
    // Exactly -100 % is refused while the maximum itself is accepted.
    return rate.Get() > -1.0 && rate.Get() <= maxRateOfReturn.Get();
}
