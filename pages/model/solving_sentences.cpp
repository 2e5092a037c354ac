/*
 * Turns the outcome of a Solve It search into the dialog's sentences by choosing a text template
 * and filling in the facts. The two failing states return early with their own pair of texts,
 * while the working states share the information lines and the choice of panel at the end.
 */
#include "pages/model/solving_sentences.h"

#include <string>

#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"

namespace {

constexpr uint32_t kFailsAtLimitStatus = 6641;
constexpr uint32_t kFailsAtLimitLine = 6642;
constexpr uint32_t kEstateLine = 6643;
constexpr uint32_t kInvestmentsLine = 6644;
constexpr uint32_t kTryOthersLine = 6645;
constexpr uint32_t kNoConvergenceStatus = 6646;
constexpr uint32_t kMakesItWork = 6647;
constexpr uint32_t kKeepsWorking = 6648;
constexpr uint32_t kStillWorks = 6649;
constexpr uint32_t kWorksAtLimit = 6705;

std::string Text(uint32_t id, std::string_view s1 = {}, std::string_view s2 = {}, std::string_view s3 = {},
                 std::string_view s4 = {}) {
    return FormatTemplate(ResText(id), s1, s2, s3, s4);
}

}  // namespace

SolvingSentences DescribeSolving(const SolvingFacts& f) {
    SolvingSentences out;
    if (f.state == SolveState::NoConvergence) {
        out.status = Text(kNoConvergenceStatus, f.name);
        out.firstLine = Text(kTryOthersLine);
        // Both early returns leave the second line empty and keep the default OK panel, as there
        // is no solution to accept.
        return out;
    }
    if (f.state == SolveState::FailsAtLimit) {
        out.status = Text(kFailsAtLimitStatus, f.name);
        // The last figure counts the years without money, both ends included: running out in 2040
        // in a plan ending in 2045 gives 6.
        out.firstLine = Text(kFailsAtLimitLine, f.name, f.foundText, std::to_string(f.runOutYear),
                             std::to_string(f.endYear - f.runOutYear + 1));
        return out;
    }
    // The order matters: a solution at the limit is reported as such whether or not the plan was
    // working before.
    if (f.state == SolveState::WorksAtLimit)
        out.status = Text(kWorksAtLimit, f.name, f.foundText);
    else if (!f.wasWorking)
        out.status = Text(kMakesItWork, f.name, f.valueText, f.foundText);
    else if (f.foundEqualsValue)
        out.status = Text(kKeepsWorking, f.name, f.valueText);
    else
        out.status = Text(kStillWorks, f.name, f.valueText, f.foundText);
    if (f.investmentsAtRetirement)
        out.firstLine = Text(kInvestmentsLine, FormatMoney(f.investmentsAtRetirement->Value(), 0));
    out.secondLine = Text(kEstateLine, FormatMoney(f.estate.Value(), 0));
    out.okPanel = f.foundEqualsValue;
    return out;
}
