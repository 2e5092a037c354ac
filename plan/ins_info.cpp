/*
 * Finds how much life insurance a person needs by rewriting the live plan for a while, solving for
 * one benefit amount and undoing the rewrite. Objects added for a run belong to the plan's expense
 * and income lists; the record keeps bare pointers to them, so they are removed through those
 * lists. m_runPlan and m_active carry the run from step to step and tell the later ones whether
 * there is anything to solve or undo. The state guard has to exist before the first change to the
 * plan and goes after the added objects. Reading a stored record brings back the inputs and the
 * last need, not a run.
 */
#include "plan/ins_info.h"

#include "core/archive_block.h"
#include "core/assumption_item.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/what_if_plan.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/income.h"
#include "plan/info.h"
#include "plan/ins_plan_state_guard.h"
#include "plan/insurance_analysis.h"
#include "plan/insurance_plan.h"
#include "plan/plan_document.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CInsInfo, CObject, CInsInfo::kSchema)
IMPLEMENT_SERIAL(CInsInfoA, CObject, CInsInfoA::kSchema)

namespace {

constexpr const char* kBenefitName = "Insurance Analysis Benefit";
constexpr const char* kFinalExpensesName = "Funeral, other expenses";
constexpr const char* kEstateTaxesName = "Estate taxes";
constexpr const char* kBequestsName = "Bequests";
constexpr const char* kPayOffDebtName = "Pay off debt";
constexpr const char* kDependentFundingName = "Dependent funding";

// What removing an analysis object leaves the plan marked with: recalculate
// and setting changed, without the views and insurance bits SetDirty adds.
constexpr DocDirtyFlags kAfterRemoval = static_cast<DocDirtyFlags>(kDirtyRecalc | kDirtySetting);

// Tags a run's objects with the person they belong to, so that excluding the other person's bit
// leaves this run's objects in the calculation.
CFlagSet AnalysisBit(bool firstPerson) {
    return firstPerson ? EffKindsYourAnalysisObjects() : EffKindsSpouseAnalysisObjects();
}

CEffGen* OwnTaxablePort(const CPlanContext& plan, bool firstPerson) {
    return PlanDocumentOf(plan).GetTaxablePort(firstPerson ? CPlanDocument::TaxablePort::Self
                                                           : CPlanDocument::TaxablePort::Spouse);
}

}  // namespace

CInsInfo::CInsInfo(bool firstPerson) : m_firstPerson(firstPerson ? 1 : 0) {}

// An exception leaving a destructor would end the program, so a failure while giving the plan back
// stops here.
CInsInfo::~CInsInfo() {
    try {
        RemoveAnalysisObjects();
    } catch (...) {
        // A destructor reports nothing; the guard has put back what it could.
    }
}

void CInsInfo::MarkSettingChanged() {
    // A run marks its own plan; the record edited alone, the plan being edited.
    CPlanContext* plan = m_runPlan;
    if (plan == nullptr) plan = CurrentPlan();
    if (plan != nullptr) plan->SetDirty(kDirtySetting);
}

// An equal value returns early, so confirming a page without edits does not mark the plan as
// changed.
bool CInsInfo::SetCell(CCell& field, CCell value) {
    if (field == value) return false;
    field = value;
    MarkSettingChanged();
    return true;
}

void CInsInfo::SetSurvivorExpenseEnd(CSDate date) {
    // Compares the stored forms of the two dates, without resolving either against the plan's
    // events.
    if (date.GetRaw() == m_survivorExpenseEnd.GetRaw()) return;
    m_survivorExpenseEnd = date;
    MarkSettingChanged();
}

void CInsInfo::SetDependentFunding(CCell amount) { SetCell(m_dependentFunding, amount); }
void CInsInfo::SetFinalExpenses(CCell amount) { SetCell(m_finalExpenses, amount); }
void CInsInfo::SetEstateTaxes(CCell amount) { SetCell(m_estateTaxes, amount); }
void CInsInfo::SetBequests(CCell amount) { SetCell(m_bequests, amount); }
void CInsInfo::SetNeed(CCell amount) { SetCell(m_need, amount); }

void CInsInfo::SetFundingAge(int16_t age) {
    if (age == m_fundingAge) return;
    m_fundingAge = age;
    MarkSettingChanged();
}

void CInsInfo::SetKeepDebts(bool keep, bool apply) {
    // Stored before the debts are worked out, because UpdateDebtPayoff reads the choice back
    // through GetKeepDebts.
    if (keep != GetKeepDebts()) m_keepDebts = keep ? 1 : 0;
    // Outside a run no guard would give the loans back their flags.
    if (apply && IsAnalysisActive() && m_runPlan != nullptr) UpdateDebtPayoff(InsurancePlanOf(*m_runPlan));
    MarkSettingChanged();
}

CCell CInsInfo::GetExistingCoverage(bool firstPerson, CSDate date) const {
    CInsurancePlan* plan = CurrentInsurancePlan();
    // The leading :: reaches the free function that this member's name hides. With no current plan
    // the coverage counts as 0.
    return plan != nullptr ? ::GetExistingCoverage(*plan, firstPerson, date) : CCell(0.0);
}

// Goes negative when the person is over-insured: a need of 200000 with coverage of 250000 gives
// -50000.
CCell CInsInfo::GetAdditionalNeed() const { return m_need - GetExistingCoverage(IsFirstPerson(), CSDate()); }

void CInsInfo::RunNeedsAnalysis(CPlanContext& context) {
    if (IsAnalysisActive()) return;
    CInsurancePlan& plan = InsurancePlanOf(context);
    // Set before anything is built: BuildInsuranceBenefit reads it, and without it
    // RemoveAnalysisObjects would take its branch that leaves the plan alone.
    m_runPlan = &context;
    try {
        // The guard records the plan's values in its constructor, so it has to come before the
        // steps below that overwrite them.
        m_guard = std::make_unique<CInsPlanStateGuard>(plan, context, IsFirstPerson());
        BuildInsuranceBenefit(plan);
        // The item works on m_benefit, so it is made after the benefit and dropped before it in
        // RemoveAnalysisObjects.
        m_item =
            std::make_unique<CAssumptionItem>(CSpecialInc::kLifeInsuranceId, kSortKeyLast, m_benefit,
                                              m_benefit->AssumptionCurrentValue(CSpecialInc::kLifeInsuranceId), true);
        BuildDeathExpenses(plan);
        BuildDependentFunding(plan);
        // Needs the pay-off expense that BuildDeathExpenses has just made, since it fills in that
        // expense's amount.
        UpdateDebtPayoff(plan);
        // Comes before the death is moved: it tests the spouse's death date, and in the spouse's
        // run the other order could test a death already set to this month.
        StopLivingExpenses(plan);
        MoveDeathToThisMonth(plan);
        plan.GetInfo().SetPlanExtensionMonths(PlanExtensionForAnalysis(plan, IsFirstPerson()));
        SetPolicyBenefitsInUse(plan, IsFirstPerson(), false);
        plan.SetExcludedKinds(IsFirstPerson() ? EffKindsSpouseAnalysisObjects() : EffKindsYourAnalysisObjects());
        plan.SetSellInvestmentsForShortfalls(true);
        m_active = 1;
    } catch (...) {
        // Whatever was built goes, whatever was changed comes back.
        m_active = 1;
        // The flag is raised just above because RemoveAnalysisObjects returns at once on an idle
        // record, which would leave a half-built run in the plan. Links not yet made are null and
        // are skipped.
        RemoveAnalysisObjects();
        throw;
    }
}

CSpecialExp* CInsInfo::AddAnalysisExpense(CInsurancePlan& plan, const char* name, CCell amount, CSDate end) {
    auto expense = std::make_unique<CSpecialExp>(name, TodaySDate(), nullptr, nullptr, amount);
    // An unset end leaves the expense as the constructor made it, which is how the lump sums are
    // requested.
    if (!end.IsUnset()) expense->SetEndDate(end);
    expense->SetKinds(EffKindsInsAnalysisExpenses() | EffKindsNeedsAnalysisObjects() | AnalysisBit(IsFirstPerson()));
    // The pointer is taken before the move, after which the list owns the expense and the local is
    // empty.
    CSpecialExp* made = expense.get();
    plan.GetExpenseArray().Add(std::move(expense));
    return made;
}

void CInsInfo::BuildInsuranceBenefit(CInsurancePlan& plan) {
    const bool first = IsFirstPerson();
    const CFlagSet kinds = EffKindsInsAnalysisBenefit() | EffKindsNeedsAnalysisObjects() | AnalysisBit(first) |
                           (first ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
    // Both amounts start from the last stored need; RecalcNeeds sets the benefit to 0 before it
    // searches.
    auto benefit = std::make_unique<CSpecialInc>(kBenefitName, kinds, TodaySDate(), uint16_t{0}, m_need, m_need,
                                                 OwnTaxablePort(*m_runPlan, first));
    benefit->TakeTaxRates(PlanDocumentOf(*m_runPlan));
    m_benefit = benefit.get();
    plan.GetIncomeList().Add(std::move(benefit));
}

void CInsInfo::BuildDeathExpenses(CInsurancePlan& plan) {
    m_finalExpensesLink = AddAnalysisExpense(plan, kFinalExpensesName, m_finalExpenses, CSDate());
    m_estateTaxesLink = AddAnalysisExpense(plan, kEstateTaxesName, m_estateTaxes, CSDate());
    m_bequestsLink = AddAnalysisExpense(plan, kBequestsName, m_bequests, CSDate());
    // Starts at 0 because the debts are not totalled yet; UpdateDebtPayoff puts the real amount
    // in.
    m_payOffDebt = AddAnalysisExpense(plan, kPayOffDebtName, 0.0, CSDate());
}

void CInsInfo::BuildDependentFunding(CInsurancePlan& plan) {
    if (!(m_dependentFunding > 0.0)) return;
    CDependentA& dependants = plan.GetDependents();
    for (int i = 0; i < dependants.GetSize(); ++i) {
        const CDependent* dependant = dependants.GetDependent(i);
        // One born after today has no age yet, though its months round to 0.
        if (dependant == nullptr || dependant->IsBornAfterToday()) continue;
        const int age = dependant->GetAge();
        // Someone already at the funding age gets no expense: with a funding age of 18, a
        // dependant aged 17 is funded and one aged 18 is not.
        if (age < 0 || age >= m_fundingAge) continue;
        const CSDate birth = CSDate::FromText(dependant->GetBirthDateText());
        // The last funded month is the one before the birthday. Born 5/2015 with a funding age of
        // 18, the end is 12 * 18 - 1 = 215 months later, 4/2033.
        const CSDate end = birth.PlusMonths(12 * m_fundingAge - 1);
        m_dependentFundingList.push_back(AddAnalysisExpense(plan, kDependentFundingName, m_dependentFunding, end));
    }
}

void CInsInfo::UpdateDebtPayoff(CInsurancePlan& plan) {
    // One call both sets the loans' in-use flags from the choice and returns the amount to pay
    // off, so the flags and the lump sum stay in step.
    const CCell total = SetCurrentLoansInUse(plan, GetKeepDebts());
    if (m_payOffDebt != nullptr) m_payOffDebt->GetIndexedAmt()->SetAmount(total);
}

void CInsInfo::StopLivingExpenses(CInsurancePlan& plan) {
    // The survivor's living expenses run on only while the spouse outlives
    // today; the spouse's death is the test in either person's run.
    const CSDate today = TodaySDate();
    const CStrDateA* events = plan.GetEventDates();
    const bool survivorLives =
        plan.GetInfo().HasSpouse() && CSDate::MakeSymbolic(event_date::kSpouseDeath).Resolve(events) > today;
    // Without a surviving spouse the living expenses stop today. Otherwise the chosen end, which
    // may be symbolic, is turned into a date with the events as they stand before the death is
    // moved.
    plan.SetLivingExpenseStopDate(survivorLives ? m_survivorExpenseEnd.Resolve(events) : today);
}

void CInsInfo::MoveDeathToThisMonth(CInsurancePlan& plan) {
    CInfo& info = plan.GetInfo();
    const bool first = IsFirstPerson();
    const CSDate today = TodaySDate();
    const CSDate birth = first ? info.GetBirthDate() : info.GetSpouseBirthDate();
    // Year difference only, as the birth month is replaced below. With today 3/2025 and a birth in
    // 7/1970, the age is 55 and the birth date becomes 3/1970, so 55 is reached in 3/2025.
    const auto age = static_cast<int16_t>(today.GetYear() - birth.GetYear());
    // Born in this month of the birth year, the insured reaches the age of
    // death this month. The birth date is kept in its stored form ("4/1978"),
    // never in the regional settings' shown form, which reads back as no date
    // where it puts the year first.
    std::string text;
    CSDate(birth.GetYear(), today.GetMonth()).Format(text);
    // In both branches the birth date goes first, because its setter recomputes the age of death
    // and would overwrite one set earlier.
    if (first) {
        info.SetYourBirthDate(text);
        info.SetYourDeathAge(age);
    } else {
        info.SetSpouseBirthDate(text);
        info.SetSpouseDeathAge(age);
    }
}

void CInsInfo::RecalcNeeds() {
    if (!IsAnalysisActive() || m_item == nullptr || m_benefit == nullptr || m_runPlan == nullptr) return;
    // Drops any earlier solution and recalculates with a benefit of 0, so that the shortfalls
    // behind the starting estimate are those of the plan without insurance.
    m_item->ClearSolution();
    const AssumptionValue none(CCell(0.0));
    m_benefit->AssumptionSetValue(CSpecialInc::kLifeInsuranceId, &none, nullptr);
    WhatIfPlanOf(*m_runPlan).RecalcPlan(true);
    // The item's value is what the benefit holds now; the search starts
    // from the estimate of the plan's shortfalls where there is one.
    m_item->RestoreValue();
    m_item->ApplyStartValue();
    const SolveState state = m_item->SolveForAssumption(true);
    // The need is the solution's amount itself: a plan that works without
    // any benefit needs none.
    if (state == SolveState::Solved) {
        SetNeed(m_item->GetSolution()->GetCell());
    } else if (state == SolveState::WorksAtLimit) {
        SetNeed(0.0);
    } else {
        // No usable answer: m_need is not touched and no solution is applied to the benefit.
        return;
    }
    m_item->ApplySolution();
}

template <typename Object>
void CInsInfo::RemoveAnalysisObject(CInsurancePlan& plan, Object*& object) {
    if (object == nullptr) return;
    // The same code serves expenses and the benefit, so both lists are searched. An object found
    // in neither is just unlinked.
    for (CEffGenA* list :
         {static_cast<CEffGenA*>(&plan.GetExpenseArray()), static_cast<CEffGenA*>(&plan.GetIncomeList())}) {
        const int index = list->Find(object);
        if (index < 0) continue;
        list->RemoveAt(index);
        plan.SetDirtyFlags(kAfterRemoval);
        break;
    }
    // The parameter is a reference to the caller's pointer, so the record is not left pointing at
    // a deleted object.
    object = nullptr;
}

void CInsInfo::DeleteDeathExpenses(CInsurancePlan& plan) {
    // Addresses of the members are listed, not their values, so that each link itself is reset to
    // null.
    for (CSpecialExp** link : {&m_finalExpensesLink, &m_estateTaxesLink, &m_bequestsLink, &m_payOffDebt})
        RemoveAnalysisObject(plan, *link);
}

void CInsInfo::RemoveAnalysisObjects() {
    if (!IsAnalysisActive()) return;
    if (m_runPlan == nullptr) {
        // No plan to give back: only what the record holds goes.
        m_item.reset();
        m_guard.reset();
        m_active = 0;
        return;
    }
    CInsurancePlan& plan = InsurancePlanOf(*m_runPlan);
    for (CSpecialExp*& expense : m_dependentFundingList) RemoveAnalysisObject(plan, expense);
    m_dependentFundingList.clear();
    DeleteDeathExpenses(plan);
    SetPolicyBenefitsInUse(plan, IsFirstPerson(), true);
    if (m_guard != nullptr) m_guard->RestoreLoans();
    // The item goes while the benefit it works on still exists.
    m_item.reset();
    RemoveAnalysisObject(plan, m_benefit);
    // Destroying the guard writes the recorded values back, including the birth date, the age of
    // death and the excluded kinds.
    m_guard.reset();
    m_active = 0;
    // Cleared at the end, since the guard's restore still works on this plan.
    m_runPlan = nullptr;
}

void CInsInfo::AnalyseNeeds(CPlanContext& plan) {
    // Stays outside the try block because a failure in this step has already undone its own
    // changes before it rethrows.
    RunNeedsAnalysis(plan);
    try {
        RecalcNeeds();
    } catch (...) {
        RemoveAnalysisObjects();
        throw;
    }
    RemoveAnalysisObjects();
}

void CInsInfo::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CInsInfo));
    if (ar.IsStoring()) {
        ar << m_survivorExpenseEnd;
        ar << m_dependentFunding << m_fundingAge << m_finalExpenses << m_estateTaxes << m_bequests << m_need
           << m_firstPerson;
        // The order written here is the order the five reads below expect; the pay-off link
        // follows the keep-debts flag as a sixth. The casts give the two pointer types a common
        // one for the list.
        for (const CEffGen* link :
             {static_cast<const CEffGen*>(m_finalExpensesLink), static_cast<const CEffGen*>(m_estateTaxesLink),
              static_cast<const CEffGen*>(m_bequestsLink), static_cast<const CEffGen*>(m_spareLink),
              static_cast<const CEffGen*>(m_benefit)})
            ar.WriteObject(link);
        ar << m_keepDebts;
        ar.WriteObject(m_payOffDebt);
        return;
    }
    ar >> m_survivorExpenseEnd;
    ar >> m_dependentFunding >> m_fundingAge >> m_finalExpenses >> m_estateTaxes >> m_bequests >> m_need >>
        m_firstPerson;
    // The links are gathered in a local list and not stored in the members, so the record stays
    // idle after reading.
    std::vector<CObject*> links;
    for (int i = 0; i < 5; ++i) links.push_back(ar.ReadObject(RUNTIME_CLASS(CEffGen)));
    ar >> m_keepDebts;
    links.push_back(ar.ReadObject(RUNTIME_CLASS(CEffGen)));
    // A stored run is over: its objects leave the plan's lists.
    CInsurancePlan* plan = CurrentInsurancePlan();
    for (CObject* link : links) {
        if (link == nullptr) continue;
        bool removed = false;
        if (plan != nullptr) {
            for (CEffGenA* list :
                 {static_cast<CEffGenA*>(&plan->GetExpenseArray()), static_cast<CEffGenA*>(&plan->GetIncomeList())}) {
                const int index = list->Find(static_cast<CModelObj*>(link));
                if (index < 0) continue;
                list->RemoveAt(index);
                removed = true;
                break;
            }
        }
        if (!removed) throw CArchiveException(CArchiveException::generic);
    }
}

CInsInfoA::~CInsInfoA() { RemoveAll(); }

void CInsInfoA::RemoveAll() {
    while (!m_records.empty()) m_records.pop_back();
}

CInsInfo* CInsInfoA::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

void CInsInfoA::EnsureRecords() {
    // Position decides the person: index 0 is taken to be the first person's record and index 1
    // the spouse's. A list holding one record therefore gains just the spouse's.
    if (GetSize() < 1) Add(std::make_unique<CInsInfo>(true));
    if (GetSize() < 2) Add(std::make_unique<CInsInfo>(false));
}

void CInsInfoA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInsInfoA));
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_records.size()));
        for (const auto& record : m_records) ar.WriteObject(record.get());
        return;
    }
    // Records are read into a local list, so a failure partway leaves the present ones in place.
    std::vector<std::unique_ptr<CInsInfo>> read;
    const uint32_t count = ar.ReadCount();
    for (uint32_t i = 0; i < count; ++i) {
        CObject* object = ar.ReadOwnedObject(RUNTIME_CLASS(CInsInfo));
        // The writer stores an object for every entry, and a null here would later be followed as
        // a record, so it is rejected.
        if (object == nullptr) throw CArchiveException(CArchiveException::generic);
        read.emplace_back(static_cast<CInsInfo*>(object));
    }
    RemoveAll();
    m_records = std::move(read);
}
