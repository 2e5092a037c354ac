#pragma once
// CMoxDoc: the plan document, one per open plan. It owns the plan's objects,
// the five effect lists the projection fills, the computed series, the named
// event dates and named rates, and the change word that drives the
// recalculation at idle.
//
// This file holds the document's change machinery and the containers the
// effects and generators work with: the change word (SetDirty), the plan-event
// broadcast, the rebuild of dirty generators, the effect lists with their
// computed series, the event dates, the named rates and the excluded scenario
// kinds. The plan objects' own arrays are held as generator lists until their
// classes arrive; the plan file, the lifecycle and the recalculation passes
// build on these members.
//
// GetDoc() is the plan currently being worked on; making a document current
// also makes its event dates and named rates the ones every date reference
// and named rate resolves through.

#include <array>
#include <cstdint>

#include "core/current_plan.h"
#include "core/detail.h"
#include "core/doc_dirty.h"
#include "core/doc_effect_owner.h"
#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "core/plan_event.h"
#include "core/str_date.h"
#include "core/sum_eff.h"
#include "core/year_flags.h"
#include "platform/base/runtime_class.h"

// The document's computed series, in member order.
enum class DocSeries : int {
    TotalIncome,
    TotalExpenses,
    CashFlow,
    PortfolioValue,
    Assets,
    Loans,
    NetWorth,
    TaxableIncomeSelf,
    OasSelf,
    IncomeTaxSelf,
    CppContributionsSelf,
    EiPremiumsSelf,
    TaxableIncomeSpouse,
    OasSpouse,
    IncomeTaxSpouse,
    CppContributionsSpouse,
    EiPremiumsSpouse,
    RrspLimitSelf,
    RrspLimitSpouse,
    RrspContributionSelf,
    RrspContributionSpouse,
    RrspRoomSelf,
    RrspRoomSpouse,
    PensionAdjustmentSelf,
    PensionAdjustmentSpouse,
};
constexpr int kDocSeriesCount = 25;

// The document's lists of plan objects, in the order plan events reach them.
enum class GenList : int {
    Assets,
    Loans,
    Incomes,
    Pensions,
    InsurancePolicies,
    Expenses,
    Homes,
    Dependants,
    Accounts,
    Goals,
    Portfolios,
};
constexpr int kGenListCount = 11;

class CMoxDoc : public CObject {
    DECLARE_SERIAL(CMoxDoc)
public:
    static constexpr uint16_t kSchema = 1;
    static constexpr int kEventDateCount = CSDate::kEventCount;

    // Members at their initial values, effect lists empty, series stale and
    // without calculations. The application's current plan becomes none.
    CMoxDoc();
    // Empties the effect lists and the object lists; a current document
    // stops being current.
    ~CMoxDoc() override;
    CMoxDoc(const CMoxDoc&) = delete;
    CMoxDoc& operator=(const CMoxDoc&) = delete;

    // The calculations of the computed series come from the tax and totals
    // code above this library; it installs them once at start-up, and every
    // document's InitComputedSeries takes them from here.
    static void SetSeriesCalculation(DocSeries series, SumEffCompute compute);
    static CFlagSet DefaultExcludedKinds() { return CFlagSet::Of({120}); }

    // Change word. Bit 1 brings bits 2 and 16 with it; every change marks the
    // plan modified and, outside RapidoPlan, ends the chance to switch back.
    void SetDirty(DocDirtyFlags bits);
    bool TestDirty(DocDirtyFlags bits) const { return (m_dirtyFlags & bits) != 0; }
    void ClearDirty(DocDirtyFlags bits) { m_dirtyFlags = static_cast<DocDirtyFlags>(m_dirtyFlags & ~bits); }
    DocDirtyFlags GetDirtyFlags() const { return m_dirtyFlags; }
    void SetDirtyFlags(DocDirtyFlags flags) { m_dirtyFlags = flags; }
    bool GetModified() const { return m_modified != 0; }
    void SetModified(bool modified) { m_modified = modified ? 1 : 0; }
    bool GetMaySwitchToRapidoPlan() const { return m_maySwitchToRapidoPlan != 0; }
    void SetMaySwitchToRapidoPlan(bool may) { m_maySwitchToRapidoPlan = may ? 1 : 0; }
    bool IsRapidoPlan() const { return m_rapidoPlan != 0; }
    void SetRapidoPlanFlag(bool rapido) { m_rapidoPlan = rapido ? 1 : 0; }
    bool GetAutoRecalc() const { return m_autoRecalc != 0; }
    void SetAutoRecalc(bool on) { m_autoRecalc = on ? 1 : 0; }

    // Every generator of every list hears the event, lists in the order of
    // GenList; a moved event date then requests a recalculation.
    void BroadcastEvent(int event, PlanEventData data);
    // The rebuild of a recalculation pass: every dirty generator in use and
    // not excluded rebuilds its effects, list by list: assets, loans, incomes,
    // pensions, insurance policies, expenses, homes, dependants.
    void RebuildDirtyGenerators();

    CEffGenA& GetGeneratorList(GenList list) { return m_generators[static_cast<size_t>(list)]; }
    CEffGenA& GetAssetList() { return GetGeneratorList(GenList::Assets); }
    CEffGenA& GetLoanList() { return GetGeneratorList(GenList::Loans); }
    CEffGenA& GetIncomeList() { return GetGeneratorList(GenList::Incomes); }
    CEffGenA& GetPensionList() { return GetGeneratorList(GenList::Pensions); }
    CEffGenA& GetExpenseArray() { return GetGeneratorList(GenList::Expenses); }

    // Effect lists.
    CEffectA& GetBalanceList() { return m_balances; }
    CEffectA& GetDebtList() { return m_debts; }
    CEffectA& GetInflowList() { return m_inflows; }
    CEffectA& GetOutflowList() { return m_outflows; }
    CEffectA& GetTransferList() { return m_transfers; }
    // The list an effect of these kinds is filed in by its direction bits:
    // inflow alone, outflow alone, both (an asset balance), or a debt; null
    // for kinds without a direction.
    CEffectA* ListForKinds(const CFlagSet& kinds);
    // Removes every effect of the five lists: plan objects' effects are
    // deleted, the document's own series only taken out.
    void EmptyEffectLists();
    // The producer named on the effects the document makes itself, and the
    // removal of exactly those effects from a list.
    CEffGen* GetDocumentEffectOwner() { return &m_documentEffects; }
    void RemoveDocumentEffects(CEffectA& list) { list.RemoveByGenerator(&m_documentEffects); }

    // Computed series.
    CSumEff& GetSeries(DocSeries series) { return m_series[static_cast<size_t>(series)]; }
    CSumEff& GetOasSeriesSelf() { return GetSeries(DocSeries::OasSelf); }
    CSumEff& GetOasSeriesSpouse() { return GetSeries(DocSeries::OasSpouse); }
    // Titles, calculations and kinds of the 25 series (a new or opened plan).
    void InitComputedSeries();
    CYearFlagsA& GetAuditCells() { return m_yearFlags; }

    // Event dates: 17 entries, the first six named; every date unset.
    void InitEventDates();
    CStrDateA& GetEventDates() { return m_eventDates; }
    const CStrDateA& GetEventDates() const { return m_eventDates; }
    static CSDate GetEventDateRef(int k) { return CSDate::MakeSymbolic(k); }
    // Stores event date k (1-17) resolved; on a change broadcasts event 1
    // with the old month, which requests a recalculation. False when nothing
    // changed or k is out of range.
    bool SetEventDate(int k, CSDate date);

    // Named rates: entry 0 is inflation, the rate being the first amount.
    void CreateDefaultNamedRates();
    CDetailA& GetNamedRates() { return m_namedRates; }
    const CDetailA& GetNamedRates() const { return m_namedRates; }
    // Changes inflation (broadcasting event 2); false when unchanged.
    bool SetInflationRate(CCell rate);

    // Generators whose kinds meet this mask build no effects.
    const CFlagSet& GetExcludedKinds() const { return m_excludedKinds; }
    // Returns the previous mask; a change requests a recalculation and
    // broadcasts event 11.
    CFlagSet SetExcludedKinds(const CFlagSet& mask);
    CSDate GetLivingExpenseStopDate() const { return m_livingExpenseStopDate; }
    bool SetLivingExpenseStopDate(CSDate date);
    CCell GetRetirementExpenseFactor() const { return m_retirementExpenseFactor; }
    bool SetRetirementExpenseFactor(CCell factor);
    CCell GetSurvivorExpenseFactor() const { return m_survivorExpenseFactor; }
    bool SetSurvivorExpenseFactor(CCell factor);

private:
    friend void SetCurrentDoc(CMoxDoc* doc);

    // The named rates as the value types read them.
    class NamedRates : public CNamedRateSource {
    public:
        explicit NamedRates(const CDetailA& rates) : m_rates(rates) {}
        int GetCount() const override { return m_rates.GetCount(); }
        std::string GetName(int index) const override { return m_rates.At(index).GetText(); }
        CCell GetRate(int index) const override { return m_rates.At(index).GetFirst(); }

    private:
        const CDetailA& m_rates;
    };

    void DeleteGeneratorLists();

    CDetailA m_namedRates;
    std::array<CEffGenA, kGenListCount> m_generators;
    CFlagSet m_excludedKinds = DefaultExcludedKinds();
    CSDate m_livingExpenseStopDate;
    CCell m_retirementExpenseFactor = 1.0;
    CCell m_survivorExpenseFactor = 0.8;
    CStrDateA m_eventDates;
    DocDirtyFlags m_dirtyFlags = 0;
    uint32_t m_modified = 0;
    uint32_t m_maySwitchToRapidoPlan = 1;
    uint32_t m_rapidoPlan = 0;
    CDocEffectOwner m_documentEffects;
    // The series are declared before the lists that link them, so that the
    // lists go first on destruction.
    std::array<CSumEff, kDocSeriesCount> m_series;
    CEffectA m_balances;
    CEffectA m_debts;
    CEffectA m_inflows;
    CEffectA m_outflows;
    CEffectA m_transfers;
    uint32_t m_autoRecalc = 1;
    CYearFlagsA m_yearFlags;
    NamedRates m_namedRateSource{m_namedRates};
};

// The plan currently being worked on; null when there is none.
CMoxDoc* GetDoc();
// Makes the document (or none) the current plan, with its event dates and
// named rates.
void SetCurrentDoc(CMoxDoc* doc);
