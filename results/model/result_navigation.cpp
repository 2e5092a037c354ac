/*
 * Works out the years a graph shows next when it is zoomed or moved, and whether the plan has
 * years left on either side. The functions keep no state and return new values.
 */
#include "results/model/result_navigation.h"

#include <algorithm>

namespace {

constexpr int kMonthsPerYear = 12;
// A graph of this many columns or fewer zooms out to the whole plan.
constexpr int kMostColumnsZoomedIn = 14;

int Years(const GraphYears& range) { return range.end.GetYear() - range.start.GetYear(); }

// Month numbers, which may fall outside the months a date holds before they
// are clamped to the plan.
GraphYears Clamped(int start, int end, const GraphYears& plan) {
    // The raw months are compared before a date is made, so a start before the plan or an end past
    // it is never converted.
    return {start <= plan.start.GetRaw() ? plan.start : CSDate::FromMonthNumber(start),
            end >= plan.end.GetRaw() ? plan.end : CSDate::FromMonthNumber(end)};
}

}  // namespace

GraphYears ZoomGraphYears(const GraphYears& shown, int columns, const GraphYears& plan) {
    if (columns <= kMostColumnsZoomedIn) return {CSDate::StartOfPlan(), CSDate::EndOfPlan()};
    const int half = (Years(shown) + 1) / 2;
    CSDate end = shown.start.PlusMonths(kMonthsPerYear * half);
    if (end.GetRaw() > plan.end.GetRaw()) end = plan.end;
    return {shown.start, end};
}

GraphYears EarlierGraphYears(const GraphYears& shown, const GraphYears& plan) {
    const int width = (Years(shown) + 1) * kMonthsPerYear;
    // Near the plan's start the range shrinks instead of sliding: January 2012 to January 2017 in
    // a plan from January 2010 gives a width of 72 months, so 2006 to 2012 becomes 2010 to 2012.
    const int start = shown.start.GetRaw() - width;
    return Clamped(start, start + width, plan);
}

GraphYears LaterGraphYears(const GraphYears& shown, const GraphYears& plan) {
    const int width = Years(shown) * kMonthsPerYear;
    const int start = shown.start.GetRaw() + width;
    return Clamped(start, start + width, plan);
}

GraphNavigationEnabling EnableGraphNavigation(const GraphYears& shown, const GraphYears& plan) {
    const int16_t start = std::max(shown.start.GetRaw(), plan.start.GetRaw());
    // The plan's end is the month after its last one: January 2050 gives December 2049, so a range
    // reaching 2049 has nothing later.
    const CSDate lastMonth = plan.end.MinusMonths(1);
    const int16_t end = std::max(std::min(shown.end.GetRaw(), lastMonth.GetRaw()), start);
    return {plan.start.GetYear() < CSDate(start).GetYear(), CSDate(end).GetYear() < lastMonth.GetYear()};
}
