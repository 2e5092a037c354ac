// Report 85, the withdrawals analysis: the years money leaves the taxable
// and tax-deferred portfolios, and the reinvested minimum distributions.

#include <vector>

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"

namespace {

constexpr uint32_t kWithdrawalsTitle = 43;
// Scratch bit of the year-flag table.
constexpr int kScratchBit = 1;

// Row 347 belongs to this report, while the funding text after it is shared with report 81.
void AddWithdrawalsIntro(CMoxDoc& doc, CReportDef& report) {
    report.AddDbTextRow(347);
    AddPlanFundingIntro(doc, report);
}

// Raises the scratch bit in the years the portfolio's withdrawals are
// positive, keeping the years already raised.
void RaiseWithdrawalYears(CMoxDoc& doc, CEffGen* portfolio) {
    // A missing portfolio leaves the table as it was, so the caller can pass the self, spouse and
    // joint portfolios without checking them.
    if (portfolio == nullptr) return;
    CYearFlagsA& table = AuditCells(doc);
    // The marking is done in a copy with the same years, because the shared table already holds
    // the years of the portfolios handled before. The OR at the end can add years to it but not
    // take one away: with 2030 raised by the first portfolio and 2032 by the second, both stay.
    CYearFlagsA own(table);
    EffectSelector selector;
    selector.AttachFull(&doc.GetEffectList(EffectList::Inflows), EffKindsWithdrawals(), portfolio, nullptr, nullptr);
    own.SetFromEffects(selector, kScratchBit, true, CSDate(), CSDate());
    table.CombineWith(own, YearFlagsOr);
}

}  // namespace

void BuildWithdrawalsReport(CMoxDoc& doc, CReportDef& report) {
    BuildTopicFrame(doc, report, kWithdrawalsTitle, AddWithdrawalsIntro, AddWithdrawalsGeneralRows,
                    AddWithdrawalsBeforeRetirementRows, AddWithdrawalsAfterRetirementRows);
}

// The frame takes a general section from each topic that uses it; this topic has nothing to say
// there, for whichever class.
void AddWithdrawalsGeneralRows(CMoxDoc&, CReportDef&, AlertClass) {}

// Both lists read reason bits that must already be in the year-flag table, so nothing is marked
// here and the scratch bit stays untouched. The rows describe rather than warn, hence nothing for
// the problem and caution classes.
void AddWithdrawalsBeforeRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic || !NobodyRetiredToday(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    const std::string sold = YearsWithBit(doc, kReasonSoldBeforeRetirement, dates.planStart, dates.beforeEnd);
    if (!sold.empty()) report.AddDbFormatRow(305, {sold});
    const std::string funded = YearsWithBit(doc, kReasonGoalFunded, dates.planStart, dates.beforeEnd);
    if (!funded.empty()) report.AddDbFormatRow(307, {funded});
}

void AddWithdrawalsAfterRetirementRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic || !AnyoneStillRetires(doc)) return;
    const TopicDates dates = TopicDates::Of(doc);
    const CSDate from = dates.afterStart;
    const CSDate to = dates.lastMonth;

    // The three calls below only add years to this bit, so it has to start cleared; years left by
    // another section would otherwise be listed as withdrawals.
    AuditCells(doc).SetBitAllYears(kScratchBit, false);
    RaiseWithdrawalYears(doc, doc.GetSelfTaxablePort());
    RaiseWithdrawalYears(doc, doc.GetSpouseTaxablePort());
    RaiseWithdrawalYears(doc, doc.GetJointTaxablePort());
    // The bit may be raised in years before retirement too; the range passed here keeps those out
    // of the row.
    std::string years = YearsWithBit(doc, kScratchBit, from, to);
    if (!years.empty()) report.AddDbFormatRow(352, {FormatDbText(122), years});

    struct TaxDeferred {
        CEffGen* portfolio;
        uint32_t owner;
    };
    // The taxable portfolios share one row, but each person's tax-deferred portfolio gets its own,
    // with the owner's text (30 or 31) put into text 121.
    std::vector<TaxDeferred> taxDeferred = {{doc.GetSelfTaxDefPort(), 30}};
    if (doc.HasSpouse()) taxDeferred.push_back({doc.GetSpouseTaxDefPort(), 31});
    for (const TaxDeferred& port : taxDeferred) {
        if (port.portfolio == nullptr) continue;
        // The same scratch bit serves each portfolio in turn, so its years must be read into the
        // string before the next marking.
        MarkEffectYears(doc, kScratchBit, EffectList::Inflows, EffKindsWithdrawals(), port.portfolio);
        years = YearsWithBit(doc, kScratchBit, from, to);
        if (!years.empty()) report.AddDbFormatRow(352, {FormatDbText(121, {FormatDbText(port.owner)}), years});
    }

    // Reinvested over the whole plan, not only after retirement.
    MarkEffectYears(doc, kScratchBit, EffectList::Outflows, EffKindsInvestMinDistribution(), doc.GetRetirementGoal());
    // The list starts at the plan's start instead of the retirement date used above, but the early
    // return at the top still decides whether it is reached.
    years = YearsWithBit(doc, kScratchBit, dates.planStart, dates.lastMonth);
    if (!years.empty())
        report.AddDbFormatRow(351, {FormatDbText(doc.HasSpouse() ? kBothOfYouText : kYourselfText), years});
}
