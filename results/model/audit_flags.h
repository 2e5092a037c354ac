#pragma once
// The reasons the reports read from the plan's year-flag table and that no
// recalculation writes: whether the net worth and the portfolios grew over
// each year, and in which years a registered-plan contribution was cut down
// to its limit. Run after every recalculation a report reads.

class CMoxDoc;

// Reason bits of the plan's year-flag table that this pass writes.
constexpr int kReasonNetWorthRose = 2;   // the net worth is above the year before's
constexpr int kReasonPortfolioRose = 3;  // the portfolios' value is above the year before's
constexpr int kReasonCappedSelf = 13;    // a contribution of the first person was cut to its limit
constexpr int kReasonCappedSpouse = 14;  // a contribution of the spouse (or joint) was cut to its limit

// Rewrites bits 2 and 3 of every year of the plan's year-flag table from the
// plan's net-worth and portfolio-value series (a year equal to the year
// before counts as no rise), and raises bits 13 and 14 in every year in which
// one of the plan's registered-plan contributions was capped. Bits 13 and 14
// are never cleared here: the recalculation clears the table.
void UpdateAuditFlags(CMoxDoc& doc);
