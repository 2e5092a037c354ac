#pragma once
// The years a cash-flow graph page shows as its earlier, zoom and later
// buttons move them, and when those buttons are enabled. Every date here is
// a plain month: the page resolves the options' start and end and the
// plan's start and end before it asks.

#include "core/month_date.h"

struct GraphYears {
    CSDate start;
    CSDate end;
    friend bool operator==(const GraphYears&, const GraphYears&) = default;
};

// More than 14 columns: the first half of the years (rounded up) from the
// same start, ending no later than the plan's end. Otherwise the whole plan,
// as the Start and End of Plan events, so that it follows the plan.
GraphYears ZoomGraphYears(const GraphYears& shown, int columns, const GraphYears& plan);
// The same number of years before (earlier) or after (later), clamped to
// the plan; the end is counted from the unclamped start.
GraphYears EarlierGraphYears(const GraphYears& shown, const GraphYears& plan);
GraphYears LaterGraphYears(const GraphYears& shown, const GraphYears& plan);

struct GraphNavigationEnabling {
    bool earlier = false;
    bool later = false;
    friend bool operator==(const GraphNavigationEnabling&, const GraphNavigationEnabling&) = default;
};
// Earlier while years of the plan lie before the shown ones, later while
// years lie after them (the plan's last year is that of its end's month
// before).
GraphNavigationEnabling EnableGraphNavigation(const GraphYears& shown, const GraphYears& plan);
