// What the portfolios read of the plan (the portfolios part,
// CPortfolioPlanContext), the portfolios the plan makes, and the document's
// questions about the people today.

#include "document/doc_portfolios.h"

#include "core/effect.h"
#include "core/text_string_table.h"
#include "document/assumption_people.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "plan/registered_contribution.h"
#include "plan/retire.h"
#include "portfolio/child_port.h"
#include "portfolio/person_predicates.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"

namespace {

constexpr uint32_t kRetirementNameId = 6605;  // "Retirement"

}  // namespace

std::unique_ptr<CEffGen> CMoxDoc::NewTaxablePortfolio(const std::string& name, CCell rate, CSDate from) {
    return std::make_unique<CTaxablePort>(name, rate, from);
}

std::unique_ptr<CEffGen> CMoxDoc::NewTaxDefPortfolio(const std::string& name, CCell rate, CSDate from) {
    return std::make_unique<CTaxDefPort>(name, rate, from);
}

void CMoxDoc::CreateRetirementGoal() { m_objects.goals.Add(CRetire::CreateDefault(*this, ResText(kRetirementNameId))); }

CEffGen* CMoxDoc::GetTaxDefPort(bool spouse) { return m_objects.GoalTaxDefPort(spouse); }

std::unique_ptr<CEffGen> CMoxDoc::NewChildPortfolio(CCell rate, const std::string& childName) {
    return std::make_unique<CChildPort>(rate, childName);
}

bool CDocPortfolios::GetForeignContentOption() const { return m_settings.GetForeignContentOption(); }
bool CDocPortfolios::GetOneOverallMix() const { return m_settings.GetOneOverallMix(); }

bool CDocPortfolios::GetUsesVendorAllocations() const { return m_settings.GetSuggestedAllocationSource(); }
bool CDocPortfolios::HasSpouse() const { return m_assumptions.HasSpouse(); }
std::string CDocPortfolios::GetYourPossessive() const { return m_info.GetYourPossessive(); }
std::string CDocPortfolios::GetSpousePossessive() const { return m_info.GetSpousePossessive(); }
CEffGenA& CDocPortfolios::GetPortfolioList() { return m_objects.portfolios; }

std::optional<CSDate> CDocPortfolios::FindDependantBirthDate(const std::string& name) const {
    const CDependentA& dependants = m_objects.dependants;
    for (int i = 0; i < dependants.GetSize(); ++i) {
        const CDependent* dependant = dependants.GetDependent(i);
        if (dependant != nullptr && dependant->GetName() == name) return dependant->ParseDateMember();
    }
    return std::nullopt;
}

void CDocPortfolios::ReleaseLists() {
    if (m_holds > 0 && --m_holds == 0) {
        m_holdingsListed = false;
        m_educationListed = false;
    }
}

const std::vector<PortfolioHolding>& CDocPortfolios::GetHoldings() const {
    std::vector<PortfolioHolding>& holdings = m_holdings;
    if (m_holdingsListed) return holdings;
    m_holdingsListed = m_holds > 0;
    holdings.clear();
    const CInvestmentA& investments = m_objects.investments;
    holdings.reserve(static_cast<size_t>(investments.GetSize()));
    for (int i = 0; i < investments.GetSize(); ++i) {
        const CInvestment* investment = investments.GetInvestment(i);
        if (investment == nullptr) continue;
        PortfolioHolding& holding = holdings.emplace_back();
        holding.inUse = investment->IsInUse();
        holding.value = investment->GetValue();
        holding.costBasis = investment->GetCostBasis();
        holding.assetClass = investment->GetAssetClass();
        holding.portfolio = investment->GetPortfolio();
        if (const CAccount* account = investment->GetAccount()) {
            holding.taxDeferredAccount = account->IsTaxDeferred();
            if (const CRegisteredContribution* latest = account->GetLatestRegisteredSource())
                holding.latestSourceKinds = latest->GetDepositKinds();
        }
    }
    return holdings;
}

const std::vector<EducationExpense>& CDocPortfolios::GetEducationExpenses() const {
    std::vector<EducationExpense>& education = m_education;
    if (m_educationListed) return education;
    m_educationListed = m_holds > 0;
    const CExpenseA& expenses = m_objects.expenses;
    // Every child portfolio asks in every pass: the run-time class tells an
    // education expense at less cost than a cast, and each entry is written
    // over the one the last call left, its name into the same string.
    size_t count = 0;
    for (int i = 0; i < expenses.GetSize(); ++i) {
        const CEffGen* generator = expenses.GetGenerator(i);
        if (generator == nullptr || !generator->IsKindOf(RUNTIME_CLASS(CCollegeExp))) continue;
        const auto* expense = static_cast<const CCollegeExp*>(generator);
        if (count == education.size()) education.emplace_back();
        EducationExpense& entry = education[count++];
        entry.kinds = expense->GetKinds();
        entry.studentName = expense->GetStudentName();
        entry.end = expense->GetEndDate();
    }
    education.resize(count);
    return education;
}

const CEffGen* CDocPortfolios::GetGoalPortfolio(GoalPortfolio which) const {
    using TaxablePort = CPlanDocument::TaxablePort;
    switch (which) {
    case GoalPortfolio::SelfTaxable: return m_objects.GoalTaxablePort(TaxablePort::Self);
    case GoalPortfolio::SpouseTaxable: return m_objects.GoalTaxablePort(TaxablePort::Spouse);
    case GoalPortfolio::JointTaxable: return m_objects.GoalTaxablePort(TaxablePort::Joint);
    case GoalPortfolio::SelfTaxDeferred: return m_objects.GoalTaxDefPort(false);
    case GoalPortfolio::SpouseTaxDeferred: return m_objects.GoalTaxDefPort(true);
    }
    return nullptr;
}

bool CDocPortfolios::IsFundedByRespAccount(const CEffGen* portfolio) const {
    if (portfolio == nullptr) return false;
    const CAccountA& accounts = m_objects.accounts;
    for (int i = 0; i < accounts.GetSize(); ++i) {
        const CAccount* account = accounts.GetAccount(i);
        if (account == nullptr || !account->IsResp()) continue;
        const CRegisteredContribution* latest = account->GetLatestRegisteredSource();
        if (latest != nullptr && latest->GetDestinationPortfolio() == portfolio) return true;
    }
    return false;
}

void CDocPortfolios::ForgetPortfolio(const CEffGen* portfolio) {
    // Effects name the portfolio they are paid into or earmarked for.
    for (EffectList list : kEffectLists) {
        CEffectA& effects = m_plan.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i) {
            CEffect* effect = effects.GetEffect(i);
            if (effect == nullptr) continue;
            if (effect->GetCounterpart() == portfolio) effect->SetCounterpart(nullptr);
            if (effect->GetLink() == portfolio) effect->SetLink(nullptr);
        }
    }
    // Holdings are counted in it; contributions and other plan objects pay
    // into it.
    CDocObjectLists& objects = m_objects;
    for (int i = 0; i < objects.investments.GetSize(); ++i) {
        CInvestment* holding = objects.investments.GetInvestment(i);
        if (holding != nullptr && holding->GetPortfolio() == portfolio) holding->MoveToPortfolio(nullptr);
    }
    for (CEffGenA* list : objects.lists) {
        for (int i = 0; i < list->GetSize(); ++i) {
            CEffGen* object = list->GetGenerator(i);
            if (CRegisteredContribution* contribution = AsRegisteredContribution(object)) {
                if (contribution->GetDestinationPortfolio() == portfolio)
                    contribution->SetDestinationPortfolio(nullptr);
                continue;
            }
            auto* financial = dynamic_cast<CFinObj*>(object);
            if (financial == nullptr) continue;
            if (financial->GetSource1() == portfolio) financial->SetSource1(nullptr);
            if (financial->GetSource2() == portfolio) financial->SetSource2(nullptr);
        }
    }
    // The notebook remembers the portfolios last shown.
    if (CDeskTopBook* book = m_deskTops.GetBook()) book->ForgetPortfolio(portfolio);
}
