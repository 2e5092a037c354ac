#include "core/utilities_growth.h"

#include <algorithm>
#include <cmath>

double GrowAmountBetweenDates(CSDate from, CSDate to, double amount, double rate) {
    int years = to.GetYearIndex() - from.GetYearIndex();
    if (years == 0) return amount;
    if (rate <= -1) return 0;
    return amount * std::pow(1 + rate, years);
}

double ToTodaysDollars(double amount, CSDate date) {
    return GrowAmountBetweenDates(date, TodaySDate(), amount, DefaultGrowthRate().GetRate());
}

double GrowAmountOverPeriods(CSDate from, CSDate to, double amount, std::span<const RateSpec> rates,
                             std::span<const CSDate> ends) {
    int a = from.GetYearIndex();
    int b = to.GetYearIndex();
    if (a == b) return amount;
    int low = std::min(a, b);
    int high = std::max(a, b);
    int sign = a < b ? 1 : -1;
    double factor = 1;
    size_t periods = std::min(rates.size(), ends.size());
    for (size_t p = 0; p < periods && low < high; ++p) {
        int end = ends[p].Resolve().IsUnsetOrInvalid() ? high : ends[p].GetYearIndex();
        end = std::min(end, high);
        if (low < end) {
            double rate = rates[p].GetRate();
            if (rate <= -1) return 0;
            factor *= std::pow(1 + rate, sign * (end - low));
            low = end;
        }
    }
    return amount * factor;
}
