// Report 82, the income analysis: where the income comes from before and
// after retirement, and the years before retirement without a salary (a
// caution when nobody earns one).

#include <initializer_list>

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"

namespace {

constexpr uint32_t kIncomeTitle = 40;
// A working bit, marked again for each salary question this report asks.
constexpr int kSalaryBit = 1;

// Taxable employment and self-employment income, with an owner bit when given.
CFlagSet SalaryKinds(std::initializer_list<int> owner) {
    CFlagSet kinds = CFlagSet::Of({0, 6, 8, 9});
    // An empty list adds no owner bit and so selects the salaries of both people together.
    for (int bit : owner) kinds.Set(bit, true);
    return kinds;
}

void AddIncomeIntro(CMoxDoc& doc, CReportDef& report) {
    report.AddDbTextRow(doc.IsRapidoPlan() ? 379 : 378);
    report.AddDbTextRow(380);
    report.AddDbTextRow(381);
    report.AddDbTextRow(382);
}

void AddIncomeSourcesSentence(CMoxDoc& doc, CReportDef& report, CSDate from, CSDate to) {
    const std::string names = IncomeSourceNames(doc, from, to, IncomeNeedWords::WithYears);
    if (names.empty())
        report.AddDbTextRow(385);
    else
        report.AddDbFormatRow(384, {names});
}

// The years of the window in which the salaries of the kinds are not positive.
std::string YearsWithoutSalary(CMoxDoc& doc, const CFlagSet& kinds, CSDate from, CSDate to) {
    // Marking and listing belong together, because the next call overwrites the same bit with
    // another person's years.
    MarkEffectYears(doc, kSalaryBit, EffectList::Inflows, kinds);
    return YearsWithoutBit(doc, kSalaryBit, from, to);
}

}  // namespace

void BuildIncomeReport(CMoxDoc& doc, CReportDef& report) {
    BuildTopicFrame(doc, report, kIncomeTitle, AddIncomeIntro, AddIncomeGeneralRows, AddIncomeBeforeRetirementRows,
                    AddIncomeAfterRetirementRows);
}

// Adds no rows, but BuildTopicFrame calls its general section without a test and needs a function
// here.
void AddIncomeGeneralRows(CMoxDoc&, CReportDef&, AlertClass) {}

void AddIncomeBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    // The frame makes this test too, but it passes only kAlertTopic; a call for the cautions has
    // no such guard.
    if (!NobodyRetiredToday(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    const CSDate from = dates.planStart;
    const CSDate to = dates.beforeEnd;
    if (alertClass == kAlertTopic) {
        AddIncomeSourcesSentence(doc, report, from, to);
        std::string years = YearsWithoutSalary(doc, SalaryKinds({4}), from, to);
        if (!years.empty()) report.AddDbFormatRow(383, {FormatDbText(28), years});
        if (doc.HasSpouse()) {
            years = YearsWithoutSalary(doc, SalaryKinds({5}), from, to);
            if (!years.empty()) report.AddDbFormatRow(383, {FormatDbText(29), years});
        }
    } else if (alertClass == kAlertCautions) {
        // Only years in which nobody earns a salary count. If one person earns from 2025 to 2030
        // and the other from 2028 to 2035, a window from 2025 to 2036 gives 2036 alone, while the
        // topic rows above list 2031 to 2036 for the first and 2025 to 2027 and 2036 for the
        // second.
        const std::string years = YearsWithoutSalary(doc, SalaryKinds({}), from, to);
        if (years.empty()) return;
        AddCautionLead(report, alertClass, 603);
        // The two texts are joined as they are, so any space between them must come from the
        // database entries.
        const std::string who = FormatDbText(doc.HasSpouse() ? kBothOfYouText : kYouText) + FormatDbText(36);
        report.AddDbFormatRow(383, {who, years});
    }
}

void AddIncomeAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    // This section has no problems or cautions of its own.
    if (alertClass != kAlertTopic || !AnyoneStillRetires(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    AddIncomeSourcesSentence(doc, report, dates.afterStart, dates.lastMonth);
}
