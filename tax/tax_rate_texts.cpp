#include "tax/tax_rate_texts.h"

#include <cmath>

#include "core/leading_number.h"
#include "core/text_string_table.h"

CCell ReadTableNumber(std::string_view field) {
    const double value = LeadingNumber(field);
    return std::isfinite(value) ? value : 0.0;
}

std::string TaxRateText(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

CCell TaxRateNumber(uint32_t id) { return ReadTableNumber(TaxRateText(id)); }
