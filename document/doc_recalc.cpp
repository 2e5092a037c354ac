// The document's recalculation: the two passes of the projection, the sweep
// of surplus cash, the yearly loop of the retirement goal, the final status
// rules, the insurance needs and the update of the views.

#include <algorithm>

#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/text_string_table.h"
#include "document/doc_assumptions.h"
#include "document/doc_change_word.h"
#include "document/doc_object_lists.h"
#include "document/doc_projection.h"
#include "document/doc_tax_settings.h"
#include "document/plan_settings.h"
#include "document/plan_view.h"
#include "plan/account.h"
#include "plan/plan_portfolio.h"
#include "plan/retire.h"
#include "plan/retirement_step.h"
#include "portfolio/inv_port.h"
#include "portfolio/portfolio_plan.h"
#include "tax/cpp_ei_series.h"
#include "tax/oas_series.h"
#include "tax/rrsp_series.h"
#include "tax/tax_series.h"
#include "tax/yearly_figures.h"

namespace {

// "Sweep surplus cash".
constexpr uint32_t kSweepNameId = 6686;
// Category 32: money put into savings.
constexpr int kSavingsCategory = 32;
// Year flag bits: surplus swept, surplus not swept.
constexpr int kSweptBit = 8;
constexpr int kNotSweptBit = 9;
// Scenario bits of the first person's and the spouse's insurance analysis.
constexpr int kSelfAnalysisBit = 122;
constexpr int kSpouseAnalysisBit = 121;
// Event date 13: End of Plan - 1 month.
constexpr int kLastMonthEvent = 13;

// The series a pass works out again from the effects it made.
constexpr DocSeries kEffectTotals[] = {
    DocSeries::TaxableIncomeSelf, DocSeries::TaxableIncomeSpouse, DocSeries::OasSelf,       DocSeries::OasSpouse,
    DocSeries::TotalIncome,       DocSeries::TotalExpenses,       DocSeries::IncomeTaxSelf, DocSeries::IncomeTaxSpouse,
    DocSeries::CashFlow,          DocSeries::PortfolioValue,      DocSeries::Assets,        DocSeries::Loans,
    DocSeries::NetWorth,
};
// The CPP contributions and EI premiums: they read the salaries' inflows
// alone, which only the first pass builds.
constexpr DocSeries kDeductionSeries[] = {
    DocSeries::CppContributionsSelf,
    DocSeries::CppContributionsSpouse,
    DocSeries::EiPremiumsSelf,
    DocSeries::EiPremiumsSpouse,
};

// Reports that do not depend on the projection: the assumptions and the
// plan's input listings.
bool ReportNeedsProjection(int id) {
    if (id < 0) return false;
    if (id == 52 || id == 101) return false;
    if (id >= 60 && id <= 65) return false;
    if (id >= 110 && id <= 112) return false;
    return true;
}

// The recalculation marks the plan as it goes (a series it invalidates
// asks for a recalculation, and every such request marks the plan), but what
// it works out is no change of the user's: the plan's modified and
// may-switch-to-RapidoPlan flags come out of it as they went in.
class KeepUserChangeFlags {
public:
    explicit KeepUserChangeFlags(CDocChangeWord& changes)
        : m_changes(changes), m_modified(changes.GetModified()), m_maySwitch(changes.GetMaySwitchToRapidoPlan()) {}
    ~KeepUserChangeFlags() {
        m_changes.SetModified(m_modified);
        m_changes.SetMaySwitchToRapidoPlan(m_maySwitch);
    }
    KeepUserChangeFlags(const KeepUserChangeFlags&) = delete;
    KeepUserChangeFlags& operator=(const KeepUserChangeFlags&) = delete;

private:
    CDocChangeWord& m_changes;
    bool m_modified;
    bool m_maySwitch;
};

// What the two passes work out once for both: the passes change no list and
// no account link, so each account finds its sources once and the holdings
// and education expenses the portfolios read are listed once; nor do they
// change the constants, the plan's rates or the plan objects' own figures,
// so each yearly figure is worked out once. All are dropped when the passes
// end, on every exit path, so that the next recalculation sees an edit. An
// index the accounts already have (a recalculation within another's work)
// is left to its maker.
class KeptForThePasses {
public:
    KeptForThePasses(CAccountA& accounts, const CEffGenA& expenses, CYearlyFigures& figures,
                     CPortfolioPlanContext* portfolios)
        : m_accounts(accounts.HasSourceIndex() ? nullptr : &accounts), m_figures(figures), m_portfolios(portfolios) {
        if (m_accounts != nullptr) m_accounts->IndexSources(expenses);
        m_figures.Open();
        if (m_portfolios != nullptr) m_portfolios->HoldLists();
    }
    ~KeptForThePasses() {
        if (m_portfolios != nullptr) m_portfolios->ReleaseLists();
        m_figures.Close();
        if (m_accounts != nullptr) m_accounts->DropSourceIndex();
    }
    KeptForThePasses(const KeptForThePasses&) = delete;
    KeptForThePasses& operator=(const KeptForThePasses&) = delete;

private:
    CAccountA* m_accounts;
    CYearlyFigures& m_figures;
    CPortfolioPlanContext* m_portfolios;
};

}  // namespace

void CDocProjection::RemoveView(CPlanView* view) { std::erase(m_views, view); }

void CDocProjection::ResetPortfolios() {
    // Each pass, every portfolio: the run-time class tells an investment
    // portfolio at less cost than a cast to its projection's interface. The
    // last first: the projection files the portfolios' effects at the ends
    // of the lists, mostly in list order, so that each portfolio then takes
    // back effects that lie at the end, with none behind them to move.
    CEffGenA& portfolios = m_objects.portfolios;
    for (int i = portfolios.GetSize() - 1; i >= 0; --i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        if (portfolio->IsKindOf(RUNTIME_CLASS(CInvPort)))
            static_cast<CInvPort*>(portfolio)->ResetProjection();
        else if (CPlanPortfolio* other = AsPlanPortfolio(portfolio))
            other->ResetProjection();
    }
}

void CDocProjection::InvalidateSeries(uint16_t bits) {
    for (DocSeries series : kEffectTotals) GetSeries(series).Invalidate(bits);
    for (DocSeries series : kDeductionSeries) GetSeries(series).Invalidate(bits);
}

void CDocProjection::SweepSurplusCash() {
    CCellA& cashFlow = GetSeries(DocSeries::CashFlow);
    const int count = cashFlow.GetCount();
    CCell* flows = cashFlow.CellData();
    // Cell i is the calendar year of the start plus i: its month, the
    // start's plus 12 i, is counted from the start's month number, and the
    // year of that month (far past any table when it is no month) finds the
    // cell of each table by the table's first year, worked out once.
    const int firstMonth = cashFlow.GetStart().Resolve(m_plan.GetEventDateSource()).GetRaw();
    // The cells whose month is a plain one (all of them, for a series of the
    // plan's years) lie in the start's year plus i, found without dividing.
    const int plainCells = firstMonth >= CSDate::kFirstMonth && firstMonth <= CSDate::kLastMonth
                               ? std::min(count, (CSDate::kLastMonth - firstMonth) / 12 + 1)
                               : 0;
    const int firstYear = plainCells > 0 ? CSDate(static_cast<int16_t>(firstMonth)).GetYear() : 0;
    const auto yearOfCell = [=](int i) {
        return i < plainCells ? firstYear + i : CSDate::FromMonthNumber(firstMonth + 12 * i).GetYear();
    };
    const int flagsFirstYear = m_yearFlags.GetStart().GetYear();
    const int flagYears = m_yearFlags.GetCount();
    const auto flagYear = [&](int year, int bit) {
        const int index = year - flagsFirstYear;
        if (index >= 0 && index < flagYears) m_yearFlags.At(index).SetFlag(bit, true);
    };
    const CCell fraction = m_settings.GetSweepFraction();
    if (!(fraction > 0.0)) {
        for (int i = 0; i < count; ++i)
            if (flows[i] > 0.0) flagYear(yearOfCell(i), kNotSweptBit);
        return;
    }
    // The money is paid into the joint taxable portfolio: the retirement goal
    // invests the outflows whose counterpart is one of its portfolios.
    // Made in a spare of the plan's: the document's producer belongs to no
    // list, and so to no plan.
    std::unique_ptr<CEffect> sweep = SpareOrNewEffect(&m_context);
    sweep->Create(std::string(), CFlagSet::Of({1, kSavingsCategory}), TodaySDate(),
                  CSDate::EndOfPlan().Resolve(m_plan.GetEventDateSource()), GetDocumentEffectOwner(),
                  m_objects.GoalTaxablePort(CPlanDocument::TaxablePort::Joint), nullptr);
    // Loaded into the effect's own name, whose buffer a kept effect brings.
    LoadResString(sweep->GetName(), kSweepNameId);
    const int sweepFirstYear = sweep->GetStart().GetYear();
    for (int i = 0; i < count; ++i) {
        const CCell flow = flows[i];
        if (!(flow > 0.0)) continue;
        const CCell amount = flow * fraction;
        const int year = yearOfCell(i);
        sweep->SetAt(year - sweepFirstYear, amount);
        flows[i] = flow - amount;
        flagYear(year, kSweptBit);
    }
    if (!sweep->HasNonZeroBetween(CSDate(), CSDate())) {
        KeepSpareEffect(&m_context, std::move(sweep));
        return;
    }
    std::unique_ptr<CEffect> transfer = SpareOrNewEffect(&m_context);
    *transfer = *sweep;
    GetEffectList(EffectList::Transfers).Add(std::move(transfer));
    GetEffectList(EffectList::Outflows).Add(std::move(sweep));
}

void CDocProjection::RunYearlyLoop() {
    CGoalA& goals = m_objects.goals;
    goals.RegenerateDirty(m_plan);
    CGoal* goal = goals.GetSize() > 0 ? goals.GetGoal(0) : nullptr;
    CRetirementStep* step = goal != nullptr ? goal->YearlyStep() : nullptr;
    const CSDate today = TodaySDate();
    const CSDate last = CSDate::EndOfPlan().Resolve(m_plan.GetEventDateSource()).MinusMonths(1);
    const int n = last.GetYear() - today.GetYear();
    if (last < today) return;
    // Today's month plus 12 i, counted from its month number. Before the
    // last year it lies in an earlier year than the last month: a plain
    // month below it when both are plain, taken without the range tests.
    const int todayMonth = today.GetRaw();
    const bool plain = todayMonth >= CSDate::kFirstMonth && last.GetRaw() >= CSDate::kFirstMonth &&
                       last.GetRaw() <= CSDate::kLastMonth;
    for (int i = 0; i <= n && step != nullptr; ++i) {
        const CSDate cur = plain && i < n ? CSDate(static_cast<int16_t>(todayMonth + 12 * i))
                                          : std::min(CSDate::FromMonthNumber(todayMonth + 12 * i), last);
        step->ProcessYear(m_plan, cur, m_yearFlags);
    }
    if (n >= 0 && goal != nullptr) goal->FinishProjection(m_plan);
}

void CDocProjection::Recalc(const CPlanView* sender, bool includeInsurance, bool updateViews) {
    ScopedCurrentPlan current(&m_plan);
    KeepUserChangeFlags unchanged(m_changes);
    if (m_changes.TestDirty(kDirtyInsurance) && includeInsurance) m_settings.RecalcInsuranceNeeds();
    if (m_changes.TestDirty(kDirtyRecalc)) {
        // Before anything reads a rate or a figure is worked out for the
        // pass: an income entered since the last pass may settle a tax
        // bracket, a salary a rough CPP estimate.
        m_taxSettings.SettleFromTodaysIncomes();
        // The rates nobody chose follow the incomes this projection finds,
        // never those an earlier one left.
        m_taxSettings.GetYearIncomes()->Clear();
        const KeptForThePasses kept(m_objects.accounts, m_objects.expenses, m_context.Get<CYearlyFigures>(),
                                    m_plan.GetFacets().portfolio);
        const bool spouse = m_assumptions.HasSpouse();
        // Steps shared by both passes: the year range, the portfolios, the
        // status and the effects the last pass left.
        const auto resetPass = [&](bool firstPass) {
            // The reasons cover the plan's years, to that of its last month
            // (the month before End of Plan), the last every table shows,
            // so that no sentence names a year past them. The second pass
            // keeps the CPP and EI series of the first, and with them the
            // earnings reasons they set.
            if (firstPass)
                m_yearFlags.SetRange(CSDate::StartOfPlan().Resolve(m_plan.GetEventDateSource()),
                                     KeyDateRef13().Resolve(m_plan.GetEventDateSource()));
            else
                m_yearFlags.KeepOnly(DeductionReasons());
            ResetPortfolios();
            m_planStatus = 0;
            m_statusDate = CSDate::MakeSymbolic(kLastMonthEvent);
            // The amount belongs to the status: a working plan is short of
            // nothing, whatever an earlier projection found.
            m_statusAmount = 0.0;
            CEffGenA& portfolios = m_objects.portfolios;
            for (int i = 0; i < portfolios.GetSize(); ++i) portfolios.GetGenerator(i)->RemoveEffects();
            if (CEffGen* goal = PlanDocumentOf(m_plan).GetRetirementGoal())
                GetEffectList(EffectList::Outflows).RemoveByGenerator(goal);
            RemoveDocumentEffects(GetEffectList(EffectList::Outflows));
            if (firstPass)
                GetEffectList(EffectList::Transfers).RemoveByGenerator(nullptr);
            else
                RemoveDocumentEffects(GetEffectList(EffectList::Transfers));
        };
        const auto fillOas = [&] {
            CalcOasSeries(GetSeries(DocSeries::OasSelf), m_plan, true, false);
            if (spouse) CalcOasSeries(GetSeries(DocSeries::OasSpouse), m_plan, false, false);
        };

        resetPass(true);
        m_objects.RebuildDirtyGenerators(m_plan);
        RefreshRrspSeries(m_plan);
        m_objects.accounts.RegenerateDirty(m_plan);
        InvalidateSeries(1);
        GetSeries(DocSeries::CashFlow).RecalcIfDirty();
        SweepSurplusCash();
        RunYearlyLoop();
        KeepWithdrawalsForTaxRates(m_plan);
        fillOas();

        resetPass(false);
        for (DocSeries series : kEffectTotals) GetSeries(series).Invalidate(1);
        GetSeries(DocSeries::OasSelf).ClearDirty(1);
        if (spouse) GetSeries(DocSeries::OasSpouse).ClearDirty(1);
        GetSeries(DocSeries::CashFlow).RecalcIfDirty();
        SweepSurplusCash();
        RunYearlyLoop();
        GetSeries(DocSeries::NetWorth).RecalcIfDirty();

        // Nobody ever retires within the plan: it fails, unless an insurance
        // scenario is being run; with net worth left it could sell assets.
        const CFlagSet& excluded = m_plan.GetExcludedKinds();
        const bool scenario = excluded.Test(kSelfAnalysisBit) || excluded.Test(kSpouseAnalysisBit);
        if (!MonthBefore(CSDate::EventDate14(), CSDate::EndOfPlan(), m_plan.GetEventDateSource()) && !scenario)
            m_planStatus = 4;
        if (m_planStatus == 4 &&
            GetSeries(DocSeries::NetWorth).GetAtDate(m_statusDate.Resolve(m_plan.GetEventDateSource())) > 0.0)
            m_planStatus = 3;

        m_changes.ClearDirty(kDirtyRecalc);
        m_changes.SetDirty(kDirtyViews);
        if (sender == nullptr && updateViews) UpdateViews();
    }
    if (includeInsurance) m_changes.ClearDirty(kDirtyInsurance);
}

void CDocProjection::IdleRecalc() {
    if (!m_changes.TestDirty(kDirtyRecalc)) return;
    const auto first = std::find_if(m_views.begin(), m_views.end(),
                                    [](const CPlanView* view) { return ReportNeedsProjection(view->GetReportId()); });
    if (first == m_views.end()) return;
    KeepUserChangeFlags unchanged(m_changes);
    if ((*first)->IsNotebook()) m_changes.SetDirty(kDirtyNotebook);
    Recalc(nullptr, false, true);
}

void CDocProjection::UpdateViews() {
    if (!m_changes.TestDirty(kDirtyViews | kDirtyNotebook)) return;
    const CPlanView* sender = nullptr;
    if (!m_changes.TestDirty(kDirtyNotebook)) {
        const auto notebook =
            std::find_if(m_views.begin(), m_views.end(), [](const CPlanView* view) { return view->IsNotebook(); });
        if (notebook != m_views.end()) sender = *notebook;
    }
    for (CPlanView* view : m_views)
        if (view != sender) view->OnUpdate();
    m_changes.ClearDirty(kDirtyViews | kDirtyNotebook);
}
