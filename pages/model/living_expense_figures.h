#pragma once
// The living-expenses page's figures: what the projection's next twelve
// months leave for living expenses (income less taxes, the household's own
// savings and payments), the yearly averages
// of itemized living expenses before and after retirement, and the cap of
// the rough amounts the page shows and stores.

#include <vector>

#include "core/cell.h"
#include "core/month_date.h"

class CExpense;
class CMoxDoc;

struct LivingSummary {
    CCell income;    // inflows: salaries {8, 9}, pensions, CPP and OAS {12, 30, 31}, asset and home {14, 19}
    CCell taxes;     // outflows {36, 44, 45, 46, 47}
    CCell savings;   // the household's own deposits (kHouseholdSavingsKinds)
    CCell payments;  // outflows {20, 21, 22, 33, 51, 52}, {16, 12} and {14}
    CCell estimate;  // income - taxes - savings - payments, may be negative
};

// Over the twelve months from today's; the plan is recalculated first.
LivingSummary SummarizeLivingThisYear(CMoxDoc& doc, CSDate today);

// An itemized living expense as the averages see it.
struct LivingItemYears {
    int startYear;
    int endYear;
    CCell amount;  // yearly
};
struct LivingAverages {
    CCell before;
    CCell after;
};

// Over the years from thisYear: before retirement up to retireYear - 1,
// after it from retireYear to lastYear (the year of the month before the
// End of Plan); each average in whole dollars, halves away from zero; 0
// when its span is empty.
LivingAverages AverageLivingItems(const std::vector<LivingItemYears>& items, int thisYear, int retireYear,
                                  int lastYear);
// The item's years, its dates resolved through the plan's event dates.
LivingItemYears LivingItemYearsOf(const CExpense& item, const CStrDateA* events);
// The years of the plan: this year, the year of the later of today and the
// first retirement (event 14), the year of event 13.
LivingAverages AverageLivingItems(CMoxDoc& doc, const std::vector<LivingItemYears>& items, CSDate today);
// The plan's itemized living expenses in use.
std::vector<const CExpense*> ItemizedLivingExpenses(CMoxDoc& doc);

// A rough amount as shown and stored: below 99,999,999.99 as it is,
// otherwise 99,999,999.
CCell CappedRoughAmount(CCell amount);
