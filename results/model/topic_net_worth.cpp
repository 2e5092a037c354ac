// Report 87, the net-worth analysis, and the plan-end summary it shares
// with the plan summary.

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/plan_status.h"
#include "core/report_def.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "results/model/retirement_tables.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"

namespace {

constexpr uint32_t kNetWorthTitle = 45;
// Net worth above that of 12 months earlier (the audit pass).
constexpr int kNetWorthRoseBit = 2;

void AddNetWorthIntro(CMoxDoc& doc, CReportDef& report) {
    const bool rapido = doc.IsRapidoPlan();
    report.AddDbTextRow(rapido ? 434 : 433);
    // "When each of you retires" speaks of two people; one alone retires.
    if (doc.HasSpouse())
        report.AddDbTextRow(rapido ? 437 : 436);
    else
        report.AddDbTextRow(rapido ? 629 : 628);
}

EffectSelector Investments(CMoxDoc& doc) {
    EffectSelector selector;
    // The selection covers every date; each caller picks its own when it sums.
    selector.AttachKinds(&doc.GetEffectList(EffectList::Balances), EffKindsInvestments());
    return selector;
}

// What the investments hold at a person's retirement, at the retirement
// month as the tables at a retirement show it.
double InvestmentsAtRetirement(CMoxDoc& doc, bool spouse, int flags) {
    return Investments(doc).SumThroughYear(RetirementColumnDate(doc, spouse), flags).Get();
}

}  // namespace

void BuildNetWorthReport(CMoxDoc& doc, CReportDef& report) {
    BuildTopicFrame(doc, report, kNetWorthTitle, AddNetWorthIntro, AddNetWorthGeneralRows,
                    AddNetWorthBeforeRetirementRows, AddNetWorthAfterRetirementRows);
}

void AddNetWorthGeneralRows(CMoxDoc&, CReportDef&, AlertClass) {}

void AddNetWorthBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic || !NobodyRetiredToday(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    // Nothing in this report marks the bit, so the projection's flags must be filled in before the
    // report is built.
    const std::string years = YearsWithBit(doc, kNetWorthRoseBit, dates.planStart, dates.beforeEnd);
    if (!years.empty()) {
        const PlanStatus status = TopicStatus(doc);
        // Statuses up to 2 take text 445, 3 and 4 take 446, and higher ones leave the word empty.
        // A first retirement after the plan end counts as 4 here, through TopicStatus.
        const std::string word = status <= 2 ? FormatDbText(445) : status <= 4 ? FormatDbText(446) : std::string();
        report.AddDbFormatRow(444, {years, word});
    } else {
        report.AddDbTextRow(443);
    }
    if (doc.IsRapidoPlan()) {
        const int flags = ReportSumFlags(report);
        // Each person is tested separately, so a plan may show one sentence, both or neither.
        if (WillRetireSelf(doc))
            report.AddDbFormatRow(439, {ShowCurrency(InvestmentsAtRetirement(doc, false, flags), 0)});
        if (WillRetireSpouse(doc))
            report.AddDbFormatRow(440, {ShowCurrency(InvestmentsAtRetirement(doc, true, flags), 0)});
        // Rapido plans get these sentences in place of the assets table.
        return;
    }
    // Lead 0 means the heading is used whatever the class. If the table adds nothing, End removes
    // the heading with it.
    ProvisionalSection section(report, alertClass, 0, 438);
    AddRetirementAssetsTable(doc, report, {true, true, false});
    section.End();
}

void AddNetWorthAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic || !AnyoneStillRetires(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    const int flags = ReportSumFlags(report);
    const std::string years = YearsWithBit(doc, kNetWorthRoseBit, dates.afterStart, dates.lastMonth);
    if (!years.empty())
        report.AddDbFormatRow(448, {years});
    else
        report.AddDbTextRow(447);
    if (doc.IsRapidoPlan()) {
        // The sum is taken at the plan's last month and rounded to whole dollars only here, where
        // it is shown.
        report.AddDbFormatRow(442, {ShowCurrency(Investments(doc).SumAtDate(dates.lastMonth, flags).Get(), 0)});
    } else {
        report.AddDbTextRow(441);
        AddRetirementAssetsTable(doc, report, {false, false, true});
    }
    // Passing the same flags keeps the summary in the same dollars as the sums above.
    AddPlanEndSummary(doc, report, flags);

    // Status 2 has a sentence of its own (453) that no status selects; it
    // stays without one, like status 0.
    const PlanStatus status = TopicStatus(doc);
    // Only statuses 1, 3 and 4 add a closing sentence.
    if (status == 1) {
        report.AddDbFormatRow(449, {FormatDbText(452)});
    } else if (status == 3 || status == 4) {
        // The status date may be relative to a plan event, so it is resolved before its year is
        // read.
        const int statusYear = doc.GetProjection().GetStatusDate().Resolve(&doc.GetEventDates()).GetYear();
        // Both end years count: a status year of 2045 and a last month in 2050 give 6 years.
        const unsigned long years = static_cast<unsigned long>(dates.lastMonth.GetYear() - statusYear + 1);
        // Status 4 uses the same sentence as 3 but leaves its last part empty.
        report.AddDbFormatRow(450, {YearText(statusYear), FormatULong(years), status == 3 ? FormatDbText(451) : ""});
    }
}

void AddPlanEndSummary(CMoxDoc& doc, CReportDef& report, int moneyFlags) {
    AddHeadingRow(report, FormatDbText(259));
    const CMoxDoc::EstateSummary estate = doc.EstateAtPlanEnd(moneyFlags);
    auto money = [](CCell amount) { return ShowCurrency(amount.Get(), 0); };
    // The parts are gathered in one string and added as a single row at the end.
    std::string text = FormatDbText(471, {money(estate.assets)});
    // Amounts under one dollar are left out: 0.40 adds no sentence, 1.00 does. The loans below
    // follow the same rule.
    if (estate.insuranceBenefits >= 1.0) text += FormatDbText(472, {money(estate.insuranceBenefits)});
    if (estate.loans >= 1.0) text += FormatDbText(473, {money(estate.loans)});
    // An estate of exactly zero takes text 474; only a negative one takes 475. Both receive the
    // estate tax first, then the estate with its sign.
    text += FormatDbText(estate.estate >= 0.0 ? 474 : 475, {money(estate.estateTax), money(estate.estate)});
    report.AddTextRow(text);
}
