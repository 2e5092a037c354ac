#pragma once
// The seven topic analyses of a plan, reports 81-87: cash flow, income,
// expenses, savings, withdrawals, portfolio value and net worth. Each
// explains the projection in sentences of the string database over the
// plan it is given (current while the dispatcher builds it).
//
// The sections take an alert class: 7 (a topic report) adds every row, 2
// only the problems, each after a red lead row, 4 only the cautions, each
// after a blue lead row; so the plan alerts run the same sections to
// collect what is wrong. A section with nothing for its class adds nothing.
// Sections rewrite the year-flag table's scratch bits 0 and 1 before they
// read them.

#include <cstdint>
#include <string>

#include "core/month_date.h"

class CMoxDoc;
class CReportDef;

using AlertClass = int16_t;
constexpr AlertClass kAlertTopic = 7;
constexpr AlertClass kAlertProblems = 2;
constexpr AlertClass kAlertCautions = 4;

// Builders, one a report id.
void BuildCashFlowReport(CMoxDoc& doc, CReportDef& report);        // 81
void BuildIncomeReport(CMoxDoc& doc, CReportDef& report);          // 82
void BuildExpensesReport(CMoxDoc& doc, CReportDef& report);        // 83
void BuildSavingsReport(CMoxDoc& doc, CReportDef& report);         // 84
void BuildWithdrawalsReport(CMoxDoc& doc, CReportDef& report);     // 85
void BuildPortfolioValueReport(CMoxDoc& doc, CReportDef& report);  // 86
void BuildNetWorthReport(CMoxDoc& doc, CReportDef& report);        // 87

// Report 81 and the parts others reuse.
void AddCashFlowGeneralRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddCashFlowBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddCashFlowAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
// How the plan pays for what it takes from the portfolios (81 and 85).
void AddPlanFundingIntro(CMoxDoc& doc, CReportDef& report);
// Where the income comes from before retirement (always written) and after
// it (classes 7 and 2).
void AddIncomeSourcesBeforeRetirement(CMoxDoc& doc, CReportDef& report);
void AddIncomeSourcesAfterRetirement(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);

// Report 82.
void AddIncomeGeneralRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddIncomeBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddIncomeAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);

// Report 83.
void AddExpensesGeneralRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddExpensesBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddExpensesAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
// The groups of expenses (taxes, savings, ...) present in from..to, joined
// as a list: "a, b and c".
std::string ListExpenseGroups(CMoxDoc& doc, CSDate from, CSDate to);

// Report 84: its one section and the registered-plan part of it.
void AddSavingsRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddRegisteredPlanRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);

// Report 85.
void AddWithdrawalsGeneralRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddWithdrawalsBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddWithdrawalsAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);

// Report 86: its one section.
void AddPortfolioValueRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);

// Report 87.
void AddNetWorthGeneralRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddNetWorthBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
void AddNetWorthAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass);
// What the estate holds when the plan ends, under heading 259; moneyFlags
// are the sums' (ReportSumFlags: kSumTodaysDollars or none).
void AddPlanEndSummary(CMoxDoc& doc, CReportDef& report, int moneyFlags);
