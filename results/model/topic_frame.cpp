/*
 * Builds the common layout of the topic reports and the text pieces their sections share. A frame
 * function sets the title, runs the caller's introduction and sections through function pointers,
 * and shows a red row instead of the dated sections once the plan's last month has passed. Dates
 * are worked out afresh from the document's event dates on each call, so nothing here goes stale
 * when the plan changes. The year-flag table is shared state: MarkEffectYears writes a bit there,
 * and YearsWithBit and YearsWithoutBit read it back, so marking has to come first.
 */
#include "results/model/topic_frame.h"

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "plan/info.h"
#include "portfolio/person_predicates.h"

namespace {

// Build flags of the topic reports.
constexpr uint16_t kTopicBuildFlags = 4;
// "%1 OAS benefits", %1 the person's possessive.
constexpr uint32_t kOasBenefitsText = 626;

void StartReport(CReportDef& report, uint32_t titleId) {
    report.SetBuildFlags(kTopicBuildFlags);
    const std::string title = FormatDbText(titleId);
    report.SetTitle(title);
    report.SetPrintTitle(title);
}

// Only the years are shown, so a window from March to November 2030 reads 2030 twice.
void AddYearsHeading(CReportDef& report, uint32_t id, CSDate from, CSDate to) {
    report.NewRow(kRowColumnHeading);
    report.AddDbFormatCell(id, {YearText(from.GetYear()), YearText(to.GetYear())});
    report.SetCellFont(kTopicHeadingFont);
}

}  // namespace

TopicDates TopicDates::Of(const CMoxDoc& doc) {
    const CStrDateA* events = &doc.GetEventDates();
    TopicDates dates;
    dates.today = TodaySDate();
    dates.planStart = CSDate::StartOfPlan().Resolve(events);
    dates.planEnd = CSDate::EndOfPlan().Resolve(events);
    dates.lastMonth = KeyDateRef13().Resolve(events);
    dates.firstRetirement = CSDate::EventDate14().Resolve(events);
    const CSDate endLess1 = dates.planEnd.MinusMonths(1);
    const CSDate retirementLess1 = dates.firstRetirement.MinusMonths(1);
    // The earlier of two months wins. With a first retirement in March 2030 and a plan end in June
    // 2050 this is February 2030; a retirement after the plan end gives May 2050.
    dates.beforeEnd = retirementLess1 < endLess1 ? retirementLess1 : endLess1;
    const CSDate start = dates.firstRetirement > dates.today ? dates.firstRetirement : dates.today;
    // The cap keeps the window's start inside the plan. With the plan end in June 2050, a
    // retirement in March 2030 seen from January 2035 starts in January 2035, and one in 2055
    // starts in May 2050.
    dates.afterStart = start < endLess1 ? start : endLess1;
    return dates;
}

PlanStatus TopicStatus(const CMoxDoc& doc) {
    const TopicDates dates = TopicDates::Of(doc);
    // The comparison is strict: a first retirement in the plan end month itself keeps the
    // projection's status.
    return dates.firstRetirement > dates.planEnd ? PlanStatus{4} : doc.GetPlanStatus();
}

// Each of these three calls the overload with two arguments, so none calls itself.
bool NobodyRetiredToday(const CMoxDoc& doc) { return NobodyRetiredToday(doc.HasSpouse(), &doc.GetEventDates()); }
bool AnyoneStillRetires(const CMoxDoc& doc) { return AnyoneStillRetires(doc.HasSpouse(), &doc.GetEventDates()); }
bool IsRetirementAhead(const CMoxDoc& doc) { return IsRetirementAhead(doc.HasSpouse(), &doc.GetEventDates()); }

void BuildTopicFrame(CMoxDoc& doc, CReportDef& report, uint32_t titleId, TopicIntro intro, TopicSection general,
                     TopicSection beforeRetirement, TopicSection afterRetirement) {
    StartReport(report, titleId);
    intro(doc, report);
    // Runs before the period is tested, so the general section appears even when the plan is over.
    general(doc, report, kAlertTopic);
    const TopicDates dates = TopicDates::Of(doc);
    if (!dates.IsOpen()) {
        report.AddRedTextRow(kPlanPeriodOverText);
        return;
    }
    if (NobodyRetiredToday(doc)) {
        AddYearsHeading(report, kBeforeRetirementHeading, dates.today, dates.beforeEnd);
        beforeRetirement(doc, report, kAlertTopic);
    }
    // Independent of the test above, so both sections can appear. With today in 2024, a first
    // retirement in March 2030 and a last month in May 2050, the headings read 2024 to 2030 and
    // 2030 to 2050.
    if (dates.firstRetirement < dates.planEnd) {
        AddYearsHeading(report, kAfterRetirementHeading, dates.afterStart, dates.lastMonth);
        afterRetirement(doc, report, kAlertTopic);
    }
}

void BuildOneSectionTopic(CMoxDoc& doc, CReportDef& report, uint32_t titleId, TopicIntro intro, TopicSection section) {
    StartReport(report, titleId);
    intro(doc, report);
    if (TopicDates::Of(doc).IsOpen())
        section(doc, report, kAlertTopic);
    else
        report.AddRedTextRow(kPlanPeriodOverText);
}

std::string FormatGeneralText(double value) { return FormatGeneral(value); }

// 0.065 becomes 6.5 before formatting. A caller that wants the percent sign appends it, as
// AddMixCell does.
std::string PercentOneDecimal(double fraction) { return FormatMoney(fraction * 100.0, 1); }

int ReportSumFlags(const CReportDef& report) { return report.GetOptions().todaysDollars ? kSumTodaysDollars : 0; }

// The reference leads into the document's own projection, so a bit set through it stays after the
// report is built.
CYearFlagsA& AuditCells(CMoxDoc& doc) { return doc.GetProjection().GetAuditCells(); }

std::string YearsWithBit(CMoxDoc& doc, int bit, CSDate from, CSDate to) {
    std::string years;
    AuditCells(doc).ListYearsWithFlag(years, bit, true, from, to);
    return years;
}

std::string YearsWithoutBit(CMoxDoc& doc, int bit, CSDate from, CSDate to) {
    std::string years;
    AuditCells(doc).ListYearsWithFlag(years, bit, false, from, to);
    return years;
}

void MarkEffectYears(CMoxDoc& doc, int bit, EffectList list, const CFlagSet& kinds, CEffGen* generator, CEffGen* link) {
    EffectSelector selector;
    selector.AttachFull(&doc.GetEffectList(list), kinds, generator, nullptr, link);
    // The default dates set no window: the bit is rewritten for the whole table. List the years
    // before marking the same bit for another selection, or the first result is lost.
    AuditCells(doc).SetFromEffects(selector, bit, true, CSDate(), CSDate());
}

std::string ListNames(CMoxDoc& doc, EffectList list, const CFlagSet& kinds, CSDate from, CSDate to, bool useConjunction,
                      CEffGen* link, const EffectSelector::EffectNamer& nameOther) {
    EffectSelector selector;
    selector.AttachFull(&doc.GetEffectList(list), kinds, nullptr, nullptr, link);
    std::string names;
    selector.ListGeneratorNames(names, from, to, useConjunction, nameOther);
    return names;
}

std::string IncomeSourceNames(CMoxDoc& doc, CSDate from, CSDate to, IncomeNeedWords need) {
    const std::string y19 = YearsWithBit(doc, kReasonNeedFunded, from, to);
    const bool has19 = !y19.empty();
    // The OAS series are the plan's own, not a plan object's: each is named
    // after the person it pays, as the CPP benefits are.
    const CInfo& people = doc.GetInfo();
    // An empty name is returned for effects outside the OAS kinds, so other effects without a plan
    // object get no name from here.
    const auto nameOas = [&people](const CEffect& effect) {
        if (!effect.GetKinds().IsSelectedBy(EffKindsOasBenefits())) return std::string();
        return FormatDbText(kOasBenefitsText, {people.GetOwnerPossessive(effect.GetKinds().OwnerBits())});
    };
    std::string names =
        ListNames(doc, EffectList::Inflows, EffKindsIncomeSources(), from, to, !has19, nullptr, nameOas);
    if (has19) {
        // With no names the need text stands alone and takes no joining word.
        if (!names.empty()) names += FormatDbText(kConjunctionText);
        names += need == IncomeNeedWords::WithoutYears ? FormatDbText(467) : FormatDbText(466, {y19});
    }
    return names;
}

std::string IncomeSourcesText(CMoxDoc& doc, CSDate from, CSDate to, IncomeNeedWords need) {
    const std::string names = IncomeSourceNames(doc, from, to, need);
    // Emptiness is passed on, so a caller can tell that there is nothing to say.
    return names.empty() ? std::string() : FormatDbText(33, {names});
}

void AddProblemLead(CReportDef& report, AlertClass alertClass, uint32_t leadId) {
    // Other classes add nothing, so a section may call this without testing the class first.
    if (alertClass == kAlertProblems) report.AddRedTextRow(leadId);
}

void AddCautionLead(CReportDef& report, AlertClass alertClass, uint32_t leadId) {
    if (alertClass == kAlertCautions) report.AddBlueTextRow(leadId);
}

void AddHeadingRow(CReportDef& report, std::string_view text) {
    report.NewRow(kRowColumnHeading);
    report.AddTextCell(text);
    report.SetCellFont(kTopicHeadingFont);
}

ProvisionalSection::ProvisionalSection(CReportDef& report, AlertClass alertClass, uint32_t leadId, uint32_t headingId)
    : m_report(report) {
    // The start mark precedes the lead or heading and the body mark follows it, so that End does
    // not take the heading itself for content.
    report.MarkSectionStart();
    // Among the alerts the lead names the section: its heading would only
    // say the same again.
    if (leadId != 0 && alertClass == kAlertProblems)
        AddProblemLead(report, alertClass, leadId);
    else
        report.AddDbTextRow(headingId);
    report.MarkSectionBody();
}

// There is no destructor to do this: the owner has to call End after the section's last row.
void ProvisionalSection::End() {
    if (m_report.EndSection()) m_report.NewRow(kRowPlain);
}
