#pragma once
// The average tax rate pages on their model side: the before-retirement
// page's figures from the people's tax records, the texts of its lists and
// statement, the tax-return check, and the store that carries a changed
// before-retirement rate into the after-retirement record.

#include <string>
#include <vector>

#include "core/cell.h"

class CMoxDoc;

struct TaxPersonEntry {
    CCell rate;  // fractions
    CCell incomeTax;
    CCell quebecTax;
    CCell totalIncome;
    uint16_t bracket = 0;
};

struct TaxRateEntry {
    int method = 0;  // 0 the table's estimate, 1 the tax returns
    uint16_t province = 0;
    TaxPersonEntry you;
    TaxPersonEntry spouse;
};

// The brackets settled from today's incomes as the recalculation settles
// them (the records that follow the incomes), then the page's figures from
// the before-retirement records.
TaxRateEntry LoadTaxRateEntry(CMoxDoc& doc);
// "Under $%1", "$%1 to $%2", ..., "Over $%1", one per bracket of the table.
std::vector<std::string> TaxBracketTexts();
// A rate as a percentage with up to three decimals: "23%", "23.5%", "0%".
std::string TaxRatePercentText(CCell rate);
// The table's rate of the province and bracket, a fraction.
CCell TableTaxRate(uint16_t province, uint16_t bracket);
// The statement's template filled with the table's data year and the rates.
std::string TaxStatement(const std::string& pattern, const TaxRateEntry& entry, bool hasSpouse);
// The highest average rate the tax-return figures may give (text 6414).
CCell HighestAverageRate();
// Whether the figures give a rate above the highest, with both as the
// percentages message 6755 names.
bool TaxReturnRateTooHigh(CCell incomeTax, CCell quebecTax, CCell totalIncome, std::string* rate, std::string* highest);
// The entered rates and the method's inputs into both before-retirement
// records (the spouse's only with a spouse; province and a bracket only
// where chosen, a bracket of -1 being none, and a rate or bracket only where
// it differs from the record's); a person whose before rate changed gets it
// as the page's value. The after-retirement record takes what
// CDocTaxSettings::CarryIntoRetirement gives it.
void StoreTaxRateEntry(CMoxDoc& doc, TaxRateEntry& entry, int yourBracket, int spouseBracket, int province);
// The after-retirement page's rates into the after-retirement records (the
// spouse's only with a spouse), each only where it differs from the record's.
void StoreRetirementRates(CMoxDoc& doc, CCell yourRate, CCell spouseRate);
