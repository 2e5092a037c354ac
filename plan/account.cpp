// CAccount: its construction and copies, where its parts lie and how they
// pass to a plan, its plan file block, its name and types, and the values
// the file carries that it keeps. The other concepts lie beside it:
// account_sources.cpp, account_parts.cpp, account_contribution_figures.cpp,
// account_effects.cpp, and the plan's list in account_list.cpp.

#include "plan/account.h"

#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/store_if_changed.h"
#include "plan/expense.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan/plan_document.h"
#include "plan/registered_contribution.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CAccount, CEffGen, CAccount::kSchema)

namespace {

// The growth a new account gets: the plan's inflation today, as a fixed rate.
RateSpec InflationToday() { return RateSpec::Fixed(DefaultGrowthRate().GetRate()); }

// An account of no plan has no views to tell.
void MarkPlanViewsDirty(const CEffGen& account, DocDirtyFlags bits) {
    if (CPlanContext* plan = account.GetPlan()) plan->SetDirty(bits);
}

}  // namespace

struct CAccount::HeldParts {
    CEffGenA sources;
    CInvestmentA holdings;
    CLoanA loans;
};

CAccount::CAccount()
    : CEffGen(EffKindsAccounts()), m_growthRate(InflationToday()), m_held(std::make_unique<HeldParts>()) {}

CAccount::CAccount(const std::string& name)
    : CEffGen(name, EffKindsAccounts()), m_growthRate(InflationToday()), m_held(std::make_unique<HeldParts>()) {}

CAccount::CAccount(const CAccount& other) : CEffGen(other), m_held(std::make_unique<HeldParts>()) {
    CopyFrom(other);
    CopyPartsFrom(other);
}

CAccount& CAccount::operator=(const CAccount& other) {
    CopyFrom(other);
    return *this;
}

CAccount::~CAccount() {
    DeleteInvestments();
    DeleteSources();
    DeleteRrspLoans();
}

void CAccount::CopyFields(const CAccount& other) {
    m_accountType = other.m_accountType;
    m_planType = other.m_planType;
    m_estimatedValue = other.m_estimatedValue;
    m_itemised = other.m_itemised;
    m_kept = other.m_kept;
    m_growthRate = other.m_growthRate;
    m_oldFile = other.m_oldFile;
}

void CAccount::CopyFrom(const CAccount& other) {
    if (&other == this) return;
    CEffGen::CopyFrom(other);
    CopyFields(other);
    m_pending.reset();
    if (other.m_pending != nullptr) m_pending = CloneAs(other.m_pending.get());
}

CAccount::PartLists CAccount::Parts() const {
    if (CPlanDocument* doc = ObjectDocument(*this))
        return {doc->GetExpenseArray(), doc->GetInvestmentList(), doc->GetLoanList()};
    return {m_held->sources, m_held->holdings, m_held->loans};
}

CPlanDocument* CAccount::PlanForParts() const {
    CPlanDocument* doc = ObjectDocument(*this);
    return doc != nullptr ? doc : CurrentPlanDocument();
}

void CAccount::LinkSource(CFinObj& source) {
    if (CRegisteredContribution* contribution = AsRegisteredContribution(&source))
        contribution->SetAccount(this);
    else if (auto* expense = dynamic_cast<CExpense*>(&source))
        expense->SetLinkedAccount(this);
}

void CAccount::CopyPartsFrom(const CAccount& other) {
    if (&other == this) return;
    DeleteInvestments();
    DeleteSources();
    DeleteRrspLoans();
    const PartLists mine = Parts();
    const PartLists theirs = other.Parts();
    for (CFinObj* source : other.GetSources()) {
        std::unique_ptr<CFinObj> copy = CloneAs(source);
        LinkSource(*copy);
        SourcesToChange().Add(std::move(copy));
    }
    // Counted first: the other's parts may lie in the same lists as the copies.
    const int holdingCount = theirs.holdings.GetSize();
    for (int i = 0; i < holdingCount; ++i) {
        const CInvestment* holding = theirs.holdings.GetInvestment(i);
        if (holding == nullptr || holding->GetAccount() != &other) continue;
        std::unique_ptr<CInvestment> copy = CloneAs(holding);
        copy->SetAccountLink(this);
        mine.holdings.Add(std::move(copy));
    }
    const int loanCount = theirs.loans.GetSize();
    for (int i = 0; i < loanCount; ++i) {
        const auto* loan = dynamic_cast<const CLoan*>(theirs.loans.GetGenerator(i));
        if (loan == nullptr || loan->GetLinkedAccount() != &other) continue;
        std::unique_ptr<CLoan> copy = CloneAs(loan);
        copy->SetLinkedAccount(this);
        mine.loans.Add(std::move(copy));
    }
}

void CAccount::HandPartsTo(CPlanDocument& plan) {
    const auto handOver = [](CGenPtrA& from, CGenPtrA& to) {
        while (from.GetSize() > 0) to.Add(from.Detach(0));
    };
    handOver(m_held->sources, plan.GetExpenseArray());
    handOver(m_held->holdings, plan.GetInvestmentList());
    handOver(m_held->loans, plan.GetLoanList());
}

void CAccount::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CAccount));
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        const AccountKeptValues::DayDate& day = m_kept.dayDate;
        ar << m_accountType << m_planType << m_kept.texts[0] << m_kept.texts[1] << m_estimatedValue.Get() << m_itemised
           << m_kept.amountAfterItemised.Get() << day.day << day.month << day.yearsSince1900 << m_kept.flagAfterDayDate
           << m_kept.texts[2] << m_kept.texts[3] << m_kept.texts[4] << m_kept.flagAfterTexts;
        m_kept.legacySources.Serialize(ar);
        ar << m_kept.timeStamp << m_kept.settingWord;
        m_growthRate.Serialize(ar);
        return;
    }
    const uint8_t version = block.GetVersion();
    ar >> m_accountType;
    if (version <= 3) {
        int16_t owner = 0;
        ar >> owner;
        UpdateOwnerKinds(owner == 0 ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
    }
    double estimated = 0.0;
    double keptAmount = 0.0;
    ar >> m_planType >> m_kept.texts[0] >> m_kept.texts[1] >> estimated >> m_itemised >> keptAmount;
    m_estimatedValue = estimated;
    m_kept.amountAfterItemised = keptAmount;
    if (version == 1) {
        CSDate month;
        ar >> month;
        int year = 0;
        int monthIndex = 0;
        month.GetYearMonth(year, monthIndex);
        // A month naming an event has no calendar day to keep.
        m_kept.dayDate = month.IsUnsetOrInvalid() || month.IsNamedDate()
                             ? AccountKeptValues::DayDate{}
                             : AccountKeptValues::DayDate{1, static_cast<uint8_t>(monthIndex + 1),
                                                          static_cast<int16_t>(year - 1900)};
    } else {
        ar >> m_kept.dayDate.day >> m_kept.dayDate.month >> m_kept.dayDate.yearsSince1900;
    }
    ar >> m_kept.flagAfterDayDate >> m_kept.texts[2] >> m_kept.texts[3] >> m_kept.texts[4] >> m_kept.flagAfterTexts;
    m_kept.legacySources.Serialize(ar);
    ar >> m_kept.timeStamp >> m_kept.settingWord;
    if (version >= 5) {
        m_growthRate.Serialize(ar);
        m_oldFile = 0;
    } else {
        m_growthRate = InflationToday();
        m_oldFile = 1;
    }
}

void CAccount::SetName(const std::string& name) {
    if (name == GetName()) return;
    CEffGen::SetName(name);
    for (CFinObj* source : GetSources()) source->SetName(name);
    MarkDirty(kFlagRebuild);
}

bool CAccount::IsRrsp() const { return IsTaxDeferred() && m_planType == kPlanRrsp; }
bool CAccount::IsRppDefinedContribution() const { return IsTaxDeferred() && m_planType == kPlanRppDefinedContribution; }
bool CAccount::IsRppDefinedBenefit() const { return IsTaxDeferred() && m_planType == kPlanRppDefinedBenefit; }
bool CAccount::IsDpsp() const { return IsTaxDeferred() && m_planType == kPlanDpsp; }
bool CAccount::IsResp() const { return IsTaxDeferred() && m_planType == kPlanResp; }
bool CAccount::IsItemised() const { return !IsSingleBalance() && FindInvestment() != nullptr; }

void CAccount::MarkViewsDirty() { MarkPlanViewsDirty(*this, kDirtyViews); }

bool CAccount::SetAccountType(int16_t type) {
    if (!StoreIfChanged(m_accountType, type)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetPlanType(int16_t type) {
    if (!StoreIfChanged(m_planType, type)) return false;
    MarkViewsDirty();
    return true;
}

// Estimated value and kept values ----------------------------------------------

bool CAccount::SetEstimatedValue(CCell value) {
    if (!StoreIfChanged(m_estimatedValue, value)) return false;
    MarkViewsDirty();
    return true;
}

void CAccount::SetKeptValues(const AccountKeptValues& values) {
    const bool newSetting = values.settingWord != m_kept.settingWord;
    m_kept = values;
    MarkViewsDirty();
    if (newSetting) MarkPlanViewsDirty(*this, kDirtySetting);
}

CAccount* CAccount::AddOldSavingsAccount(const std::string& name, uint32_t inUse) {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return nullptr;
    auto account = std::make_unique<CAccount>(name);
    account->SetTypeOtherTaxable();
    account->SetInUse(inUse);
    CAccount* made = account.get();
    doc->GetAccountList().Add(std::move(account));
    made->CreateInvestment();
    return made;
}
