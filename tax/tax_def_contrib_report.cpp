// The report rows of a registered contribution: the summary of its amounts
// and its date checks.

#include "core/audit_effect.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/expense.h"
#include "tax/tax_def_contrib.h"

namespace {

constexpr uint32_t kNoValueTextId = 3;      // "-"
constexpr uint32_t kDateRangeTextId = 15;   // "%1, %2 to %3"
constexpr uint32_t kAfterTaxLabelId = 120;  // "After-tax"
constexpr uint32_t kContributionLabelId = 127;
constexpr uint32_t kEndedTextId = 345;           // "%1 ended in %2"
constexpr uint32_t kStartsAfterEndTextId = 346;  // "%1 starts in %2, after its end in %3"
constexpr uint32_t kEndedWarningId = 594;
constexpr uint32_t kStartsAfterEndWarningId = 595;
constexpr uint32_t kContributionsHeadingId = 317;
constexpr uint32_t kCappedYearsHeadingId = 316;
constexpr uint32_t kCappedHeadingId = 318;
constexpr uint32_t kUncappedHeadingId = 319;
constexpr uint32_t kLimitedInTextId = 328;
constexpr uint32_t kPrePostTextId = 7102;  // "Pre=%1, Post=%2" (string table)
// Reason 1: a contribution was made that year; the yearly reasons that
// excuse a year without one (first person, spouse).
constexpr int kReasonContributed = 1;
// Reason 1 is in both sets, so a year that AddUncoveredYearsRow marks as paid in is excused for
// either person; only the second reason depends on whose contribution it is.
constexpr CFlagSet kYourContributionReasons = CFlagSet::Of({1, 15});
constexpr CFlagSet kSpouseContributionReasons = CFlagSet::Of({1, 17});

}  // namespace

// The amount generators' own test of a non-zero amount.
bool CTaxDefContrib::HasAfterTaxAmount() const {
    // False without an after-tax child, so FormatAmountText and AddReportRows use the child
    // without a null check of their own once this has returned true.
    const CExpense* afterTax = GetAfterTaxExpense();
    return afterTax != nullptr && afterTax->GetCappedAmt()->HasValue();
}

std::string CTaxDefContrib::PercentText(CCell fraction) {
    // Three decimals of a fraction are one decimal of a percentage: 0.055 is shown with one
    // decimal as 5.5, while 0.0525 has four and needs two, as 5.25.
    return FormatMoney(fraction.Get() * 100.0, fraction.HasMoreDecimalsThan(3) ? 2 : 1);
}

std::string CTaxDefContrib::FormatAmountText() const {
    const CExpense* preTax = GetPreTaxExpense();
    if (preTax == nullptr) return {};
    const std::string pre = preTax->FormatAmountText(1, 0, true);
    if (!HasAfterTaxAmount()) return pre;
    std::string pattern;
    LoadResString(pattern, kPrePostTextId);
    return FormatTemplate(pattern, pre, GetAfterTaxExpense()->FormatAmountText(1, 0, true));
}

// Both forms fill exactly two cells, so the rows of the pre-tax and after-tax amounts line up
// whichever form each child has. A share of salary has no growth rate to show and puts "-" in the
// second cell.
void CTaxDefContrib::AddAmountCells(CReportDef& report, const CExpense& child) {
    if (const CPctOfSalary* share = child.GetCappedAmt()->AsPctOfSalary()) {
        report.AddDbFormatCell(kPercentTextId, {PercentText(share->GetPercent())});
        report.AddDbTextCell(kNoValueTextId);
        return;
    }
    const CIndexedAmt* amount = child.GetIndexedAmt();
    // A child with neither a share nor an indexed amount still gets its two cells, 0 and a default
    // rate.
    report.AddMoneyCell(amount != nullptr ? amount->AmountToday().Get() : 0.0, true, 0, false);
    report.AddRateCell(amount != nullptr ? amount->GetFirstRate() : RateSpec());
}

void CTaxDefContrib::AddReportRows(CReportDef& report) {
    // The composite's rows give way only to the detail rows and the date checks. A build that asks
    // just for capped or uncapped years gets them as well, ahead of the row of years.
    if (!report.TestBuildFlags(kReportDetailRows | kReportDateChecks)) CSuperFinObj::AddReportRows(report);
    // The test for the pre-tax child also protects AddSummaryCells, whose base version
    // dereferences it unchecked.
    if (report.TestBuildFlags(kReportDetailRows) && GetPreTaxExpense() != nullptr) {
        std::string label;
        LoadDbString(label, kContributionLabelId);
        const CStrDateA* events = ObjectEventDates(*this);
        report.NewRow(kRowDetail);
        report.AddDbFormatCell(kDateRangeTextId, {label, std::to_string(GetStartDate().Resolve(events).GetYear()),
                                                  std::to_string(GetLastYear())});
        AddSummaryCells(report);
        if (HasAfterTaxAmount()) {
            report.NewRow(kRowDetail);
            report.AddDbTextCell(kAfterTaxLabelId);
            report.SetCellFont(kSecondFont);
            AddAmountCells(report, *GetAfterTaxExpense());
        }
    }
    if (report.TestBuildFlags(kReportCappedYears | kReportUncappedYears)) AddCappedYearsRow(report);
    if (report.TestBuildFlags(kReportDateChecks)) {
        // At most one of the two warnings is given. When the owner's death puts the end before the
        // start, the first test fails and the second still runs, so a contribution whose end is
        // already past is then reported as ended.
        const CSDate start = GetStartDate();
        const CSDate end = GetEndDate();
        const CStrDateA* events = ObjectEventDates(*this);
        // A contribution whose owner dies before it would start is the
        // plan's own consequence, not a date to mend.
        if (MonthBefore(end, start, events) && !EndsAtOwnersDeath()) {
            report.AddRedTextRow(kStartsAfterEndWarningId);
            report.AddDbFormatRow(kStartsAfterEndTextId,
                                  {GetName(), FormatSDate(start, events), FormatSDate(end, events)});
        } else if (MonthBefore(end, TodaySDate(), events)) {
            report.AddRedTextRow(kEndedWarningId);
            report.AddDbFormatRow(kEndedTextId, {GetName(), FormatSDate(end, events)});
        }
    }
}

const CYearFlagsA* CTaxDefContrib::OutflowReasons(const CFinObj* child) {
    CPlanContext* plan = CurrentPlan();
    // An unused child is turned away before the search, so its caller treats it like a child
    // without an outflow.
    if (child == nullptr || plan == nullptr || !child->IsInUse()) return nullptr;
    const CEffectA& outflows = plan->GetEffectList(EffectList::Outflows);
    // The search starts at -1, before the first effect. Only the first match is read here, whereas
    // AddUncoveredYearsRow goes on through the later ones.
    const int index = outflows.FindByGenerator(child, 1, -1);
    if (index < 0 || index >= outflows.GetSize()) return nullptr;
    const auto* audit = dynamic_cast<const CAuditEffect*>(outflows.GetEffect(index));
    // The flags still belong to the effect in the plan's list: they are not to be kept beyond it,
    // and a caller that wants to change them must copy them first.
    return audit != nullptr ? &audit->GetReasons() : nullptr;
}

void CTaxDefContrib::AddCappedYearsRow(CReportDef& report) const {
    const CYearFlagsA* preTax = OutflowReasons(GetPreTaxExpense());
    const CYearFlagsA* afterTax = OutflowReasons(GetAfterTaxExpense());
    if (preTax == nullptr && afterTax == nullptr) return;
    // A copy, because CombineWith below would otherwise write the after-tax reasons into the
    // plan's own effect.
    CYearFlagsA reasons = preTax != nullptr ? *preTax : *afterTax;
    // With the flags joined by "or", one limited child is enough to make a year capped. If the
    // pre-tax child is limited in 2025 and the after-tax child in 2027, the capped list has both
    // years and the uncapped list neither.
    if (preTax != nullptr && afterTax != nullptr) reasons.CombineWith(*afterTax, YearFlagsOr);
    std::string years;
    // If a build sets both flags, the capped years win, in step with the heading chosen in
    // AddReportSectionHeader.
    const bool capped = report.TestBuildFlags(kReportCappedYears);
    if (!reasons.ListYears(years, CFlagSet::Of({kReasonCapped}), capped, CSDate(), CSDate())) return;
    report.NewRow(kRowDetail);
    report.AddTextCell(GetName());
    report.AddDbTextCell(ReportTextId(kLimitedInTextId));
    report.AddTextCell(years);
}

void CTaxDefContrib::AddUncoveredYearsRow(CReportDef& report, CYearFlagsA& reasons,
                                          std::initializer_list<const CFinObj*> parts) const {
    CPlanContext* plan = CurrentPlan();
    if (plan == nullptr) return;
    // Cleared in every year first, so that a mark left in the flags by an earlier use cannot hide
    // a year without a payment. The caller's object is changed even when no row comes of it.
    reasons.SetBitAllYears(kReasonContributed, false);
    const CEffectA& outflows = plan->GetEffectList(EffectList::Outflows);
    for (const CFinObj* part : parts) {
        if (part == nullptr) continue;
        // A part can have several outflows in the list, so each search resumes from the last index
        // found. The loop ends on a negative index or one past the list.
        for (int i = outflows.FindByGenerator(part, 1, -1); i >= 0 && i < outflows.GetSize();
             i = outflows.FindByGenerator(part, 1, i))
            reasons.SetFlagsInRange(*outflows.GetEffect(i), kReasonContributed, true, CSDate(), CSDate());
    }
    const CFlagSet excused = IsFirstPersonContribution() ? kYourContributionReasons : kSpouseContributionReasons;
    std::string years;
    // The years it runs: counted in whole years, it pays nothing in the year
    // of its end date.
    const CStrDateA* events = ObjectEventDates(*this);
    // Passing false asks for the years with none of the excusing reasons. If the contribution runs
    // from 2024 to 2027 and only 2025 is marked with reason 1, the row names 2024, 2026 and 2027,
    // less those excused by the other reason.
    if (!reasons.ListYears(years, excused, false, GetEffectiveStart().Resolve(events),
                           GetEffectiveEnd().Resolve(events)))
        return;
    report.NewRow(kRowDetail);
    report.AddTextCell(GetName());
    report.AddTextCell(years);
}

// Needs a pre-tax child; AddReportRows checks for one before it calls this.
void CTaxDefContrib::AddSummaryCells(CReportDef& report) const { AddAmountCells(report, *GetPreTaxExpense()); }

void CTaxDefContrib::AddReportSectionHeader(CReportDef& report) {
    if (report.TestBuildFlags(kReportContributionSummaries)) {
        report.NewRow(kRowColumnHeading);
        // The empty cell stands over the label or name that opens each row, so the heading falls
        // on the column after it.
        report.AddTextCell("");
        report.AddDbTextCell(kContributionsHeadingId);
    }
    if (report.TestBuildFlags(kReportCappedYears | kReportUncappedYears)) {
        report.NewRow(kRowColumnHeading);
        report.AddTextCell("");
        report.AddDbTextCell(kCappedYearsHeadingId);
        report.AddDbTextCell(report.TestBuildFlags(kReportCappedYears) ? kCappedHeadingId : kUncappedHeadingId);
    }
}
