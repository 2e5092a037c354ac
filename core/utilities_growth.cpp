/*
 * Scales amounts by powers of 1 + rate, with the exponent counted in calendar years and negative
 * when discounting. Single amounts, runs of consecutive years and chains of periods follow the
 * same rules, and take their powers from a caller's table when given one. Lookups overwrite table
 * entries, so even a discount changes the table.
 */
#include "core/utilities_growth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

double CYearPowers::PowerAt(double base, uint64_t key, unsigned spread, int years) {
    // A negative year wraps in unsigned arithmetic, and 256 divides the wrap, so consecutive years
    // stay on neighbouring entries: spread 5 and year -7 give entry 254.
    Entry& entry = m_entries[(spread + static_cast<unsigned>(years)) % kEntries];
    // A zero power marks an empty entry; a power that is really 0 is simply
    // worked out again.
    if (entry.base != key || entry.years != years || entry.power == 0.0)
        entry = Entry{key, years, std::pow(base, years)};
    return entry.power;
}

void CYearPowers::GrowOverYears(int firstYears, std::span<CCell> amounts, double base) {
    // The powers of one base over consecutive years share its key and spread.
    const uint64_t key = std::bit_cast<uint64_t>(base);
    const unsigned spread = Spread(base);
    int years = firstYears;
    for (CCell& amount : amounts) {
        if (years != 0) amount = amount.Get() * PowerAt(base, key, spread, years);
        ++years;
    }
}

namespace {

double PowerOf(CYearPowers* powers, double base, int years) {
    return powers != nullptr ? powers->Power(base, years) : std::pow(base, years);
}

}  // namespace

double GrowAmountBetweenDates(CSDate from, CSDate to, double amount, double rate, CYearPowers* powers) {
    return GrowAmountOverYears(to.GetYearIndex() - from.GetYearIndex(), amount, rate, powers);
}

double GrowAmountOverYears(int years, double amount, double rate, CYearPowers* powers) {
    if (years == 0) return amount;
    // Tested after the zero-year case, which keeps the amount at any rate. From -100 % down the
    // base is zero or negative, and pow would give infinity for a discount or alternating signs.
    if (rate <= -1) return 0;
    return amount * PowerOf(powers, 1 + rate, years);
}

void GrowAmountsOverYears(int firstYears, std::span<CCell> amounts, double rate, CYearPowers* powers) {
    if (rate <= -1) {
        for (size_t k = 0; k < amounts.size(); ++k)
            if (firstYears + static_cast<int>(k) != 0) amounts[k] = 0.0;
        return;
    }
    if (powers != nullptr) {
        powers->GrowOverYears(firstYears, amounts, 1 + rate);
        return;
    }
    int years = firstYears;
    for (CCell& amount : amounts) {
        if (years != 0) amount = amount.Get() * std::pow(1 + rate, years);
        ++years;
    }
}

double ToTodaysDollars(double amount, CSDate date) {
    // Growth runs from the date to today, so a date three years ahead gives -3 years and divides
    // by (1 + rate)^3.
    return GrowAmountBetweenDates(date, TodaySDate(), amount, DefaultGrowthRate().GetRate());
}

double GrowAmountOverPeriods(CSDate from, CSDate to, double amount, std::span<const RateSpec> rates,
                             std::span<const CSDate> ends, CYearPowers* powers) {
    int a = from.GetYearIndex();
    int b = to.GetYearIndex();
    if (a == b) return amount;
    int low = std::min(a, b);
    int high = std::max(a, b);
    // The walk goes from the earlier year to the later either way; only the exponents change sign.
    int sign = a < b ? 1 : -1;
    double factor = 1;
    size_t periods = std::min(rates.size(), ends.size());
    for (size_t p = 0; p < periods && low < high; ++p) {
        // The ends are plain months: the caller resolves a date naming an
        // event first, and a reference counts as no end.
        const CSDate month = ends[p].Resolve(nullptr);
        int end = month.IsUnsetOrInvalid() ? high : month.GetYearIndex();
        end = std::min(end, high);
        // From 2020 to 2030 with ends in 2025 and 2028, the exponents are 5 and 3, and the last
        // two years add no growth. An end not past low is skipped, its rate unread.
        if (low < end) {
            double rate = rates[p].GetRate();
            if (rate <= -1) return 0;
            factor *= PowerOf(powers, 1 + rate, sign * (end - low));
            low = end;
        }
    }
    return amount * factor;
}
