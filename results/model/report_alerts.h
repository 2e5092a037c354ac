#pragma once
// Report 100, the plan alerts: every warning the rest of the program can
// raise about a plan, problems (class 2, each after a red lead row) before
// cautions (class 4, each after a blue lead row). The topic reports' alert
// sections find what is wrong with the projection; the plan's data checks
// question its assumptions (inflation, average tax rates, the surplus sweep)
// and overlapping homes; the plan objects add their own alert rows, asked
// with build flags 8 (alerts) or 32 (cautions).

#include "core/generator_selector.h"
#include "results/model/topic_reports.h"

class CEffGen;
class CMoxDoc;
class CReportDef;

using EffGenSelector = GeneratorSelectorOf<CEffGen>;

void BuildAlertsReport(CMoxDoc& doc, CReportDef& report);

// The alert sections of reports 81-86 in one class.
void AddTopicAlertRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
// The plan objects' own rows in the class, by group, with the data checks
// (cautions) and the overlapping homes (problems) among them.
void AddPlanDataAlertRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
// Every generator in use that the selector finds adds its rows under the
// class's build flags, which stay set in the store.
void AddGroupAlertRows(EffGenSelector& selector, CReportDef& report, AlertClass alertClass);
// Every holding in use of the portfolio (of every portfolio when none is
// given) adds its rows under the build flags the store holds.
void AddInvestmentAlertRows(CMoxDoc& doc, CReportDef& report, const CEffGen* portfolio);

// The build flags plan objects answer with their alert or caution rows.
constexpr uint16_t AlertBuildFlags(AlertClass alertClass) { return alertClass == kAlertProblems ? 8 : 32; }

// The data checks' limits, each crossed only when strictly passed.
constexpr double kHighInflation = 0.08;
constexpr double kLowInflation = 0.02;
constexpr double kHighAverageTaxRate = 0.45;
constexpr double kLowAverageTaxRate = 0.10;
constexpr double kLargeSweepFraction = 0.5;

// String database: the report's title and the text of a report without alerts.
constexpr uint32_t kAlertsTitle = 46;
constexpr uint32_t kNoAlertsText = 265;
