#pragma once
// What the solving dialog says about a Solve It search: the status light's
// sentence, the two information lines and which panel shows them (OK alone,
// or Yes and No).

#include <optional>
#include <string>

#include "core/assumption_item.h"
#include "core/cell.h"
#include "core/plan_status.h"

// The search as the dialog shows it.
struct SolvingFacts {
    SolveState state = SolveState::Solved;
    bool wasWorking = false;
    std::string name;       // the assumption's name
    std::string valueText;  // its current value
    std::string foundText;  // the solution (solved) or the alternative
    bool foundEqualsValue = false;
    std::optional<CCell> investmentsAtRetirement;  // none: not applicable
    CCell estate = 0.0;
    int runOutYear = 0;         // the year the money runs out (fails at the limit)
    int endYear = 0;            // the year the plan ends
    PlanStatus planStatus = 0;  // the plan's status as the search measured it
};

struct SolvingSentences {
    std::string status;
    std::string firstLine;  // empty and hidden when there is none
    std::string secondLine;
    bool okPanel = true;  // else the Yes and No panel, whose instruction names the found and current values
};

SolvingSentences DescribeSolving(const SolvingFacts& facts);
