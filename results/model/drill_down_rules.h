#pragma once
// Where a double-click on a figure of a cash-flow table leads: the notebook
// page on which the figure's source is entered (by its run-time class name,
// with the plan object to select there), a message explaining a figure that
// has no entry page, or the Advanced Planning Options on one of its tabs.
// Decided by two ordered rule tables, first on the effect's own kinds and
// then on its generator's, each with its Full Plan and RapidoPlan outcome.

#include <cstdint>
#include <string>

#include "core/flag_set.h"
#include "core/month_date.h"

class CEffGen;
class CEffect;

struct CDrillDownOutcome {
    enum class Kind : uint8_t { Nothing, Page, Message, PlanningOptions };
    Kind kind = Kind::Nothing;
    std::string pageClass;        // Page: the page's run-time class name
    uint32_t messageId = 0;       // Message: the string-table text
    int optionsTab = 0;           // PlanningOptions: the tab shown
    CEffGen* selected = nullptr;  // the object the page selects (the generator)
};

// The kinds as the rules compare them: without the owner and income bits
// (4-7) and the further group (104-119); scenario bits stay.
CFlagSet DrillDownKinds(const CFlagSet& kinds);

// The outcome for the effect, in a RapidoPlan or a Full Plan. The tax rule
// asks whether the effect has an amount from today until 12 months before
// the earlier retirement (an empty window has none).
CDrillDownOutcome ClassifyDrillDown(const CEffect& effect, bool rapidoPlan, CSDate today, CSDate earlierRetirement);
