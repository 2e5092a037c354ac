/*
 * Collects a saved plan's key figures into one PlanSummary record and writes them as named entries
 * to a sink. ExportPlanSummary fills the record from the document, the given source and the clock,
 * then passes it to WritePlanSummary, which shields the caller from errors while writing. Section
 * and entry names come from the string table by number, except the status key, which is a literal.
 */
#include "document/plan_summary.h"

#include <exception>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "platform/base/clock.h"

namespace {

constexpr uint32_t kSectionId = 6835;
constexpr uint32_t kName1Id = 6833;
constexpr uint32_t kBirthday1Id = 6829;
constexpr uint32_t kRetireAge1Id = 6836;
constexpr uint32_t kLifeExpect1Id = 6831;
constexpr uint32_t kName2Id = 6834;
constexpr uint32_t kBirthday2Id = 6830;
constexpr uint32_t kRetireAge2Id = 6837;
constexpr uint32_t kLifeExpect2Id = 6832;
constexpr uint32_t kSpouseIncludedId = 24014;
constexpr uint32_t kSelfTaxableRetirementId = 24001;
constexpr uint32_t kSelfTaxableEndId = 24002;
constexpr uint32_t kSelfTaxDefRetirementId = 24005;
constexpr uint32_t kSelfTaxDefEndId = 24006;
constexpr uint32_t kSpouseTaxableRetirementId = 24003;
constexpr uint32_t kSpouseTaxableEndId = 24004;
constexpr uint32_t kSpouseTaxDefRetirementId = 24007;
constexpr uint32_t kSpouseTaxDefEndId = 24008;
constexpr uint32_t kFileNameId = 24010;
constexpr uint32_t kDateSavedId = 24009;
constexpr uint32_t kPlanTypeId = 24011;
constexpr uint32_t kRapidoPlanId = 24012;
constexpr uint32_t kFullPlanId = 24013;
const char kStatusKey[] = "Plan_Status";
const char kUnknownStatus[] = "Unknown plan status";

constexpr uint32_t kWorkingId = 6459;
constexpr uint32_t kCheckCashFlowId = 6449;
constexpr uint32_t kAssetsToSellId = 6452;
constexpr uint32_t kDoesNotSucceedId = 6453;

std::string Text(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

// Writes the same set of entries for each plan, with or without a spouse. The section is opened
// before its first entry.
void Write(const PlanSummary& summary, CPlanSummarySink& sink) {
    const std::string section = Text(kSectionId);
    auto text = [&](uint32_t key, const std::string& value) { sink.WriteText(section, Text(key), value); };
    auto value = [&](uint32_t key, double amount) { sink.WriteValue(section, Text(key), amount); };
    const bool spouse = summary.hasSpouse;

    sink.OpenSection(section);
    text(kName1Id, summary.self.name);
    text(kBirthday1Id, summary.self.birthDate);
    text(kRetireAge1Id, std::to_string(summary.self.retireAge));
    text(kLifeExpect1Id, std::to_string(summary.self.deathAge));
    // Without a spouse these four entries are written as empty text rather than left out, so their
    // keys are present in either case.
    text(kName2Id, spouse ? summary.spouse.name : std::string());
    text(kBirthday2Id, spouse ? summary.spouse.birthDate : std::string());
    text(kRetireAge2Id, spouse ? std::to_string(summary.spouse.retireAge) : std::string());
    text(kLifeExpect2Id, spouse ? std::to_string(summary.spouse.deathAge) : std::string());
    text(kSpouseIncludedId, spouse ? "TRUE" : "FALSE");
    value(kSelfTaxableRetirementId, summary.selfValues.taxableAtRetirement);
    value(kSelfTaxableEndId, summary.selfValues.taxableAtEnd);
    value(kSelfTaxDefRetirementId, summary.selfValues.taxDeferredAtRetirement);
    value(kSelfTaxDefEndId, summary.selfValues.taxDeferredAtEnd);
    // Unlike the texts above, the spouse's amounts do not depend on the spouse flag: what the
    // source gave is written.
    value(kSpouseTaxableRetirementId, summary.spouseValues.taxableAtRetirement);
    value(kSpouseTaxableEndId, summary.spouseValues.taxableAtEnd);
    value(kSpouseTaxDefRetirementId, summary.spouseValues.taxDeferredAtRetirement);
    value(kSpouseTaxDefEndId, summary.spouseValues.taxDeferredAtEnd);
    text(kFileNameId, summary.path);
    sink.WriteDate(section, Text(kDateSavedId), summary.savedMonth, summary.savedDay, summary.savedYear);
    text(kPlanTypeId, Text(summary.rapidoPlan ? kRapidoPlanId : kFullPlanId));
    sink.WriteText(section, kStatusKey, PlanStatusHeadline(summary.status));
}

}  // namespace

// Statuses 1 and 2 share one headline. A number outside 0 to 4, such as 5 or -1, gives the fixed
// text instead of a string-table entry.
std::string PlanStatusHeadline(int status) {
    switch (status) {
    case 0: return Text(kWorkingId);
    case 1:
    case 2: return Text(kCheckCashFlowId);
    case 3: return Text(kAssetsToSellId);
    case 4: return Text(kDoesNotSucceedId);
    default: return kUnknownStatus;
    }
}

void WritePlanSummary(const PlanSummary& summary, CPlanSummarySink& sink) {
    // The summary lies outside the plan: whatever the library does, the
    // save it follows has succeeded.
    try {
        // An exception part way ends the writing, and entries already handed to the sink are not
        // taken back.
        Write(summary, sink);
    } catch (const std::exception&) {}
}

void CMoxDoc::ExportPlanSummary(const std::string& path, const CPlanSummarySource& source,
                                CPlanSummarySink& sink) const {
    // Event dates 1 and 2 are the retirements, 13 the month before the end
    // of the plan; this plan's own, whichever plan is current.
    const CSDate selfRetires = CSDate::MakeSymbolic(1).Resolve(&GetEventDates());
    const CSDate spouseRetires = CSDate::MakeSymbolic(2).Resolve(&GetEventDates());
    const CSDate end = CSDate::MakeSymbolic(13).Resolve(&GetEventDates());
    auto value = [&](SummaryPortfolio portfolio, CSDate date) { return source.PortfolioValue(portfolio, date); };
    // A person's taxable amount is their own portfolio plus half the joint one: 100,000 own and
    // 40,000 joint give 120,000. At the plan's end, where both people use the same date, the two
    // halves add up to the joint portfolio once.
    auto taxable = [&](SummaryPortfolio own, CSDate date) {
        return value(own, date) + 0.5 * value(SummaryPortfolio::jointTaxable, date);
    };

    PlanSummary summary;
    summary.hasSpouse = source.HasSpouse();
    summary.self = source.GetPerson(false);
    // Asked for even without a spouse; Write then leaves the person's texts blank.
    summary.spouse = source.GetPerson(true);
    // The values are matched to the fields by position: taxable at retirement and at the end, then
    // tax-deferred at the same two dates. All are plain amounts, so a swapped pair would still
    // compile and land under the wrong keys.
    summary.selfValues = {
        taxable(SummaryPortfolio::selfTaxable, selfRetires), taxable(SummaryPortfolio::selfTaxable, end),
        value(SummaryPortfolio::selfTaxDeferred, selfRetires), value(SummaryPortfolio::selfTaxDeferred, end)};
    summary.spouseValues = {
        taxable(SummaryPortfolio::spouseTaxable, spouseRetires), taxable(SummaryPortfolio::spouseTaxable, end),
        value(SummaryPortfolio::spouseTaxDeferred, spouseRetires), value(SummaryPortfolio::spouseTaxDeferred, end)};
    summary.path = path;
    // The saved date is the local date at the time of this call; it is not read from the file at
    // path.
    const LocalTime today = GetLocalTime();
    summary.savedMonth = today.month;
    summary.savedDay = today.day;
    summary.savedYear = today.year;
    summary.rapidoPlan = IsRapidoPlan();
    summary.status = source.GetPlanStatus();
    WritePlanSummary(summary, sink);
}
