#pragma once
// The plan-wide settings the advanced planning options dialog edits, read
// from the plan and stored back in one fixed order, and the rules for the
// tab the dialog opens on.

#include "core/cell.h"

class CMoxDoc;

// The dialog's members. Each choice is the index of the first button of its
// radio group that is checked: 0 is the first answer ("Yes", one overall
// mix, unlimited foreign content, the data vendor's allocations).
struct AdvancedPlanningChoices {
    int sellIndex = 0;
    int mixIndex = 0;
    int foreignIndex = 0;
    int sourceIndex = 0;
    double taxedShare = 0.0;     // of the taxable return, taxed each year
    double sweepFraction = 0.0;  // of each cash surplus, swept into taxable savings
};

// The tabs: cash shortfalls, investment mixes, realized gains, sweep and
// asset allocation.
constexpr int kAdvancedOptionsTabs = 5;
constexpr int kAllocationSourceTab = 4;

// The plan's settings as the dialog shows them. The copy of the foreign
// option the planned-return page may change is reset to the plan's option.
AdvancedPlanningChoices ReadAdvancedPlanningChoices(CMoxDoc& doc);

// Stores the choices: sell for shortfalls, one overall mix, the foreign
// option (and its copy), the allocation source; then, with one overall mix,
// the joint taxable portfolio's before- and after-retirement returns into
// every other portfolio; the taxed share into every planned entry of the
// three taxable portfolios; last the sweep fraction. Each setter marks the
// plan only on a change.
void StoreAdvancedPlanningChoices(CMoxDoc& doc, const AdvancedPlanningChoices& choices);

// The tab the dialog opens on: the one asked for, or with -1 the last one
// used; the allocation tab only when it is offered; 0 for anything else.
int ChooseAdvancedOptionsTab(int asked, int lastUsed, bool allocationTabOffered);
