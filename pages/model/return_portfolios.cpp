/*
 * Picks the portfolios a planned-return page lists, and supplies the dates and the foreign-content
 * flag that go with a portfolio. OfferedPortfolios walks the plan's list once, tells owners apart
 * by comparing pointers with the document's own ports, and drops an entry whose owner is at the
 * wrong stage for the variant. The horizon functions split one question in two: whose dates bound
 * a portfolio, and what the event dates resolve to. ChooseForeignContentFor writes its result into
 * the plan's settings.
 */
#include "pages/model/return_portfolios.h"

#include "document/moxdoc.h"
#include "portfolio/inv_port.h"
#include "portfolio/person_predicates.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

constexpr int kDependantBit = 15;

// Whether a person's portfolio is offered: the person alive today and, on
// the page before retirement, not retired; after it, still retiring alive.
bool PersonOffered(CMoxDoc& doc, bool spouse, ReturnVariant variant) {
    const CStrDateA* events = doc.GetEventDateSource();
    if (spouse && !IsSpouseAliveToday(doc.HasSpouse(), events)) return false;
    if (variant == ReturnVariant::Before) return !IsRetiredToday(spouse, events);
    return StillRetires(spouse, events);
}

}  // namespace

std::vector<CInvPort*> OfferedPortfolios(CMoxDoc& doc, ReturnVariant variant) {
    ScopedCurrentPlan current(&doc);
    std::vector<CInvPort*> offered;
    const CEffGenA& portfolios = doc.GetPortfolioList();
    const CInvPort* spouseOwn[] = {doc.GetSpouseTaxDefPort(), doc.GetSpouseTaxablePort()};
    const CInvPort* yourOwn[] = {doc.GetSelfTaxDefPort(), doc.GetSelfTaxablePort()};
    const CInvPort* joint = doc.GetJointTaxablePort();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i));
        // The plan's list can yield entries that are not investment portfolios; the cast gives
        // null for them and they are passed over.
        if (portfolio == nullptr) continue;
        if (portfolio == spouseOwn[0] || portfolio == spouseOwn[1]) {
            if (!PersonOffered(doc, true, variant)) continue;
        } else if (portfolio->GetKinds().Test(kDependantBit)) {
            if (variant == ReturnVariant::After) continue;
        } else if (portfolio == yourOwn[0] || portfolio == yourOwn[1]) {
            if (!PersonOffered(doc, false, variant)) continue;
        } else if (portfolio == joint) {
            // After retirement the joint portfolio is offered without a date test. Before it,
            // today's month must lie strictly before the event, so the portfolio drops out in the
            // event's own month.
            if (variant == ReturnVariant::Before &&
                !MonthBefore(TodaySDate(), CSDate::EventDate14(), doc.GetEventDateSource()))
                continue;
        }
        // A portfolio that matches none of the branches above is offered in both variants.
        offered.push_back(portfolio);
    }
    return offered;
}

HorizonOwner HorizonOwnerOf(CMoxDoc& doc, const CInvPort* portfolio) {
    // The null test keeps a missing portfolio from matching a port the plan lacks, which would be
    // null too; it falls through to the household.
    if (portfolio != nullptr && portfolio == doc.GetSelfTaxDefPort()) return HorizonOwner::You;
    if (portfolio != nullptr && portfolio == doc.GetSpouseTaxDefPort()) return HorizonOwner::Spouse;
    return HorizonOwner::Household;
}

HorizonDates ReadHorizonDates(CMoxDoc& doc) {
    const CStrDateA* events = &doc.GetEventDates();
    HorizonDates dates;
    dates.today = TodaySDate();
    dates.yourRetirement = CSDate::YouRetire().Resolve(events);
    dates.spouseRetirement = CSDate::SpouseRetire().Resolve(events);
    dates.earlierRetirement = CSDate::EventDate14().Resolve(events);
    dates.yourDeath = CSDate::MakeSymbolic(event_date::kYourDeath).Resolve(events);
    dates.spouseDeath = CSDate::MakeSymbolic(event_date::kSpouseDeath).Resolve(events);
    dates.endOfPlan = CSDate::EndOfPlan().Resolve(events);
    return dates;
}

void ChooseForeignContentFor(CMoxDoc& doc, bool portfolioTakesForeignContent) {
    CPlanSettings& settings = doc.GetSettings();
    settings.SetUnlimitedForeignContent(portfolioTakesForeignContent && settings.GetForeignContentOption());
}
