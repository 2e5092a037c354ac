#include "tax/matching_contrib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/archive_block.h"
#include "core/capped_amount.h"
#include "core/class_cast.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/recalc_context.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/income.h"
#include "plan/limit_fit.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CMatchingContrib, CTaxDefContrib, CMatchingContrib::kSchema)

namespace {

constexpr uint32_t kEmployeeShareNameId = 7103;  // "%1: Employee share"
constexpr uint32_t kEmployerMatchNameId = 7104;  // "%1: Employer match"
constexpr uint32_t kAfterTaxMatchNameId = 7105;  // "%1: After-tax match"
constexpr uint32_t kProfitSharingNameId = 7106;  // "%1: Profit Sharing"

constexpr CFlagSet kNewDepositKinds = CFlagSet::Of({6});
constexpr CFlagSet kMatchIncomeKinds = CFlagSet::Of({0, 7, 27});
constexpr CFlagSet kMatchDepositKinds = CFlagSet::Of({1, 18});
constexpr CFlagSet kAfterTaxMatchIncomeKinds = CFlagSet::Of({0, 7, 28});
constexpr CFlagSet kAfterTaxMatchDepositKinds = CFlagSet::Of({1, 19});
constexpr CFlagSet kGiftIncomeKinds = CFlagSet::Of({0, 7, 29});
constexpr CFlagSet kGiftDepositKinds = CFlagSet::Of({1, 34});

std::string Named(uint32_t patternId, const std::string& name) {
    std::string pattern;
    LoadResString(pattern, patternId);
    return FormatTemplate(pattern, name);
}

// Rates and amounts this close to 0 count as none, as the amount
// generators' own test has it.
bool IsNonZero(CCell value) { return std::fabs(value.Get()) > kFitTolerance; }

// The first effect of each generator in the plan's list, found in one walk
// of it; null for a null generator and for one without effects. A part
// that filed nothing in the list is not looked for; when each of the others
// holds at most one effect there, the walk starts at the end, where a
// rebuild has just filed them.
template <size_t N>
std::array<CEffect*, N> FirstEffects(CPlanContext& plan, EffectList which, std::array<const CEffGen*, N> generators) {
    std::array<CEffect*, N> found{};
    size_t left = 0;
    bool single = true;
    for (const CEffGen*& generator : generators) {
        const uint32_t most = generator != nullptr ? generator->MostFiledIn(which) : 0;
        if (most == 0) generator = nullptr;
        if (generator != nullptr) ++left;
        single = single && most <= 1;
    }
    const CEffectA& list = plan.GetEffectList(which);
    const int count = list.GetSize();
    for (int step = 0; step < count && left > 0; ++step) {
        CEffect* effect = list.GetEffect(single ? count - 1 - step : step);
        const CEffGen* generator = effect != nullptr ? effect->GetGenerator() : nullptr;
        if (generator == nullptr) continue;
        for (size_t k = 0; k < N; ++k)
            if (found[k] == nullptr && generators[k] == generator) {
                found[k] = effect;
                --left;
            }
    }
    return found;
}

// Limits the effect year by year by the amount, comparing its partial first
// and last years over a whole year.
void LimitWholeYears(CEffect* effect, CIndexedAmt& limit) {
    if (effect == nullptr || effect->IsEmpty()) return;
    CCellA cap(effect->GetStart(), effect->GetEnd());
    limit.FillValues(cap);
    effect->ProrateEnds2();
    effect->ProrateLastYear2();
    effect->CapBy(cap);
    effect->ProrateEnds();
    effect->ProrateLastYear();
}

// A throwaway copy of the amount with its amount, step and threshold times
// the factor; a copy belongs to no plan, so no plan hears of its changes.
CIndexedAmt ScaledAmount(const CIndexedAmt& amount, CCell factor) {
    CIndexedAmt scaled(amount);
    scaled.SetAmount(amount.GetAmount() * factor);
    scaled.SetStep(amount.GetStep() * factor);
    scaled.SetThreshold(amount.GetThreshold() * factor);
    return scaled;
}

// An income that follows its deposit: every year it exceeds it, it takes
// the deposit's value, flagged as limited.
void FollowDeposit(const CEffect* deposit, CEffect* income) {
    if (deposit == nullptr || income == nullptr) return;
    for (int i = 0; i < income->GetCount(); ++i) {
        const CSDate year = income->GetDateOfCell(i);
        const CCell value = YearValue(*deposit, year);
        if (value + kFitTolerance < (*income)[i]) SetYearValue(*income, year, value, true);
    }
}

// Takes the effect out of the plan's list and deletes it.
void RemoveFromPlan(CPlanContext& plan, EffectList which, const CEffect* effect) {
    if (effect == nullptr) return;
    CEffectA& list = plan.GetEffectList(which);
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetEffect(i) == effect) {
            list.RemoveAt(i);
            return;
        }
}

}  // namespace

int CMatchingContrib::Flows::Count() const {
    const std::array<CEffect*, 5> deposits = Deposits();
    return static_cast<int>(std::count_if(deposits.begin(), deposits.end(), [](const CEffect* e) { return e; }));
}

void CMatchingContrib::Flows::SumInto(CCellA& total) const {
    for (const CEffect* deposit : Deposits())
        if (deposit != nullptr) total += *deposit;
}

CMatchingContrib::CMatchingContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent,
                                   const CFlagSet& salaryKinds)
    : CTaxDefContrib(owner, start, end, target, percent, salaryKinds, kNewDepositKinds, 0) {
    AddEmployerParts();
}

CMatchingContrib::CMatchingContrib(DollarForm form, const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target,
                                   CCell amount, const CFlagSet& salaryKinds)
    : CTaxDefContrib(form, owner, start, end, target, amount, salaryKinds, kNewDepositKinds, 0) {
    AddEmployerParts();
}

// The composite's copy cloned the children, so the indexes carry over.
CMatchingContrib::CMatchingContrib(const CMatchingContrib& other)
    : CTaxDefContrib(other), CMatchingContribution(other), m_matchIndex(other.m_matchIndex),
      m_afterTaxMatchIndex(other.m_afterTaxMatchIndex), m_giftIndex(other.m_giftIndex),
      m_combinedCap(other.m_combinedCap) {}

CMatchingContrib& CMatchingContrib::operator=(const CMatchingContrib& other) {
    if (&other == this) return *this;
    CTaxDefContrib::operator=(other);
    m_combinedCap = other.m_combinedCap;
    CopyEmployerParts(other);
    return *this;
}

CMatchingContrib::~CMatchingContrib() = default;

// Each employer part is copied into the one this object has, or cloned when
// it lacks it.
void CMatchingContrib::CopyEmployerParts(const CMatchingContrib& other) {
    const auto copyPart = [this](int16_t& mine, auto* own, const auto* theirs) {
        if (theirs == nullptr) return;
        if (own != nullptr)
            *own = *theirs;
        else
            mine = AddChild(std::make_unique<std::remove_cvref_t<decltype(*theirs)>>(*theirs));
    };
    copyPart(m_matchIndex, GetEmployerMatch(), other.GetEmployerMatch());
    copyPart(m_afterTaxMatchIndex, GetAfterTaxMatch(), other.GetAfterTaxMatch());
    copyPart(m_giftIndex, GetEmployerGift(), other.GetEmployerGift());
}

// Children ----------------------------------------------------------------------

void CMatchingContrib::AddEmployerParts() {
    m_matchIndex = AddMatch(kMatchIncomeKinds, kMatchDepositKinds, kEmployerMatchNameId);
    m_afterTaxMatchIndex = AddMatch(kAfterTaxMatchIncomeKinds, kAfterTaxMatchDepositKinds, kAfterTaxMatchNameId);
    auto gift = std::make_unique<CEmployerGift>(std::string(), GetStartDate(), GetEndDate(), GetSource1(), CCell(0.0),
                                                GetSalaryKinds(), GetOwnerKinds());
    // The gift's constructor deposits with {6}; this contribution's deposit
    // kinds decide.
    gift->SetOutflowKinds(kGiftDepositKinds | GetDepositKinds() | GetOwnerKinds());
    gift->SetWholeYears(1);
    gift->SetLinkedAccount(GetAccount());
    m_giftIndex = AddChild(std::move(gift));
}

// A match at rate 0 without a limit of its own, as the contribution is
// named, dated, owned and linked.
int16_t CMatchingContrib::AddMatch(const CFlagSet& incomeKinds, const CFlagSet& depositKinds, uint32_t nameId) {
    const std::string name = GetName().empty() ? std::string() : Named(nameId, GetName());
    auto match = std::make_unique<CEmployerMatch>(name, incomeKinds, depositKinds, GetStartDate(), GetEndDate(),
                                                  GetSource1(), CCell(0.0), CCell(0.0), SalaryPersons());
    // The constructor joins the salary persons into both kind sets: the
    // kinds are the owner's alone.
    match->SetKinds(incomeKinds | GetOwnerKinds());
    match->SetOutflowKinds(depositKinds | GetDepositKinds() | GetOwnerKinds());
    match->SetWholeYears(1);
    match->SetLinkedAccount(GetAccount());
    return AddChild(std::move(match));
}

void CMatchingContrib::SetEmployerKinds() {
    const CFlagSet owner = GetOwnerKinds();
    const CFlagSet deposit = GetDepositKinds() | owner;
    const auto setMatch = [&](CEmployerMatch* match, const CFlagSet& income, const CFlagSet& outflow) {
        if (match == nullptr) return;
        match->SetKinds(income | owner);
        match->SetOutflowKinds(outflow | deposit);
        // Older matches kept a share-of-salary limit in their amount's cap;
        // their own limit holds it now.
        match->GetCappedAmt()->RemoveCapPercent();
    };
    setMatch(GetEmployerMatch(), kMatchIncomeKinds, kMatchDepositKinds);
    setMatch(GetAfterTaxMatch(), kAfterTaxMatchIncomeKinds, kAfterTaxMatchDepositKinds);
    if (CEmployerGift* gift = GetEmployerGift()) {
        gift->SetKinds(kGiftIncomeKinds | owner);
        gift->SetOutflowKinds(kGiftDepositKinds | deposit);
    }
}

namespace {

// The child at the index as a T; null when there is none or it is of
// another class. The parts are asked for at every build.
template <class T>
T* ChildAs(const CSuperFinObj& parent, int16_t index, const CRuntimeClass* own) {
    if (index < 0 || index >= parent.GetChildCount()) return nullptr;
    return ClassCastTo<T>(parent.GetChild(index), own);
}

}  // namespace

CEmployerMatch* CMatchingContrib::GetEmployerMatch() const {
    return ChildAs<CEmployerMatch>(*this, m_matchIndex, RUNTIME_CLASS(CEmployerMatch));
}
CEmployerMatch* CMatchingContrib::GetAfterTaxMatch() const {
    return ChildAs<CEmployerMatch>(*this, m_afterTaxMatchIndex, RUNTIME_CLASS(CEmployerMatch));
}
CEmployerGift* CMatchingContrib::GetEmployerGift() const {
    return ChildAs<CEmployerGift>(*this, m_giftIndex, RUNTIME_CLASS(CEmployerGift));
}

CCell CMatchingContrib::MatchRate() const {
    const CEmployerMatch* match = GetEmployerMatch();
    return match != nullptr ? match->GetMatchPercent() : CCell(0.0);
}

CCell CMatchingContrib::AfterTaxMatchRate() const {
    const CEmployerMatch* match = GetAfterTaxMatch();
    return match != nullptr ? match->GetMatchPercent() : CCell(0.0);
}

CCell CMatchingContrib::GiftRate() const {
    const CEmployerGift* gift = GetEmployerGift();
    return gift != nullptr ? gift->GetPercent() : CCell(0.0);
}

CCell CMatchingContrib::MatchLimit(const CEmployerMatch& match) {
    const CCappedAmt& limit = match.GetMatchCap();
    if (const CPctOfSalary* share = limit.AsPctOfSalary()) return share->GetPercent();
    const CIndexedAmt* amount = limit.AsIndexedAmt();
    return amount != nullptr ? amount->GetAmount() : CCell(0.0);
}

// Storage -----------------------------------------------------------------------

void CMatchingContrib::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CMatchingContrib));
    CTaxDefContrib::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_matchIndex << m_giftIndex;
        m_combinedCap.Serialize(ar);
        ar << m_afterTaxMatchIndex;
        return;
    }
    const uint8_t version = block.GetVersion();
    m_afterTaxMatchIndex = -1;
    ar >> m_matchIndex >> m_giftIndex;
    m_combinedCap.Serialize(ar);
    if (version >= 2) ar >> m_afterTaxMatchIndex;
    // Every use of an employer part goes through these indexes.
    CheckChildIndex(m_matchIndex, RUNTIME_CLASS(CEmployerMatch));
    CheckChildIndex(m_afterTaxMatchIndex, RUNTIME_CLASS(CEmployerMatch));
    CheckChildIndex(m_giftIndex, RUNTIME_CLASS(CEmployerGift));
    if (m_matchIndex != -1 && m_matchIndex == m_afterTaxMatchIndex)
        throw CArchiveException(CArchiveException::badIndex);
    if (m_afterTaxMatchIndex == -1)
        m_afterTaxMatchIndex = AddMatch(kAfterTaxMatchIncomeKinds, kAfterTaxMatchDepositKinds, kAfterTaxMatchNameId);
    if (version < 4) SetEmployerKinds();
}

// Names and links -------------------------------------------------------------

void CMatchingContrib::SetName(const std::string& name) {
    CTaxDefContrib::SetName(name);
    if (CExpense* preTax = GetPreTaxExpense()) preTax->SetName(Named(kEmployeeShareNameId, name));
    SetEmployerNames(name);
}

void CMatchingContrib::SetEmployerNames(const std::string& name) {
    if (CEmployerMatch* match = GetEmployerMatch()) match->SetName(Named(kEmployerMatchNameId, name));
    if (CEmployerMatch* match = GetAfterTaxMatch()) match->SetName(Named(kAfterTaxMatchNameId, name));
    if (CEmployerGift* gift = GetEmployerGift()) gift->SetName(Named(kProfitSharingNameId, name));
}

void CMatchingContrib::SetSource1(CEffGen* source) {
    if (source == GetSource1()) return;
    CTaxDefContrib::SetSource1(source);
    for (CFinObj* part : {static_cast<CFinObj*>(GetEmployerMatch()), static_cast<CFinObj*>(GetAfterTaxMatch()),
                          static_cast<CFinObj*>(GetEmployerGift())})
        if (part != nullptr) part->SetSource1(source);
}

void CMatchingContrib::SetAccount(CAccount* account) {
    CTaxDefContrib::SetAccount(account);
    for (CIncome* part : {static_cast<CIncome*>(GetEmployerMatch()), static_cast<CIncome*>(GetAfterTaxMatch()),
                          static_cast<CIncome*>(GetEmployerGift())})
        if (part != nullptr) part->SetLinkedAccount(account);
}

// Amounts -------------------------------------------------------------------------

bool CMatchingContrib::HasSeveralParts() const {
    const auto paying = [](const CExpense* share) { return share != nullptr && share->GetCappedAmt()->HasValue(); };
    const auto matching = [](const CEmployerMatch* match) {
        return match != nullptr && IsNonZero(match->GetMatchPercent()) && IsNonZero(MatchLimit(*match));
    };
    int parts = 0;
    if (paying(GetPreTaxExpense()) || paying(GetAfterTaxExpense())) ++parts;
    if (matching(GetEmployerMatch()) || matching(GetAfterTaxMatch())) ++parts;
    if (IsNonZero(GiftRate())) ++parts;
    return parts > 1;
}

// Building ------------------------------------------------------------------------

void CMatchingContrib::BuildEffects(CPlanContext& plan) {
    if (TestFlagBit(kFlagRebuild)) BuildParts(plan);
}

CMatchingContrib::Builders CMatchingContrib::BuildParts(CPlanContext& plan) {
    // The parts' shares of salary, and the combined cap's, read the same
    // salaries: summed once for each set of persons.
    const PartKinds parts(*this);
    const CHeldSalarySums salaries(plan, parts);
    const CFlagSet persons = SalaryPersons();
    if (CEmployerMatch* match = GetEmployerMatch())
        if (const CExpense* preTax = GetPreTaxExpense()) match->SetFromContribution(*preTax->GetCappedAmt(), persons);
    if (CEmployerMatch* match = GetAfterTaxMatch())
        if (const CExpense* afterTax = GetAfterTaxExpense())
            match->SetFromContribution(*afterTax->GetCappedAmt(), persons);
    if (CIndexedAmt* ceiling = GetSalaryCeiling())
        if (CEmployerGift* gift = GetEmployerGift()) gift->SetCapFrom(ceiling);
    uint32_t filing = 0;
    const Builders builders = PartsThatBuild(filing);
    // The salary net of the contribution changes the pre-tax share's cap
    // for the build, which the base's build sees to.
    if (GetLimitOnNetSalary() != 0)
        CTaxDefContrib::BuildEffects(plan);
    else
        BuildFilingParts(plan, filing);
    // Every matching contribution has a combined cap; an RRSP's room, which
    // stands in for it, is applied by its account.
    ApplyCombinedCap(plan);
    ClearFlags(kFlagRebuild);
    return builders;
}

namespace {

// A part of one of the plain classes without an amount: its build only
// takes its earlier effects away.
bool FilesNothing(const CFinObj& part) {
    const CRuntimeClass* kind = part.GetRuntimeClass();
    if (kind != RUNTIME_CLASS(CExpense) && kind != RUNTIME_CLASS(CEmployerMatch) &&
        kind != RUNTIME_CLASS(CEmployerGift))
        return false;
    const CCappedAmt* amount = part.GetCappedAmt();
    return amount != nullptr && !amount->HasValue();
}

}  // namespace

CMatchingContrib::Builders CMatchingContrib::PartsThatBuild(uint32_t& filing) const {
    filing = 0;
    // The salary net of the contribution changes the pre-tax share's cap
    // for the build.
    bool several = GetLimitOnNetSalary() != 0;
    const CExpense* preTax = GetPreTaxExpense();
    bool preTaxFiles = false;
    for (int i = 0; i < GetChildCount(); ++i) {
        const CFinObj* part = GetChild(i);
        if (part == nullptr || FilesNothing(*part)) continue;
        if (i < kFilingBits) filing |= 1U << i;
        if (part != preTax || part->GetRuntimeClass() != RUNTIME_CLASS(CExpense))
            several = true;
        else
            preTaxFiles = true;
    }
    return several ? Builders::Several : preTaxFiles ? Builders::PreTaxAlone : Builders::None;
}

// The composite's build without the builds that would file nothing: every
// part (all of them, once marked) loses its earlier effects in turn, as its
// build would take them, and a part that may file builds in its place. The
// flags the skipped builds would clear, the contribution clears for all its
// parts after the build.
void CMatchingContrib::BuildFilingParts(CPlanContext& plan, uint32_t filing) {
    MarkDirty(kFlagRebuild);
    for (int i = 0; i < GetChildCount(); ++i) {
        CFinObj* part = GetChild(i);
        if (part == nullptr) continue;
        if (i < kFilingBits && (filing & (1U << i)) == 0)
            part->RemoveEffects();
        else if (CEffGenA::NeedsRebuild(plan, part, true))
            part->BuildEffects(plan);
    }
}

CMatchingContrib::Flows CMatchingContrib::FindFlows(CPlanContext& plan) const {
    const CEffGen* match = GetEmployerMatch();
    const CEffGen* afterTaxMatch = GetAfterTaxMatch();
    const CEffGen* gift = GetEmployerGift();
    Flows flows;
    const auto deposits = FirstEffects<5>(plan, EffectList::Outflows,
                                          {GetPreTaxExpense(), GetAfterTaxExpense(), match, afterTaxMatch, gift});
    flows.preTax = deposits[0];
    flows.afterTax = deposits[1];
    flows.match = deposits[2];
    flows.afterTaxMatch = deposits[3];
    flows.gift = deposits[4];
    // An employer part's income is looked for only when it deposits.
    const auto withDeposit = [](const CEffGen* part, const CEffect* deposit) {
        return deposit != nullptr ? part : nullptr;
    };
    const auto incomes =
        FirstEffects<3>(plan, EffectList::Inflows,
                        {withDeposit(match, flows.match), withDeposit(afterTaxMatch, flows.afterTaxMatch),
                         withDeposit(gift, flows.gift)});
    flows.matchIncome = incomes[0];
    flows.afterTaxMatchIncome = incomes[1];
    flows.giftIncome = incomes[2];
    return flows;
}

void CMatchingContrib::ApplyCombinedCap(CPlanContext& plan) {
    Flows flows = FindFlows(plan);
    ApplySalaryCeiling(flows);
    const int found = flows.Count();
    if (found > 0) {
        if (CIndexedAmt* dollars = m_combinedCap.GetAmountCap()) ApplyCapPart(plan, flows, found, *dollars, true);
        if (CPctOfSalary* share = m_combinedCap.GetPercentCap()) ApplyCapPart(plan, flows, found, *share, false);
    }
    // The employer's money arrives as it is deposited.
    FollowDeposit(flows.match, flows.matchIncome);
    FollowDeposit(flows.afterTaxMatch, flows.afterTaxMatchIncome);
    FollowDeposit(flows.gift, flows.giftIncome);
    RemoveEmptyFlows(plan, flows);
}

void CMatchingContrib::ApplySalaryCeiling(const Flows& flows) const {
    const CIndexedAmt* ceiling = GetSalaryCeiling();
    if (ceiling == nullptr) return;
    const auto limit = [&](CCell factor, std::initializer_list<CEffect*> effects) {
        CIndexedAmt scaled = ScaledAmount(*ceiling, factor);
        for (CEffect* effect : effects) LimitWholeYears(effect, scaled);
    };
    // A match is held to its rate times the smaller of its own share-of-salary
    // limit and the employee's share of salary, of the ceiling.
    const auto limitMatch = [&](const CEmployerMatch* match, const CExpense* employee, CEffect* deposit,
                                CEffect* income) {
        if (match == nullptr || deposit == nullptr) return;
        const CPctOfSalary* own = match->GetMatchCap().AsPctOfSalary();
        const CPctOfSalary* share = employee != nullptr ? employee->GetCappedAmt()->AsPctOfSalary() : nullptr;
        if (own == nullptr && share == nullptr) return;
        const CCell percent = own != nullptr && share != nullptr ? std::min(own->GetPercent(), share->GetPercent())
                              : own != nullptr                   ? own->GetPercent()
                                                                 : share->GetPercent();
        limit(match->GetMatchPercent() * percent, {deposit, income});
    };
    limitMatch(GetEmployerMatch(), GetPreTaxExpense(), flows.match, flows.matchIncome);
    limitMatch(GetAfterTaxMatch(), GetAfterTaxExpense(), flows.afterTaxMatch, flows.afterTaxMatchIncome);
    for (const auto& [employee, deposit] :
         {std::pair{GetPreTaxExpense(), flows.preTax}, std::pair{GetAfterTaxExpense(), flows.afterTax}})
        if (employee != nullptr)
            if (const CPctOfSalary* share = employee->GetCappedAmt()->AsPctOfSalary())
                limit(share->GetPercent(), {deposit});
}

// The flows found decide the rule: one flow alone, or an employee share with
// one employer part, is fitted pairwise; anything else as a group.
void CMatchingContrib::ApplyCapPart(CPlanContext& plan, Flows& flows, int found, CAmount& limitPart,
                                    bool dollars) const {
    CRecalcContext* const context = RecalcContextOf(&plan);
    const CScratchSeries sum(context);
    CCellA& total = *sum;
    flows.SumInto(total);
    const CScratchSeries limit(context, total.GetStart(), total.GetEnd());
    CCellA& cap = *limit;
    limitPart.FillSeries(plan, cap);
    // A dollar limit is a whole year's.
    if (dollars) ProratePartialYears(cap);

    CEffect* employee = flows.preTax != nullptr ? flows.preTax : flows.afterTax;
    const bool oneEmployee = (flows.preTax != nullptr) != (flows.afterTax != nullptr);

    if (found == 1) {
        CEffect* single = nullptr;
        for (CEffect* deposit : flows.Deposits())
            if (deposit != nullptr) single = deposit;
        const CScratchSeries none(context, single->GetStart(), single->GetEnd());
        if (single == flows.gift)
            CEmployerGift::FitToLimit(0.0, cap, total, *none, *single);
        else
            CEmployerGift::FitToLimit(0.0, cap, total, *single, *none);
        return;
    }
    if (found == 2 && oneEmployee) {
        if (flows.gift != nullptr) {
            CEmployerGift::FitToLimit(0.0, cap, total, *employee, *flows.gift);
            return;
        }
        const bool preTaxMatch = flows.match != nullptr;
        CEffect* deposit = preTaxMatch ? flows.match : flows.afterTaxMatch;
        CEffect* income = preTaxMatch ? flows.matchIncome : flows.afterTaxMatchIncome;
        const CScratchSeries noIncome(context, total.GetStart(), total.GetEnd());
        // A stand-in match (rate 0) is a whole plan object: made only when
        // the part is missing.
        const CEmployerMatch* part = preTaxMatch ? GetEmployerMatch() : GetAfterTaxMatch();
        std::optional<CEmployerMatch> noMatch;
        const CEmployerMatch& fitter = part != nullptr ? *part : noMatch.emplace();
        fitter.FitToLimit(0.0, cap, total, *employee, *deposit, income != nullptr ? *income : *noIncome);
        return;
    }
    ApplyGroupRule(flows, cap, total);
}

// The gift first: it keeps what the cap allows, and the rest of the cap goes
// to the employee shares and their matches.
void CMatchingContrib::ApplyGroupRule(Flows& flows, const CCellA& cap, CCellA& total) const {
    const auto orNone = [&](CEffect* effect, CCellA& none) -> CCellA& {
        if (effect != nullptr) return *effect;
        none = CCellA(total.GetStart(), total.GetEnd());
        return none;
    };
    CCellA noneMatch, noneMatchIncome, noneAfterTaxMatch, noneAfterTaxMatchIncome, noneAfterTax;
    CCellA& match = orNone(flows.match, noneMatch);
    CCellA& matchIncome = orNone(flows.matchIncome, noneMatchIncome);
    CCellA& afterTaxMatch = orNone(flows.afterTaxMatch, noneAfterTaxMatch);
    CCellA& afterTaxMatchIncome = orNone(flows.afterTaxMatchIncome, noneAfterTaxMatchIncome);

    CCellA remaining = cap;
    if (flows.gift != nullptr) {
        bool exceeded = false;
        for (int i = 0; i < cap.GetCount(); ++i) {
            const CSDate year = cap.GetDateOfCell(i);
            const CCell gift = YearValue(*flows.gift, year);
            if (YearValue(total, year) > cap[i] + kFitTolerance) {
                exceeded = true;
                if (gift > cap[i]) SetYearValue(*flows.gift, year, cap[i], true);
            }
            const CCell kept = YearValue(*flows.gift, year);
            remaining.SetAt(i, cap[i] - kept);
            total.SetAtDate(year, YearValue(total, year) - kept);
        }
        if (!exceeded) return;
    }

    const CEmployerMatch noMatch;
    const CEmployerMatch& firstMatch = GetEmployerMatch() != nullptr ? *GetEmployerMatch() : noMatch;
    const CEmployerMatch& secondMatch = GetAfterTaxMatch() != nullptr ? *GetAfterTaxMatch() : noMatch;
    if (flows.preTax != nullptr) {
        firstMatch.FitTwoToLimit(0.0, remaining, total, *flows.preTax, match, matchIncome,
                                 secondMatch.GetMatchPercent(), flows.afterTax, afterTaxMatch, afterTaxMatchIncome);
    } else {
        secondMatch.FitToLimit(0.0, remaining, total, orNone(flows.afterTax, noneAfterTax), afterTaxMatch,
                               afterTaxMatchIncome);
    }
}

// A flow the cuts left without any amount is no flow at all.
void CMatchingContrib::RemoveEmptyFlows(CPlanContext& plan, const Flows& flows) const {
    const auto removeEmpty = [&plan](EffectList which, const CEffect* effect) {
        if (effect != nullptr && !effect->HasNonZeroBetween(CSDate(), CSDate())) RemoveFromPlan(plan, which, effect);
    };
    for (const CEffect* deposit : flows.Deposits()) removeEmpty(EffectList::Outflows, deposit);
    for (const CEffect* income : {flows.matchIncome, flows.afterTaxMatchIncome, flows.giftIncome})
        removeEmpty(EffectList::Inflows, income);
}
