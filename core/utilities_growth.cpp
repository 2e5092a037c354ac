#include "core/utilities_growth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// std::pow(base, years), remembered. A recalculation grows hundreds of
// amounts at the same few rates over the same span of years; a remembered
// power is std::pow's own result, so every figure keeps its bits (repeated
// multiplication would not). Direct-mapped: a base's consecutive years take
// consecutive entries, and a clash only costs a fresh std::pow.
class YearPowerCache {
public:
    double Power(double base, int years) { return PowerAt(base, std::bit_cast<uint64_t>(base), Spread(base), years); }

    // The powers of one base over consecutive years share its key and spread.
    void GrowOverYears(int firstYears, std::span<CCell> amounts, double base) {
        const uint64_t key = std::bit_cast<uint64_t>(base);
        const unsigned spread = Spread(base);
        int years = firstYears;
        for (CCell& amount : amounts) {
            if (years != 0) amount = amount.Get() * PowerAt(base, key, spread, years);
            ++years;
        }
    }

private:
    double PowerAt(double base, uint64_t key, unsigned spread, int years) {
        Entry& entry = m_entries[(spread + static_cast<unsigned>(years)) % kEntries];
        // A zero power marks an empty entry; a power that is really 0 is
        // simply worked out again.
        if (entry.base != key || entry.years != years || entry.power == 0.0)
            entry = Entry{key, years, std::pow(base, years)};
        return entry.power;
    }

    static constexpr unsigned kEntries = 256;
    struct Entry {
        uint64_t base = 0;
        int years = 0;
        double power = 0.0;
    };
    static unsigned Spread(double base) {
        return static_cast<unsigned>((std::bit_cast<uint64_t>(base) * 0x9E3779B97F4A7C15ull) >> 40);
    }

    std::array<Entry, kEntries> m_entries{};
};

// One per thread, so that concurrent recalculations share nothing.
thread_local YearPowerCache t_powers;

}  // namespace

double GrowAmountBetweenDates(CSDate from, CSDate to, double amount, double rate) {
    return GrowAmountOverYears(to.GetYearIndex() - from.GetYearIndex(), amount, rate);
}

double GrowAmountOverYears(int years, double amount, double rate) {
    if (years == 0) return amount;
    if (rate <= -1) return 0;
    return amount * t_powers.Power(1 + rate, years);
}

void GrowAmountsOverYears(int firstYears, std::span<CCell> amounts, double rate) {
    if (rate <= -1) {
        for (size_t k = 0; k < amounts.size(); ++k)
            if (firstYears + static_cast<int>(k) != 0) amounts[k] = 0.0;
        return;
    }
    t_powers.GrowOverYears(firstYears, amounts, 1 + rate);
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
            factor *= t_powers.Power(1 + rate, sign * (end - low));
            low = end;
        }
    }
    return amount * factor;
}
