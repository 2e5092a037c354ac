/*
 * Runs the retirement goal's part of a plan projection, adding two tax-deferred portfolios to the
 * taxable ones kept by CGoal. BuildEffects opens a pass: it finds the portfolio interfaces once
 * into m_ports, has the portfolios create their effects and gathers the deposits into series for
 * each person. FinishProjection closes the pass by releasing the effects to the plan. PortsOfPass
 * hands out the kept interfaces during the pass and searches anew outside it. The goal only points
 * at its portfolios, which the plan's portfolio list owns, so assigning or reading a goal must
 * drop the interfaces found before.
 */
#include "plan/retire.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/fixed_format_number.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/text_string_table.h"
#include "plan/list_sums.h"
#include "plan/plan_document.h"
#include "plan/plan_portfolio.h"
#include "platform/base/archive.h"
#include "platform/base/archive_exception.h"

IMPLEMENT_SERIAL(CRetire, CGoal, CRetire::kSchema)

namespace {

constexpr uint32_t kExcessNameId = 6167;           // "Excess minimum distribution"
constexpr uint32_t kSelfTaxDefNameId = 6848;       // "Your Tax-deferred"
constexpr uint32_t kSpouseTaxDefNameId = 6663;     // "Spouse Tax-deferred"
constexpr uint32_t kTaxDefPlannedReturnId = 6123;  // "0.08"

// Deposits into a person's tax-deferred portfolio: made from income before
// tax ("own") and from money already taxed ("other").
constexpr CFlagSet OwnDepositKinds() { return EffKindsTaxableIncomeAttribute() | EffKindsRegisteredDeposits(); }
constexpr CFlagSet OtherDepositKinds() { return EffKindsSecondIncomeAttribute() | EffKindsRegisteredDeposits(); }
constexpr CFlagSet TaxDefKinds(const CFlagSet& owner) { return owner | EffKindsTaxDeferredPortfolios(); }

CSDate EventDate(int k, const CStrDateA* events) { return CSDate::MakeSymbolic(k).Resolve(events); }

// The fallback table is static because CurrentMinimumRule keeps the address of what is returned
// here; a local one would leave that pointer dangling.
const MinDistribution& MinimumWithdrawalTable() {
    static const MinDistribution none;
    const CAppConstants* constants = GetAppConstants();
    return constants != nullptr ? constants->GetMinDistribution() : none;
}

}  // namespace

// The copy names the same two portfolios instead of cloning them, and takes over neither the found
// interfaces nor the series of a pass.
CRetire::CRetire(const CRetire& other)
    : CGoal(other), m_selfTaxDef(other.m_selfTaxDef), m_spouseTaxDef(other.m_spouseTaxDef) {}

CRetire& CRetire::operator=(const CRetire& other) {
    if (this == &other) return *this;
    CGoal::operator=(other);
    m_selfTaxDef = other.m_selfTaxDef;
    m_spouseTaxDef = other.m_spouseTaxDef;
    // The kept interfaces belong to the portfolios named before the assignment, so PortsOfPass
    // must search again.
    m_portsFound = false;
    return *this;
}

CRetire::CRetire(const std::string& name) : CGoal(name, EffKindsRetirementGoal(), CSDate(), CSDate()) {}

CRetire::~CRetire() = default;

std::unique_ptr<CRetire> CRetire::CreateDefault(CPlanDocument& plan, const std::string& name) {
    std::unique_ptr<CRetire> goal(new CRetire(name));
    goal->SetStartDate(TodaySDate());
    goal->SetEndDate(CSDate::EndOfPlan());
    goal->AddTaxablePortfolios(plan);
    // A text that does not read as a number gives a planned return of 0 instead of failing.
    const CCell rate = ReadFixedNumber(ResText(kTaxDefPlannedReturnId)).value_or(0.0);
    const auto make = [&](uint32_t nameId, CSDate from, const CFlagSet& owner) -> CEffGen* {
        std::unique_ptr<CEffGen> portfolio = plan.NewTaxDefPortfolio(ResText(nameId), rate, from);
        CEffGen* made = portfolio.get();
        if (made == nullptr) return nullptr;
        made->SetKinds(TaxDefKinds(owner));
        // The list becomes the owner here. The raw pointer was taken before the move and is what
        // the goal keeps; it stays null when the plan could not make the portfolio.
        plan.GetPortfolioList().Add(std::move(portfolio));
        return made;
    };
    goal->m_selfTaxDef = make(kSelfTaxDefNameId, CSDate::YouRetire(), EffKindsOwnerSelf());
    goal->m_spouseTaxDef = make(kSpouseTaxDefNameId, CSDate::SpouseRetire(), EffKindsOwnerSpouse());
    return goal;
}

void CRetire::Serialize(CArchive& ar) {
    // Both directions keep one order: the CGoal part, the first person's portfolio, then the
    // spouse's. Changing it on one side alone would make stored plans unreadable.
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CRetire));
    CGoal::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_selfTaxDef);
        ar.WriteObject(m_spouseTaxDef);
        return;
    }
    // Null is accepted, as a goal may lack either portfolio, but a generator without the
    // tax-deferred interface is refused. The kinds are set again from the owner, so the goal does
    // not depend on the kinds that were stored.
    const auto read = [&ar](const CFlagSet& owner) {
        auto* portfolio = static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen)));
        if (portfolio == nullptr) return portfolio;
        if (AsTaxDefPortfolio(portfolio) == nullptr) throw CArchiveException(CArchiveException::badClass);
        portfolio->SetKinds(TaxDefKinds(owner));
        return portfolio;
    };
    m_selfTaxDef = read(EffKindsOwnerSelf());
    m_spouseTaxDef = read(EffKindsOwnerSpouse());
    // Other portfolios: a pass under way finds them again.
    m_portsFound = false;
}

void CRetire::AddTaxDefSums(ListSums& outflows, ListSums& inflows, CEffGen* portfolio, bool spouse, CCellA& own,
                            CCellA& other, CCellA& employer) {
    // Clearing matters because the series outlive a projection: without a portfolio nothing is
    // registered to refill them, and the deposits of the previous run would remain.
    if (portfolio == nullptr) {
        own.Clear();
        other.Clear();
        employer.Clear();
        return;
    }
    static constexpr CKindFilter kOwn(OwnDepositKinds());
    static constexpr CKindFilter kOther(OtherDepositKinds());
    static constexpr CKindFilter kSelfEmployer(EffKindsOwnerSelf() | EffKindsEmployerContributions());
    static constexpr CKindFilter kSpouseEmployer(EffKindsOwnerSpouse() | EffKindsEmployerContributions());
    // These calls only register the series; the amounts arrive when the caller runs SumFrom.
    // Deposits are matched by kinds and by the portfolio they go to, employer contributions by
    // kinds alone, which is why those filters carry the owner.
    outflows.Add(own, kOwn, portfolio, nullptr);
    outflows.Add(other, kOther, portfolio, nullptr);
    inflows.Add(employer, spouse ? kSpouseEmployer : kSelfEmployer, nullptr, nullptr);
}

// Resolves every interface and event month the pass needs in one go, the months as raw numbers, so
// later steps need neither casts nor date resolution. An absent portfolio leaves its pointers
// null.
void CRetire::FindPorts(CPlanContext& plan, Ports& ports) const {
    ports.plan = &plan;
    ports.doc = plan.GetFacets().document;
    ports.selfTaxable = AsTaxablePortfolio(GetSelfTaxablePort());
    ports.spouseTaxable = AsTaxablePortfolio(GetSpouseTaxablePort());
    ports.joint = AsTaxablePortfolio(GetJointTaxablePort());
    ports.selfTaxableValue = AsPlanPortfolio(GetSelfTaxablePort());
    ports.spouseTaxableValue = AsPlanPortfolio(GetSpouseTaxablePort());
    ports.jointValue = AsPlanPortfolio(GetJointTaxablePort());
    ports.selfTaxDef = AsTaxDefPortfolio(m_selfTaxDef);
    ports.spouseTaxDef = AsTaxDefPortfolio(m_spouseTaxDef);
    ports.selfTaxDefValue = AsPlanPortfolio(m_selfTaxDef);
    ports.spouseTaxDefValue = AsPlanPortfolio(m_spouseTaxDef);
    const CStrDateA* events = plan.GetEventDateSource();
    ports.start = GetEffectiveStart().Resolve(events).GetRaw();
    ports.youRetire = CSDate::YouRetire().Resolve(events).GetRaw();
    ports.spouseRetire = CSDate::SpouseRetire().Resolve(events).GetRaw();
    ports.firstRetirement = CSDate::EventDate14().Resolve(events).GetRaw();
    ports.lastDeath = EventDate17Ref().Resolve(events).GetRaw();
    ports.selfDeath = EventDate(event_date::kYourDeath, events).GetRaw();
    ports.spouseDeath = EventDate(event_date::kSpouseDeath, events).GetRaw();
    ports.minimum = CurrentMinimumRule(events);
    ports.children.clear();
    ports.childEffects.clear();
    ports.yearsPrepared = false;
    // The child lists were emptied above, so leaving here gives no children instead of those of an
    // earlier search.
    if (!RequirePlan(ports.doc, "finding the retirement goal's portfolios")) return;
    // The goal's own five are taxable and tax-deferred portfolios, never a
    // child's: only the others are asked, each ask being a cast.
    const CEffGen* own[] = {GetSelfTaxablePort(), GetSpouseTaxablePort(), GetJointTaxablePort(), m_selfTaxDef,
                            m_spouseTaxDef};
    CEffGenA& portfolios = ports.doc->GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        if (std::find(std::begin(own), std::end(own), portfolio) != std::end(own)) continue;
        if (CPlanChildPortfolio* child = AsChildPortfolio(portfolio))
            ports.children.push_back({portfolio, child, AsPlanPortfolio(portfolio), {}});
    }
}

// Outside a pass, or for another plan, the result goes into the caller's optional and m_ports
// stays untouched. The returned reference may point into that optional, so the caller must keep it
// alive while using the ports.
CRetire::Ports& CRetire::PortsOfPass(CPlanContext& plan, std::optional<Ports>& found) {
    if (m_portsFound && m_ports.plan == &plan) return m_ports;
    FindPorts(plan, found.emplace());
    return *found;
}

void CRetire::BuildEffects(CPlanContext& plan) {
    m_shortfallTotal = 0.0;
    m_portsFound = false;
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate start = GetEffectiveStart().Resolve(events);
    const CSDate end = GetEffectiveEnd().Resolve(events);
    // A goal that ends before it starts builds nothing; the shortfall and the pass flag are
    // already reset, so no earlier pass shows through.
    if (end < start) return;
    // The portfolios' interfaces are found first, for the goal part too.
    FindPorts(plan, m_ports);
    StartPortfolios(plan, start, end, {m_ports.selfTaxableValue, m_ports.spouseTaxableValue, m_ports.jointValue});
    m_portsFound = true;

    // A kept effect brings the buffers of its cells and its name.
    m_excess = SpareOrNewEffect(&plan.GetRecalcContext());
    m_excess->Create(std::string(), EffKindsInvestMinDistribution(), start, end, this, GetJointTaxablePort(), nullptr);
    LoadResString(m_excess->GetName(), kExcessNameId);
    m_yearIndex = 0;
    const CNamedRateSource* rates = plan.GetNamedRateSource();
    // The first named rate serves as inflation. Without rates it is 0 and the yearly discount is
    // 1; with 0.02 the discount is 1 / 1.02, about 0.98.
    const CCell inflation = rates != nullptr && rates->GetCount() > 0 ? rates->GetRate(0) : CCell(0.0);
    m_yearlyDiscount = 1.0 / (1.0 + inflation);
    m_cumulativeDiscount = 1.0;
    m_firstMinAgeMonths = static_cast<int16_t>(MinimumWithdrawalTable().firstAge * 12);
    // Kept for the whole pass: GetResourceTotal and FinishProjection read this value and do not
    // ask the plan again.
    m_hasSpouse = PlanHasSpouse(plan) ? 1 : 0;

    // The order counts: holdings are summed first because the effects start from the current
    // value, and the owner's ages are set before the effects are created.
    const auto startPortfolio = [&](CPlanPortfolio* port, CPlanTaxDefPortfolio* taxDeferred, int birth, int death) {
        if (port != nullptr) port->SumHoldings(plan);
        if (taxDeferred != nullptr) taxDeferred->SetOwnerAges(EventDate(birth, events), EventDate(death, events));
        if (port != nullptr) port->CreateEffects(start, end);
    };
    startPortfolio(m_ports.selfTaxDefValue, m_ports.selfTaxDef, event_date::kYourBirth, event_date::kYourDeath);

    if (!m_ports.children.empty()) {
        // Child portfolios run over the whole plan, not over the goal's own period, which may be
        // shorter.
        const CSDate first = CSDate::StartOfPlan().Resolve(events);
        const CSDate last = CSDate::EndOfPlan().Resolve(events);
        for (const Ports::Child& child : m_ports.children) {
            if (child.value == nullptr) continue;
            child.value->SumHoldings(plan);
            child.value->CreateEffects(first, last);
        }
    }

    // The spouse's portfolio can still exist in a plan without a spouse. Its effects are removed
    // so that none from an earlier projection survive, and passing null below clears its deposit
    // series.
    if (m_hasSpouse == 0) {
        if (m_spouseTaxDef != nullptr) m_spouseTaxDef->RemoveEffects();
    } else {
        startPortfolio(m_ports.spouseTaxDefValue, m_ports.spouseTaxDef, event_date::kSpouseBirth,
                       event_date::kSpouseDeath);
    }

    // The series, all in one walk of each list: the portfolios' own effects
    // made, released or removed above have neither counterpart nor link, and
    // categories of their own, so no sum would have taken them wherever it
    // was made among the steps above.
    ListSums outflows;
    ListSums inflows;
    AddSums(outflows);
    AddTaxDefSums(outflows, inflows, m_selfTaxDef, false, m_selfOwnDeposits, m_selfOtherDeposits, m_selfEmployer);
    AddTaxDefSums(outflows, inflows, m_hasSpouse != 0 ? m_spouseTaxDef : nullptr, true, m_spouseOwnDeposits,
                  m_spouseOtherDeposits, m_spouseEmployer);
    // All series must be registered before this point, those of the goal part included, since each
    // list is walked once.
    outflows.SumFrom(plan.GetEffectList(EffectList::Outflows));
    inflows.SumFrom(plan.GetEffectList(EffectList::Inflows));
}

CRetire::MinimumRule CRetire::CurrentMinimumRule(const CStrDateA* events) const {
    MinimumRule rule;
    rule.table = &MinimumWithdrawalTable();
    rule.firstAge = rule.table->firstAge;
    // The age in years is months / 12 - 1, and never below 0.
    rule.dueFromMonths = rule.firstAge > 0 ? (rule.firstAge + 1) * 12 : std::numeric_limits<int>::min();
    const int firstAgeMonths = rule.firstAge * 12;
    // True when the spouse's death falls strictly after the month in which the first person
    // reaches the first age; the same month does not count. The line for the spouse mirrors it.
    rule.selfByYounger = EventDate(event_date::kSpouseDeath, events) >
                         EventDate(event_date::kYourBirth, events).PlusMonths(firstAgeMonths);
    rule.spouseByYounger = EventDate(event_date::kYourDeath, events) >
                           EventDate(event_date::kSpouseBirth, events).PlusMonths(firstAgeMonths);
    return rule;
}

CCell CRetire::GetMinWithdrawalFactor(int age) { return MinWithdrawalFactor(MinimumWithdrawalTable(), age); }

// Below the first age the share is one over the years left to the divisor age: age 65 with a
// divisor age of 90 gives 1 / 25 = 0.04. From the first age on it is read from the table.
CCell CRetire::MinWithdrawalFactor(const MinDistribution& table, int age) {
    if (age < table.firstAge) {
        // A table whose divisor age is not above the age is damaged: the
        // whole balance is due rather than a division by zero or a negative
        // share.
        const int years = table.divisorAge - age;
        return years > 0 ? CCell(1.0 / years) : CCell(1.0);
    }
    // Ages past the last one use its entry: for a table of ages 71 to 95, age 100 reads index 24.
    // Taking the larger of the two ages keeps the index from going negative when the last age lies
    // below the first.
    const int last = std::max<int>(table.lastAge, table.firstAge);
    return table.pct.GetAtOrZero(std::min(age, last) - table.firstAge);
}

// Must get the plan that BuildEffects got to reuse the interfaces found there; with another plan
// they are searched again.
void CRetire::FinishProjection(CPlanContext& plan) {
    std::optional<Ports> found;
    const Ports& ports = PortsOfPass(plan, found);
    // The goal part first, in its order.
    ReleasePortfolios(plan, {ports.selfTaxableValue, ports.spouseTaxableValue, ports.jointValue});
    if (m_excess != nullptr) {
        // An empty one serves the next effect made, as a list keeps those it
        // drops.
        if (m_excess->HasNonZeroBetween(m_excess->GetStart(), m_excess->GetEnd()))
            plan.GetEffectList(EffectList::Outflows).Add(std::move(m_excess));
        else
            KeepSpareEffect(&plan.GetRecalcContext(), std::move(m_excess));
    }
    if (ports.selfTaxDefValue != nullptr) ports.selfTaxDefValue->ReleaseEffects(plan);
    // Without a spouse BuildEffects created no effects for this portfolio, so there is nothing to
    // release.
    if (m_hasSpouse != 0 && ports.spouseTaxDefValue != nullptr) ports.spouseTaxDefValue->ReleaseEffects(plan);
    for (const Ports::Child& child : ports.children) child.value->ReleaseEffects(plan);
    // The pass is over: a later call has to search, as the plan's portfolios may change before the
    // next projection.
    m_portsFound = false;
}

// Adds the current values, not projected ones. Child portfolios are left out and the spouse's
// tax-deferred one counts only with a spouse. Dividing by the yearly discount takes one year back
// out of the cumulative one: at 2% inflation a cumulative discount of 1 / 1.02 gives a factor of
// 1, and one of 1 / 1.02 squared gives 1 / 1.02.
CCell CRetire::GetResourceTotal() const {
    CCell total = PortfolioValue(GetSelfTaxablePort()) + PortfolioValue(GetSpouseTaxablePort()) +
                  PortfolioValue(GetJointTaxablePort()) + PortfolioValue(m_selfTaxDef);
    if (m_hasSpouse != 0) total += PortfolioValue(m_spouseTaxDef);
    return total * m_cumulativeDiscount / m_yearlyDiscount;
}

CCell CRetire::PortfolioValue(CEffGen* portfolio) { return PortfolioValue(AsPlanPortfolio(portfolio)); }

// A missing portfolio counts as 0, so the total needs no checks of its own.
CCell CRetire::PortfolioValue(const CPlanPortfolio* portfolio) {
    return portfolio != nullptr ? portfolio->GetValue() : CCell(0.0);
}
