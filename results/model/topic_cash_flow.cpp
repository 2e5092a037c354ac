// Report 81, the cash-flow analysis, with the plan-funding introduction it
// shares with report 85 and the income-sources sentences the plan summary
// reuses.

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"

namespace {

constexpr uint32_t kCashFlowTitle = 39;

void AddCashFlowIntro(CMoxDoc& doc, CReportDef& report) {
    report.AddDbTextRow(290);
    report.AddDbTextRow(291);
    AddPlanFundingIntro(doc, report);
    // The sweep's years over the whole table, past and future alike.
    const std::string swept = YearsWithBit(doc, kReasonSurplusSwept, CSDate(), CSDate());
    if (!swept.empty()) report.AddDbFormatRow(300, {swept});
    const std::string kept = YearsWithBit(doc, kReasonSurplusKept, CSDate(), CSDate());
    if (!kept.empty()) report.AddDbFormatRow(301, {kept});
}

}  // namespace

void BuildCashFlowReport(CMoxDoc& doc, CReportDef& report) {
    BuildTopicFrame(doc, report, kCashFlowTitle, AddCashFlowIntro, AddCashFlowGeneralRows,
                    AddCashFlowBeforeRetirementRows, AddCashFlowAfterRetirementRows);
}

void AddPlanFundingIntro(CMoxDoc& doc, CReportDef& report) {
    const TopicDates dates = TopicDates::Of(doc);
    const bool rapido = doc.IsRapidoPlan();
    const std::string names = ListNames(doc, EffectList::Outflows, EffKindsAllOutflows(), dates.planStart,
                                        dates.planEnd.MinusMonths(1), true, doc.GetRetirementGoal());
    const std::string paid = names.empty() ? std::string() : FormatDbText(297, {names});
    report.AddDbFormatRow(rapido ? 293 : 292, {paid});
    const std::string shortfalls = FormatDbText(doc.GetSellInvestmentsForShortfalls() ? 298 : 299);
    report.AddDbFormatRow(rapido ? 295 : 294, {shortfalls});
    report.AddDbTextRow(296);
}

void AddCashFlowGeneralRows(CMoxDoc&, CReportDef&, AlertClass) {}

void AddCashFlowBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (!NobodyRetiredToday(doc)) return;
    const bool topic = alertClass == kAlertTopic;
    if (!topic && alertClass != kAlertProblems) return;
    const TopicDates dates = TopicDates::Of(doc);
    const CSDate from = dates.planStart;
    const CSDate to = dates.beforeEnd;
    if (topic) AddIncomeSourcesBeforeRetirement(doc, report);
    const std::string beyondGoal = YearsWithBit(doc, kReasonShortfallBeyondGoal, from, to);
    if (!beyondGoal.empty()) {
        const bool sell = doc.GetSellInvestmentsForShortfalls();
        AddProblemLead(report, alertClass, sell ? 580 : 579);
        report.AddDbFormatRow(302, {beyondGoal, FormatDbText(sell ? 303 : 304)});
    }
    const std::string sold = YearsWithBit(doc, kReasonSoldBeforeRetirement, from, to);
    if (topic && !sold.empty()) report.AddDbFormatRow(305, {sold});
    const std::string unfunded = YearsWithBit(doc, kReasonGoalUnfunded, from, to);
    if (!unfunded.empty()) {
        AddProblemLead(report, alertClass, 581);
        report.AddDbFormatRow(306, {unfunded});
    }
    const std::string funded = YearsWithBit(doc, kReasonGoalFunded, from, to);
    if (topic && !funded.empty()) report.AddDbFormatRow(307, {funded});
}

void AddCashFlowAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (!AnyoneStillRetires(doc)) return;
    AddIncomeSourcesAfterRetirement(doc, report, alertClass);
    if (alertClass != kAlertTopic) return;
    const TopicDates dates = TopicDates::Of(doc);
    const std::string funded = YearsWithBit(doc, kReasonGoalFunded, dates.afterStart, dates.lastMonth);
    if (!funded.empty()) report.AddDbFormatRow(307, {funded});
}

void AddIncomeSourcesBeforeRetirement(CMoxDoc& doc, CReportDef& report) {
    const TopicDates dates = TopicDates::Of(doc);
    const CSDate from = dates.planStart;
    const CSDate to = dates.beforeEnd;
    const std::string y4 = YearsWithBit(doc, kReasonCashShort, from, to);
    const bool has4 = !y4.empty();
    const std::string text =
        IncomeSourcesText(doc, from, to, has4 ? IncomeNeedWords::WithoutYears : IncomeNeedWords::WithYears);
    if (has4) {
        if (!text.empty())
            report.AddDbFormatRow(465, {y4, text});
        else
            report.AddDbFormatRow(doc.GetSellInvestmentsForShortfalls() ? 502 : 504, {y4});
    } else if (!text.empty()) {
        report.AddDbTextRow(463);
        report.AddDbFormatRow(464, {text});
    } else {
        report.AddDbTextRow(503);
    }
}

void AddIncomeSourcesAfterRetirement(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic && alertClass != kAlertProblems) return;
    const TopicDates dates = TopicDates::Of(doc);
    const CSDate from = dates.afterStart;
    const CSDate to = dates.lastMonth;
    const std::string text = IncomeSourcesText(doc, from, to, IncomeNeedWords::WithYears);
    const std::string y4 = YearsWithBit(doc, kReasonCashShort, from, to);
    if (!y4.empty()) {
        AddProblemLead(report, alertClass, 582);
        report.AddDbFormatRow(309, {y4, text});
    } else if (alertClass == kAlertTopic) {
        if (!text.empty()) {
            report.AddDbTextRow(463);
            report.AddDbFormatRow(308, {text});
        } else {
            report.AddDbTextRow(503);
        }
    }
}
