#pragma once
// One holding as an import connection hands it over: what a plan investment
// with the same import key takes from it.

#include <string>

#include "core/cell.h"
#include "core/month_date.h"

struct ImportedInvestment {
    // Matches a plan investment's import key exactly (letter case too);
    // an empty key matches nothing.
    std::string importKey;
    CCell value;
    CCell costBasis;
    std::string symbol;
    CSDate valueDate;
};
