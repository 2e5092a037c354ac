// mox-project: opens a plan file, recalculates it and prints its yearly
// table as CSV on standard output (projection_csv.h); the plan status, the
// month it was decided at and its amount go to standard error, with every
// message of the opening.
//
//   mox-project [--today YYYY-MM] FILE
//
// --today fixes the month the projection starts from, so that the same file
// gives the same table on any day; a month before the one the plan was made
// in is refused. Exit status: 0 when the plan opened and the table was
// written, 1 when the program's data files or the plan could not be read (a
// missing, damaged or password-protected file), 2 on a usage error or a
// --today before the plan was made.

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/headless_document.h"
#include "cli/projection_csv.h"
#include "core/current_plan.h"
#include "document/moxdoc.h"
#include "plan/expense.h"
#include "platform/base/clock.h"
#include "shell/model/program_files.h"
#include "shell/model/runtime_files.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kUsage = "usage: mox-project [--today YYYY-MM] FILE\n";

struct Arguments {
    std::optional<LocalTime> today;
    std::string path;
};

// "YYYY-MM", a month the plan's dates can hold.
std::optional<LocalTime> ParseMonth(std::string_view text) {
    int year = 0;
    int month = 0;
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), text.data() + 4, year).ptr != text.data() + 4) return std::nullopt;
    if (std::from_chars(text.data() + 5, end, month).ptr != end) return std::nullopt;
    if (year < 1900 || year > 2999 || month < 1 || month > 12) return std::nullopt;
    return LocalTime{year, month, 1};
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments arguments;
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--today" && i + 1 < argc) {
            arguments.today = ParseMonth(argv[++i]);
            if (!arguments.today) return std::nullopt;
        } else if (arg.starts_with("-") || havePath) {
            return std::nullopt;
        } else {
            arguments.path = arg;
            havePath = true;
        }
    }
    if (!havePath) return std::nullopt;
    return arguments;
}

std::string MonthText(CSDate date, const CStrDateA* events) {
    if (date.IsUnsetOrInvalid()) return "none";
    const CSDate month = date.Resolve(events);
    const std::string number = std::to_string(month.GetMonth());
    return std::to_string(month.GetYear()) + "-" + (number.size() == 1 ? "0" : "") + number;
}

// The month the plan was made: its rough living expense before retirement
// starts then, as do the salaries of a new plan. No month when the plan
// holds no such expense or it starts at a named date.
std::optional<CSDate> MonthPlanWasMade(const CMoxDoc& doc) {
    const CExpense* living = doc.GetLivingExpenses();
    if (living == nullptr) return std::nullopt;
    const CSDate start = living->GetStartDate();
    if (start.IsUnsetOrInvalid() || start.IsNamedDate()) return std::nullopt;
    return start;
}

// Projected from a month before the plan was made, the first year would set
// the few months of what the household entered as running "from today"
// against a whole year of everything else.
bool TodayIsBeforeThePlan(const CMoxDoc& doc, std::ostream& out) {
    const std::optional<CSDate> made = MonthPlanWasMade(doc);
    if (!made || !(TodaySDate() < *made)) return false;
    const CStrDateA* events = &doc.GetEventDates();
    out << "mox-project: --today " << MonthText(TodaySDate(), events) << " lies before " << MonthText(*made, events)
        << ", the month the plan was made: a projection cannot start before its plan. Give --today "
        << MonthText(*made, events) << " or later.\n";
    return true;
}

void WriteStatus(CMoxDoc& doc, std::ostream& out) {
    ScopedCurrentPlan current(&doc);
    const PlanStatusDisplay display = doc.GetProjection().DescribePlanStatus(false, 1, -1);
    // Written in one piece: standard error is unbuffered and would take a
    // system call for each part.
    const std::string status =
        "Plan status: " + std::to_string(doc.GetPlanStatus()) + " (" + display.headline +
        ")\nStatus date: " + MonthText(doc.GetProjection().GetStatusDate(), &doc.GetEventDates()) +
        "\nStatus amount: " + FormatCsvAmount(doc.GetProjection().GetStatusAmount()) + '\n';
    out << status;
}

int Run(const Arguments& arguments) {
    if (arguments.today) SetFixedLocalTime(*arguments.today);
    // The data files come with the program, never from the current folder.
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::cerr << "mox-project cannot find its own folder, where its data files lie.\n";
        return kExitFailed;
    }
    CRuntimeFiles files(std::cerr);
    if (!files.Load(folder)) return kExitFailed;

    CHeadlessDocument plan(std::cerr);
    if (!plan.Open(arguments.path)) return kExitFailed;
    if (TodayIsBeforeThePlan(plan.Doc(), std::cerr)) return kExitUsage;

    WriteProjectionCsv(plan.Doc(), std::cout);
    std::cout.flush();
    WriteStatus(plan.Doc(), std::cerr);
    return std::cout ? 0 : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    return Run(*arguments);
}
