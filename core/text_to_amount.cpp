/*
 * Reads a text's leading number, giving 0 for non-finite values.
 */
#include "core/text_to_amount.h"

#include <cmath>

#include "core/leading_number.h"

CCell TextToAmount(std::string_view text) {
    const double value = LeadingNumber(text);
    return std::isfinite(value) ? value : 0.0;
}
