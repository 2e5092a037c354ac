#pragma once
// What a rate field accepts and stores, from the typed text and the plan
// (null: no plan open): a percentage, or the name of one of the plan's named
// rates ("inf" is Inflation). A word that names no rate reads as a fixed 0 %,
// as an empty text does; the field refuses only rates outside 0-100 %.

#include <string>
#include <string_view>

#include "core/growth_rate.h"
#include "interview/model/date_entry.h"

class CMoxDoc;

namespace rate_message {
enum : unsigned {
    kInvalidRate = 6359,  // outside 0-100 %
};
}  // namespace rate_message

// The typed rate (at most 99 characters are read), by the rate kind of
// core/typed_values.h.
RateSpec ReadRateText(std::string_view text, CMoxDoc* doc,
                      const CRegionalSettings& regional = ProgramRegionalSettings());
// The named rate's name, or the fixed percentage ("5.3% per year").
std::string RateDisplayText(const RateSpec& rate, CMoxDoc* doc,
                            const CRegionalSettings& regional = ProgramRegionalSettings());
// A rate field's saving exchange.
EntryResult<RateSpec> ExchangeRate(std::string_view text, CMoxDoc* doc,
                                   const CRegionalSettings& regional = ProgramRegionalSettings());
