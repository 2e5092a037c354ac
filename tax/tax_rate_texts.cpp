/*
 * Fetches string-table texts by id and parses them into amounts on each call.
 */
#include "tax/tax_rate_texts.h"

#include "core/text_string_table.h"
#include "core/text_to_amount.h"

std::string TaxRateText(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

CCell TaxRateNumber(uint32_t id) { return TextToAmount(TaxRateText(id)); }
