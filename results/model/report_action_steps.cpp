#include "results/model/report_action_steps.h"

#include <string>

#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/plan_status.h"
#include "core/report_def.h"
#include "core/utilities_dates.h"
#include "document/moxdoc.h"
#include "plan/investment.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"

namespace {

constexpr uint16_t kActionStepsBuildFlags = 4;
constexpr uint32_t kActionStepsTitle = 49;
constexpr ReportColour kStepHeadingColour = ReportRgb(0, 0, 0);

// The status paragraph by plan status: working, working with cash-flow
// warnings, failing.
constexpr uint32_t kWorkingText = 509;
constexpr uint32_t kCashFlowWarningText = 510;
constexpr uint32_t kFailingText = 511;
constexpr PlanStatus kFailingStatus = 4;

// Each step: its heading (numbered through %1) and its texts.
constexpr uint32_t kSaveHeading = 521;
constexpr uint32_t kSaveText = 512;
constexpr uint32_t kSaveFailingText = 528;
constexpr uint32_t kInvestHeading = 522;
constexpr uint32_t kInvestText = 513;
constexpr uint32_t kRebalanceHeading = 523;
constexpr uint32_t kRebalanceText = 514;
constexpr uint32_t kOneMixText = 533;
constexpr uint32_t kRebalanceAfterText = 515;
constexpr uint32_t kReviewHeading = 524;
constexpr uint32_t kReviewText = 516;
constexpr uint32_t kUpdateHeading = 526;
constexpr uint32_t kUpdateText = 518;
constexpr uint32_t kFullPlanHeading = 527;
constexpr uint32_t kFullPlanText = 519;
// Who reviews the plan: "you", and " and " "your spouse" in a plan with one.
constexpr uint32_t kReviewerYouText = 600;
constexpr uint32_t kReviewerAndText = 23;
constexpr uint32_t kReviewerSpouseText = 601;

// "This month" is the month after today, the first the household acts on
// with every flow of the plan in it: today's month is under way, the plan
// takes its loan payments as made and its balances as they stand today. In
// any month but December that month lies in the plan's first year, whose
// figures a month the schedules show as before; in December, whose first
// year holds December alone, they show the next year's. A plan that ends
// with this month keeps it.
CSDate ActionMonth(const CMoxDoc& doc) {
    const CSDate today = TodaySDate();
    const CSDate next = today.PlusMonths(1);
    return next > KeyDateRef13().Resolve(&doc.GetEventDates()) ? today : next;
}

// The action month alone, monthly, without details, in that month's own
// dollars: what the household pays then, from the projection's figures of
// its year. In the plan's first year they are today's; in January after a
// December, today's dollars would show last year's salaries' amounts.
void ShowThisMonth(const CMoxDoc& doc, CDisplayOptions& options) {
    const CSDate month = ActionMonth(doc);
    options.start = month;
    options.end = month;
    options.todaysDollars = false;
    options.monthly = true;
    options.hideDetails = true;
}

// The month the schedules show, named: "January 2027". The steps name it
// rather than saying "this month", which in December is not the month whose
// figures they show.
std::string MonthText(CSDate month) { return LongMonthName(month.GetMonth()) + " " + std::to_string(month.GetYear()); }

void AddStatusRow(CReportDef& report, PlanStatus status) {
    if (status == 0)
        report.AddDbTextRow(kWorkingText);
    else if (status == 1 || status == 2)
        report.AddDbTextRow(kCashFlowWarningText);
    else if (status == 3 || status == 4)
        report.AddDbTextRow(kFailingText);
}

// Numbers the steps in the order they are added.
class StepCounter {
public:
    explicit StepCounter(CReportDef& report) : m_report(report) {}
    void AddHeading(uint32_t id) { m_report.AddColoredDbFormatRow(id, FormatInt(m_next), kStepHeadingColour); }
    void Done() { ++m_next; }

private:
    CReportDef& m_report;
    long m_next = 1;
};

// Whether the savings and the suggested investment schedules have anything
// in the month: the savings the plan puts into its portfolios that year.
bool SavesThisMonth(CMoxDoc& doc, CSDate month) {
    for (EffectList list : {EffectList::Transfers, EffectList::Outflows}) {
        EffectSelector savings;
        savings.AttachKinds(&doc.GetEffectList(list), EffKindsSavings());
        if (savings.SumAtDate(month, 0) > 0.0) return true;
    }
    return false;
}

}  // namespace

void BuildActionStepsReport(CMoxDoc& doc, CReportDef& report) {
    report.SetBuildFlags(kActionStepsBuildFlags);
    const std::string title = FormatDbText(kActionStepsTitle);
    report.SetTitle(title);
    report.SetPrintTitle(title);
    CDisplayOptions& options = report.GetOptions();
    ShowThisMonth(doc, options);
    const PlanStatus status = doc.GetPlanStatus();
    const bool rapido = doc.IsRapidoPlan();
    AddStatusRow(report, status);
    StepCounter steps(report);

    // A plan that saves nothing this month (a retired couple's) is asked
    // neither to save 0 nor to invest it.
    if (SavesThisMonth(doc, options.start)) {
        const std::string month = MonthText(options.start);
        steps.AddHeading(kSaveHeading);
        report.AddDbFormatRow(status == kFailingStatus ? kSaveFailingText : kSaveText, {month});
        steps.Done();
        report.AddObjectRow({kScheduleControlClass, report_id::kSavingsSchedule, &options, options.totalsOnly});

        steps.AddHeading(kInvestHeading);
        report.AddDbFormatRow(kInvestText, {month});
        steps.Done();
        report.AddObjectRow({kScheduleControlClass, report_id::kSuggestedInvestments, &options, options.totalsOnly});
    }

    if (doc.GetInvestmentList().TotalIncludedValue().Get() > 0.0 && !rapido) {
        steps.AddHeading(kRebalanceHeading);
        report.AddDbTextRow(kRebalanceText);
        steps.Done();
        if (doc.GetSettings().GetOneOverallMix()) report.AddDbTextRow(kOneMixText);
        // Over options of its own, taking only totals-only from the report's.
        report.AddObjectRow({kRebalancingControlClass, kRebalancingReportId, nullptr, options.totalsOnly});
        report.AddDbTextRow(kRebalanceAfterText);
    }
    if (!rapido) {
        steps.AddHeading(kReviewHeading);
        std::string who = FormatDbText(kReviewerYouText);
        if (doc.HasSpouse()) who += FormatDbText(kReviewerAndText) + FormatDbText(kReviewerSpouseText);
        report.AddDbFormatRow(kReviewText, {who});
        steps.Done();
    }
    steps.AddHeading(kUpdateHeading);
    report.AddDbTextRow(kUpdateText);
    steps.Done();
    if (rapido) {
        steps.AddHeading(kFullPlanHeading);
        report.AddDbTextRow(kFullPlanText);
        steps.Done();
    }
}
