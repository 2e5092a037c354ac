#pragma once
// The string-table texts of the tax-rate table: its file name, header line
// and built-in default table. Private to the table's sources.

#include <cstdint>
#include <string>

#include "core/cell.h"

constexpr uint32_t kTaxRateFileNameId = 24100;
constexpr uint32_t kTaxRateHeaderId = 24101;
constexpr uint32_t kDefaultRegionNameId = 24102;
// The marginal rate of a lookup out of range, and of the default table.
constexpr uint32_t kFallbackMarginalRateId = 24103;

// The default table's brackets: lower bound, then rates A and B (percent).
struct DefaultBracketTexts {
    uint32_t boundId;
    uint32_t rateAId;
    uint32_t rateBId;
};
constexpr DefaultBracketTexts kDefaultBrackets[] = {
    {24110, 24120, 24130}, {24111, 24121, 24131}, {24112, 24122, 24132}, {24113, 24123, 24133},
    {24114, 24124, 24134}, {24115, 24125, 24135}, {24116, 24126, 24136},
};

std::string TaxRateText(uint32_t id);
CCell TaxRateNumber(uint32_t id);
