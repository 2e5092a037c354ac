#include "document/moxdoc.h"

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/assumption_people.h"
#include "document/plan_totals.h"
#include "plan/plan_portfolio.h"
#include "platform/base/scoped_value.h"
#include "portfolio/asset_class.h"
#include "tax/rrsp_contrib.h"

IMPLEMENT_SERIAL(CMoxDoc, CObject, CMoxDoc::kSchema)

namespace {

// The named event dates, string-table texts 6633-6638.
constexpr uint32_t kFirstEventTextId = 6633;
constexpr int kNamedEvents = 6;
// "Inflation" and its default rate "0.033".
constexpr uint32_t kInflationNameId = 50077;
constexpr uint32_t kInflationRateId = 50078;
constexpr double kDefaultInflation = 0.033;

}  // namespace

CMoxDoc::CMoxDoc() : CMoxDoc(PlanSeriesCalculations()) {}

CMoxDoc::CMoxDoc(const DocSeriesCalculations& calculations) : m_projection(*this, calculations) {
    // Made with no plan current, so that no other plan's people shape them;
    // the plan current around the construction stays current after it.
    ScopedCurrentPlan none(nullptr);
    for (CEffGenA* list : m_objects.lists) list->SetPlan(this);
    m_investPerforms.SetPlan(this);
    m_info.SetPlan(this);
    auto self = std::make_unique<CCppBenefits>(EffKindsOwnerSelf());
    auto spouse = std::make_unique<CCppBenefits>(EffKindsOwnerSpouse());
    m_objects.cppSelf = self.get();
    m_objects.cppSpouse = spouse.get();
    m_objects.incomes.Add(std::move(self));
    m_objects.incomes.Add(std::move(spouse));
    m_objects.insInfos.EnsureRecords();
}

CMoxDoc::~CMoxDoc() {
    DeleteContents();
    if (CurrentPlan() == this) SetCurrentPlan(nullptr);
}

CEffGen* CMoxDoc::GetTaxablePort(TaxablePort port) { return GoalTaxablePort(port); }

CEffGen* CMoxDoc::GoalTaxablePort(TaxablePort port) const {
    const CGoal* goal = m_objects.goals.GetSize() > 0 ? m_objects.goals.GetGoal(0) : nullptr;
    if (goal == nullptr) return nullptr;
    switch (port) {
    case TaxablePort::Self: return goal->GetSelfTaxablePort();
    case TaxablePort::Spouse: return goal->GetSpouseTaxablePort();
    case TaxablePort::Joint: return goal->GetJointTaxablePort();
    }
    return nullptr;
}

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

void CMoxDoc::SetDirty(DocDirtyFlags bits) {
    if (bits & kDirtyRecalc) bits |= kDirtyViews | kDirtyInsurance;
    m_dirtyFlags = static_cast<DocDirtyFlags>(m_dirtyFlags | bits);
    m_modified = 1;
    if (!IsRapidoPlan()) m_maySwitchToRapidoPlan = 0;
}

void CMoxDoc::BroadcastEvent(int event, PlanEventData data) {
    ScopedCurrentPlan current(this);
    for (CEffGenA* list : m_objects.lists) list->BroadcastEvent(event, data);
    if (event == kEventDateMoved) SetDirty(kDirtyRecalc);
}

void CMoxDoc::RebuildDirtyGenerators() {
    ScopedCurrentPlan current(this);
    constexpr GenList kOrder[] = {
        GenList::Assets,   GenList::Loans, GenList::Incomes,   GenList::Pensions, GenList::InsurancePolicies,
        GenList::Expenses, GenList::Homes, GenList::Dependants};
    for (GenList list : kOrder) GetGeneratorList(list).RegenerateDirty(*this);
    // An RRSP contribution puts its build off by one regeneration pass, and
    // the walk above took its earlier effects: those that put it off build
    // now, before the accounts and the RRSP series read their deposits. Left
    // to the next recalculation, a contribution dirty in every recalculation
    // (a share of salary is) would pay in only in every other one. Those
    // built above are not built again.
    CEffGenA& expenses = GetGeneratorList(GenList::Expenses);
    for (int i = 0; i < expenses.GetSize(); ++i) {
        CEffGen* generator = expenses.GetGenerator(i);
        if (generator == nullptr || generator->GetRuntimeClass() != RUNTIME_CLASS(CRrspContrib)) continue;
        if (static_cast<CRrspContrib*>(generator)->BuildsOnNextRequest() &&
            CEffGenA::NeedsRebuild(*this, generator, true))
            generator->BuildEffects(*this);
    }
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
        if (i < kNamedEvents) LoadResString(text, kFirstEventTextId + static_cast<uint32_t>(i));
        m_eventDates.At(i).SetText(text);
        m_eventDates.At(i).SetDate(CSDate());
    }
}

bool CMoxDoc::HasSpouse() const {
    const CAssumptionPeople* people = m_assumptions.GetPeople();
    return people != nullptr && people->HasSpouse();
}

bool CMoxDoc::SetEventDate(int k, CSDate date) {
    // A reference given as the date resolves through this plan's dates.
    ScopedCurrentPlan current(this);
    if (k < 1 || k > kEventDateCount || k > m_eventDates.GetCount()) return false;
    CStrDate& event = m_eventDates.At(k - 1);
    const CSDate resolved = date.Resolve();
    const CSDate old = event.GetDate().Resolve();
    if (resolved.GetRaw() == old.GetRaw()) return false;
    event.SetDate(resolved);
    BroadcastEvent(kEventDateMoved, EventDateMove{k, old});
    return true;
}

void CMoxDoc::CreateDefaultNamedRates() {
    std::string name;
    LoadResString(name, kInflationNameId);
    double rate = kDefaultInflation;
    if (!LoadNumberString(rate, kInflationRateId)) rate = kDefaultInflation;
    m_namedRates.RemoveAll();
    m_namedRates.Add(CDetail(name, rate));
}

bool CMoxDoc::SetInflationRate(CCell rate) {
    if (m_namedRates.GetCount() == 0) return false;
    CDetail& inflation = m_namedRates.At(0);
    if (inflation.GetFirst() == rate) return false;
    inflation.SetFirst(rate);
    BroadcastEvent(kInflationChanged, {});
    return true;
}

void CMoxDoc::RecalcInsuranceNeeds() {
    if (!TestDirty(kDirtyInsurance) || m_insuranceBusy != 0) return;
    const ScopedValue<uint32_t> busy(m_insuranceBusy, 1);
    const auto analyse = [this](CInsInfo* record) {
        if (record == nullptr) return;
        record->RunNeedsAnalysis(*this);
        record->RecalcNeeds();
        record->RemoveAnalysisObjects();
    };
    analyse(GetYourInsInfo());
    if (HasSpouse()) analyse(GetSpouseInsInfo());
    ClearDirty(kDirtyInsurance);
}
