#pragma once
// The switch of the current plan between its two modes, RapidoPlan (the
// short interview) and Full Plan (the whole notebook). A new plan may switch
// back and forth until the first change made in Full Plan mode; after that
// the RapidoPlan choice is refused with an explanation. What the switch
// shows (the notebook's tabs, the refusal, the explanation of a Full Plan)
// belongs to the windows, which install their hooks.

class CMoxDoc;

class CPlanModeHooks {
public:
    virtual ~CPlanModeHooks() = default;
    // The notebook lays its tab strips out again for the new mode.
    virtual void RefreshTabs() = 0;
    // Why the plan can no longer become a RapidoPlan (shown modally).
    virtual void ExplainRapidoPlanRefused() = 0;
    // What changes when a RapidoPlan with living expenses becomes a Full
    // Plan (shown modally, before the switch).
    virtual void ExplainFullPlan() = 0;
};

// The hooks the window side installs; null leaves the switches silent.
// Returns the hooks installed before.
CPlanModeHooks* InstallPlanModeHooks(CPlanModeHooks* hooks);

// Both act on the plan given and do nothing when it is in that mode
// already. True when the mode changed.
bool SwitchToRapidoPlan(CMoxDoc& plan);
bool SwitchToFullPlan(CMoxDoc& plan);
