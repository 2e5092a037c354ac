/*
 * Splits income into four bands and gives the yearly benefit for each, taken at the middle of the
 * two bands where it shrinks.
 */
#include "pages/model/oas_benefit_table.h"

#include <algorithm>
#include <cmath>

#include "core/app_constants.h"

std::array<OasBenefitBand, 4> OasBenefitTable(const OasConstants& oas, CSDate today) {
    const double maximum = std::round(oas.max.ValueAt(today).Get());
    const double threshold = std::round(oas.incomeCap.ValueAt(today).Get());
    const double rate = oas.incomeCapPct.Get();
    // The income from which nothing is left, and the two bands before it.
    const double span = rate > 0 ? std::ceil(maximum / rate) : 0;
    const double half = std::round(span / 2);
    const auto benefitAt = [&](double income) {
        return std::max(0.0, std::round(maximum - rate * std::max(0.0, income - threshold)));
    };
    const double middleOfFirst = threshold + half / 2;
    const double middleOfSecond = threshold + half + (span - half) / 2;
    // With a maximum of 8,000, a threshold of 90,000 and a rate of 0.15, span is 53,334 and half
    // 26,667, so the four benefits are 8,000, 6,000, 2,000 and 0.
    return {{{0, threshold, maximum},
             {threshold + 1, threshold + half, benefitAt(middleOfFirst)},
             {threshold + half + 1, threshold + span, benefitAt(middleOfSecond)},
             {threshold + span + 1, 0, 0}}};
}
