#pragma once
// Growth of an amount between two months: the conversions between today's
// dollars and the dollars of another year. Growth compounds once per calendar
// year over the difference of the two calendar years; months within a year do
// not count.

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/month_date.h"

// std::pow(base, years), remembered. A recalculation grows hundreds of
// amounts at the same few rates over the same span of years; a remembered
// power is std::pow's own result, so every figure keeps its bits (repeated
// multiplication would not). Direct-mapped: a base's consecutive years take
// consecutive entries, and a clash only costs a fresh std::pow. A plan's
// recalculation keeps its tables in its context (recalc_context.h).
class CYearPowers {
public:
    double Power(double base, int years) { return PowerAt(base, std::bit_cast<uint64_t>(base), Spread(base), years); }
    // Each amount k times base^(firstYears + k), the amount itself at 0.
    void GrowOverYears(int firstYears, std::span<CCell> amounts, double base);

private:
    double PowerAt(double base, uint64_t key, unsigned spread, int years);
    static unsigned Spread(double base) {
        return static_cast<unsigned>((std::bit_cast<uint64_t>(base) * 0x9E3779B97F4A7C15ull) >> 40);
    }

    static constexpr unsigned kEntries = 256;
    struct Entry {
        uint64_t base = 0;
        int years = 0;
        double power = 0.0;
    };
    std::array<Entry, kEntries> m_entries{};
};

// Each growth below reads its powers from the table given, and works them
// out with std::pow without one (the same figures). The dates are plain
// months: a caller holding a date that names an event resolves it through
// its plan's event dates first.
// amount x (1 + rate)^(year(to) - year(from)); the amount itself within one
// calendar year; 0 for a rate of -100 % or lower.
double GrowAmountBetweenDates(CSDate from, CSDate to, double amount, double rate, CYearPowers* powers = nullptr);
// The same over a count of calendar years already known (negative discounts).
double GrowAmountOverYears(int years, double amount, double rate, CYearPowers* powers = nullptr);
// GrowAmountOverYears(firstYears + k, amounts[k], rate) in place for each
// amount k: the same figures, for a run of consecutive years.
void GrowAmountsOverYears(int firstYears, std::span<CCell> amounts, double rate, CYearPowers* powers = nullptr);

// An amount in the dollars of the date's year, in today's dollars at the
// plan's first named rate (inflation).
double ToTodaysDollars(double amount, CSDate date);

// Compounds through periods: period p runs until the year of ends[p] (an unset
// or invalid end, or one past `to`, stops at `to`) at rates[p]; periods past
// the span of the two years are not used. Discounts when `to` is earlier.
// Periods are the first min(rates.size(), ends.size()) entries.
double GrowAmountOverPeriods(CSDate from, CSDate to, double amount, std::span<const RateSpec> rates,
                             std::span<const CSDate> ends, CYearPowers* powers = nullptr);
