// The plan status as the results pages show it.

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "document/doc_object_lists.h"
#include "document/doc_projection.h"
#include "plan/info.h"
#include "portfolio/inv_port.h"

namespace {

// The status itself is the index into the table, so the order of the rows matters.
// DescribePlanStatus fills the sentenceId template with an amount and a dollars phrase for rows 0
// to 2, but with a year and a count of years for rows 3 and 4.
struct StatusRow {
    uint32_t headlineId;
    uint32_t fillColour;
    uint32_t textColour;
    int font;
    // Goes in front of the sentence in mode 3 only.
    uint32_t prefixId;
    uint32_t sentenceId;
    int iconId;
};

// Statuses 0-4.
constexpr StatusRow kStatusRows[] = {
    {6459, 0x7FFF7F, 0x000000, 0, 6461, 8228, 310}, {6449, 0x80FFFF, 0x000000, 0, 6487, 6448, 322},
    {6449, 0x80FFFF, 0x000000, 0, 6487, 6457, 322}, {6452, 0x0000FF, 0xFFFFFF, 3, 6561, 6451, 318},
    {6453, 0x0000FF, 0xFFFFFF, 3, 6561, 6450, 318},
};
// "Your plan doesn't work because you will never retire..."
constexpr uint32_t kNeverRetiresId = 6455;
constexpr uint32_t kTodaysDollarsId = 6456;
constexpr uint32_t kYearDollarsId = 6454;

}  // namespace

// Keeps the order of the document's list and passes over generators that are not a CInvPort. The
// spouse's two portfolios are recognised by address and left out while the plan has no spouse.
std::vector<CInvPort*> CDocProjection::ListedPortfolios() const {
    const CEffGen* spouseTaxDeferred = m_objects.GoalTaxDefPort(true);
    const CEffGen* spouseTaxable = m_objects.GoalTaxablePort(CPlanDocument::TaxablePort::Spouse);
    std::vector<CInvPort*> listed;
    for (int i = 0; i < m_objects.portfolios.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(m_objects.portfolios.GetGenerator(i));
        if (portfolio == nullptr) continue;
        const bool spouses = portfolio == spouseTaxDeferred || portfolio == spouseTaxable;
        if (spouses && !m_info.HasSpouse()) continue;
        listed.push_back(portfolio);
    }
    return listed;
}

double CDocProjection::InvestmentsThroughYear(CSDate date, bool todaysDollars) const {
    double sum = 0.0;
    for (const CInvPort* portfolio : ListedPortfolios()) sum += portfolio->ValueThroughYear(date, todaysDollars).Get();
    return sum;
}

// A negative status stands for the plan's own; any other is shown as given, unless the event falls
// after the end of the plan.
PlanStatusDisplay CDocProjection::DescribePlanStatus(bool todaysDollars, int mode, int status) {
    ScopedCurrentPlan current(&m_plan);
    if (status < 0) status = m_planStatus;
    const CStrDateA* events = m_plan.GetEventDateSource();
    const CSDate start = CSDate::StartOfPlan().Resolve(events);
    const CSDate end = CSDate::EndOfPlan().Resolve(events);
    CSDate d = CSDate::EventDate14().Resolve(events);
    bool neverRetires = false;
    // An event before the plan's start is moved to the start, so the year and the sum below belong
    // to the plan. One in the end month itself still counts as reached.
    if (d < start) {
        d = start;
    } else if (end < d) {
        status = 4;
        neverRetires = true;
    }
    // A higher status shares the last row: 6 is shown as 4.
    if (status > 4) status = 4;
    const StatusRow& row = kStatusRows[status];

    PlanStatusDisplay display;
    display.fillColour = row.fillColour;
    display.textColour = row.textColour;
    display.font = row.font;
    display.headline = ResText(row.headlineId);
    display.iconId = row.iconId;

    std::string sentence;
    if (neverRetires) {
        sentence = ResText(kNeverRetiresId);
    } else if (status <= 2) {
        // One flag picks both the sum and its wording, so they agree. An event this year reads as
        // today's dollars even if the caller asked otherwise.
        const bool today = todaysDollars || d.GetYear() == TodaySDate().GetYear();
        // The figure the plan summary's table shows at the first retirement,
        // not the value at the end of that year.
        const double sum = InvestmentsThroughYear(d, today);
        const std::string dollars =
            today ? ResText(kTodaysDollarsId) : FormatTemplate(ResText(kYearDollarsId), std::to_string(d.GetYear()));
        sentence = FormatTemplate(ResText(row.sentenceId), ShowCurrency(sum, 0), dollars);
    } else {
        const int failYear = m_statusDate.Resolve(events).GetYear();
        // Both end years count: failing in 2040 with a last year of 2045 gives 6.
        const int years = KeyDateRef13().Resolve(events).GetYear() - failYear + 1;
        sentence = FormatTemplate(ResText(row.sentenceId), std::to_string(failYear), std::to_string(years));
    }
    // Any mode but 0, 1 and 3 leaves the message as constructed.
    if (mode == 0) display.message = sentence;
    if (mode == 3) display.message = ResText(row.prefixId) + sentence;
    if (mode == 1) display.message = display.headline;
    return display;
}
