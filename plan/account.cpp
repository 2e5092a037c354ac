#include "plan/account.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <utility>

#include "core/archive_block.h"
#include "core/cap.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/store_if_changed.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan/plan_document.h"
#include "plan/registered_contribution.h"
#include "plan/super_fin_obj.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CAccount, CEffGen, CAccount::kSchema)
IMPLEMENT_SERIAL(CAccountA, CEffGenA, CAccountA::kSchema)

namespace {

constexpr uint32_t kCurrentBalanceTextId = 6964;  // "Current Balance"

// Database texts of the report rows.
constexpr uint32_t kHoldingsHeadingId = 10;
constexpr uint32_t kItemHeadingId = 12;
constexpr uint32_t kValueHeadingId = 13;
constexpr uint32_t kAmountHeadingId = 14;
constexpr uint32_t kPlanTypeTextIds[] = {84, 85, 86, 87, 88};
constexpr uint32_t kValueLabelId = 126;
constexpr uint32_t kSelfTaxDeferredFormatId = 128;
constexpr uint32_t kSpouseTaxDeferredFormatId = 129;
constexpr uint32_t kTaxableFormatId = 130;
constexpr uint32_t kRespFormatId = 131;  // the beneficiary, the type
constexpr uint32_t kInvestmentAccountTextId = 132;
constexpr uint32_t kBankSavingsTextId = 133;
constexpr uint32_t kSavingsBondsTextId = 134;
constexpr uint32_t kOtherTaxableTextId = 135;
constexpr uint32_t kHoldingsLabelId = 140;
constexpr uint32_t kCostHeadingId = 142;

const CCell kNoCeiling = 99999999.99;

CSDate JanuaryOf(CSDate date) { return CSDate(date.Resolve().GetYear(), 1); }

bool IsSetDate(CSDate date) { return !date.IsUnsetOrInvalid(); }

int YearOf(CSDate date) { return date.Resolve().GetYear(); }

// The growth a new account gets: the plan's inflation today, as a fixed rate.
RateSpec InflationToday() { return RateSpec::Fixed(DefaultGrowthRate().GetRate()); }

CPlanDocument::TaxablePort TaxablePortOf(const CEffGen& owner) {
    if (owner.IsFirstPersonOwner()) return CPlanDocument::TaxablePort::Self;
    if (owner.IsSpouseOwner()) return CPlanDocument::TaxablePort::Spouse;
    return CPlanDocument::TaxablePort::Joint;
}

// The object as T, whose run-time class is kind, when it is one; null
// otherwise. The run-time class answers at a fraction of the cost of a
// dynamic_cast: the sources are sorted out at every recalculation.
template <typename T, typename Object>
T* AsKind(Object* object, const CRuntimeClass* kind) {
    return object != nullptr && object->IsKindOf(kind) ? static_cast<T*>(object) : nullptr;
}

// The account an object of the expense list names as the one it feeds,
// given its registered side (null when it has none).
CAccount* AccountLinkOf(const CEffGen* object, const CRegisteredContribution* registered) {
    if (registered != nullptr) return registered->GetAccount();
    if (const auto* expense = AsKind<const CExpense>(object, RUNTIME_CLASS(CExpense)))
        return expense->GetLinkedAccount();
    return nullptr;
}

CAccount* AccountLinkOf(const CEffGen* object) { return AccountLinkOf(object, AsRegisteredContribution(object)); }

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
    for (size_t i = 0; i < std::size(m_texts); ++i) m_texts[i] = other.m_texts[i];
    m_estimatedValue = other.m_estimatedValue;
    m_itemised = other.m_itemised;
    m_amount2 = other.m_amount2;
    m_dayDate = other.m_dayDate;
    m_flag2 = other.m_flag2;
    m_flag3 = other.m_flag3;
    m_legacySources = other.m_legacySources;
    m_timeStamp = other.m_timeStamp;
    m_setting = other.m_setting;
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
        ar << m_accountType << m_planType << m_texts[0] << m_texts[1] << m_estimatedValue.Get() << m_itemised
           << m_amount2.Get() << m_dayDate.day << m_dayDate.month << m_dayDate.yearsSince1900 << m_flag2 << m_texts[2]
           << m_texts[3] << m_texts[4] << m_flag3;
        m_legacySources.Serialize(ar);
        ar << m_timeStamp << m_setting;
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
    double amount2 = 0.0;
    ar >> m_planType >> m_texts[0] >> m_texts[1] >> estimated >> m_itemised >> amount2;
    m_estimatedValue = estimated;
    m_amount2 = amount2;
    if (version == 1) {
        CSDate month;
        ar >> month;
        int year = 0;
        int monthIndex = 0;
        month.GetYearMonth(year, monthIndex);
        m_dayDate = month.IsUnsetOrInvalid()
                        ? DayDate{}
                        : DayDate{1, static_cast<uint8_t>(monthIndex + 1), static_cast<int16_t>(year - 1900)};
    } else {
        ar >> m_dayDate.day >> m_dayDate.month >> m_dayDate.yearsSince1900;
    }
    ar >> m_flag2 >> m_texts[2] >> m_texts[3] >> m_texts[4] >> m_flag3;
    m_legacySources.Serialize(ar);
    ar >> m_timeStamp >> m_setting;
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

// Sources --------------------------------------------------------------------

bool CAccount::HasSourceKinds(const CEffGen& object) const {
    const CFlagSet& filter = IsTaxDeferred() ? EffKindsRegisteredContributions() : EffKindsSavingsDeposits();
    return object.GetKinds().IsSelectedBy(filter);
}

template <typename Visit>
void CAccount::ForEachSource(Visit visit) const {
    if (m_index != nullptr) {
        for (const Link& link : m_links)
            if (link.financial != nullptr && HasSourceKinds(*link.object)) visit(link);
        return;
    }
    CEffGenA& expenses = Parts().sources;
    for (int i = 0; i < expenses.GetSize(); ++i) {
        CEffGen* object = expenses.GetGenerator(i);
        if (object == nullptr || !HasSourceKinds(*object)) continue;
        CRegisteredContribution* registered = AsRegisteredContribution(object);
        if (AccountLinkOf(object, registered) != this) continue;
        if (auto* financial = AsKind<CFinObj>(object, RUNTIME_CLASS(CFinObj)))
            visit(Link{object, financial, registered});
    }
}

CEffGenA& CAccount::SourcesToChange() {
    m_index = nullptr;
    return Parts().sources;
}

std::vector<CFinObj*> CAccount::GetSources() const {
    std::vector<CFinObj*> sources;
    ForEachSource([&](const Link& source) { sources.push_back(source.financial); });
    return sources;
}

CAccount::Link CAccount::FirstSource() const {
    Link first{nullptr, nullptr, nullptr};
    ForEachSource([&](const Link& source) {
        if (first.financial == nullptr ||
            MonthBefore(source.financial->GetStartDate(), first.financial->GetStartDate(), ObjectEventDates(*this)))
            first = source;
    });
    return first;
}

CFinObj* CAccount::GetFirstSource() const { return FirstSource().financial; }

CAccount::Link CAccount::LatestSource() const {
    Link latest{nullptr, nullptr, nullptr};
    ForEachSource([&](const Link& source) {
        if (latest.financial == nullptr ||
            MonthBefore(latest.financial->GetStartDate(), source.financial->GetStartDate(), ObjectEventDates(*this)))
            latest = source;
    });
    return latest;
}

CFinObj* CAccount::GetLatestSource() const { return LatestSource().financial; }

const CRegisteredContribution* CAccount::GetLatestRegisteredSource() const { return LatestSource().registered; }

CFinObj* CAccount::GetNextSource(const CFinObj* after) const {
    if (after == nullptr) return GetFirstSource();
    CFinObj* next = nullptr;
    ForEachSource([&](const Link& source) {
        if (!MonthBefore(after->GetStartDate(), source.financial->GetStartDate(), ObjectEventDates(*this))) return;
        if (next == nullptr ||
            MonthBefore(source.financial->GetStartDate(), next->GetStartDate(), ObjectEventDates(*this)))
            next = source.financial;
    });
    return next;
}

CFinObj* CAccount::GetCurrentSource() const {
    const CSDate today = TodaySDate();
    const CStrDateA* events = ObjectEventDates(*this);
    for (CFinObj* source = GetFirstSource(); source != nullptr; source = GetNextSource(source))
        if (!MonthBefore(today, source->GetStartDate(), events) && !MonthBefore(source->GetEndDate(), today, events))
            return source;
    return nullptr;
}

CRegisteredContribution* CAccount::FirstRegistered() const { return FirstSource().registered; }

int16_t CAccount::CheckContributionPeriod(const CFinObj* edited, CSDate start, CSDate end) const {
    if (HasPermittedWindow())
        if (const CRegisteredContribution* first = FirstRegistered()) {
            const CStrDateA* events = ObjectEventDates(*this);
            if (IsResp() && MonthBefore(start, first->GetEarliestStart(), events)) return kStartsTooEarly;
            if (MonthBefore(first->GetLatestEnd(), end, events)) return kEndsTooLate;
        }
    for (const CFinObj* source : GetSources()) {
        if (source == edited) continue;
        if (const int16_t code = ClassifyPeriodOverlap(*source, start, end); code != 0) return code;
    }
    return 0;
}

int16_t CAccount::ClassifyPeriodOverlap(const CFinObj& source, CSDate start, CSDate end) {
    const int S = YearOf(start);
    const int E = YearOf(end);
    const int s = YearOf(source.GetStartDate());
    const int e = YearOf(source.GetEndDate());
    const bool startsInside = (s < S && S < e) || (s == S && S < E);
    const bool endsInside = (s < E && E < e) || (E == e && S < E);
    const bool covers = s >= S && E >= e;
    if (covers || (startsInside && endsInside)) return 3;
    if (startsInside) return 1;
    if (endsInside) return 2;
    return 0;
}

void CAccount::DeleteSource(const CFinObj* source) {
    CEffGenA& expenses = SourcesToChange();
    const int index = expenses.Find(source);
    if (index >= 0) expenses.RemoveAt(index);
}

void CAccount::ClampSourcePeriods(CSDate start, CSDate end, bool refresh) {
    // A window the first source does not give is the plan's.
    const CRegisteredContribution* first = HasPermittedWindow() ? FirstRegistered() : nullptr;
    const CSDate earliest = first != nullptr ? first->GetEarliestStart() : CSDate();
    const CSDate latest = first != nullptr ? first->GetLatestEnd() : CSDate();
    CSDate lower = IsSetDate(start) ? start : IsSetDate(earliest) ? earliest : CSDate::StartOfPlan();
    CSDate upper = IsSetDate(end) ? end : IsSetDate(latest) ? latest : CSDate::EndOfPlan();
    lower = JanuaryOf(lower);
    upper = JanuaryOf(upper);
    const CStrDateA* events = ObjectEventDates(*this);
    for (CFinObj* source : GetSources()) {
        if (MonthBefore(source->GetStartDate(), lower, events)) source->SetStartDate(lower);
        if (MonthBefore(upper, source->GetEndDate(), events)) source->SetEndDate(upper);
    }
    ResolveSourceOverlaps(GetFirstSource());
    if (refresh && IsTaxDeferred())
        for (CFinObj* source : GetSources())
            if (CRegisteredContribution* contribution = AsRegisteredContribution(source))
                contribution->ApplyPlanLimits();
}

void CAccount::ResolveSourceOverlaps(const CFinObj* keep) {
    for (CFinObj* other : GetSources()) {
        if (other == keep) continue;
        if (MonthBefore(other->GetEndDate(), other->GetStartDate(), ObjectEventDates(*this))) {
            DeleteSource(other);
            continue;
        }
        if (keep == nullptr) continue;
        switch (ClassifyPeriodOverlap(*keep, other->GetStartDate(), other->GetEndDate())) {
        case 3: DeleteSource(other); break;
        case 1: other->SetStartDate(JanuaryOf(keep->GetEndDate())); break;
        case 2: other->SetEndDate(JanuaryOf(keep->GetStartDate())); break;
        default: break;
        }
    }
}

void CAccount::PruneExpiredSources() {
    const CSDate today = TodaySDate();
    const CStrDateA* events = ObjectEventDates(*this);
    for (CFinObj* source : GetSources())
        if (MonthBefore(source->GetEndDate(), source->GetStartDate(), events) ||
            MonthBefore(source->GetEndDate(), today, events))
            DeleteSource(source);
    if (GetSources().empty()) CreateContribution(true);
}

// Related objects ------------------------------------------------------------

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
        if (eitherKind && AccountLinkOf(object) == this) expenses.RemoveAt(i);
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

// Portfolio and holdings -----------------------------------------------------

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

// RESP beneficiary -----------------------------------------------------------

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

// Growth and old plans -------------------------------------------------------

void CAccount::SetGrowthRate(const RateSpec& rate) {
    m_growthRate = rate;
    for (CFinObj* source : GetSources()) {
        if (CRegisteredContribution* contribution = AsRegisteredContribution(source)) {
            if (!contribution->IsPercentOfSalary()) contribution->SetIndexationRate(rate);
        } else if (CIndexedAmt* amount = source->GetIndexedAmt()) {
            amount->SetRates(rate);
        }
    }
}

void CAccount::ConvertOldPlan() {
    if (m_oldFile == 0) return;
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return;
    if (IsTaxDeferred()) {
        CRegisteredContribution* head = AsRegisteredContribution(first);
        if (head == nullptr) return;
        if (!head->IsPercentOfSalary()) m_growthRate = head->GetIndexationRate();
        CRrspContribution* headRrsp = IsRrsp() ? head->AsRrsp() : nullptr;
        for (CFinObj* source = GetNextSource(first); source != nullptr; source = GetNextSource(source)) {
            CRegisteredContribution* contribution = AsRegisteredContribution(source);
            if (contribution == nullptr) continue;
            if (!contribution->IsPercentOfSalary()) contribution->SetIndexationRate(m_growthRate);
            if (headRrsp != nullptr)
                if (CRrspContribution* rrsp = contribution->AsRrsp()) {
                    rrsp->SetMaximise(headRrsp->IsMaximised());
                    rrsp->SetSpousal(headRrsp->IsSpousal());
                }
        }
        if (IsRrsp()) ClampWithoutRefresh();
        return;
    }
    const CIndexedAmt* headAmount = first->GetIndexedAmt();
    if (headAmount == nullptr) return;
    m_growthRate = headAmount->GetFirstRate();
    for (CFinObj* source = GetNextSource(first); source != nullptr; source = GetNextSource(source))
        if (CIndexedAmt* amount = source->GetIndexedAmt()) amount->SetRates(m_growthRate);
}

// Contribution figures -------------------------------------------------------

CCell CAccount::GetMaxContribution() const {
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return 1.0;
    if (IsTaxable()) return first->GetIndexedAmt() != nullptr ? kNoCeiling : CCell(1.0);
    const CRegisteredContribution* contribution = AsRegisteredContribution(first);
    if (contribution == nullptr) return 1.0;
    return contribution->IsPercentOfSalary() ? contribution->GetPercentLimit() : contribution->GetDollarLimit();
}

bool CAccount::HasNoContributionAmount(bool useOwnAmount) const {
    CFinObj* first = GetFirstSource();
    if (first == nullptr) return true;
    if (IsTaxable()) return first->LacksIndexedAmt();
    const CRegisteredContribution* contribution = AsRegisteredContribution(first);
    return contribution == nullptr || contribution->LacksIndexedAmount(useOwnAmount);
}

void CAccount::SetEmployerMatching(CCell firstPercent, CCell firstCap, CCell secondPercent, CCell secondCap,
                                   bool capIsPercent, const CFlagSet& capKinds, CCell giftPercent) {
    const auto setMatch = [&](CEmployerMatch* match, CCell percent, CCell cap) {
        if (match == nullptr) return;
        match->SetMatchPercent(percent);
        if (capIsPercent)
            match->GetMatchCap().SetPctOfSalary(cap, capKinds);
        else
            match->GetMatchCap().SetToday(cap, DefaultGrowthRate(), 0.0, 0.0);
    };
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CMatchingContribution* matching = contribution != nullptr ? contribution->AsMatching() : nullptr;
        if (matching == nullptr) continue;
        setMatch(matching->GetEmployerMatch(), firstPercent, firstCap);
        setMatch(matching->GetAfterTaxMatch(), secondPercent, secondCap);
        if (CEmployerGift* gift = matching->GetEmployerGift()) gift->SetPercent(giftPercent);
    }
}

CCell CAccount::GetLargestContribution() const {
    CCell largest;
    for (CFinObj* source : GetSources()) {
        CCell figure;
        if (const CRegisteredContribution* contribution = AsRegisteredContribution(source))
            figure = contribution->IsPercentOfSalary() ? contribution->GetPercent() : contribution->GetAmount();
        else if (const CIndexedAmt* amount = source->GetIndexedAmt())
            figure = amount->ValueAt(TodaySDate());
        else if (const CPctOfSalary* share = source->GetPctOfSalary())
            figure = share->GetPercent();
        if (figure > largest) largest = figure;
    }
    return largest;
}

CCell CAccount::GetLargestEmployerShare() const {
    CCell largest;
    if (IsTaxable()) return largest;
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CMatchingContribution* matching = contribution != nullptr ? contribution->AsMatching() : nullptr;
        const CEmployerGift* gift = matching != nullptr ? matching->GetEmployerGift() : nullptr;
        if (gift != nullptr && gift->GetPercent() > largest) largest = gift->GetPercent();
    }
    return largest;
}

CCell CAccount::GetFirstCapToday() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    return first != nullptr ? first->GetDollarLimit() : CCell();
}

CCell CAccount::GetCombinedDollarLimit() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    const CCap* cap = first != nullptr ? first->GetCombinedCap() : nullptr;
    const CIndexedAmt* amount = cap != nullptr ? cap->GetAmountCap() : nullptr;
    return amount != nullptr ? amount->ValueAt(TodaySDate()) : CCell();
}

CCell CAccount::GetCombinedPercentLimit() const {
    const CRegisteredContribution* first = IsTaxDeferred() ? FirstRegistered() : nullptr;
    const CCap* cap = first != nullptr ? first->GetCombinedCap() : nullptr;
    const CPctOfSalary* share = cap != nullptr ? cap->GetPercentCap() : nullptr;
    return share != nullptr ? share->GetPercent() : CCell();
}

void CAccount::ApplyCombinedLimits(CCell dollars, CCell percent, CCell step) {
    if (IsTaxable()) return;
    const double unit = step.Get();
    const CCell rounded = unit > 0.0 ? CCell(std::ceil(dollars.Get() / unit) * unit) : CCell(0.0);
    for (CFinObj* source : GetSources()) {
        CRegisteredContribution* contribution = AsRegisteredContribution(source);
        CCap* cap = contribution != nullptr ? contribution->GetCombinedCap() : nullptr;
        if (cap == nullptr) continue;
        if (CIndexedAmt* amount = cap->GetAmountCap(); amount != nullptr && amount->AmountToday() != rounded) {
            // A legal limit follows its schedule of yearly figures, whatever
            // its own amount says: a limit of the user's own replaces it, from
            // today on, indexed as the legal one was.
            auto own = std::make_unique<CIndexedAmt>(*amount);
            own->SetAmount(rounded);
            own->SetStartDate(TodaySDate());
            *cap = CCap(std::move(own), CloneAs(cap->GetPercentCap()));
            source->MarkDirty(kFlagRebuild);
        }
        if (CPctOfSalary* share = cap->GetPercentCap()) share->SetPercent(percent);
    }
}

// Effects, events, reports ---------------------------------------------------

CAccount* CAccount::FindFedAccount(CPlanDocument* doc, const CEffGen* generator) {
    if (doc == nullptr || generator == nullptr) return nullptr;
    CEffGenA& expenses = doc->GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i) {
        const CEffGen* object = expenses.GetGenerator(i);
        if (object != nullptr && object->IsSame(generator)) return AccountLinkOf(object);
    }
    return nullptr;
}

bool CAccount::IsFedBy(const CEffGen* generator) const {
    if (m_index != nullptr) return m_index->FedAccountOf(generator) == this;
    return FindFedAccount(ObjectDocument(*this), generator) == this;
}

void CAccount::AddTransfer(CPlanContext& plan, EffectList list, const CFlagSet& kinds, CEffGen* portfolio) {
    // Most of an account's kinds of transfer find no flow at all: the
    // transfer is made at the first flow it takes.
    std::unique_ptr<CEffect> transfer;
    const auto add = [&](const CEffect& effect) {
        if (transfer == nullptr)
            transfer = NewEffect(std::string(), kinds, CSDate(), CSDate(), this, portfolio, nullptr);
        *transfer += effect;
        transfer->SetName(effect.GetName());
    };
    if (m_flowsSorted && (list == EffectList::Outflows || list == EffectList::Inflows)) {
        for (const CEffect* effect : list == EffectList::Outflows ? m_fedOutflows : m_fedInflows)
            if (effect->GetKinds().IsSelectedBy(kinds)) add(*effect);
    } else {
        EffectSelector selector;
        selector.AttachKinds(&plan.GetEffectList(list), kinds);
        for (selector.Reset(); !selector.AtEnd(); selector.Next()) {
            const CEffect* effect = selector.Current();
            if (effect != nullptr && IsFedBy(effect->GetGenerator())) add(*effect);
        }
    }
    if (transfer == nullptr) return;
    // Flows without a year of their own make an empty transfer: a kept spare
    // effect served, and goes back.
    if (transfer->IsEmpty()) {
        KeepSpareEffect(&plan.GetRecalcContext(), std::move(transfer));
        return;
    }
    plan.GetEffectList(EffectList::Transfers).Add(std::move(transfer));
}

void CAccount::BuildEffects(CPlanContext& plan) {
    RemoveEffects();
    if (!IsInUse() || IsSpouseOutOfPlan(plan, *this)) return;
    // Fitting a source to the room changes no list: the walk goes on over it.
    if (IsRrsp()) {
        bool rebuilt = false;
        ForEachSource([&](const Link& source) {
            CRrspContribution* rrsp = source.registered != nullptr ? source.registered->AsRrsp() : nullptr;
            if (rrsp != nullptr && rrsp->ApplyRrspRoom(plan)) rebuilt = true;
        });
        // The effects it sorted out are gone: one walk of the lists finds
        // the new ones.
        if (rebuilt && m_flowsSorted) m_index->SortFlowsOf(plan, *this);
    }
    CPlanDocument* doc = plan.GetFacets().document;
    CEffGen* target = doc != nullptr ? TargetPortfolioIn(*doc) : nullptr;
    if (IsTaxable()) {
        AddTransfer(plan, EffectList::Outflows, EffKindsSavingsDeposits(), target);
        return;
    }
    const CFlagSet owner = GetOwnerKinds();
    AddTransfer(plan, EffectList::Outflows, owner | EffKindsPreTaxDeposits(), target);
    AddTransfer(plan, EffectList::Outflows, owner | EffKindsAfterTaxDeposits(), target);
    if (m_planType < kPlanRrsp || m_planType > kPlanResp) return;
    AddTransfer(plan, EffectList::Outflows, owner | EffKindsEmployerMatchDeposits(), target);
    AddTransfer(plan, EffectList::Outflows, owner | EffKindsAfterTaxMatchDeposits(), target);
    AddTransfer(plan, EffectList::Inflows, owner | EffKindsEmployerMatch(), target);
    AddTransfer(plan, EffectList::Inflows, owner | EffKindsAfterTaxMatch(), target);
    AddTransfer(plan, EffectList::Inflows, owner | EffKindsProfitSharing(), target);
    AddTransfer(plan, EffectList::Outflows, owner | EffKindsProfitSharingDeposits(), target);
}

void CAccount::OnPlanEvent(int event, PlanEventData data) {
    CEffGen::OnPlanEvent(event, data);
    if (event == kEventDateMoved && IsRrsp()) {
        const CRegisteredContribution* first = FirstRegistered();
        const CEffGen* portfolio = first != nullptr ? first->GetDestinationPortfolio() : nullptr;
        if (portfolio == nullptr) return;
        const int k = EventDateNumber(data);
        if ((portfolio->IsFirstPersonOwner() && k == event_date::kYourBirth) ||
            (portfolio->IsSpouseOwner() && k == event_date::kSpouseBirth)) {
            ClampWithoutRefresh();
            MarkDirty(kFlagRebuild);
        }
    } else if (const CDependent* child = ChangedDependant(data); event == kDependantChanged && IsResp() && child) {
        if (child->GetName() == child->GetPreviousName() && GetBeneficiaryName() == child->GetName()) {
            ClampWithoutRefresh();
            MarkDirty(kFlagRebuild);
        }
    }
}

void CAccount::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) {
        CEffGen::AddReportRows(report);
        return;
    }
    CPlanDocument* doc = ObjectDocument(*this);
    if (IsSpouseOwner() && (doc == nullptr || !doc->GetInfo().HasSpouse())) return;
    const bool full = doc == nullptr || !doc->IsRapidoPlan();
    const bool listsHoldings = full && !IsSingleBalance() && FindInvestment() != nullptr;
    report.NewRow(kRowDetail);
    report.AddTextCell(GetName());
    report.AddDbTextCell(kItemHeadingId);
    report.AddDbTextCell(kAmountHeadingId);
    if (listsHoldings) {
        report.AddDbTextCell(kValueHeadingId);
        report.AddDbTextCell(kHoldingsHeadingId);
        report.AddDbTextCell(kCostHeadingId);
    }
    for (CFinObj* source : GetSources()) source->AddReportRows(report);
    if (listsHoldings) {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(kHoldingsLabelId);
        CInvestmentA& holdings = Parts().holdings;
        for (int i = holdings.GetUpperBound(); i >= 0; --i)
            if (CInvestment* holding = holdings.GetInvestment(i); holding != nullptr && holding->GetAccount() == this)
                holding->AddReportRows(report);
    } else {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(kValueLabelId);
        report.AddMoneyCell(TotalInvestmentValue().Get(), true, 0, false);
    }
    if (full) {
        std::string type;
        if (IsTaxable()) {
            const uint32_t id = IsInvestmentAccount() ? kInvestmentAccountTextId
                                : IsBankSavings()     ? kBankSavingsTextId
                                : IsSavingsBonds()    ? kSavingsBondsTextId
                                                      : kOtherTaxableTextId;
            LoadDbString(type, id);
        } else if (m_planType >= kPlanRrsp && m_planType <= kPlanResp) {
            LoadDbString(type, kPlanTypeTextIds[m_planType]);
        }
        std::string text;
        if (IsResp() && FirstRegistered() != nullptr)
            LoadDbFormat(text, kRespFormatId, GetBeneficiaryName(), type);
        else if (IsTaxDeferred() && !IsResp())
            LoadDbFormat(text, IsSpouseOwner() ? kSpouseTaxDeferredFormatId : kSelfTaxDeferredFormatId, type);
        else
            LoadDbFormat(text, kTaxableFormatId, type);
        report.NewRow(kRowText);
        report.AddTextCell(text);
    }
    report.NewRow(kRowPlain);
}

// Stored-only fields ---------------------------------------------------------

bool CAccount::SetText(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(std::size(m_texts))) return false;
    if (!StoreIfChanged(m_texts[index], text)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetEstimatedValue(CCell value) {
    if (!StoreIfChanged(m_estimatedValue, value)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetAmount2(CCell amount) {
    if (!StoreIfChanged(m_amount2, amount)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetDayDate(const DayDate& date) {
    if (!StoreIfChanged(m_dayDate, date)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetFlag2(uint32_t flag) {
    if (!StoreIfChanged(m_flag2, flag)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetFlag3(uint32_t flag) {
    if (!StoreIfChanged(m_flag3, flag)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetTimeStamp(uint32_t stamp) {
    if (!StoreIfChanged(m_timeStamp, stamp)) return false;
    MarkViewsDirty();
    return true;
}

bool CAccount::SetSettingWord(uint16_t setting) {
    if (!StoreIfChanged(m_setting, setting)) return false;
    MarkPlanViewsDirty(*this, kDirtySetting);
    return true;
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

void CAccountA::Serialize(CArchive& ar) { SerializeListOf(ar, RUNTIME_CLASS(CAccountA), RUNTIME_CLASS(CAccount)); }

void CAccountA::ConvertOldPlans() {
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->ConvertOldPlan();
}

void CAccountA::Adopt(CModelObj& object) {
    CEffGenA::Adopt(object);
    CPlanDocument* doc = GetPlan() != nullptr ? GetPlan()->GetFacets().document : nullptr;
    // What a file gives is checked only once the whole list is read.
    if (auto* account = dynamic_cast<CAccount*>(&object); account != nullptr && doc != nullptr)
        account->HandPartsTo(*doc);
}

void CAccountA::Replace(CAccount& account, const CAccount& edited) {
    assert(Find(&account) >= 0);
    account.CopyFrom(edited);
    account.CopyPartsFrom(edited);
}

void CAccountA::IndexSources(const CEffGenA& expenses) {
    m_byAddress.clear();
    m_fedBy.clear();
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) {
            account->m_links.clear();
            account->m_index = this;
            m_byAddress.push_back(account);
        }
    std::sort(m_byAddress.begin(), m_byAddress.end(), std::less<>());
    const auto addWithParts = [&](const auto& self, const CEffGen& generator, CAccount* account) -> void {
        m_fedBy.push_back({&generator, account, static_cast<int>(m_fedBy.size())});
        if (const auto* parent = AsKind<const CSuperFinObj>(&generator, RUNTIME_CLASS(CSuperFinObj)))
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (const CFinObj* child = parent->GetChild(i)) self(self, *child, account);
    };
    for (int i = 0; i < expenses.GetSize(); ++i) {
        CEffGen* object = expenses.GetGenerator(i);
        if (object == nullptr) continue;
        CRegisteredContribution* registered = AsRegisteredContribution(object);
        CAccount* account = AccountLinkOf(object, registered);
        if (account != nullptr && !std::binary_search(m_byAddress.begin(), m_byAddress.end(), account, std::less<>()))
            account = nullptr;
        if (account != nullptr)
            account->m_links.push_back({object, AsKind<CFinObj>(object, RUNTIME_CLASS(CFinObj)), registered});
        addWithParts(addWithParts, *object, account);
    }
    // FindFedAccount answers with the first object of the list that is the
    // generator or holds it. (A plain sort: a stable one takes a buffer
    // from the heap on every pass.)
    const auto byGenerator = [](const FedGenerator& a, const FedGenerator& b) {
        if (a.generator != b.generator) return std::less<>()(a.generator, b.generator);
        return a.order < b.order;
    };
    std::sort(m_fedBy.begin(), m_fedBy.end(), byGenerator);
    const auto same = [](const FedGenerator& a, const FedGenerator& b) { return a.generator == b.generator; };
    m_fedBy.erase(std::unique(m_fedBy.begin(), m_fedBy.end(), same), m_fedBy.end());
    m_sourcesIndexed = true;
}

void CAccountA::DropSourceIndex() {
    EndSortedFlows();
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->m_index = nullptr;
    m_byAddress.clear();
    m_fedBy.clear();
    m_sourcesIndexed = false;
}

CAccount* CAccountA::FedAccountOf(const CEffGen* generator) const {
    if (generator == nullptr) return nullptr;
    const auto before = [](const FedGenerator& entry, const CEffGen* key) {
        return std::less<>()(entry.generator, key);
    };
    const auto found = std::lower_bound(m_fedBy.begin(), m_fedBy.end(), generator, before);
    return found != m_fedBy.end() && found->generator == generator ? found->account : nullptr;
}

void CAccountA::SortFlows(CPlanContext& plan) { SortFlowsInto(plan, nullptr); }

void CAccountA::SortFlowsOf(CPlanContext& plan, CAccount& account) const { SortFlowsInto(plan, &account); }

void CAccountA::SortFlowsInto(CPlanContext& plan, CAccount* only) const {
    const auto sorted = [&](const CAccount* account) { return only == nullptr || account == only; };
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i); account != nullptr && sorted(account)) {
            account->m_fedOutflows.clear();
            account->m_fedInflows.clear();
            account->m_flowsSorted = true;
        }
    const auto sortOut = [&](EffectList list, std::vector<const CEffect*> CAccount::*fed) {
        const CEffectA& effects = plan.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i)
            if (const CEffect* effect = effects.GetEffect(i))
                if (CAccount* account = FedAccountOf(effect->GetGenerator()); account != nullptr && sorted(account))
                    (account->*fed).push_back(effect);
    };
    sortOut(EffectList::Outflows, &CAccount::m_fedOutflows);
    sortOut(EffectList::Inflows, &CAccount::m_fedInflows);
}

void CAccountA::EndSortedFlows() {
    for (int i = 0; i < GetSize(); ++i)
        if (CAccount* account = GetAccount(i)) account->m_flowsSorted = false;
}

void CAccountA::RegenerateDirty(CPlanContext& plan) {
    if (m_sourcesIndexed) SortFlows(plan);
    CEffGenA::RegenerateDirty(plan);
    EndSortedFlows();
}
