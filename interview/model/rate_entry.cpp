#include "interview/model/rate_entry.h"

#include "core/current_plan.h"
#include "core/format_number.h"
#include "core/leading_number.h"
#include "document/moxdoc.h"

namespace {

constexpr size_t kMaxRateText = 99;

}  // namespace

RateSpec ReadRateText(std::string_view text, CMoxDoc* doc) {
    text = text.substr(0, kMaxRateText);
    RateSpec rate;
    const CNamedRateSource* names = doc != nullptr ? doc->GetNamedRateSource() : nullptr;
    // A word that names none of the plan's rates is no rate at all to the
    // core's reader; a rate field takes it as 0 %, as it takes an empty text.
    if (!rate.ParseText(text, names) && !BeginsWithNumber(text)) rate = RateSpec::FixedThousandths(0);
    return rate;
}

std::string RateDisplayText(const RateSpec& rate, CMoxDoc* doc) {
    const CNamedRateSource* names = doc != nullptr ? doc->GetNamedRateSource() : nullptr;
    if (rate.IsNamed() && names != nullptr && rate.GetKind() < names->GetCount()) return names->GetName(rate.GetKind());
    return FormatRateSpec(rate);
}

EntryResult<RateSpec> ExchangeRate(std::string_view text, CMoxDoc* doc) {
    EntryResult<RateSpec> result;
    result.value = ReadRateText(text, doc);
    if (!result.value.IsValid()) result.message = rate_message::kInvalidRate;
    return result;
}
