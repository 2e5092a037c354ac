#pragma once
// Report ids: one 16-bit number for every presentation of a plan's results
// (year and schedule tables, summary and one-year graphs, the rebalancing
// report, the text reports, the printed plan's title). The id decides the
// title that windows, captions, progress texts and printed headers show,
// the options the user may change for it (its option mask,
// core/display_options.h) and the help context of the page that shows it.
// Ids outside the table (the allocation graphs among them) have an empty
// title and offer no option.

#include <cstdint>
#include <optional>
#include <string>

class CInfo;
class CMoxDoc;

enum class ReportKind : uint8_t {
    YearTable,
    ScheduleTable,
    SummaryGraph,
    OneYearGraph,
    AllocationReport,
    TextReport,
    PlanTitle,
};

// Where a title text comes from: tables and graphs take theirs from the
// string table, text reports from the string database; the plan title is
// made from the plan's people.
enum class TitleSource : uint8_t { StringTable, StringDb, People };

struct ReportIdEntry {
    int16_t id;
    ReportKind kind;
    TitleSource titleSource;
    uint32_t title;   // text id in its source; 0 for the plan title
    uint32_t suffix;  // string-table id of " Table", " Graph" or " Report"
    uint16_t mask;    // display_option bits offered
    // The context the page's help shows (before the page adds its base);
    // none: the page's default.
    std::optional<uint32_t> helpContext;
};

// The row of an id; null outside the table.
const ReportIdEntry* FindReportId(int16_t id);

// The title of an id, followed by its suffix when asked; empty outside the
// table. The plan title (1000) is the given plan's, empty without one.
std::string GetReportTitle(int16_t id, bool withSuffix, const CMoxDoc* plan = nullptr);
// The option mask of an id; 0 outside the table.
uint16_t GetReportTypeFlags(int16_t id);
std::optional<uint32_t> GetReportHelpContext(int16_t id);

// "%1 & %2 Plan" (the user's display name, the spouse's possessive) for a
// plan with a spouse, else "%1 Plan" with the user's possessive.
std::string GetPlanTitle(const CInfo& people);

// The id of the plan title.
constexpr int16_t kPlanTitleReportId = 1000;

// The year tables and the two schedules, by name where code decides by them.
namespace report_id {
constexpr int16_t kCashFlow = 1;
constexpr int16_t kIncome = 2;
constexpr int16_t kExpenses = 3;
constexpr int16_t kSavings = 4;
constexpr int16_t kWithdrawals = 5;
constexpr int16_t kPortfolioValue = 6;
constexpr int16_t kNetWorth = 7;
constexpr int16_t kSavingsSchedule = 10;
constexpr int16_t kSuggestedInvestments = 11;
}  // namespace report_id
