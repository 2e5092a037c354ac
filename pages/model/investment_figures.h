#pragma once
// The current investments page's figures: the four rough amounts held by
// the plan's estimate holdings (the first person's and the spouse's
// tax-deferred estimates and the taxable one with its cost), which only
// older plan files carry; the itemized sums of the listed holdings by
// portfolio; and which holdings the page lists.

#include <vector>

#include "core/cell.h"

class CInvestment;
class CMoxDoc;

struct RoughInvestments {
    CCell selfTaxDeferred;
    CCell spouseTaxDeferred;
    CCell taxable;
    CCell costBasis;
};
bool operator==(const RoughInvestments& a, const RoughInvestments& b);

// Estimate holding 0-2, null when the plan has none.
CInvestment* EstimateHolding(CMoxDoc& doc, int index);
// All three estimate holdings are there and in use.
bool RoughInvestmentsInUse(CMoxDoc& doc);
// The amounts as held; zero without the estimate holdings.
RoughInvestments LoadRoughInvestments(CMoxDoc& doc);
// Into the estimate holdings there are.
void StoreRoughInvestments(CMoxDoc& doc, const RoughInvestments& rough);
// Each amount below 99,999,999.99 as it is, otherwise 99,999,999.
RoughInvestments CappedRoughInvestments(const RoughInvestments& rough);

// Holdings in use, but not the spouse's tax-deferred ones of a plan without
// a spouse.
std::vector<CInvestment*> ListedInvestments(CMoxDoc& doc);
// By the portfolio holding each, the estimate holdings left out; each sum
// in whole dollars, halves away from zero.
RoughInvestments ItemizedInvestmentSums(CMoxDoc& doc, const std::vector<const CInvestment*>& holdings);
