// Report 86, the portfolio-value analysis: growth years, values at the
// retirement dates, each portfolio's current mix against its planned
// returns, the taxable portfolios' after-tax returns, and the planned
// returns and mixes that stray from the suggested mixes (its cautions).

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/plan_status.h"
#include "core/report_def.h"
#include "document/moxdoc.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/class_value_array.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/retirement_tables.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"

namespace {

constexpr uint32_t kPortfolioValueTitle = 44;
// Portfolio value above that of 12 months earlier (the audit pass).
constexpr int kPortfolioRoseBit = 3;
// How far a current mix may stray from the suggested one in any class.
constexpr double kMixTolerance = 0.1;

void AddPortfolioValueIntro(CMoxDoc& doc, CReportDef& report) {
    report.AddDbTextRow(391);
    report.AddDbTextRow(doc.IsRapidoPlan() ? 393 : 392);
    report.AddDbTextRow(394);
}

std::string RateText(double rate) { return RateString(RateSpec::Fixed(rate)); }

const CPlannedAlloc* FirstEntry(const CInvPort& portfolio) {
    return portfolio.GetPlannedCount() > 0 ? portfolio.GetPlannedAllocs().GetEntry(0) : nullptr;
}

double TaxedShare(const CInvPort* portfolio) {
    const CPlannedAlloc* entry = portfolio != nullptr ? FirstEntry(*portfolio) : nullptr;
    return entry != nullptr ? entry->GetTaxedShare().Get() : 0.0;
}

double AverageTaxRate(CMoxDoc& doc, bool firstPerson, TaxPeriod period) {
    return doc.GetTaxInfo(firstPerson, period).GetAverageRate().Get();
}

// The taxable portfolios' after-tax returns before retirement (index 0)
// and in it (index 1), while each period lies ahead.
struct AfterTaxRows {
    uint32_t before;
    uint32_t after;
};

void AddAfterTaxRows(CMoxDoc& doc, CReportDef& report, const CInvPort* portfolio, AfterTaxRows rows, bool firstPerson) {
    if (portfolio == nullptr) return;
    const double share = TaxedShare(portfolio);
    const std::string taxed = FormatLong(static_cast<long>(share * 100.0));
    const TaxPeriod periods[] = {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement};
    const bool shown[] = {NobodyRetiredToday(doc), AnyoneStillRetires(doc)};
    const uint32_t ids[] = {rows.before, rows.after};
    for (int index = 0; index < 2; ++index) {
        if (!shown[index]) continue;
        const double rate = portfolio->GetPlannedReturn(index).Get();
        const double tax = AverageTaxRate(doc, firstPerson, periods[index]);
        report.AddDbFormatRow(
            ids[index], {RateText(rate), AmountToString(tax * 100.0), taxed, RateText((1.0 - tax * share) * rate)});
    }
}

// The joint portfolio's return is taxed at the couple's average rate; a
// single person's own rate stands alone (a spouse's rates mean nothing then).
void AddJointAfterTaxRows(CMoxDoc& doc, CReportDef& report, const CInvPort* joint) {
    if (joint == nullptr) return;
    const double share = TaxedShare(joint);
    const long percent = static_cast<long>(share * 100.0);
    const bool spouse = doc.HasSpouse();
    report.AddDbFormatRow(416, {FormatLong(percent), FormatLong(100 - percent), SharedWord(spouse, false)});
    const TaxPeriod periods[] = {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement};
    const bool shown[] = {NobodyRetiredToday(doc), AnyoneStillRetires(doc)};
    for (int index = 0; index < 2; ++index) {
        if (!shown[index]) continue;
        const double rate = joint->GetPlannedReturn(index).Get();
        const double own = AverageTaxRate(doc, true, periods[index]);
        const double tax = spouse ? (own + AverageTaxRate(doc, false, periods[index])) * 0.5 : own;
        report.AddDbFormatRow(index == 0 ? 417 : 418,
                              {SharedWord(spouse, false), RateText(rate), AmountToString(tax * 100.0),
                               FormatLong(percent), RateText((1.0 - tax * share) * rate)});
    }
}

void AddCentredCell(CReportDef& report, std::string_view text) {
    report.AddTextCell(text);
    report.SetCellAlignment(kAlignCentre);
}

// The mix cell: the expected return of the current holdings, flagged when
// part of them has no asset class. True when the footnote is due.
bool AddMixCell(CReportDef& report, const CInvPort& portfolio) {
    CCell unclassified;
    const double mixReturn = portfolio.GetMixReturn(unclassified).Get();
    if (!(portfolio.GetHoldings().Total() > 0.0)) {
        AddCentredCell(report, FormatDbText(412));
        return false;
    }
    if (unclassified >= 1.0) {
        AddCentredCell(report, FormatDbText(411));
        return true;
    }
    const std::string rate = PercentOneDecimal(mixReturn);
    AddCentredCell(report, unclassified > 0.0 ? rate + "% *" : rate + "%");
    return unclassified > 0.0;
}

// Whether some class of the mix lies more than the tolerance from the
// suggested mix.
bool StraysFrom(const CClassValueA& suggested, const CClassValueA& mix) {
    CClassValueA difference(suggested);
    difference.Combine(
        mix, [](CCell value, CCell operand) { return value - operand; }, CClassValueA::kInsertMissing);
    for (int i = 0; i < difference.GetCount(); ++i)
        if (std::fabs(difference.At(i).value.Get()) > kMixTolerance) return true;
    return false;
}

void AddTableAndRates(CMoxDoc& doc, CReportDef& report, CClassValueA& planMix) {
    const bool before = NobodyRetiredToday(doc);
    const bool after = AnyoneStillRetires(doc);
    const bool oneMix = doc.GetSettings().GetOneOverallMix();
    AddHeadingRow(report, FormatDbText(403));
    report.AddDbTextRow(404);
    report.AddDbTextRow(405);

    report.NewRow(kRowColumnHeading);
    report.AddTextCell("");
    AddCentredCell(report, FormatDbText(406));
    if (before) AddCentredCell(report, FormatDbText(408));
    if (after) AddCentredCell(report, FormatDbText(410));
    report.KeepProvisionalRows();
    report.NewRow(kRowColumnHeading);
    report.AddTextCell("");
    AddCentredCell(report, FormatDbText(407));
    if (before) AddCentredCell(report, FormatDbText(409));
    if (after) AddCentredCell(report, FormatDbText(409));

    bool footnote = false;
    for (CInvPort* portfolio : doc.GetProjection().ListedPortfolios()) {
        report.NewRow(kRowDetail);
        report.AddTextCell(portfolio->GetCaption(true));
        footnote = AddMixCell(report, *portfolio) || footnote;
        if (before) AddCentredCell(report, RateText(portfolio->GetPlannedReturn(0).Get()));
        if (after) AddCentredCell(report, RateText(portfolio->GetPlannedReturn(1).Get()));
        if (oneMix)
            planMix.Combine(
                portfolio->GetHoldings(), [](CCell value, CCell operand) { return value + operand; },
                CClassValueA::kInsertMissing);
    }
    report.NewRow(kRowPlain);
    if (oneMix) planMix.Normalize();
    if (footnote) report.AddDbTextRow(413);
    report.AddDbTextRow(414);
    report.AddDbTextRow(415);

    AddJointAfterTaxRows(doc, report, doc.GetJointTaxablePort());
    AddAfterTaxRows(doc, report, doc.GetSelfTaxablePort(), {419, 420}, true);
    if (doc.HasSpouse()) AddAfterTaxRows(doc, report, doc.GetSpouseTaxablePort(), {421, 422}, false);

    report.AddDbTextRow(423);
    AddHeadingRow(report, FormatDbText(424));
    report.AddDbTextRow(425);
    report.AddDbFormatRow(426, {PercentOneDecimal(doc.GetFrontierLowerBound().Get()),
                                PercentOneDecimal(doc.GetFrontierUpperBound().Get())});
}

// The planned rate and the bound it passes as percentages with the fewest
// decimals (one to three) that tell them apart; none when even three do
// not, for a difference the reader could not see is no caution.
std::optional<std::pair<std::string, std::string>> DistinctPercents(double rate, double bound) {
    for (int decimals = 1; decimals <= 3; ++decimals) {
        const std::string planned = FormatMoney(rate * 100.0, decimals);
        const std::string suggested = FormatMoney(bound * 100.0, decimals);
        if (planned != suggested) return std::make_pair(planned, suggested);
    }
    return std::nullopt;
}

// A planned rate outside the suggested mixes' range: the caution's lead in
// class 4, then its sentence with the rate and the mix's return it passes.
void CheckPlannedRate(CReportDef& report, AlertClass alertClass, double rate, const std::string& name,
                      uint32_t aboveLead, uint32_t above, uint32_t belowLead, uint32_t below, double lower,
                      double upper) {
    uint32_t lead = 0;
    uint32_t row = 0;
    double bound = 0.0;
    if (rate > upper) {
        lead = aboveLead;
        row = above;
        bound = upper;
    } else if (rate < lower) {
        lead = belowLead;
        row = below;
        bound = lower;
    } else {
        return;
    }
    const auto percents = DistinctPercents(rate, bound);
    if (!percents) return;
    AddCautionLead(report, alertClass, lead);
    report.AddDbFormatRow(row, {percents->first + "%", name, percents->second});
}

void CheckPortfolios(CMoxDoc& doc, CReportDef& report, AlertClass alertClass, const CClassValueA& planMix) {
    const bool oneMix = doc.GetSettings().GetOneOverallMix();
    const double lower = doc.GetFrontierLowerBound().Get();
    const double upper = doc.GetFrontierUpperBound().Get();
    std::vector<CInvPort*> portfolios = doc.GetProjection().ListedPortfolios();
    if (oneMix) portfolios = {doc.GetSelfTaxablePort()};
    for (CInvPort* portfolio : portfolios) {
        if (portfolio == nullptr) continue;
        const std::string name = oneMix ? FormatDbText(389) : portfolio->GetCaption(false);
        // The planned returns that choose the portfolio's suggested mix: the
        // one overall mix's with the plan's one mix.
        const CInvPort& planned = portfolio->MixSource();
        CheckPlannedRate(report, alertClass, planned.GetPlannedReturn(0).Get(), name, 605, 427, 607, 428, lower, upper);
        CheckPlannedRate(report, alertClass, planned.GetPlannedReturn(1).Get(), name, 606, 429, 608, 430, lower, upper);
        if (alertClass != kAlertTopic) continue;
        const double today = planned.GetPlannedReturnAt(TodaySDate()).Get();
        if (today < lower || today > upper) continue;
        CClassValueA mix(portfolio->GetHoldings());
        mix.Normalize();
        const CAssetAlloc* allocation = portfolio->SuggestedAllocationAt(TodaySDate());
        const CClassValueA* suggested = allocation != nullptr ? &allocation->GetMix() : nullptr;
        const CClassValueA none;
        const std::string tolerance = FormatGeneralText(kMixTolerance * 100.0);
        if (StraysFrom(suggested != nullptr ? *suggested : none, oneMix ? planMix : mix))
            report.AddDbFormatRow(431, {name, tolerance, PercentOneDecimal(today)});
        else
            report.AddDbFormatRow(432, {name, tolerance});
    }
}

}  // namespace

void BuildPortfolioValueReport(CMoxDoc& doc, CReportDef& report) {
    BuildOneSectionTopic(doc, report, kPortfolioValueTitle, AddPortfolioValueIntro, AddPortfolioValueRows);
}

void AddPortfolioValueRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic && alertClass != kAlertCautions) return;
    CClassValueA planMix;
    if (alertClass == kAlertTopic) {
        const TopicDates dates = TopicDates::Of(doc);
        if (NobodyRetiredToday(doc)) {
            const std::string years = YearsWithBit(doc, kPortfolioRoseBit, dates.planStart, dates.beforeEnd);
            const PlanStatus status = TopicStatus(doc);
            if (!years.empty())
                report.AddDbFormatRow(397, {years, status <= 2   ? FormatDbText(398)
                                                   : status <= 4 ? FormatDbText(399)
                                                                 : std::string()});
            else
                report.AddDbTextRow(396);
        }
        if (AnyoneStillRetires(doc)) {
            const std::string years = YearsWithBit(doc, kPortfolioRoseBit, dates.afterStart, dates.lastMonth);
            if (!years.empty())
                report.AddDbFormatRow(401, {years});
            else
                report.AddDbTextRow(400);
        }
        // "When each of you retires" speaks of two people; one alone retires.
        report.AddDbTextRow(!IsRetirementAhead(doc) ? 497 : doc.HasSpouse() ? 395 : 627);
        AddRetirementValueTable(doc, report, {true, true, true}, dates.planStart, dates.lastMonth);
        AddTableAndRates(doc, report, planMix);
    }
    CheckPortfolios(doc, report, alertClass, planMix);
}
