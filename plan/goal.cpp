#include "plan/goal.h"

#include <cstdlib>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "plan/plan_document.h"
#include "plan/plan_portfolio.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CGoal, CFinObj, CGoal::kSchema)
IMPLEMENT_SERIAL(CGoalA, CFinObjA, CGoalA::kSchema)

namespace {

// String-table texts of the portfolios' names and of their planned return.
constexpr uint32_t kSelfTaxableNameId = 50086;    // "Your taxable"
constexpr uint32_t kSpouseTaxableNameId = 50088;  // "Spouse's taxable"
constexpr uint32_t kJointTaxableNameId = 50090;   // "%1 taxable"
constexpr uint32_t kPlannedReturnId = 6122;       // "0.08"

CEffGen* NewPortfolio(CPlanDocument& doc, uint32_t nameId) {
    const CCell rate = std::strtod(ResText(kPlannedReturnId).c_str(), nullptr);
    std::unique_ptr<CEffGen> portfolio = doc.NewTaxablePortfolio(ResText(nameId), rate, CSDate::EventDate14());
    CEffGen* made = portfolio.get();
    if (made != nullptr) doc.GetPortfolioList().Add(std::move(portfolio));
    return made;
}

CEffGen* ReadPortfolio(CArchive& ar) { return static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen))); }

void AddOwner(CEffGen* portfolio, const CFlagSet& owner) {
    if (portfolio != nullptr) portfolio->SetKinds(portfolio->GetKinds() | owner);
}

}  // namespace

CGoal::CGoal(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
             CEffGen* source2)
    : CFinObj(name, kinds, start, end, source1, source2) {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return;
    m_selfPort = NewPortfolio(*doc, kSelfTaxableNameId);
    m_spousePort = NewPortfolio(*doc, kSpouseTaxableNameId);
    m_jointPort = NewPortfolio(*doc, kJointTaxableNameId);
}

void CGoal::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CGoal));
    CFinObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_selfPort);
        ar.WriteObject(m_spousePort);
        ar.WriteObject(m_jointPort);
        return;
    }
    m_selfPort = ReadPortfolio(ar);
    m_spousePort = ReadPortfolio(ar);
    m_jointPort = ReadPortfolio(ar);
    if (block.GetVersion() < 2) {
        AddOwner(m_selfPort, EffKindsOwnerSelf());
        AddOwner(m_spousePort, EffKindsOwnerSpouse());
    }
    const CSDate today = TodaySDate();
    if (GetStartDate() > today) SetStartDate(today);
}

void CGoal::BuildEffects(CPlanContext& plan) {
    RemoveEffects();
    const CSDate start = GetEffectiveStart();
    const CSDate end = GetEffectiveEnd();
    if (end < start) return;
    for (CEffGen* portfolio : {m_selfPort, m_spousePort, m_jointPort})
        if (CPlanPortfolio* port = AsPlanPortfolio(portfolio)) {
            port->SumHoldings(plan);
            port->CreateEffects(start, end);
        }
    EffectSelector selector;
    selector.Attach(&plan.GetEffectList(EffectList::Outflows));
    selector.SetLinkFilter(this);
    selector.SumIntoSeries(m_payments, kSumReplace);
    const auto sumDeposits = [&selector](CEffGen* portfolio, CCellA& deposits) {
        // Without the portfolio no outflow goes there (a null filter would
        // take them all).
        if (portfolio == nullptr) {
            deposits.Clear();
            return;
        }
        selector.ResetFilters();
        selector.SetCounterpartFilter(portfolio);
        selector.SumIntoSeries(deposits, kSumReplace);
    };
    sumDeposits(m_jointPort, m_jointDeposits);
    sumDeposits(m_selfPort, m_selfDeposits);
    sumDeposits(m_spousePort, m_spouseDeposits);
}

void CGoal::FinishProjection(CPlanContext& plan) {
    for (CEffGen* portfolio : {m_selfPort, m_spousePort, m_jointPort})
        if (CPlanPortfolio* port = AsPlanPortfolio(portfolio)) port->ReleaseEffects(plan);
}

void CGoalA::Serialize(CArchive& ar) { SerializeFinListOf(ar, RUNTIME_CLASS(CGoalA), RUNTIME_CLASS(CGoal)); }
