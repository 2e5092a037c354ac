#include "interview/model/rate_entry.h"

#include "core/current_plan.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"

namespace {

constexpr size_t kMaxRateText = 99;

const CNamedRateSource* NamedRates(CMoxDoc* doc) { return doc != nullptr ? doc->GetNamedRateSource() : nullptr; }

}  // namespace

RateSpec ReadRateText(std::string_view text, CMoxDoc* doc, const CRegionalSettings& regional) {
    return ReadRate(text.substr(0, kMaxRateText), NamedRates(doc), regional);
}

std::string RateDisplayText(const RateSpec& rate, CMoxDoc* doc, const CRegionalSettings& regional) {
    return ShowRate(rate, NamedRates(doc), regional);
}

EntryResult<RateSpec> ExchangeRate(std::string_view text, CMoxDoc* doc, const CRegionalSettings& regional) {
    EntryResult<RateSpec> result;
    result.value = ReadRateText(text, doc, regional);
    if (!result.value.IsValid()) result.message = rate_message::kInvalidRate;
    return result;
}
