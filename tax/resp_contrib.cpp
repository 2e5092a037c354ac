#include "tax/resp_contrib.h"

#include <algorithm>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/fixed_format_number.h"
#include "core/linear_schedule.h"
#include "core/plan_archive.h"
#include "core/predefined_then_indexed_amount.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/plan_document.h"
#include "plan/plan_portfolio.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CRespContrib, CMatchingContrib, CRespContrib::kSchema)

namespace {

constexpr uint32_t kRespNameId = 7132;               // "%1 RESP"
constexpr uint32_t kGovernmentMatchNameId = 7133;    // "%1: Government match"
constexpr uint32_t kRespAfterTaxMatchNameId = 7105;  // "%1: After-tax match"
constexpr uint32_t kGovernmentGrantNameId = 7134;    // "%1: Government grant"
constexpr uint32_t kChildPortfolioRateId = 6123;     // "0.08"

constexpr CFlagSet kRespSalaryKinds = CFlagSet::Of({0, 6, 8, 9});
const RateSpec kRespNoGrowth = RateSpec::FixedThousandths(0);

// Plan files before 1.2 wrote an RESP contribution as its matching part.
bool IsBareMatchingFile(const CArchive& ar) {
    const auto* plan = dynamic_cast<const CPlanArchive*>(&ar);
    return plan != nullptr && plan->GetFileMajorVersion() == 1 && plan->GetFileMinorVersion() < 2;
}

CSDate January(CSDate date, const CStrDateA* events) { return CSDate(date.Resolve(events).GetYear(), 1); }

}  // namespace

CRespContrib::CRespContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* childPortfolio)
    : CMatchingContrib(DollarForm{}, owner, start, end, childPortfolio, 0.0, kRespSalaryKinds) {
    ApplyPlanLimits();
    SetIndexationRate(kRespNoGrowth);
    if (const CPlanChildPortfolio* child = AsChildPortfolio(childPortfolio)) {
        m_beneficiaryName = child->GetChildName();
    } else if (CPlanDocument* doc = CurrentPlanDocument(); doc != nullptr && doc->GetDependents().GetSize() > 0) {
        if (const CDependent* first = doc->GetDependents().GetDependent(0)) SetBeneficiaryName(first->GetName());
    }
    SetName(FormatTemplate(ResText(kRespNameId), m_beneficiaryName));
}

void CRespContrib::Serialize(CArchive& ar) {
    if (ar.IsLoading() && IsBareMatchingFile(ar)) {
        CMatchingContrib::Serialize(ar);
        return;
    }
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CRespContrib));
    CMatchingContrib::Serialize(ar);
    if (ar.IsStoring())
        ar << m_beneficiaryName;
    else
        ar >> m_beneficiaryName;
}

void CRespContrib::OnPlanEvent(int event, PlanEventData data) {
    CMatchingContrib::OnPlanEvent(event, data);
    const CDependent* dependant = ChangedDependant(data);
    if (event != kDependantChanged || dependant == nullptr) return;
    if (dependant->GetName() == dependant->GetPreviousName()) {
        if (dependant->GetName() != m_beneficiaryName) return;
        ApplyPlanLimits();
        MarkDirty(kFlagRebuild);
    } else if (dependant->GetPreviousName() == m_beneficiaryName) {
        m_beneficiaryName = dependant->GetName();
        MarkDirty(kFlagRebuild);
    }
}

void CRespContrib::ApplyPlanLimits() {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return;
    const CSDate today = TodaySDate();
    const CCell annualLimit = constants->GetRespAnnualLimit();
    if (CExpense* preTax = GetPreTaxExpense())
        preTax->GetCappedAmt()->EnsureCap(annualLimit, today, kRespNoGrowth, 0.0, 0.0);
    ReplaceGrant(constants->GetRespGrantPercent(), constants->GetRespGrantOnFirst());
    CCap& whole = *GetCombinedCap();
    whole.Set(annualLimit, today, kRespNoGrowth, 0.0, 0.0);
    whole.RemovePercentCap();
    MarkDirty(kFlagRebuild);
}

void CRespContrib::ReplaceGrant(CCell percent, CCell firstDollars) {
    CEmployerMatch* grant = GetEmployerMatch();
    if (grant == nullptr) return;
    const CSDate today = TodaySDate();
    const CCell yearlyGrant = firstDollars * percent;
    const CSDate grantEnd = GrantEndDate();
    grant->GetMatchCap().ReplaceGenerator([&] {
        auto steps = std::make_unique<CPredefinedThenIndexedAmt>(yearlyGrant, today, kRespNoGrowth, 0.0, 0.0);
        steps->GetPredefinedValues().Add(std::make_unique<CNumbFct>(today, yearlyGrant, 0.0));
        steps->GetPredefinedValues().Add(std::make_unique<CNumbFct>(grantEnd, 0.0, 0.0));
        return steps;
    });
    grant->SetMatchPercent(percent);
}

void CRespContrib::SetGrant(CCell percent, CCell firstDollars) {
    const CEmployerMatch* grant = GetEmployerMatch();
    if (grant == nullptr) return;
    // The cap is a schedule: setting its plain amount would leave the
    // scheduled grant in force.
    const CIndexedAmt* cap = grant->GetMatchCap().AsIndexedAmt();
    const CCell yearlyToday = cap != nullptr ? cap->AmountToday() : CCell(0.0);
    if (grant->GetMatchPercent() == percent && yearlyToday == CCell(firstDollars * percent).Rounded()) return;
    ReplaceGrant(percent, firstDollars);
    MarkDirty(kFlagRebuild);
}

void CRespContrib::SetEmployerNames(const std::string& name) {
    if (CEmployerMatch* match = GetEmployerMatch())
        match->SetName(FormatTemplate(ResText(kGovernmentMatchNameId), name));
    if (CEmployerMatch* match = GetAfterTaxMatch())
        match->SetName(FormatTemplate(ResText(kRespAfterTaxMatchNameId), name));
    if (CEmployerGift* gift = GetEmployerGift()) gift->SetName(FormatTemplate(ResText(kGovernmentGrantNameId), name));
}

CSDate CRespContrib::GetEarliestStart() const {
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate planStart = CSDate::StartOfPlan().Resolve(events);
    const CDependent* child = FindBeneficiary();
    return January(child != nullptr ? std::max(child->ParseDateMember().Resolve(events), planStart) : planStart,
                   events);
}

CSDate CRespContrib::GetLatestEnd() const {
    const CDependent* child = FindBeneficiary();
    return child != nullptr ? child->GetRespEndDate() : January(CSDate::EndOfPlan(), ObjectEventDates(*this));
}

CSDate CRespContrib::GrantEndDate() const {
    const CDependent* child = FindBeneficiary();
    return child != nullptr ? child->GetRespMatchEndDate() : January(CSDate::EndOfPlan(), ObjectEventDates(*this));
}

void CRespContrib::SetBeneficiaryName(const std::string& name) {
    if (name == m_beneficiaryName) return;
    m_beneficiaryName = name;
    SetSource1(GetChildPortfolio());
    ApplyPlanLimits();
    MarkDirty(kFlagRebuild);
}

CDependent* CRespContrib::FindBeneficiary() const {
    CPlanDocument* doc = ObjectOrCurrentDocument(*this);
    if (doc == nullptr) return nullptr;
    const CDependentA& dependants = doc->GetDependents();
    for (int i = 0; i < dependants.GetSize(); ++i)
        if (CDependent* dependant = dependants.GetDependent(i);
            dependant != nullptr && dependant->GetName() == m_beneficiaryName)
            return dependant;
    return nullptr;
}

CEffGen* CRespContrib::GetChildPortfolio() {
    CPlanDocument* doc = ObjectOrCurrentDocument(*this);
    if (doc == nullptr) return nullptr;
    CEffGenA& portfolios = doc->GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        if (const CPlanChildPortfolio* child = AsChildPortfolio(portfolio);
            child != nullptr && child->GetChildName() == m_beneficiaryName)
            return portfolio;
    }
    if (FindBeneficiary() == nullptr) return nullptr;
    std::string rate;
    LoadResString(rate, kChildPortfolioRateId);
    std::unique_ptr<CEffGen> made = doc->NewChildPortfolio(ReadFixedNumber(rate).value_or(0.0), m_beneficiaryName);
    CEffGen* portfolio = made.get();
    if (made != nullptr) portfolios.Add(std::move(made));
    return portfolio;
}
