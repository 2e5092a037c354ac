/*
 * Questions the plan's own data for the alerts report: assumed rates outside fixed limits, and
 * homes held at the same time. Each caution compares one figure with its limits and adds a lead
 * row and a sentence, while the homes check gathers its pairs into a single sentence under one
 * lead. Where nothing is found no row is added, which lets the report's builder tell that there
 * are no alerts.
 */
#include "results/model/report_alerts_checks.h"

#include <string>

#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "results/model/report_alerts.h"

namespace {

constexpr uint32_t kInflationLead = 609;
constexpr uint32_t kInflationText = 269;
constexpr uint32_t kOverlapLead = 585;
// Start, pairs and end are joined into one text row by AddOverlappingHomesAlert.
constexpr uint32_t kOverlapStart = 284;
constexpr uint32_t kOverlapPair = 285;
constexpr uint32_t kOverlapEnd = 286;
constexpr uint32_t kSweepLead = 614;
constexpr uint32_t kSweepText = 278;

// One person's average tax rate in one period, with the lead rows and
// sentences of a rate above and below the usual range.
struct TaxRateCheck {
    // Also picks the tax record to read; entries with false are skipped in a plan without a
    // spouse.
    bool firstPerson;
    TaxPeriod period;
    uint32_t highLead;
    uint32_t highText;
    uint32_t lowLead;
    uint32_t lowText;
};

// In the order the cautions list them: the first person's two rates, then
// the spouse's.
constexpr TaxRateCheck kTaxRateChecks[] = {
    {true, TaxPeriod::BeforeRetirement, 611, 270, 610, 272},
    {true, TaxPeriod::InRetirement, 613, 274, 612, 276},
    {false, TaxPeriod::BeforeRetirement, 611, 271, 610, 273},
    {false, TaxPeriod::InRetirement, 613, 275, 612, 277},
};

// A fraction as a whole percentage: 0.46 is "46".
std::string WholePercent(double fraction) { return AmountToString(fraction * 100.0); }

void AddCaution(CReportDef& report, uint32_t lead, uint32_t text, double fraction) {
    report.AddBlueTextRow(lead);
    report.AddDbFormatRow(text, {WholePercent(fraction)});
}

void AddInflationCaution(CMoxDoc& doc, CReportDef& report) {
    const CDocNamedRates& rates = doc.GetNamedRates();
    // Entry 0 is read as the inflation rate, so an empty list has to leave before that.
    if (rates.GetCount() == 0) return;
    const double inflation = rates.GetRate(0).Get();
    uint32_t word = 0;
    // The limits themselves pass: 0.08 and 0.02 add nothing, while 0.09 takes the high word and
    // 0.01 the low one.
    if (inflation > kHighInflation)
        word = kHighWord;
    else if (inflation < kLowInflation)
        word = kLowWord;
    else
        return;
    double usual = 0.0;
    LoadNumberString(usual, kUsualInflationId);
    report.AddBlueTextRow(kInflationLead);
    report.AddDbFormatRow(kInflationText,
                          {RateString(RateSpec(inflation)), FormatDbText(word), RateString(RateSpec(usual))});
}

// Both ends belong to a period, and two periods overlap when either starts inside the other. One
// ending in June 2025 and one starting in June 2025 therefore overlap through the shared month.
bool Overlap(CSDate aStart, CSDate aEnd, CSDate bStart, CSDate bEnd) {
    return (aStart >= bStart && aStart <= bEnd) || (bStart >= aStart && bStart <= aEnd);
}

}  // namespace

void AddAssumptionCautions(CMoxDoc& doc, CReportDef& report) {
    AddInflationCaution(doc, report);
    for (const TaxRateCheck& check : kTaxRateChecks) {
        if (!check.firstPerson && !doc.HasSpouse()) continue;
        const CTaxInfo& record = doc.GetTaxInfo(check.firstPerson, check.period);
        // A rate nobody chose is the table's for the person's income, year
        // by year: nothing the household set to caution about.
        if (record.FollowsIncomes()) continue;
        const double rate = record.GetAverageRate().Get();
        // A chosen rate of 0.46 adds the high lead and text, 0.09 the low ones, and exactly 0.45
        // or 0.10 neither.
        if (rate > kHighAverageTaxRate)
            AddCaution(report, check.highLead, check.highText, rate);
        else if (rate < kLowAverageTaxRate)
            AddCaution(report, check.lowLead, check.lowText, rate);
    }
    const double sweep = doc.GetSettings().GetSweepFraction().Get();
    // A setting of the whole plan, so it is checked once, outside the loop over persons. A share
    // of exactly 0.5 adds nothing.
    if (sweep > kLargeSweepFraction) AddCaution(report, kSweepLead, kSweepText, sweep);
}

void AddOverlappingHomesAlert(CMoxDoc& doc, CReportDef& report) {
    const CHomeA& homes = doc.GetHomeList();
    const CStrDateA* events = &doc.GetEventDates();
    std::string text = FormatDbText(kOverlapStart);
    bool any = false;
    for (int a = 0; a < homes.GetSize(); ++a) {
        const CHome* first = homes.GetHome(a);
        const CSDate aStart = first->GetStartDate().Resolve(events);
        const CSDate aEnd = first->GetEndDate().Resolve(events);
        // Starting after a compares each pair once and no home with itself: three homes owned
        // together give 0-1, 0-2 and 1-2.
        for (int b = a + 1; b < homes.GetSize(); ++b) {
            const CHome* second = homes.GetHome(b);
            if (!Overlap(aStart, aEnd, second->GetStartDate().Resolve(events), second->GetEndDate().Resolve(events)))
                continue;
            if (any) text += ", ";
            text += FormatDbText(kOverlapPair, {first->GetName(), second->GetName()});
            any = true;
        }
    }
    // The sentence is built apart from the report, so leaving here adds no row, not even the lead.
    if (!any) return;
    report.AddRedTextRow(kOverlapLead);
    report.AddTextRow(text + FormatDbText(kOverlapEnd));
}
