/*
 * Builds and tears down the plan document and answers what plan objects ask of it: portfolio
 * values, asset-class names, retirement and event dates. Construction ties the lists, performance
 * records and people to the plan, then adds a CPP benefit for each person. A moved event date is
 * stored first, then broadcast to the lists, and the recalculation is requested last. SetEventDate
 * refuses an index until the table has been sized, as InitEventDates does.
 */
#include "document/moxdoc.h"

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/plan_totals.h"
#include "plan/plan_portfolio.h"
#include "portfolio/asset_class.h"

IMPLEMENT_SERIAL(CMoxDoc, CObject, CMoxDoc::kSchema)

namespace {

// The named event dates, string-table texts 6633-6638.
constexpr uint32_t kFirstEventTextId = 6633;
constexpr int kNamedEvents = 6;

}  // namespace

CMoxDoc::CMoxDoc() : CMoxDoc(PlanSeriesCalculations()) {}

// m_assumptions is declared after m_projection and so is not yet constructed here: the
// projection's constructor may bind the reference but must not use it.
CMoxDoc::CMoxDoc(const DocSeriesCalculations& calculations)
    : m_projection(*this, m_changes, m_objects, m_info, m_settings, m_taxSettings, m_assumptions, calculations) {
    // Made with no plan current, so that no other plan's people shape them;
    // the plan current around the construction stays current after it.
    ScopedCurrentPlan none(nullptr);
    for (CEffGenA* list : m_objects.lists) list->SetPlan(this);
    m_investPerforms.SetPlan(this);
    m_info.SetPlan(this);
    auto self = std::make_unique<CCppBenefits>(EffKindsOwnerSelf());
    auto spouse = std::make_unique<CCppBenefits>(EffKindsOwnerSpouse());
    // Taken before the moves below, which hand ownership to the income list; these pointers do not
    // own.
    m_objects.cppSelf = self.get();
    m_objects.cppSpouse = spouse.get();
    m_objects.incomes.Add(std::move(self));
    m_objects.incomes.Add(std::move(spouse));
    m_objects.insInfos.EnsureRecords();
}

CMoxDoc::~CMoxDoc() {
    DeleteContents();
    // Leaves no current-plan pointer to a destroyed document.
    if (CurrentPlan() == this) SetCurrentPlan(nullptr);
}

CEffGen* CMoxDoc::GetTaxablePort(TaxablePort port) { return m_objects.GoalTaxablePort(port); }

CCell CMoxDoc::GetTaxablePortValue(TaxablePort port) {
    const CPlanPortfolio* portfolio = AsPlanPortfolio(GetTaxablePort(port));
    return portfolio != nullptr ? portfolio->GetValue() : CCell();
}

CCell CMoxDoc::GetTaxablePortReturnAt(bool spouse, CSDate date) {
    const CPlanPortfolio* portfolio = AsPlanPortfolio(GetTaxablePort(spouse ? TaxablePort::Spouse : TaxablePort::Self));
    return portfolio != nullptr ? portfolio->GetPlannedReturnAt(date) : CCell();
}

std::string CMoxDoc::GetAssetClassName(AssetClassRef assetClass) {
    const CAssetClass* found = ResolveAssetClassRef(assetClass, &m_assetClassSource);
    return found != nullptr ? found->GetName() : std::string();
}

void CMoxDoc::BroadcastEvent(int event, PlanEventData data) {
    ScopedCurrentPlan current(this);
    for (CEffGenA* list : m_objects.lists) list->BroadcastEvent(event, data);
    if (event == kEventDateMoved) SetDirty(kDirtyRecalc);
}

bool CMoxDoc::IsEveryoneRetired() const {
    const CSDate today = TodaySDate();
    return CSDate::YouRetire().Resolve(&m_eventDates) <= today &&
           CSDate::SpouseRetire().Resolve(&m_eventDates) <= today;
}

void CMoxDoc::InitEventDates() {
    m_eventDates.SetSize(kEventDateCount);
    for (int i = 0; i < kEventDateCount; ++i) {
        std::string text;
        // Entry 0 takes text 6633 and entry 5 text 6638; entries 6 and up keep an empty text.
        if (i < kNamedEvents) LoadResString(text, kFirstEventTextId + static_cast<uint32_t>(i));
        m_eventDates.At(i).SetText(text);
        m_eventDates.At(i).SetDate(CSDate());
    }
}

bool CMoxDoc::SetEventDate(int k, CSDate date) {
    // A reference given as the date resolves through this plan's dates.
    ScopedCurrentPlan current(this);
    // k counts from 1, so event 13 is entry 12.
    if (k < 1 || k > kEventDateCount || k > m_eventDates.GetCount()) return false;
    CStrDate& event = m_eventDates.At(k - 1);
    const CSDate resolved = date.Resolve(&m_eventDates);
    // Read before the store, since listeners get the old month. An event that already resolves to
    // the same month is left as stored, even if it is a reference.
    const CSDate old = event.GetDate().Resolve(&m_eventDates);
    if (resolved.GetRaw() == old.GetRaw()) return false;
    event.SetDate(resolved);
    BroadcastEvent(kEventDateMoved, EventDateMove{k, old});
    return true;
}
