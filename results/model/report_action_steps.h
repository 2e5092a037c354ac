#pragma once
// Report 106, the action steps: what to do this month, as numbered steps.
// Saving (with the savings schedule) and investing (with the suggested
// investment schedule) always; rebalancing (with the rebalancing report)
// when a Full Plan holds investments; reviewing the plan in a Full Plan;
// keeping it up to date; and turning a RapidoPlan into a Full Plan. Steps
// left out leave no gap in the numbering.
//
// The report's display options are set on every build to this month alone
// in its own dollars, monthly, without details; the schedules embedded in
// it are built over the same options, so they show this month's figures as
// the household pays them.
// This month is the month after today, the first with every flow of the
// plan in it (today's loan payments count as made): in December, whose
// first year holds December alone, January of the next year.
// Only totals-only stays the user's, and the rebalancing report takes it
// over at each build.

#include <cstdint>

class CMoxDoc;
class CReportDef;

void BuildActionStepsReport(CMoxDoc& doc, CReportDef& report);

// The embedded controls by run-time class name, and the report ids they show.
constexpr const char* kScheduleControlClass = "CEFReportCtl";
constexpr const char* kRebalancingControlClass = "CAssetAllocRepCtl";
constexpr int16_t kRebalancingReportId = 52;
