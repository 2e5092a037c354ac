#pragma once
// What the what-if page shows around its list, worked out from the plan as
// last recalculated: the "Retirement Years Funded" gauge, the investments
// and homes/assets at retirement and at the end of the plan, whether Solve
// It may search at all, and the facts the solving dialog describes.

#include <cstdint>
#include <optional>

#include "core/cell.h"
#include "pages/model/solving_sentences.h"

class CAssumptionItem;
class CMoxDoc;

// The gauge in years: its range, the step of its labelled ticks and where
// the bar ends.
struct WhatIfGauge {
    int minimum = 0;
    int maximum = 0;
    int majorStep = 1;
    int position = 0;
};
WhatIfGauge ComputeWhatIfGauge(CMoxDoc& doc);

// One date's results in future dollars; none when the plan ended before it
// starts.
struct WhatIfResultPair {
    std::optional<CCell> investments;  // the exact sum, rounded once where it is shown
    std::optional<CCell> homesAssets;  // the net worth less the investments
};
struct WhatIfResults {
    // The first retirement, kept within the plan's first and last months,
    // at its month within its year (the tables' figure at a retirement).
    WhatIfResultPair atRetirement;
    WhatIfResultPair atEnd;  // the plan's last month
};
WhatIfResults ComputeWhatIfResults(CMoxDoc& doc);

// Why Solve It does not search, with the message it shows instead.
enum class SolveItRefusal {
    None,
    RetirementAfterEnd,  // the first retirement is not before the end of the plan
    PlanEndedBeforeToday,
};
SolveItRefusal CheckSolveIt(CMoxDoc& doc);
// The warning of a refusal; 0 for none.
uint32_t SolveItRefusalMessage(SolveItRefusal refusal);

// The solving dialog's facts about the item's last search; wasWorking is
// whether the plan worked before it; the item's plan dates its years.
SolvingFacts SolvingFactsOf(CAssumptionItem& item, bool wasWorking, const CMoxDoc& doc);
