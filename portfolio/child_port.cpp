#include "portfolio/child_port.h"

#include <algorithm>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "core/plan_error.h"
#include "core/plan_event.h"
#include "core/string_db.h"
#include "core/text_template.h"
#include "plan/dependent.h"
#include "platform/base/archive.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CChildPort, CInvPort, CChildPort::kSchema)

namespace {

constexpr CFlagSet kChildKinds = CFlagSet::Of({0, 1, 15});
constexpr CFlagSet kEducationCosts = CFlagSet::Of({1, 13});
constexpr CFlagSet kTransferKinds = CFlagSet::Of({1, 50});
constexpr uint32_t kCaptionText = 388;
constexpr uint32_t kShortCaptionText = 390;

}  // namespace

CChildPort::CChildPort() : CInvPort(kChildKinds) {}

CChildPort::CChildPort(CCell rate, const std::string& childName)
    : CInvPort(std::string(), rate, kChildKinds), m_childName(childName) {
    NameAfterChild();
}

CChildPort::~CChildPort() = default;

void CChildPort::NameAfterChild() { SetName(FormatTemplate("%1's RESP", m_childName)); }

void CChildPort::OnPlanEvent(int event, PlanEventData data) {
    CInvPort::OnPlanEvent(event, data);
    // A removed dependant comes with no data: nothing to follow.
    const CDependent* dependant = ChangedDependant(data);
    if (event != kDependantChanged || dependant == nullptr) return;
    const std::string& name = dependant->GetName();
    if (name == dependant->GetPreviousName() || dependant->GetPreviousName() != m_childName) return;
    m_childName = name;
    NameAfterChild();
    MarkDirty(kFlagRebuild);
}

void CChildPort::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CChildPort));
    CInvPort::Serialize(ar);
    if (ar.IsStoring())
        ar << m_childName;
    else
        ar >> m_childName;
}

CCell CChildPort::GetPlannedReturnAt(CSDate) const { return CInvPort::GetPlannedReturn(0); }
CCell CChildPort::GetPlannedReturn(int) const { return CInvPort::GetPlannedReturn(0); }

bool CChildPort::SetPlannedReturnAtDate(CSDate date, CCell rate) {
    return GetPlannedAllocs().IndexAtDate(date, ObjectEventDates(*this)) == 0 && CInvPort::SetPlannedReturn(0, rate);
}

bool CChildPort::SetPlannedReturn(int index, CCell rate) { return index == 0 && CInvPort::SetPlannedReturn(0, rate); }

bool CChildPort::SetPlannedDate(int index, CSDate date) { return index == 0 && CInvPort::SetPlannedDate(0, date); }

std::string CChildPort::GetCaption(bool) const {
    std::string caption;
    LoadDbFormat(caption, kCaptionText, m_childName);
    return caption;
}

std::string CChildPort::GetShortCaption() const {
    std::string caption;
    LoadDbFormat(caption, kShortCaptionText, m_childName);
    return caption;
}

void CChildPort::SumHoldings(CPlanContext& context) {
    m_transferred = 0.0;
    const CStrDateA* events = context.GetEventDateSource();
    m_endDate = CSDate::StartOfPlan().Resolve(events);
    const CPortfolioPlanContext& plan = PortfolioPlanOf(context);
    bool educated = false;
    for (const EducationExpense& expense : plan.GetEducationExpenses()) {
        if (!expense.kinds.IsSelectedBy(kEducationCosts) || expense.studentName != m_childName) continue;
        const CSDate end = expense.end.Resolve(events);
        if (end > m_endDate) {
            m_endDate = end;
            educated = true;
        }
    }
    const CSDate thisDecember = DecemberOf(TodaySDate());
    if (educated) {
        m_endDate = DecemberOf(m_endDate).PlusMonths(12);
    } else {
        // Paid out the December after the child reaches the transfer age;
        // a child the plan cannot date (no dependant of that name) is paid
        // out this December.
        const std::optional<CSDate> birth = plan.FindDependantBirthDate(m_childName);
        const CAppConstants* constants = GetAppConstants();
        m_endDate = thisDecember;
        if (birth && constants != nullptr) {
            const CSDate end = DecemberOf(birth->PlusMonths(12 * constants->GetRespTransferAge())).PlusMonths(12);
            m_endDate = std::max(end, thisDecember);
        }
    }

    m_taxedPart = 0.0;
    if (SummedInThisHold(plan)) {
        // The holdings and their cost as the hold's first sum left them:
        // the steps change only the value and the parts.
        m_contributionPart = m_holdingsValue;
        m_contributionBasis = m_holdingsCostBasis;
        CInvPort::SumHoldings(context);
        return;
    }
    CClassValueA& holdings = GetHoldings();
    holdings.RemoveAll();
    m_contributionPart = 0.0;
    m_contributionBasis = 0.0;
    m_holdingsCostBasis = 0.0;
    for (const PortfolioHolding& holding : plan.GetHoldings()) {
        if (!holding.inUse || holding.portfolio != this) continue;
        m_contributionPart += holding.value;
        m_contributionBasis += holding.costBasis;
        m_holdingsCostBasis += holding.costBasis;
        if (CClassValue* held = holdings.FindClass(holding.assetClass))
            held->value += holding.value;
        else
            holdings.InsertValue({holding.value, holding.assetClass});
    }
    m_holdingsValue = m_contributionPart;
    CInvPort::SumHoldings(context);
}

void CChildPort::CreateEffects(CSDate first, CSDate last) {
    CInvPort::CreateEffects(first, last);
    m_transfer.value = NewPortEffect(kTransferKinds, first, last);
}

void CChildPort::ReleaseEffects(CPlanContext& plan) {
    CInvPort::ReleaseEffects(plan);
    ReleaseEffect(plan, m_transfer.value);
}

void CChildPort::DropEffects() {
    CInvPort::DropEffects();
    m_transfer.value.reset();
}

CCell CChildPort::CashOut(CCell taxRate) {
    const CCell net = GetValue() * (1.0 - StepTaxRate(taxRate));
    SetValue(0.0);
    m_taxedPart = 0.0;
    m_contributionPart = 0.0;
    return net;
}

CCell CChildPort::TakeFromContributions(CCell amount, CCell& contributionPart, CCell& taxFreeTotal) {
    if (!(amount > 0.0) || !(contributionPart > 0.0)) return 0.0;
    const CCell taken = std::min(amount, contributionPart);
    contributionPart -= taken;
    taxFreeTotal += taken;
    return taken;
}

CCell CChildPort::ProjectYear(CSDate d, CCell taxRate, CCell taxedNewMoney, CCell contributionNewMoney,
                              CCell withdrawal, CCell secondWithdrawal, bool commit) {
    const CCell rate = GetPlannedReturnAt(d);
    const CCell t = StepTaxRate(taxRate);
    const CCell keep = 1.0 - t;
    const CCell wanted = withdrawal + secondWithdrawal;
    if (commit && IsFirstYear()) SetFirstValueCell(GetValue());
    if (d == m_endDate) {
        if (commit) {
            const CCell paid = CashOut(0.0);
            SetFlowCell(kTaxFreeWithdrawals, paid);
            if (m_transfer.value != nullptr) m_transfer.value->SetAt(GetYearCounter(), paid);
            m_transferred = paid;
            ClearFirstYear();
        }
        return 0.0;
    }
    if (d > m_endDate) return 0.0;

    CCell taxed = m_taxedPart;
    CCell contributions = m_contributionPart;
    CCell basis = m_contributionBasis;
    CCell w = withdrawal;
    CCell delivered = 0.0;
    CCell taxFree = 0.0;
    CCell taxable = 0.0;
    if (GetValue() > 0.0 || taxedNewMoney > 0.0 || contributionNewMoney > 0.0) {
        const CCell first = TakeFromContributions(w, contributions, taxFree);
        delivered = first;
        w -= first;
        if (w > 0.0 || secondWithdrawal > 0.0)
            delivered += TakeFromTaxedPart(w + secondWithdrawal, keep, taxed, taxable);
        const CCell taxedGrowth = YearGrowth(rate, taxed, taxedNewMoney);
        taxed += taxedGrowth + taxedNewMoney;
        const CCell contributionGrowth = YearGrowth(rate, contributions, contributionNewMoney);
        contributions += contributionGrowth + contributionNewMoney;
        basis += contributionNewMoney + taxedNewMoney;
        if (contributions > 0.0 && wanted > delivered)
            delivered += TakeFromContributions(wanted - delivered, contributions, taxFree);
        if (taxed > 0.0 && wanted > delivered) delivered += TakeFromTaxedPart(wanted - delivered, keep, taxed, taxable);
        if (!commit) return delivered;
        if (wanted > 0.0) {
            SetFlowCell(kTaxableWithdrawals, taxable);
            SetFlowCell(kTaxFreeWithdrawals, taxFree);
            SetFlowCell(kTaxOnWithdrawals, taxable > 0.0 ? taxable * t : CCell(0.0));
        }
        SetFlowCell(kGains, taxedGrowth + contributionGrowth);
        SetFlowCell(kReinvestedGains, taxedGrowth + contributionGrowth);
        m_taxedPart = KeptAboveOne(taxed);
        m_contributionPart = KeptAboveOne(contributions);
        SetValue(taxed + contributions);
        m_contributionBasis = KeptAboveOne(basis);
    }
    if (commit) {
        SetValueCell(d, GetValue());
        AdvanceYear();
    }
    return delivered;
}

void CChildPort::AssumptionAddItems(CAssumptionList& list) {
    // The what-if items are the plan's: a portfolio no plan holds offers none.
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    if (!HeldByPlan(plan) || plan->GetOneOverallMix()) return;
    AddReturnItem(list, 103, 20);
}

std::string CChildPort::AssumptionName(uint32_t id) {
    return id == 103 ? FormatTemplate("%1's RESP return", m_childName) : std::string(" ");
}

void RemoveOrphanChildPorts() {
    CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    if (plan == nullptr) return;
    CEffGenA& portfolios = plan->GetPortfolioList();
    for (int i = portfolios.GetSize() - 1; i >= 0; --i) {
        const auto* child = dynamic_cast<const CChildPort*>(portfolios.GetGenerator(i));
        if (child != nullptr && !plan->IsFundedByRespAccount(child)) portfolios.RemoveAt(i);
    }
}
