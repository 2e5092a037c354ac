/*
 * Turns a report or graph id into the option controls, person selector and window page that go
 * with it, and checks stored settings against their ranges. The option controls come from the id's
 * type flags, while the savings graph and the balance schedule are recognised by number. Nothing
 * is stored between calls, so a page can ask again whenever its id or a switch changes.
 */
#include "results/model/result_page_rules.h"

#include "core/display_options.h"
#include "results/model/report_ids.h"

namespace {

constexpr int16_t kSavingsGraph = 33;
constexpr int16_t kFirstTopicGraph = 35;  // topic 0, portfolio value
constexpr int16_t kBalanceSchedule = 52;

// Both bounds are included, and a value outside them falls back to 0, not to the nearest bound:
// with a last value of 6, a stored 7 gives 0.
int InRange(int32_t stored, int32_t last) { return stored >= 0 && stored <= last ? static_cast<int>(stored) : 0; }

bool Offers(int16_t id, uint16_t bit) { return (GetReportTypeFlags(id) & bit) != 0; }

std::optional<ResultPage> GraphWindowPage(int16_t id) {
    const ReportIdEntry* entry = FindReportId(id);
    // An id without an entry is treated as a text report, which matches neither graph kind below
    // and so reaches the final return.
    const ReportKind kind = entry ? entry->kind : ReportKind::TextReport;
    if (kind == ReportKind::SummaryGraph) return ResultPage{result_template::kGraphs, ResultControl::CashFlowGraph, id};
    if (kind == ReportKind::OneYearGraph) return ResultPage{result_template::kGraph, ResultControl::CashFlowGraph, id};
    return ResultPage{result_template::kGraphs, ResultControl::CashFlowGraph, kFirstTopicGraph};
}

}  // namespace

PageOptionControls ReportPageControls(int16_t reportId) {
    PageOptionControls controls;
    controls.customize = Offers(reportId, display_option::kCustomize);
    controls.totalsOnly = Offers(reportId, display_option::kTotals);
    controls.todaysDollars = Offers(reportId, display_option::kTodaysDollars);
    return controls;
}

PageOptionControls GraphPageControls(int16_t graphId) {
    PageOptionControls controls;
    controls.customize = Offers(graphId, display_option::kCustomize);
    controls.todaysDollars = Offers(graphId, display_option::kTodaysDollars);
    controls.navigation = Offers(graphId, display_option::kNavigate);
    controls.rrspOnly = graphId == kSavingsGraph;
    return controls;
}

bool SplitsByPerson(int16_t id) { return id == 2 || id == 6 || id == 31 || id == kFirstTopicGraph; }

PersonSelector DecidePersonSelector(int16_t id, bool hasSpouse, int32_t storedChoice) {
    // Without a spouse the stored choice is ignored, so a plan that still holds 2 shows both
    // persons.
    if (!hasSpouse || !SplitsByPerson(id)) return {};
    return {true, ValidPersonChoice(storedChoice)};
}

GraphPersonRule DecideGraphPersonRule(int16_t graphId, bool hasSpouse, bool rrspOnly, int32_t storedChoice) {
    // The savings graph is not among the ids that split by person, so it is decided here. With the
    // switch off the default rule hides the selector and keeps drill-down; with it on drill-down
    // is off even without a spouse, when the selector stays hidden.
    if (graphId != kSavingsGraph) return {DecidePersonSelector(graphId, hasSpouse, storedChoice), true};
    if (!rrspOnly) return {};
    return {hasSpouse ? PersonSelector{true, ValidPersonChoice(storedChoice)} : PersonSelector{}, false};
}

int ValidTopic(int32_t stored) { return InRange(stored, 6); }
int ValidView(int32_t stored) { return InRange(stored, 1); }
int ValidSplitPercent(int32_t stored) { return InRange(stored, 100); }
int ValidSummaryChoice(int32_t stored) { return InRange(stored, 1); }
int ValidPersonChoice(int32_t stored) { return InRange(stored, 2); }

std::optional<ResultPage> ResultPageFor(bool graphWindow, int reportId) {
    const auto id = static_cast<int16_t>(reportId);
    if (graphWindow) return GraphWindowPage(id);
    // This id and the balance schedule are settled before the lookup, so their pages do not depend
    // on an entry in the id table.
    if (reportId == kPlanTitleReportId) return ResultPage{0, ResultControl::PrintedPlan, kPlanTitleReportId};
    if (reportId == kBalanceSchedule)
        return ResultPage{result_template::kReport, ResultControl::AllocationReport, kBalanceSchedule};
    // Comparing with the narrowed id rejects numbers that do not fit 16 bits: 65538 would narrow
    // to 2 and open that report's page.
    const ReportIdEntry* entry = reportId == id ? FindReportId(id) : nullptr;
    if (!entry) return std::nullopt;
    switch (entry->kind) {
    case ReportKind::YearTable: return ResultPage{result_template::kTables, ResultControl::CashFlowTable, id};
    case ReportKind::ScheduleTable: return ResultPage{result_template::kReport, ResultControl::CashFlowTable, id};
    case ReportKind::TextReport:
        // Text reports from 100 up get the report template; lower ids are topic analyses with
        // their own template and control.
        if (id >= 100) return ResultPage{result_template::kReport, ResultControl::TextReport, id};
        return ResultPage{result_template::kAnalysis, ResultControl::TopicAnalysis, id};
    // The graph kinds end here, since a report window has no page for them.
    default: return std::nullopt;
    }
}
