// CAccount's parts made and removed (its contributions, the pending one
// the entry dialog prepares, its holdings and RRSP loans), the portfolio its
// money is counted in, and an RESP's beneficiary.

#include <memory>
#include <string>

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/text_string_table.h"
#include "plan/account.h"
#include "plan/account_links.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan/plan_document.h"
#include "plan/registered_contribution.h"

namespace {

constexpr uint32_t kCurrentBalanceTextId = 6964;  // "Current Balance"

CPlanDocument::TaxablePort TaxablePortOf(const CEffGen& owner) {
    if (owner.IsFirstPersonOwner()) return CPlanDocument::TaxablePort::Self;
    if (owner.IsSpouseOwner()) return CPlanDocument::TaxablePort::Spouse;
    return CPlanDocument::TaxablePort::Joint;
}

}  // namespace

CFinObj* CAccount::CreateContribution(bool addToDocument) {
    return IsTaxDeferred() ? CreateRegisteredContribution(addToDocument) : CreateSavingsExpense(addToDocument);
}

CFinObj* CAccount::CreateRegisteredContribution(bool addToDocument) {
    CPlanDocument* doc = PlanForParts();
    if (!RequirePlan(doc, "making an account's registered contribution")) return nullptr;
    CFinObj* firstSource = GetFirstSource();
    CSDate start = TodaySDate();
    CSDate end;
    CEffGen* portfolio = nullptr;
    CFlagSet owner;
    if (IsResp()) {
        end = CSDate::EndOfPlan();
        CDependentA& children = doc->GetDependents();
        if (firstSource == nullptr && children.GetSize() > 0)
            if (const auto* child = dynamic_cast<const CDependent*>(children.GetGenerator(0))) {
                start = child->GetRespStartDate();
                end = child->GetRespEndDate();
            }
        if (CRegisteredContribution* first = AsRegisteredContribution(firstSource))
            if (CRespContribution* resp = first->AsResp()) portfolio = resp->GetChildPortfolio();
    } else if (IsFirstPersonOwner()) {
        end = CSDate::YouRetire();
        portfolio = doc->GetTaxDefPort(false);
        owner = EffKindsOwnerSelf();
    } else if (IsSpouseOwner()) {
        end = CSDate::SpouseRetire();
        portfolio = doc->GetTaxDefPort(true);
        owner = EffKindsOwnerSpouse();
    }
    if (MonthBefore(end, start, ObjectEventDates(*this)) ||
        MonthBefore(CSDate::EndOfPlan(), end, ObjectEventDates(*this)))
        end = CSDate::EndOfPlan();

    std::unique_ptr<CFinObj> made;
    if (AsRegisteredContribution(firstSource) != nullptr) {
        made = CloneAs(firstSource);
        made->SetStartDate(start);
        made->SetEndDate(end);
        CRegisteredContribution* copy = AsRegisteredContribution(made.get());
        if (copy->IsPercentOfSalary())
            copy->SetPercent(0.0);
        else
            copy->SetAmount(0.0);
    } else {
        made = doc->NewRegisteredContribution(m_planType, owner, start, end, portfolio);
    }
    CRegisteredContribution* contribution = AsRegisteredContribution(made.get());
    if (contribution == nullptr) return nullptr;
    made->SetName(GetName());
    contribution->SetAccount(this);
    if (!addToDocument) return made.release();
    CFinObj* added = made.get();
    SourcesToChange().Add(std::move(made));
    return added;
}

CFinObj* CAccount::CreateSavingsExpense(bool addToDocument) {
    CPlanDocument* doc = PlanForParts();
    if (!RequirePlan(doc, "making an account's savings")) return nullptr;
    const CSDate start = TodaySDate();
    CSDate end = CSDate::YouRetire();
    if (doc->GetInfo().HasSpouse() && MonthBefore(end, CSDate::SpouseRetire(), ObjectEventDates(*this)))
        end = CSDate::SpouseRetire();
    if (MonthBefore(end, start, ObjectEventDates(*this)) ||
        MonthBefore(CSDate::EndOfPlan(), end, ObjectEventDates(*this)))
        end = CSDate::EndOfPlan();

    std::unique_ptr<CExpense> expense;
    if (const auto* first = dynamic_cast<const CExpense*>(GetFirstSource())) {
        expense = CloneAs(first);
        expense->SetStartDate(start);
        expense->SetEndDate(end);
        if (expense->GetIndexedAmt() != nullptr)
            expense->SetLinkedAmount(0.0);
        else
            expense->SetLinkedPercent(0.0);
        expense->SetName(GetName());
    } else {
        expense = std::make_unique<CExpense>(GetName(), EffKindsSavingsDeposits(), start, end,
                                             doc->GetTaxablePort(TaxablePortOf(*this)), nullptr, CCell(0.0));
        expense->UpdateOwnerKinds(EffKindsOwnerSelf());
    }
    expense->SetLinkedAccount(this);
    expense->SetWholeYears(1);
    if (!addToDocument) return expense.release();
    CFinObj* added = expense.get();
    SourcesToChange().Add(std::move(expense));
    return added;
}

CInvestment* CAccount::CreateInvestment() {
    CPlanDocument* doc = PlanForParts();
    if (!RequirePlan(doc, "making an account's holding")) return nullptr;
    auto holding = std::make_unique<CInvestment>(std::string(), TargetPortfolioIn(*doc));
    holding->SetAccountLink(this);
    if (IsSingleBalance()) {
        holding->SetName(ResText(kCurrentBalanceTextId));
        holding->SetAssetClass(AssetClassRef(IsOtherTaxable() ? 0 : -4));
    }
    CInvestment* made = holding.get();
    Parts().holdings.Add(std::move(holding));
    return made;
}

void CAccount::RebuildContribution() {
    DeleteInvestments();
    DeleteSources();
    CreateContribution(true);
    if (IsSingleBalance()) CreateInvestment();
}

void CAccount::ResetContributionTemplate() {
    m_pending.reset();
    m_pending.reset(CreateContribution(false));
}

void CAccount::CommitContributionTemplate() {
    if (m_pending == nullptr || !GetSources().empty()) return;
    AdoptContribution(std::move(m_pending));
}

CFinObj* CAccount::AdoptContribution(std::unique_ptr<CFinObj> object) {
    if (object == nullptr) return nullptr;
    if (IsTaxDeferred()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(object.get());
        if (contribution == nullptr) return nullptr;
        contribution->SetAccount(this);
    } else {
        auto* expense = dynamic_cast<CExpense*>(object.get());
        if (expense == nullptr) return nullptr;
        expense->SetLinkedAccount(this);
    }
    CFinObj* adopted = object.get();
    SourcesToChange().Add(std::move(object));
    return adopted;
}

void CAccount::ReplaceSources(CFinObj* object) {
    if (object == nullptr) return;
    CEffGenA& expenses = SourcesToChange();
    std::unique_ptr<CModelObj> kept;
    if (const int index = expenses.Find(object); index >= 0)
        kept = expenses.Detach(index);
    else if (object == m_pending.get())
        kept = std::move(m_pending);
    else
        return;
    DeleteSources();
    expenses.Add(std::move(kept));
}

void CAccount::DeleteSources() {
    CEffGenA& expenses = SourcesToChange();
    for (int i = expenses.GetUpperBound(); i >= 0; --i) {
        const CEffGen* object = expenses.GetGenerator(i);
        const bool eitherKind =
            object != nullptr && (object->GetKinds().IsSelectedBy(EffKindsRegisteredContributions()) ||
                                  object->GetKinds().IsSelectedBy(EffKindsSavingsDeposits()));
        if (eitherKind && account_links::AccountLinkOf(object) == this) expenses.RemoveAt(i);
    }
}

void CAccount::DeleteInvestments() {
    CInvestmentA& holdings = Parts().holdings;
    for (int i = holdings.GetUpperBound(); i >= 0; --i)
        if (const CInvestment* holding = holdings.GetInvestment(i); holding != nullptr && holding->GetAccount() == this)
            holdings.RemoveAt(i);
}

void CAccount::DeleteRrspLoans() {
    CEffGenA& loans = Parts().loans;
    for (int i = loans.GetUpperBound(); i >= 0; --i)
        if (const auto* loan = dynamic_cast<const CLoan*>(loans.GetGenerator(i));
            loan != nullptr && loan->GetLinkedAccount() == this)
            loans.RemoveAt(i);
}

CEffGen* CAccount::GetTargetPortfolio() const {
    CPlanDocument* doc = PlanForParts();
    return doc != nullptr ? TargetPortfolioIn(*doc) : nullptr;
}

CEffGen* CAccount::TargetPortfolioIn(CPlanDocument& doc) const {
    if (IsTaxable()) return doc.GetTaxablePort(TaxablePortOf(*this));
    CRegisteredContribution* first = FirstRegistered();
    if (IsResp()) {
        CRespContribution* resp = first != nullptr ? first->AsResp() : nullptr;
        return resp != nullptr ? resp->GetChildPortfolio() : nullptr;
    }
    bool ownedBySpouse = !IsFirstPersonOwner();
    if (IsRrsp() && first != nullptr)
        if (const CRrspContribution* rrsp = first->AsRrsp(); rrsp != nullptr && rrsp->IsSpousal())
            ownedBySpouse = !ownedBySpouse;
    return doc.GetTaxDefPort(ownedBySpouse);
}

void CAccount::RetargetInvestments() {
    CEffGen* target = GetTargetPortfolio();
    CInvestmentA& holdings = Parts().holdings;
    for (int i = 0; i < holdings.GetSize(); ++i) {
        CInvestment* holding = holdings.GetInvestment(i);
        if (holding == nullptr || holding->GetAccount() != this) continue;
        holding->MoveToPortfolio(target);
        if (IsTaxDeferred()) holding->SetCostBasis(0.0);
    }
}

void CAccount::RetargetAll() {
    RetargetInvestments();
    CEffGen* target = GetTargetPortfolio();
    for (CFinObj* source : GetSources()) source->SetSource1(target);
}

CInvestment* CAccount::FindInvestment() const { return FindNextInvestment(nullptr); }

CInvestment* CAccount::FindNextInvestment(const CInvestment* holding) const {
    CInvestmentA& holdings = Parts().holdings;
    int i = holding == nullptr ? 0 : holdings.Find(holding) + 1;
    if (holding != nullptr && i == 0) return nullptr;
    for (; i < holdings.GetSize(); ++i)
        if (CInvestment* next = holdings.GetInvestment(i); next != nullptr && next->GetAccount() == this) return next;
    return nullptr;
}

CInvestment* CAccount::FindPreviousInvestment(const CInvestment* holding) const {
    if (holding == nullptr) return nullptr;
    CInvestmentA& holdings = Parts().holdings;
    for (int i = holdings.Find(holding) - 1; i >= 0; --i)
        if (CInvestment* previous = holdings.GetInvestment(i); previous != nullptr && previous->GetAccount() == this)
            return previous;
    return nullptr;
}

CCell CAccount::TotalInvestmentValue() const {
    if (m_itemised == 0) return m_estimatedValue;
    CCell total;
    for (const CInvestment* holding = FindInvestment(); holding != nullptr; holding = FindNextInvestment(holding))
        if (holding->IsInUse()) total += holding->GetValue();
    return total;
}

CDependent* CAccount::GetBeneficiary() const {
    if (!IsResp()) return nullptr;
    CRegisteredContribution* first = FirstRegistered();
    CRespContribution* resp = first != nullptr ? first->AsResp() : nullptr;
    return resp != nullptr ? resp->FindBeneficiary() : nullptr;
}

std::string CAccount::GetBeneficiaryName() const {
    if (!IsResp()) return {};
    CRegisteredContribution* first = FirstRegistered();
    CRespContribution* resp = first != nullptr ? first->AsResp() : nullptr;
    return resp != nullptr ? resp->GetBeneficiaryName() : std::string();
}

void CAccount::SetBeneficiaryName(const std::string& name) {
    if (!IsResp() || FirstRegistered() == nullptr || name == GetBeneficiaryName()) return;
    for (CFinObj* source : GetSources())
        if (CRegisteredContribution* contribution = AsRegisteredContribution(source))
            if (CRespContribution* resp = contribution->AsResp()) resp->SetBeneficiaryName(name);
    RetargetInvestments();
    ClampWithoutRefresh();
}

bool CAccount::BelongsToDependant(const std::string& name) const {
    return IsResp() && FirstRegistered() != nullptr && GetBeneficiaryName() == name;
}
