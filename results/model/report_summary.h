#pragma once
// Report 105, the plan summary: the plan's outcome told in sentences of the
// string database over the plan it is given (current while the dispatcher
// builds it): whether and until when the plan works, the people's ages, the
// years before the first retirement (income, savings and the contributions
// cut to their limits, cash shortfalls, growth), the years after it
// (withdrawals, savings, reinvested minimum distributions, growth), the
// portfolio tables and what the estate holds at the end.
//
// The build rewrites scratch bit 1 of the plan's year-flag table.

class CMoxDoc;
class CReportDef;

void BuildSummaryReport(CMoxDoc& doc, CReportDef& report);
