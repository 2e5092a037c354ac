#pragma once
// What a report or graph page shows for the id its control shows: the
// option controls its option mask offers, the person selector (with a
// spouse, only where figures split by person) and, on the savings graph,
// the RRSP-only switch and its effect on drill-down. Also which page and
// control a result window opens for the frame's commands, and the desk-top
// settings of the result pages read safely (a plan file may hold any value).

#include <cstdint>
#include <optional>

// The option controls of a page for an id.
struct PageOptionControls {
    bool customize = false;
    bool totalsOnly = false;  // report pages only
    bool todaysDollars = false;
    bool navigation = false;  // graph pages only: earlier, zoom, later
    bool rrspOnly = false;    // graph pages only: the savings graph
    friend bool operator==(const PageOptionControls&, const PageOptionControls&) = default;
};
PageOptionControls ReportPageControls(int16_t reportId);
PageOptionControls GraphPageControls(int16_t graphId);

// The person selector: shown with the stored choice, or hidden with the
// choice reset to 0 (both persons).
struct PersonSelector {
    bool shown = false;
    int choice = 0;
    friend bool operator==(const PersonSelector&, const PersonSelector&) = default;
};
// The income and portfolio-value tables and graphs (2, 6, 31, 35) split by
// person.
bool SplitsByPerson(int16_t id);
// A report page, or the results page, on the id.
PersonSelector DecidePersonSelector(int16_t id, bool hasSpouse, int32_t storedChoice);

// A graph page: the savings graph with RRSP only offers the person choice
// too, and then a click opens nothing (the graph is one plan's RRSPs only).
struct GraphPersonRule {
    PersonSelector person;
    bool drillDown = true;
    friend bool operator==(const GraphPersonRule&, const GraphPersonRule&) = default;
};
GraphPersonRule DecideGraphPersonRule(int16_t graphId, bool hasSpouse, bool rrspOnly, int32_t storedChoice);

// Desk-top settings of the result pages; a value outside the range reads 0.
int ValidTopic(int32_t stored);          // option 21: 0-6
int ValidView(int32_t stored);           // option 22: 0 graph, 1 table
int ValidSplitPercent(int32_t stored);   // option 23: 0-100
int ValidSummaryChoice(int32_t stored);  // option 24: 0-1
int ValidPersonChoice(int32_t stored);   // option 70: 0-2

// The page a result window shows.
enum class ResultControl : uint8_t {
    CashFlowGraph,     // the summary and one-year graphs
    CashFlowTable,     // the year tables and the schedules
    TopicAnalysis,     // a topic's analysis report
    TextReport,        // alerts, assumptions, summary, action steps
    AllocationReport,  // the balance schedule
    PrintedPlan,       // opens no window: the print plan dialog
};
struct ResultPage {
    uint16_t templateId = 0;
    ResultControl control = ResultControl::TextReport;
    int16_t reportId = 0;
    friend bool operator==(const ResultPage&, const ResultPage&) = default;
};
// The page of a graph window (graphWindow) or a report window for the id;
// none for an id no such window shows. A graph window on an id that is no
// graph shows the first topic's.
std::optional<ResultPage> ResultPageFor(bool graphWindow, int reportId);

// The templates of the pages.
namespace result_template {
constexpr uint16_t kAnalysis = 3044;
constexpr uint16_t kTables = 8164;
constexpr uint16_t kReport = 3059;
constexpr uint16_t kGraph = 3058;
constexpr uint16_t kTopicGraph = 3055;
constexpr uint16_t kGraphs = 8166;
}  // namespace result_template
