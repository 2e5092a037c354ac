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
    double Power(double base, int years) {
        const uint64_t key = std::bit_cast<uint64_t>(base);
        Entry& entry = m_entries[(Spread(key) + static_cast<unsigned>(years)) % kEntries];
        // A zero power marks an empty entry; a power that is really 0 is
        // simply worked out again.
        if (entry.base != key || entry.years != years || entry.power == 0.0)
            entry = Entry{key, years, std::pow(base, years)};
        return entry.power;
    }

private:
    static constexpr unsigned kEntries = 256;
    struct Entry {
        uint64_t base = 0;
        int years = 0;
        double power = 0.0;
    };
    static unsigned Spread(uint64_t key) { return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> 40); }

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
