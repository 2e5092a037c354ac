/*
 * Ties a goal to the three taxable portfolios and sums what the plan's outflows bring to it and to
 * them. A rebuild runs in two halves: StartPortfolios removes the old effects and has the
 * portfolios make new ones, then AddSums enters the series to be filled by one walk over the
 * outflows. FinishProjection comes after the yearly loop and has the portfolios release their
 * effects to the plan. The portfolio pointers are borrowed from the plan's list, so that list must
 * outlive their use here.
 */
#include "plan/goal.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/fixed_format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "plan/list_sums.h"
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
    // A text that does not read as a number gives a return of 0 instead of stopping the creation.
    const CCell rate = ReadFixedNumber(ResText(kPlannedReturnId)).value_or(0.0);
    std::unique_ptr<CEffGen> portfolio = doc.NewTaxablePortfolio(ResText(nameId), rate, CSDate::EventDate14());
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The list then
    // owns the portfolio, and the caller gets a borrowed pointer or null.
    CEffGen* made = portfolio.get();
    if (made != nullptr) doc.GetPortfolioList().Add(std::move(portfolio));
    return made;
}

CEffGen* ReadPortfolio(CArchive& ar) { return static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen))); }

// The owner bit is joined to the kinds already there, so the portfolio keeps its other kinds, and
// adding it twice changes nothing.
void AddOwner(CEffGen* portfolio, const CFlagSet& owner) {
    if (portfolio != nullptr) portfolio->SetKinds(portfolio->GetKinds() | owner);
}

}  // namespace

CGoal::CGoal(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
             CEffGen* source2)
    : CFinObj(name, kinds, start, end, source1, source2) {}

void CGoal::AddTaxablePortfolios(CPlanDocument& plan) {
    m_selfPort = NewPortfolio(plan, kSelfTaxableNameId);
    m_spousePort = NewPortfolio(plan, kSpouseTaxableNameId);
    m_jointPort = NewPortfolio(plan, kJointTaxableNameId);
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
    // The references must be read in the order they were written, or the portfolios would change
    // owners.
    m_selfPort = ReadPortfolio(ar);
    m_spousePort = ReadPortfolio(ar);
    m_jointPort = ReadPortfolio(ar);
    if (block.GetVersion() < 2) {
        AddOwner(m_selfPort, EffKindsOwnerSelf());
        AddOwner(m_spousePort, EffKindsOwnerSpouse());
    }
    // Applies to both block versions. A start of March 2031 loaded in May 2030 becomes May 2030,
    // while a start in 2029 stays as it is.
    const CSDate today = TodaySDate();
    if (GetStartDate() > today) SetStartDate(today);
}

void CGoal::BuildEffects(CPlanContext& plan) {
    const CSDate start = GetEffectiveStart();
    const CSDate end = GetEffectiveEnd();
    // Equal months are not empty: a goal that starts and ends in the same month still gets its
    // effects.
    if (MonthBefore(end, start, plan.GetEventDateSource())) {
        RemoveEffects();
        return;
    }
    StartPortfolios(plan, start, end, FindTaxablePorts());
    // AddSums only enters the series and their filters; SumFrom then walks the outflow list once
    // for all of them.
    ListSums outflows;
    AddSums(outflows);
    outflows.SumFrom(plan.GetEffectList(EffectList::Outflows));
}

CGoal::TaxablePorts CGoal::FindTaxablePorts() const {
    return {AsPlanPortfolio(m_selfPort), AsPlanPortfolio(m_spousePort), AsPlanPortfolio(m_jointPort)};
}

void CGoal::StartPortfolios(CPlanContext& plan, CSDate start, CSDate end, const TaxablePorts& ports) {
    // Old effects go first, so a repeated rebuild does not pile up duplicates.
    RemoveEffects();
    for (CPlanPortfolio* port : ports)
        if (port != nullptr) {
            port->SumHoldings(plan);
            port->CreateEffects(start, end);
        }
}

void CGoal::AddSums(ListSums& outflows) {
    // Every kind of outflow.
    static constexpr CKindFilter kAll;
    // Payments are picked by their link to this goal, whatever their counterpart. Deposits are
    // picked the other way round, by the portfolio as counterpart with no link asked for.
    outflows.Add(m_payments, kAll, nullptr, this);
    const auto addDeposits = [&outflows](CEffGen* portfolio, CCellA& deposits) {
        // Without the portfolio no outflow goes there (a null counterpart
        // would take them all).
        if (portfolio == nullptr)
            deposits.Clear();
        else
            outflows.Add(deposits, kAll, portfolio, nullptr);
    };
    addDeposits(m_jointPort, m_jointDeposits);
    addDeposits(m_selfPort, m_selfDeposits);
    addDeposits(m_spousePort, m_spouseDeposits);
}

void CGoal::FinishProjection(CPlanContext& plan) { ReleasePortfolios(plan, FindTaxablePorts()); }

// Missing portfolios are passed over, as in StartPortfolios, so a goal with one or two portfolios
// needs no special case.
void CGoal::ReleasePortfolios(CPlanContext& plan, const TaxablePorts& ports) {
    for (CPlanPortfolio* port : ports)
        if (port != nullptr) port->ReleaseEffects(plan);
}

void CGoalA::Serialize(CArchive& ar) { SerializeFinListOf(ar, RUNTIME_CLASS(CGoalA), RUNTIME_CLASS(CGoal)); }
