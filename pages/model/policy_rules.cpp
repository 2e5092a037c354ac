/*
 * Computes defaults, cash-value rows and panel checks for a life-insurance policy. The cash values
 * make a round trip: row dates are laid out from the start, end and step, the policy's lines are
 * sampled at those dates for the list, and the edited points are turned back into lines. Dates
 * that may name an event are resolved before their months or years are compared.
 */
#include "pages/model/policy_rules.h"

#include "core/linear_schedule.h"
#include "plan/info.h"
#include "plan/insurance.h"

namespace {

constexpr unsigned kPremiumEndAfterEnd = 6916;
constexpr unsigned kEndBeforeStart = 6914;
constexpr unsigned kPremiumEndBeforeStart = 6915;
constexpr unsigned kBenefitNotPositive = 6921;

CCell NotNegative(CCell value) { return value.Get() < 0 ? CCell(0.0) : value; }

}  // namespace

// The 0 for other choices is a signal to CashValueRowDates to use the whole span as one step,
// which leaves the first and last rows.
int CashValueStepYears(int interval) {
    switch (interval) {
    case 1: return 10;
    case 2: return 5;
    default: return 0;
    }
}

std::string DefaultPolicyName(const CInfo& info, bool firstPerson, const std::string& suffix) {
    return (firstPerson ? info.GetYourPossessive() : info.GetSpousePossessive()) + " " + suffix;
}

CSDate DefaultPolicyEnd(const CInfo& info, bool firstPerson) {
    const CSDate retire = firstPerson ? info.GetYourRetireDate() : info.GetSpouseRetireDate();
    // A retirement in the current month already counts as retired.
    if (retire <= TodaySDate()) return CSDate::EndOfPlan();
    return firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire();
}

CSDate FirstCashValueDate(CSDate policyStart, const CStrDateA* events) {
    const CSDate today = TodaySDate();
    const CSDate start = policyStart.Resolve(events);
    return start > today ? start : today;
}

std::vector<CSDate> CashValueRowDates(CSDate first, CSDate end, int stepYears, const CStrDateA* events) {
    const int y1 = first.Resolve(events).GetYear();
    const int y2 = end.Resolve(events).GetYear();
    // This return also keeps the step below from becoming 0, which would divide by zero.
    if (y2 <= y1) return {first.Resolve(events)};
    const int step = stepYears > 0 ? stepYears : y2 - y1;
    // Full steps, one more for a remainder, and one for the first row. From 2030 to 2053 by 10
    // years: 2 + 1 + 1 = 4 rows, at 2030, 2040, 2050 and the end date in 2053.
    const int rows = (y2 - y1) / step + ((y2 - y1) % step != 0 ? 1 : 0) + 1;
    std::vector<CSDate> dates;
    CSDate date = first.Resolve(events);
    for (int i = 0; i < rows; ++i) {
        dates.push_back(date);
        date = date.PlusMonths(step * 12);
        // A step that lands in the end's own year is kept with the first row's month: 2030 to 2050
        // by 10 closes on 2050 without taking the end's month.
        if (date.GetYear() > y2) date = end.Resolve(events);
    }
    return dates;
}

void StoreCashValuePoints(const std::vector<CashValuePoint>& points, CNumbFctA& target) {
    target.RemoveAll();
    if (points.size() == 1) {
        target.Add(std::make_unique<CNumbFct>(points[0].date, points[0].value, 0.0));
        return;
    }
    // Writing i + 1 < size() rather than subtracting from the unsigned size keeps an empty list
    // out of the loop; the target is then left empty. The last point starts no line of its own, as
    // its value is what the line before it rises to.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CashValuePoint& from = points[i];
        const CashValuePoint& to = points[i + 1];
        const int years = to.date.GetYear() - from.date.GetYear();
        // Two rows in one year (the end pulled into the last step's year)
        // give a flat line rather than a division by nothing.
        const double slope = years > 0 ? (to.value.Get() - from.value.Get()) / years : 0.0;
        // For example, 10,000 in 2030 and 25,000 in 2040 store a line from 10,000 with a slope of
        // 1,500 a year.
        target.Add(std::make_unique<CNumbFct>(from.date, from.value, slope));
    }
}

std::vector<CashValuePoint> SampleCashValues(const CInsurance& policy, CSDate first, int stepYears,
                                             const CStrDateA* events) {
    std::vector<CashValuePoint> points;
    const CNumbFctA& values = policy.GetCashValues().GetValues();
    // A date for which the policy has no value reads as 0, so each row date yields a point.
    for (CSDate date : CashValueRowDates(first, policy.GetEndDate(), stepYears, events))
        points.push_back({date, NotNegative(values.ValueAt(date).value_or(0.0))});
    return points;
}

void CopyPolicyValues(const CInsurance& from, CInsurance& to) {
    to.SetName(from.GetName());
    to.SetInsuredPerson(from.IsInsuredFirstPerson());
    to.SetTerm(from.IsTerm());
    to.SetStartDate(from.GetStartDate());
    to.SetEndDate(from.GetEndDate());
    to.SetPremiumStart(from.GetPremiumStart());
    to.SetPremiumEnd(from.GetPremiumEnd());
    to.SetAnnualRenewable(from.IsAnnualRenewable());
    to.SetDeathBenefit(from.GetDeathBenefit());
    to.SetCashValueInterval(from.GetCashValueInterval());
    to.GetCashValues() = from.GetCashValues();
    to.MarkDirty(CEffGen::kFlagRebuild);
    // The premium schedule is not copied but built anew from the first premium, after the term,
    // dates and renewable flag have been set.
    to.BuildPremiumSchedule(from.GetFirstPremium());
}

// Equal months pass every date check here. The cash-value panel has no check of its own and
// passes.
PolicyCheck CheckPolicyPanel(PolicyPanel panel, const PolicyFields& f, const CStrDateA* events) {
    const bool premium = panel == PolicyPanel::Premium;
    const bool policy = panel == PolicyPanel::Policy;
    // The fields may name an event ("End of plan"): compare the months they stand for.
    const CSDate start = f.start.Resolve(events);
    const CSDate end = f.end.Resolve(events);
    const CSDate premiumEnd = f.premiumEnd.Resolve(events);
    // A term policy skips this comparison, so its premiums may be entered as ending after the
    // policy does.
    if (premium && !f.term && premiumEnd > end) return {kPremiumEndAfterEnd, PolicyField::PremiumEnd};
    if (policy && start > end) return {kEndBeforeStart, PolicyField::EndDate};
    // Moving the start on the policy panel can overtake a premium end entered elsewhere, so the
    // check runs there too, with the focus on the start date.
    if ((premium || policy) && premiumEnd < start)
        return {kPremiumEndBeforeStart, premium ? PolicyField::PremiumEnd : PolicyField::StartDate};
    if (panel == PolicyPanel::Benefit && f.benefit.Get() <= 0) return {kBenefitNotPositive, PolicyField::Benefit};
    return {};
}
