#include "document/moxdoc.h"

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/assumption_people.h"
#include "document/plan_totals.h"
#include "plan/plan_portfolio.h"
#include "portfolio/asset_class.h"
#include "tax/tax_rate_table.h"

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

CMoxDoc* GetDoc() { return dynamic_cast<CMoxDoc*>(CurrentPlan()); }

CMoxDoc::CMoxDoc() : CMoxDoc(PlanSeriesCalculations()) {}

CMoxDoc::CMoxDoc(const DocSeriesCalculations& calculations) : m_projection(*this, calculations) {
    // Made with no plan current, so that no other plan's people shape them;
    // the plan current around the construction stays current after it.
    ScopedCurrentPlan none(nullptr);
    for (CEffGenA* list : m_objects.lists) list->SetPlan(this);
    m_investPerforms.SetPlan(this);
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

CTaxInfo& CMoxDoc::GetTaxInfo(bool firstPerson, TaxPeriod period) {
    const size_t index = (firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0);
    return m_taxInfos[index];
}

CCell CMoxDoc::GetTaxRateSelfAt(CSDate date) { return TaxRateBeforeOrIn(true, date); }

CCell CMoxDoc::GetTaxRateSpouseAt(CSDate date) { return TaxRateBeforeOrIn(false, date); }

CCell CMoxDoc::TaxRateBeforeOrIn(bool firstPerson, CSDate date) {
    // The retirement month already takes the rate in retirement (the income
    // tax series, which counts it as a working month, has its own rule).
    ScopedCurrentPlan current(this);
    const CSDate retirement = firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire();
    const TaxPeriod period = date < retirement ? TaxPeriod::BeforeRetirement : TaxPeriod::InRetirement;
    return GetTaxInfo(firstPerson, period).GetAverageRate();
}

CCell CMoxDoc::GetTopMarginalRateSelf() {
    // The rate of the top bracket: an income above every threshold.
    constexpr double kTopIncome = 99999999.99;
    return AppTaxRateTable().MarginalRate(TaxInfoSelfBefore().GetProvince(), kTopIncome) * 0.01;
}

std::vector<IncomeToday> CMoxDoc::GetIncomesToday() const {
    std::vector<IncomeToday> incomes;
    for (int i = 0; i < m_objects.incomes.GetSize(); ++i) {
        const CIncome* income = m_objects.incomes.GetIncome(i);
        if (income == nullptr) continue;
        const CIndexedAmt* amount = income->GetIndexedAmt();
        incomes.push_back({income->GetKinds(), income->GetStartDate(), income->GetEndDate(),
                           amount != nullptr ? amount->AmountToday() : CCell()});
    }
    return incomes;
}

bool CMoxDoc::HasSpouse() const {
    const CAssumptionPeople* people = m_assumptions.GetPeople();
    return people != nullptr && people->HasSpouse();
}

std::string CMoxDoc::GetPersonName(bool firstPerson) const {
    return firstPerson ? m_info.GetYourName() : m_info.GetSpouseName();
}

int16_t CMoxDoc::GetCppStartAge(bool firstPerson) const {
    return firstPerson ? m_info.GetYourCppStartAge() : m_info.GetSpouseCppStartAge();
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

CFlagSet CMoxDoc::SetExcludedKinds(const CFlagSet& mask) {
    const CFlagSet previous = m_excludedKinds;
    if (mask == previous) return previous;
    m_excludedKinds = mask;
    SetDirty(kDirtyRecalc);
    BroadcastEvent(kExcludedKindsChanged, {});
    return previous;
}

bool CMoxDoc::SetLivingExpenseStopDate(CSDate date) {
    ScopedCurrentPlan current(this);
    if (date.Resolve().GetRaw() == m_livingExpenseStopDate.Resolve().GetRaw()) return false;
    m_livingExpenseStopDate = date;
    BroadcastEvent(kLivingExpenseStopChanged, {});
    return true;
}

bool CMoxDoc::SetSellInvestmentsForShortfalls(bool sell) {
    if (sell == GetSellInvestmentsForShortfalls()) return false;
    m_sellForShortfalls = sell ? 1 : 0;
    SetDirty(kDirtyRecalc);
    return true;
}

bool CMoxDoc::SetRetirementExpenseFactor(CCell factor) {
    if (factor == m_retirementExpenseFactor) return false;
    m_retirementExpenseFactor = factor;
    SetDirty(kDirtySetting);
    BroadcastEvent(kRetirementFactorChanged, {});
    return true;
}

bool CMoxDoc::SetSurvivorExpenseFactor(CCell factor) {
    if (factor == m_survivorExpenseFactor) return false;
    m_survivorExpenseFactor = factor;
    SetDirty(kDirtySetting);
    BroadcastEvent(kSurvivorFactorChanged, {});
    return true;
}

bool CMoxDoc::SetOneInvestmentMix(bool on) {
    if (GetOneOverallMix() == on) return false;
    m_oneInvestmentMix = on ? 1 : 0;
    SetDirty(kDirtyRecalc);
    return true;
}

bool CMoxDoc::SetForeignContentOption(bool on) {
    if (GetForeignContentOption() == on) return false;
    m_foreignContent = on ? 1 : 0;
    m_foreignContentCopy = m_foreignContent;
    SetDirty(kDirtyViews);
    return true;
}

void CMoxDoc::RecalcInsuranceNeeds() {
    if (!TestDirty(kDirtyInsurance) || m_insuranceBusy != 0) return;
    m_insuranceBusy = 1;
    const auto analyse = [this](CInsInfo* record) {
        if (record == nullptr) return;
        record->RunNeedsAnalysis(*this);
        record->RecalcNeeds();
        record->RemoveAnalysisObjects();
    };
    analyse(GetYourInsInfo());
    if (HasSpouse()) analyse(GetSpouseInsInfo());
    ClearDirty(kDirtyInsurance);
    m_insuranceBusy = 0;
}
