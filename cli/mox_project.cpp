// mox-project: opens a plan file, recalculates it and prints its yearly
// table as CSV on standard output (projection_csv.h); the plan status, the
// month it was decided at and its amount go to standard error, with every
// message of the opening.
//
//   mox-project [--today YYYY-MM] FILE
//
// --today fixes the month the projection starts from, so that the same file
// gives the same table on any day. Exit status: 0 when the plan opened and
// the table was written, 1 when the program's data files or the plan could
// not be read (a missing, damaged or password-protected file), 2 on a usage
// error.

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/headless_document.h"
#include "cli/projection_csv.h"
#include "core/current_plan.h"
#include "document/moxdoc.h"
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

std::string MonthText(CSDate date) {
    if (date.IsUnsetOrInvalid()) return "none";
    const CSDate month = date.Resolve();
    const std::string number = std::to_string(month.GetMonth());
    return std::to_string(month.GetYear()) + "-" + (number.size() == 1 ? "0" : "") + number;
}

void WriteStatus(CMoxDoc& doc, std::ostream& out) {
    ScopedCurrentPlan current(&doc);
    const PlanStatusDisplay display = doc.DescribePlanStatus(false, 1, -1);
    // Written in one piece: standard error is unbuffered and would take a
    // system call for each part.
    const std::string status = "Plan status: " + std::to_string(doc.GetPlanStatus()) + " (" + display.headline +
                               ")\nStatus date: " + MonthText(doc.GetStatusDate()) +
                               "\nStatus amount: " + FormatCsvAmount(doc.GetStatusAmount()) + '\n';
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
