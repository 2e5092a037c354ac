#include "results/model/report_summary.h"
#include "core/typed_values.h"

#include <cctype>
#include <string>

#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/plan_status.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/fin_obj.h"
#include "results/model/audit_flags.h"
#include "results/model/retirement_tables.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"
#include "tax/matching_contrib.h"
#include "tax/tax_def_contrib.h"

namespace {

constexpr uint32_t kSummaryTitle = 47;
constexpr uint16_t kSummaryBuildFlags = 4;
// Scratch bit of the year-flag table this report marks from effects.
constexpr int kMarkedBit = 1;
// String database: the closing sentence, and the pointer to what to read next
// that the status sentences end with.
constexpr uint32_t kClosingText = 501;
constexpr uint32_t kReadOnText = 506;
// The age sentences of a person who never retires: dead first.
constexpr uint32_t kYouNeverRetireText = 624;
constexpr uint32_t kSpouseNeverRetiresText = 625;

// The dates of one build besides the topic reports' own: the status date and
// the last year before the first retirement (at most the last month).
struct SummaryDates {
    TopicDates topic;
    CSDate lastYearBefore;
    CSDate status;

    static SummaryDates Of(CMoxDoc& doc) {
        SummaryDates dates{TopicDates::Of(doc), {}, {}};
        const CSDate endLess1 = dates.topic.planEnd.MinusMonths(1);
        const CSDate yearBefore = dates.topic.firstRetirement.MinusMonths(12);
        dates.lastYearBefore = yearBefore < endLess1 ? yearBefore : endLess1;
        dates.status = doc.GetProjection().GetStatusDate().Resolve(&doc.GetEventDates());
        return dates;
    }
    // The years from the status year to the last month's, both counted.
    std::string YearsShort() const { return std::to_string(topic.lastMonth.GetYear() - status.GetYear() + 1); }
};

std::string Amount(CCell amount) { return ShowCurrency(amount.Get(), 0); }

// Bit 1 in the years of from..to in which an outflow of the kinds that
// holds money in from..to is positive; cleared in every other year.
void MarkOutflowYears(CMoxDoc& doc, const CFlagSet& kinds, CSDate from, CSDate to) {
    EffectSelector selector;
    selector.AttachKinds(&doc.GetEffectList(EffectList::Outflows), kinds);
    AuditCells(doc).SetFromEffects(selector, kMarkedBit, true, from, to);
}

// Bit 1 in the years of from..to in which the plan saves: a savings outflow
// of a plan object is positive, or the surplus cash was swept into the
// portfolios, which the plan makes as a saving of its own.
void MarkSavingYears(CMoxDoc& doc, CSDate from, CSDate to) {
    MarkOutflowYears(doc, EffKindsSavings(), from, to);
    CYearFlagsA& table = AuditCells(doc);
    for (int year = from.GetYear(); year <= to.GetYear(); ++year) {
        const CSDate date(year, 1);
        if (table.TestBitAt(date, kReasonSurplusSwept)) table.ElementForDate(date).SetFlag(kMarkedBit, true);
    }
}

// "You" or "both of you" as the working plan's sentence names them.
std::string PeopleWord(const CMoxDoc& doc) {
    if (!doc.HasSpouse()) return FormatDbText(kYouText);
    std::string both = FormatDbText(kBothOfYouText);
    if (!both.empty()) both[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(both[0])));
    return both;
}

// The people's retirement and life expectancy. A person who dies at or
// before the retirement age never retires, and is told so as the personal
// pages tell it.
void AddAgeRows(CMoxDoc& doc, CReportDef& report) {
    report.AddDbFormatRow(505, {FormatDbText(kReadOnText)});
    const CInfo& info = doc.GetInfo();
    std::string clause;
    if (doc.HasSpouse()) {
        if (IsRetiredSpouse(doc))
            clause = FormatDbText(
                462, {std::to_string(info.GetSpouseDeathAge()), std::to_string(info.GetSpouseRetireAge())});
        else if (info.GetSpouseRetireAge() >= info.GetSpouseDeathAge())
            clause = FormatDbText(kSpouseNeverRetiresText);
        else
            clause = FormatDbText(
                461, {std::to_string(info.GetSpouseDeathAge()), std::to_string(info.GetSpouseRetireAge())});
    }
    const std::string death = std::to_string(info.GetYourDeathAge());
    if (IsRetiredSelf(doc))
        report.AddDbFormatRow(460, {death, clause});
    else if (info.GetYourRetireAge() >= info.GetYourDeathAge())
        report.AddDbFormatRow(kYouNeverRetireText, {clause});
    else
        report.AddDbFormatRow(459, {death, std::to_string(info.GetYourRetireAge()), clause});
}

void AddStatusRows(CMoxDoc& doc, CReportDef& report, PlanStatus status, const SummaryDates& dates) {
    const std::string statusYear = YearText(dates.status.GetYear());
    switch (status) {
    case 0:
        report.AddDbFormatRow(454, {PeopleWord(doc)});
        AddAgeRows(doc, report);
        break;
    case 1:
    case 2:
        report.AddDbTextRow(455);
        AddAgeRows(doc, report);
        break;
    case 3:
        report.AddDbTextRow(507);
        report.AddDbFormatRow(457, {statusYear, dates.YearsShort(), FormatDbText(kReadOnText)});
        break;
    case 4:
        report.AddDbTextRow(456);
        report.AddDbFormatRow(458, {statusYear, dates.YearsShort()});
        break;
    default: break;
    }
}

// Whether the part holds an amount of its own.
bool PartHasAmount(const CFinObj* part) {
    const CCappedAmt* amount = part != nullptr ? part->GetCappedAmt() : nullptr;
    return amount != nullptr && amount->HasValue();
}

// Some registered-plan contribution in use has no amount in any of its
// parts: the pre-tax and after-tax shares and an employer's match.
bool AnyContributionWithoutAmount(CMoxDoc& doc) {
    CExpenseA& expenses = doc.GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i) {
        auto* contribution = dynamic_cast<CTaxDefContrib*>(expenses.GetGenerator(i));
        if (contribution == nullptr || !contribution->IsInUse() ||
            !HasAllKinds(contribution->GetKinds(), EffKindsRegisteredContributions()))
            continue;
        // An RRSP set to use the whole room each year takes its amount from
        // the room, not from its parts.
        const CRrspContribution* rrsp = contribution->AsRrsp();
        bool hasAmount = (rrsp != nullptr && rrsp->IsMaximised()) || PartHasAmount(contribution->GetPreTaxExpense()) ||
                         PartHasAmount(contribution->GetAfterTaxExpense());
        if (const auto* matching = dynamic_cast<const CMatchingContrib*>(contribution))
            hasAmount = hasAmount || PartHasAmount(matching->GetEmployerMatch());
        if (!hasAmount) return true;
    }
    return false;
}

// The reasons the savings sentence gives: the years contributions were cut
// to their limits, when the plan makes registered deposits at all.
std::string ContributionLimitText(CMoxDoc& doc, const SummaryDates& dates) {
    EffectSelector deposits;
    deposits.AttachKinds(&doc.GetEffectList(EffectList::Outflows), EffKindsRegisteredDeposits());
    if (deposits.Count() == 0) return std::string();
    CFlagSet capped;
    capped.Set(kReasonCappedSelf, true);
    capped.Set(kReasonCappedSpouse, true);
    std::string years;
    if (AuditCells(doc).ListYears(years, capped, true, dates.topic.planStart, dates.lastYearBefore))
        return FormatDbText(476, {years});
    return FormatDbText(477);
}

void AddSavingsBeforeRetirement(CMoxDoc& doc, CReportDef& report, const SummaryDates& dates) {
    const CSDate from = dates.topic.planStart;
    const CSDate to = dates.topic.beforeEnd;
    const std::string reasons = ContributionLimitText(doc, dates);
    const std::string note = AnyContributionWithoutAmount(doc) ? FormatDbText(508) : std::string();
    MarkSavingYears(doc, from, to);
    const std::string without = YearsWithoutBit(doc, kMarkedBit, from, to);
    if (!without.empty())
        report.AddDbFormatRow(469, {without, reasons, note});
    else
        report.AddDbFormatRow(470, {reasons, note});
}

void AddShortfallsBeforeRetirement(CMoxDoc& doc, CReportDef& report, const SummaryDates& dates) {
    const std::string years = YearsWithBit(doc, kReasonNeedFunded, dates.topic.planStart, dates.lastYearBefore);
    if (years.empty()) return;
    const std::string names = ListNames(doc, EffectList::Outflows, EffKindsAllOutflows(), dates.topic.planStart,
                                        dates.topic.beforeEnd, true, doc.GetRetirementGoal());
    // The portfolios paid each of these years' need: what they paid for, and
    // whether anything beyond those payments is sold for.
    if (names.empty())
        report.AddDbFormatRow(479, {years});
    else if (!doc.GetSellInvestmentsForShortfalls())
        report.AddDbFormatRow(478, {names, years});
    else
        report.AddDbFormatRow(480, {names, years});
}

void AddBeforeRetirement(CMoxDoc& doc, CReportDef& report, PlanStatus status, const SummaryDates& dates) {
    const CSDate from = dates.topic.planStart;
    const CSDate to = dates.topic.beforeEnd;
    AddHeadingRow(report, FormatDbText(255));
    AddIncomeSourcesBeforeRetirement(doc, report);
    const std::string goal =
        ListNames(doc, EffectList::Outflows, EffKindsAllOutflows(), from, to, true, doc.GetRetirementGoal());
    if (!goal.empty()) report.AddDbFormatRow(468, {goal});
    AddSavingsBeforeRetirement(doc, report, dates);
    AddShortfallsBeforeRetirement(doc, report, dates);

    const std::string growth = FormatDbText(485);
    const std::string grew = YearsWithBit(doc, kReasonPortfolioRose, from, to);
    if (!grew.empty())
        report.AddDbFormatRow(482, {grew, FormatDbText(IsWorkingStatus(status) ? 483 : 484), growth});
    else
        report.AddDbFormatRow(481, {growth});
    AddRetirementValueTable(doc, report, {true, true, false}, from, to);

    // At the retirement month, as the net-worth analysis's table at a
    // retirement sums it; a plan nobody retires in tells the end of the plan
    // instead.
    const bool noRetirement = dates.topic.firstRetirement > dates.topic.planEnd;
    const CCell netWorth = noRetirement ? doc.NetWorthAt(dates.topic.afterStart, ReportSumFlags(report))
                                        : doc.NetWorthThroughYear(dates.topic.afterStart, ReportSumFlags(report));
    const std::string worth = FormatDbText(noRetirement ? 500 : 488, {Amount(netWorth)});
    const std::string rose = YearsWithBit(doc, kReasonNetWorthRose, from, to);
    if (!rose.empty())
        report.AddDbFormatRow(487, {rose, worth});
    else
        report.AddDbFormatRow(486, {worth});
}

// The first year from the retirement start, stepping by years, in which the
// portfolios pay out anything, with what they pay; nothing when none does.
void AddFirstWithdrawal(CMoxDoc& doc, CReportDef& report, const SummaryDates& dates) {
    CCellA withdrawals;
    EffectSelector selector;
    selector.AttachKinds(&doc.GetEffectList(EffectList::Inflows), EffKindsWithdrawals());
    selector.SumIntoSeries(withdrawals, kSumReplace);
    const bool todaysDollars = report.GetOptions().todaysDollars;
    for (CSDate date = dates.topic.afterStart; !(date > dates.topic.lastMonth); date = date.PlusMonths(12)) {
        if (!(withdrawals.GetAtDate(date) > 0.0)) continue;
        const CCell paid = todaysDollars ? withdrawals.TodaysValueAtDate(date) : withdrawals.GetAtDate(date);
        report.AddDbFormatRow(493, {YearText(date.GetYear()), Amount(paid)});
        return;
    }
}

void AddAfterRetirement(CMoxDoc& doc, CReportDef& report, const SummaryDates& dates) {
    const CSDate from = dates.topic.afterStart;
    const CSDate to = dates.topic.lastMonth;
    AddHeadingRow(report, FormatDbText(256));
    AddIncomeSourcesAfterRetirement(doc, report, kAlertTopic);
    const std::string goal =
        ListNames(doc, EffectList::Outflows, EffKindsAllOutflows(), from, to, true, doc.GetRetirementGoal());
    if (!goal.empty()) report.AddDbFormatRow(491, {goal});

    MarkSavingYears(doc, from, to);
    const std::string saved = YearsWithBit(doc, kMarkedBit, from, to);
    if (!saved.empty()) report.AddDbFormatRow(492, {saved});
    AddFirstWithdrawal(doc, report, dates);

    MarkOutflowYears(doc, EffKindsInvestMinDistribution(), CSDate(), CSDate());
    const std::string reinvested = YearsWithBit(doc, kMarkedBit, dates.topic.planStart, to);
    if (!reinvested.empty()) report.AddDbFormatRow(494, {reinvested});

    const std::string grew = YearsWithBit(doc, kReasonPortfolioRose, from, to);
    if (!grew.empty())
        report.AddDbFormatRow(496, {grew, FormatDbText(497)});
    else
        report.AddDbFormatRow(495, {FormatDbText(497)});
    AddRetirementValueTable(doc, report, {false, false, true}, from, to);

    const std::string worth = FormatDbText(500, {Amount(doc.NetWorthAt(to, ReportSumFlags(report)))});
    const std::string rose = YearsWithBit(doc, kReasonNetWorthRose, from, to);
    if (!rose.empty())
        report.AddDbFormatRow(499, {rose, worth});
    else
        report.AddDbFormatRow(498, {worth});
}

}  // namespace

void BuildSummaryReport(CMoxDoc& doc, CReportDef& report) {
    const SummaryDates dates = SummaryDates::Of(doc);
    if (!dates.topic.IsOpen()) {
        report.AddRedTextRow(kPlanPeriodOverText);
        return;
    }
    report.SetBuildFlags(kSummaryBuildFlags);
    const std::string title = FormatDbText(kSummaryTitle);
    report.SetTitle(title);
    report.SetPrintTitle(title);

    const PlanStatus status = TopicStatus(doc);
    AddStatusRows(doc, report, status, dates);
    if (NobodyRetiredToday(doc)) AddBeforeRetirement(doc, report, status, dates);
    if (dates.topic.firstRetirement < dates.topic.planEnd) AddAfterRetirement(doc, report, dates);
    AddPlanEndSummary(doc, report, ReportSumFlags(report));
    report.AddDbTextRow(kClosingText);
}
