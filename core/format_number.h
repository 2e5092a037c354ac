#pragma once
// The texts of money, percentages, plain numbers and rate references that
// reports, labels and messages show.

#include <cstdint>
#include <string>

#include "core/regional.h"

class RateSpec;

// String-table texts a rate reference is shown with.
constexpr uint32_t kRatePerYearTextId = 6486;  // "%1% per year"
constexpr uint32_t kNamedRateTextId = 6236;    // "Inflation"

// FormatAmount with grouping on.
std::string FormatMoney(double value, int decimals, bool keepZeros = false,
                        const CRegionalSettings& regional = ProgramRegionalSettings());
// Whole dollars, grouped.
std::string AmountToString(double value, const CRegionalSettings& regional = ProgramRegionalSettings());

// A plain number with that many decimals (none for 0 or fewer), rounded as
// FormatFixed rounds, with the regional decimal character and no grouping:
// rates, percents and counts that lists, gauges and calendars show.
std::string FormatDecimals(double value, int decimals, const CRegionalSettings& regional = ProgramRegionalSettings());

// A fraction as a percentage: exactly 0 gives "0%"; 1 to 3 decimals keep
// their trailing zeros (0.035 with 2 gives "3.50%"); any other count gives a
// whole percent (0.035 gives "4%").
std::string FormatPercent(double fraction, int decimals, const CRegionalSettings& regional = ProgramRegionalSettings());

// Four significant digits ("%.4G"); whole digits from 1e22 on.
std::string FormatGeneral(double x);

std::string FormatLong(long n);
inline std::string LongToString(long n) { return FormatLong(n); }
std::string FormatULong(unsigned long n);

// A fixed rate as "3.5% per year"; any named rate as the named-rate text.
std::string FormatRateSpec(const RateSpec& rate, const CRegionalSettings& regional = ProgramRegionalSettings());
inline std::string RateString(const RateSpec& rate) { return FormatRateSpec(rate); }
