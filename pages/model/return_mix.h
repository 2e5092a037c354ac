#pragma once
// What the investment-mix dialog and the RapidoPlan return page share below
// the window: the period whose planned return they edit, the portfolios they
// offer, and where a rate typed on them is stored.

#include <string>
#include <vector>

#include "core/cell.h"
#include "pages/model/planned_return.h"

class CInvPort;
class CMoxDoc;

// After retirement once you are retired and, with a spouse, the spouse is
// too (retired: the retirement date is not after today); else before.
ReturnVariant MixReturnVariant(const CMoxDoc& doc);

// The plan's portfolios in array order; without a spouse the spouse's
// tax-deferred and taxable portfolios are left out.
std::vector<CInvPort*> MixPortfolioChoices(CMoxDoc& doc);

// The rate as the variant's planned return: into every portfolio of the plan
// with one overall mix, else into the portfolio alone.
void StoreMixRate(CMoxDoc& doc, CInvPort* portfolio, ReturnVariant variant, CCell rate);

// The time horizon, risk tolerance and primary goal of a suggested
// allocation, from "Profile Strings" of the constants file (key: the
// allocation's name and "Time", "Tolerance" or "Goal"); "Unknown" for each
// that is missing.
struct MixProfile {
    std::string time;
    std::string tolerance;
    std::string goal;
};
MixProfile ReadMixProfile(const std::string& allocationName);
