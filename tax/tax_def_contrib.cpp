#include "tax/tax_def_contrib.h"

#include <utility>

#include "core/app_constants.h"
#include "core/app_model_item.h"
#include "core/archive_block.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/income.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CTaxDefContrib, CSuperFinObj, CTaxDefContrib::kSchema)

namespace {

constexpr uint32_t kAfterTaxNameId = 7101;  // "%1: After-tax"
constexpr RateSpec kNoGrowth = RateSpec::FixedThousandths(0);

std::string AfterTaxName(const std::string& name) {
    std::string pattern;
    LoadResString(pattern, kAfterTaxNameId);
    return FormatTemplate(pattern, name);
}

CFlagSet OwnerOf(const CFlagSet& kinds) { return kinds & KindGroupOwner(); }

}  // namespace

CTaxDefContrib::CTaxDefContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent,
                               const CFlagSet& salaryKinds, const CFlagSet& depositKinds, uint32_t limitOnNetSalary)
    : CSuperFinObj(std::string(), EffKindsRegisteredContributions() | OwnerOf(owner), start, end, target),
      m_limitOnNetSalary(limitOnNetSalary), m_salaryKinds(salaryKinds), m_depositKinds(depositKinds) {
    const CFlagSet persons = SalaryPersons();
    m_preTaxIndex = AddChild(
        std::make_unique<CExpense>(std::string(), PreTaxKinds(), start, end, target, nullptr, percent, persons));
    m_afterTaxIndex = AddChild(
        std::make_unique<CExpense>(std::string(), AfterTaxKinds(), start, end, target, nullptr, CCell(0.0), persons));
    SetWholeYears(1);
}

CTaxDefContrib::CTaxDefContrib(DollarForm, const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target,
                               CCell amount, const CFlagSet& salaryKinds, const CFlagSet& depositKinds,
                               uint32_t limitOnNetSalary)
    : CSuperFinObj(std::string(), EffKindsRegisteredContributions() | OwnerOf(owner), start, end, target),
      m_limitOnNetSalary(limitOnNetSalary), m_salaryKinds(salaryKinds), m_depositKinds(depositKinds) {
    for (const auto& [kinds, value] : {std::pair{PreTaxKinds(), amount}, std::pair{AfterTaxKinds(), CCell(0.0)}}) {
        auto child = std::make_unique<CExpense>(std::string(), kinds, start, end, target, nullptr, value);
        child->GetCappedAmt()->SetToday(value, kNoGrowth, 0.0, 0.0);
        (kinds == PreTaxKinds() ? m_preTaxIndex : m_afterTaxIndex) = AddChild(std::move(child));
    }
    SetWholeYears(1);
}

// The composite's copy cloned the children, so the indexes carry over.
CTaxDefContrib::CTaxDefContrib(const CTaxDefContrib& other)
    : CSuperFinObj(other), CRegisteredContribution(other), m_preTaxIndex(other.m_preTaxIndex),
      m_afterTaxIndex(other.m_afterTaxIndex), m_limitOnNetSalary(other.m_limitOnNetSalary),
      m_salaryKinds(other.m_salaryKinds), m_depositKinds(other.m_depositKinds),
      m_salaryCeiling(CloneAs(other.m_salaryCeiling)), m_account(other.m_account) {}

CTaxDefContrib& CTaxDefContrib::operator=(const CTaxDefContrib& other) {
    CopyFrom(other);
    return *this;
}

CTaxDefContrib::~CTaxDefContrib() = default;

// An assignment copies into the children it has and clones those it lacks.
void CTaxDefContrib::CopyFrom(const CTaxDefContrib& other) {
    if (&other == this) return;
    CFinObj::operator=(other);
    m_limitOnNetSalary = other.m_limitOnNetSalary;
    m_salaryKinds = other.m_salaryKinds;
    m_depositKinds = other.m_depositKinds;
    m_account = other.m_account;
    const auto copyChild = [&](int16_t& mine, const CExpense* theirs) {
        if (theirs == nullptr) return;
        if (CExpense* own = ChildExpense(mine))
            *own = *theirs;
        else
            mine = AddChild(std::make_unique<CExpense>(*theirs));
    };
    copyChild(m_preTaxIndex, other.GetPreTaxExpense());
    copyChild(m_afterTaxIndex, other.GetAfterTaxExpense());
    m_salaryCeiling = CloneAs(other.m_salaryCeiling);
}

int16_t CTaxDefContrib::AddChild(std::unique_ptr<CFinObj> child) {
    return static_cast<int16_t>(GetChildren().Add(std::move(child)));
}

bool CTaxDefContrib::PartKinds::MaySelect(const CKindFilter& filter) const {
    const auto selects = [&](const CFlagSet& kinds) { return filter.Selects(kinds | KindGroupOwner()); };
    for (int i = 0; i < m_contribution.GetChildCount(); ++i) {
        const CFinObj* part = m_contribution.GetChild(i);
        if (part == nullptr) continue;
        if (selects(part->GetKinds())) return true;
        if (part->IsKindOf(RUNTIME_CLASS(CIncome)) && selects(static_cast<const CIncome*>(part)->GetOutflowKinds()))
            return true;
    }
    return false;
}

CExpense* CTaxDefContrib::ChildExpense(int16_t index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return static_cast<CExpense*>(GetChild(index));
}

std::string CTaxDefContrib::NameForOwner(uint32_t patternId) const {
    std::string pattern;
    LoadResString(pattern, patternId);
    CPlanDocument* doc = CurrentPlanDocument();
    return FormatTemplate(pattern, doc != nullptr ? doc->GetInfo().GetOwnerPossessive(GetOwnerKinds()) : std::string());
}

void CTaxDefContrib::CopyLegalLimit(LegalLimit limit, CCap& into) {
    const CAppConstants* constants = GetAppConstants();
    const CCap* legal = constants != nullptr ? (constants->*limit)().GetCap() : nullptr;
    into = legal != nullptr ? *legal : CCap();
    if (CPctOfSalary* share = into.GetPercentCap()) share->SetPersons(SalaryPersons());
    MarkDirty(kFlagRebuild);
}

CCell CTaxDefContrib::CombinedDollarLimit() const {
    const CCap* cap = GetCombinedCap();
    const CIndexedAmt* dollars = cap != nullptr ? cap->GetAmountCap() : nullptr;
    return dollars != nullptr ? dollars->AmountToday() : CCell(0.0);
}

CCell CTaxDefContrib::CombinedPercentLimit() const {
    const CCap* cap = GetCombinedCap();
    const CPctOfSalary* share = cap != nullptr ? cap->GetPercentCap() : nullptr;
    return share != nullptr ? share->GetPercent() : CCell(0.0);
}

CFlagSet CTaxDefContrib::SalaryPersons() const { return GetOwnerKinds() | m_salaryKinds; }
CFlagSet CTaxDefContrib::PreTaxKinds() const { return EffKindsPreTaxDeposits() | GetOwnerKinds() | m_depositKinds; }
CFlagSet CTaxDefContrib::AfterTaxKinds() const { return EffKindsAfterTaxDeposits() | GetOwnerKinds() | m_depositKinds; }
bool CTaxDefContrib::DepositKindsAreBit7() const { return m_depositKinds == CFlagSet::Of({7}); }

// Storage ---------------------------------------------------------------------

void CTaxDefContrib::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CTaxDefContrib));
    CSuperFinObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_preTaxIndex << m_limitOnNetSalary << m_salaryKinds << m_depositKinds;
        ar.WriteObject(m_account);
        ar << m_afterTaxIndex;
        ar.WriteObject(m_salaryCeiling.get());
        return;
    }
    const uint8_t version = block.GetVersion();
    m_account = nullptr;
    m_afterTaxIndex = -1;
    m_salaryCeiling.reset();
    ar >> m_preTaxIndex >> m_limitOnNetSalary;
    if (version == 1) {
        uint32_t mask = 0;
        ar >> mask;
        m_salaryKinds = CFlagSet::FromWord(mask);
    } else {
        ar >> m_salaryKinds;
    }
    if (version >= 5)
        ar >> m_depositKinds;
    else
        m_depositKinds = CFlagSet::Of({6});
    if (version >= 3) {
        m_account = static_cast<CAccount*>(ar.ReadObject(RUNTIME_CLASS(CAccount)));
        ar >> m_afterTaxIndex;
    }
    m_salaryCeiling.reset(static_cast<CIndexedAmt*>(ar.ReadOwnedObject(RUNTIME_CLASS(CIndexedAmt))));
    // Every use of a child goes through these indexes.
    CheckChildIndex(m_preTaxIndex, RUNTIME_CLASS(CExpense));
    CheckChildIndex(m_afterTaxIndex, RUNTIME_CLASS(CExpense));
    if (m_preTaxIndex == -1 || m_preTaxIndex == m_afterTaxIndex) throw CArchiveException(CArchiveException::badIndex);
    RepairAfterLoad(version);
}

void CTaxDefContrib::RepairAfterLoad(uint8_t version) {
    if (m_account == nullptr) {
        if (CPlanDocument* doc = CurrentPlanDocument()) {
            auto account = std::make_unique<CAccount>("~" + GetName());
            account->SetAccountType(CAccount::kTaxDeferred);
            if (GetPlanKind() >= 0) account->SetPlanType(GetPlanKind());
            account->UpdateOwnerKinds(GetOwnerKinds());
            account->SetInUse(GetInUse());
            CAccount* made = account.get();
            doc->GetAccountList().Add(std::move(account));
            SetAccount(made);
        }
    }
    if (m_afterTaxIndex == -1) AddAfterTaxChild(IsDollarAmount());
    if (version < 5) {
        GetPreTaxExpense()->SetKinds(PreTaxKinds());
        GetAfterTaxExpense()->SetKinds(AfterTaxKinds());
    }
}

void CTaxDefContrib::AddAfterTaxChild(bool dollarForm) {
    std::unique_ptr<CExpense> child;
    if (dollarForm) {
        child = std::make_unique<CExpense>(GetName(), AfterTaxKinds(), GetStartDate(), GetEndDate(), GetSource1(),
                                           nullptr, CCell(0.0));
        child->GetCappedAmt()->SetToday(0.0, kNoGrowth, 0.0, 0.0);
    } else {
        child = std::make_unique<CExpense>(GetName(), AfterTaxKinds(), GetStartDate(), GetEndDate(), GetSource1(),
                                           nullptr, CCell(0.0), SalaryPersons());
    }
    child->SetWholeYears(1);
    child->SetLinkedAccount(m_account);
    m_afterTaxIndex = AddChild(std::move(child));
}

// Names, links and events -------------------------------------------------------

void CTaxDefContrib::SetName(const std::string& name) {
    CSuperFinObj::SetName(name);
    if (CExpense* preTax = GetPreTaxExpense()) preTax->SetName(name);
    if (CExpense* afterTax = GetAfterTaxExpense()) afterTax->SetName(AfterTaxName(name));
}

void CTaxDefContrib::SetSource1(CEffGen* source) {
    if (source == GetSource1()) return;
    CFinObj::SetSource1(source);
    if (CExpense* preTax = GetPreTaxExpense()) preTax->SetSource1(source);
    if (CExpense* afterTax = GetAfterTaxExpense()) afterTax->SetSource1(source);
}

void CTaxDefContrib::SetSource2(CEffGen* source) {
    if (source == GetSource2()) return;
    CFinObj::SetSource2(source);
    if (CExpense* preTax = GetPreTaxExpense()) preTax->SetSource2(source);
    if (CExpense* afterTax = GetAfterTaxExpense()) afterTax->SetSource2(source);
}

void CTaxDefContrib::SetAccount(CAccount* account) {
    m_account = account;
    if (CExpense* preTax = GetPreTaxExpense()) preTax->SetLinkedAccount(account);
    if (CExpense* afterTax = GetAfterTaxExpense()) afterTax->SetLinkedAccount(account);
}

void CTaxDefContrib::OnPlanEvent(int event, PlanEventData data) {
    CSuperFinObj::OnPlanEvent(event, data);
    if (event == kSalaryChanged) {
        MarkDirty(kFlagRebuild);
        return;
    }
    if (event != kEventDateMoved || !OwnPlanIsRapido(*this)) return;
    const int moved = EventDateNumber(data);
    int retire = 0;
    int death = 0;
    if (IsFirstPersonOwner() && (moved == event_date::kYouRetire || moved == event_date::kYourDeath)) {
        retire = event_date::kYouRetire;
        death = event_date::kYourDeath;
    } else if (IsSpouseOwner() && (moved == event_date::kSpouseRetire || moved == event_date::kSpouseDeath)) {
        retire = event_date::kSpouseRetire;
        death = event_date::kSpouseDeath;
    } else {
        return;
    }
    const CSDate retirement = CSDate::MakeSymbolic(retire);
    SetEndDate(MonthBefore(TodaySDate(), retirement, ObjectEventDates(*this)) ? retirement
                                                                              : CSDate::MakeSymbolic(death));
}

void CTaxDefContrib::BuildEffects(CPlanContext& plan) {
    if (!TestFlagBit(kFlagRebuild)) return;
    MarkDirty(kFlagRebuild);
    // A limit on the salary net of the contribution: p of the net is
    // p / (1 + p) of the gross.
    CPctOfSalary* netLimit = nullptr;
    CCell stated;
    if (m_limitOnNetSalary != 0)
        if (CExpense* preTax = GetPreTaxExpense())
            if (CCap* cap = preTax->GetCappedAmt()->GetCap()) netLimit = cap->GetPercentCap();
    if (netLimit != nullptr) {
        stated = netLimit->GetPercent();
        netLimit->SetPercent(stated / (1.0 + stated));
    }
    CSuperFinObj::BuildEffects(plan);
    if (netLimit != nullptr) {
        netLimit->SetPercent(stated);
        netLimit->ClearFlags(kFlagRebuild);
    }
}

// Amounts -------------------------------------------------------------------------

bool CTaxDefContrib::IsPercentOfSalary() const {
    const CExpense* preTax = GetPreTaxExpense();
    return preTax == nullptr || preTax->GetCappedAmt()->AsIndexedAmt() == nullptr;
}

CCell CTaxDefContrib::GetPercent() const {
    const CExpense* preTax = GetPreTaxExpense();
    const CPctOfSalary* share = preTax != nullptr ? preTax->GetCappedAmt()->AsPctOfSalary() : nullptr;
    return share != nullptr ? share->GetPercent() : CCell(0.0);
}

CCell CTaxDefContrib::GetAmount() const {
    const CExpense* preTax = GetPreTaxExpense();
    const CIndexedAmt* amount = preTax != nullptr ? preTax->GetIndexedAmt() : nullptr;
    return amount != nullptr ? amount->GetAmount() : CCell(0.0);
}

void CTaxDefContrib::SetPercentOfSalary(CCell percent, const CFlagSet& kinds) {
    if (CExpense* preTax = GetPreTaxExpense()) preTax->GetCappedAmt()->SetPctOfSalary(percent, kinds);
}

void CTaxDefContrib::SetPercent(CCell percent) {
    CExpense* preTax = GetPreTaxExpense();
    if (preTax == nullptr) return;
    if (CPctOfSalary* share = preTax->GetCappedAmt()->AsPctOfSalary())
        share->SetPercent(percent);
    else
        preTax->GetCappedAmt()->SetPctOfSalary(percent, SalaryPersons());
}

void CTaxDefContrib::SetAmount(CCell amount) {
    CExpense* preTax = GetPreTaxExpense();
    if (preTax == nullptr) return;
    if (CIndexedAmt* held = preTax->GetIndexedAmt())
        held->SetAmountToday(amount);
    else
        preTax->GetCappedAmt()->SetToday(amount, kNoGrowth, 0.0, 0.0);
}

void CTaxDefContrib::SetIndexedAmount(CCell amount, const RateSpec& rate) {
    if (CExpense* preTax = GetPreTaxExpense()) preTax->GetCappedAmt()->SetToday(amount, rate, 0.0, 0.0);
}

RateSpec CTaxDefContrib::GetIndexationRate() const {
    const CExpense* preTax = GetPreTaxExpense();
    const CIndexedAmt* amount = preTax != nullptr ? preTax->GetIndexedAmt() : nullptr;
    return amount != nullptr ? amount->GetFirstRate() : RateSpec();
}

void CTaxDefContrib::SetIndexationRate(const RateSpec& rate) {
    CExpense* preTax = GetPreTaxExpense();
    CIndexedAmt* amount = preTax != nullptr ? preTax->GetIndexedAmt() : nullptr;
    if (amount != nullptr && amount->SetRates(rate)) MarkDirty(kFlagRebuild);
}

bool CTaxDefContrib::LacksIndexedAmount(bool ownPart) const {
    const CExpense* part = ownPart ? GetPreTaxExpense() : GetAfterTaxExpense();
    return part == nullptr || part->LacksIndexedAmt();
}

CCell CTaxDefContrib::GetTotalPercent() const {
    CCell total = GetPercent();
    const CExpense* afterTax = GetAfterTaxExpense();
    if (const CPctOfSalary* share = afterTax != nullptr ? afterTax->GetCappedAmt()->AsPctOfSalary() : nullptr)
        total += share->GetPercent();
    return total;
}

CCell CTaxDefContrib::GetTotalAmount() const {
    CCell total = GetAmount();
    const CExpense* afterTax = GetAfterTaxExpense();
    if (const CIndexedAmt* amount = afterTax != nullptr ? afterTax->GetIndexedAmt() : nullptr)
        total += amount->GetAmount();
    return total;
}

CCell CTaxDefContrib::GetPercentLimit() const {
    const CExpense* preTax = GetPreTaxExpense();
    const CCap* cap = preTax != nullptr ? preTax->GetCappedAmt()->GetCap() : nullptr;
    const CPctOfSalary* share = cap != nullptr ? cap->GetPercentCap() : nullptr;
    return share != nullptr ? share->GetPercent() : CCell(0.0);
}

CCell CTaxDefContrib::GetDollarLimit() const {
    const CExpense* preTax = GetPreTaxExpense();
    const CIndexedAmt* amount = preTax != nullptr ? preTax->GetCappedAmt()->GetCapAmount() : nullptr;
    return amount != nullptr ? amount->AmountToday() : CCell(0.0);
}
