#pragma once
// CInvPort: what the three kinds of portfolio share: the holdings by asset
// class, the dated planned returns, the current value, the seven effects the
// projection fills, the first-year growth rule, the plan report's detail
// rows and the what-if assumptions on the planned returns (ids 101-104).
// It is the plan's CPlanPortfolio, through which the goals reach it.
//
// Planned entry 0 always starts in January 1900 and gives the return before
// retirement; the taxable and tax-deferred portfolios add entry 1, the
// return after retirement. A portfolio holding only entry 0 answers entry 0
// wherever entry 1 is asked for.
//
// Effects: the retirement goal makes the portfolio create them before its
// yearly loop (CreateEffects) and hand them to the plan after it
// (ReleaseEffects). In between the portfolio owns them and its yearly steps
// fill the cells of the year counter. Afterwards it keeps only a pointer to
// its value effect, which the plan then owns; the pointer is cleared whenever
// that effect leaves the plan through the portfolio (RemoveEffects, the reset
// for a new projection), so ValueAt never reads a deleted effect.
//
// Every projection (two passes a recalculation) makes the same seven
// effects again: the portfolio keeps their buffers from one projection to
// the next. The reset takes the effects it filed back out of the plan's
// lists by their addresses, and the next projection makes its effects in
// them. The lists keep the order of the rest, and the release appends the
// new ones at their ends as before, so no sum over a list adds in another
// order. When the lists do not hold exactly what the portfolio filed (an
// effect removed, replaced or added by another hand), it searches them as
// every generator does and starts from new effects.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_list.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "plan/plan_portfolio.h"
#include "portfolio/class_value_array.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/port.h"

class CPortfolioPlanContext;
class CReportDef;

// The kinds of the taxable portfolios: they carry no owner bit.
inline constexpr CFlagSet kTaxablePortKinds = CFlagSet::Of({0, 1, 8});

class CInvPort : public CPort, public CPlanPortfolio {
    DECLARE_SERIAL(CInvPort)
public:
    CPlanPortfolio* PortfolioSide() override { return this; }
    static constexpr uint16_t kSchema = 301;
    // The highest tax rate a step works with.
    static constexpr double kHighestStepTaxRate = 0.99;

    // The six flow effects, in the order they are created.
    enum Flow : int {
        kTaxableWithdrawals,  // withdrawals that count as taxable income
        kTaxFreeWithdrawals,
        kTaxOnWithdrawals,
        kTaxOnGains,       // tax paid on the growth taxed yearly
        kGains,            // the year's growth
        kReinvestedGains,  // the same growth, reinvested
        kFlowCount,
    };

    // Loading: no planned entry.
    CInvPort() = default;
    // Empty holdings, one planned entry: January 1900, the rate, taxed
    // share 1.0; the kinds empty unless given.
    CInvPort(const std::string& name, CCell rate, const CFlagSet& kinds = CFlagSet());
    // A copy has the holdings and planned entries but no effects and no
    // projection state: they belong to the plan's projection, not to the
    // portfolio's inputs.
    CInvPort(const CInvPort& other);
    CInvPort& operator=(const CInvPort& other);
    ~CInvPort() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CInvPort>(*this); }
    // Block of schema 301, version 1: the CPort block, the holdings, the
    // planned entries. A file without any planned entry is damaged; entry 0
    // is read as starting in January 1900 whatever the file says.
    void Serialize(CArchive& ar) override;
    // Takes the effects out of the plan's lists and forgets the filed value
    // effect.
    void RemoveEffects() override;
    // With the detail rows: the planned return before retirement while its
    // owner (anyone, for a taxable portfolio) has not retired, and the one
    // after retirement while its owner still retires alive.
    void AddReportRows(CReportDef& report) override;

    CCell GetPlannedReturnAt(CSDate date) const override;
    CCell GetPlannedReturn(int index) const override;
    // Setters change nothing and mark nothing when the value is the same
    // (dates compared resolved); otherwise they mark the portfolio and the
    // plan for recalculation.
    bool SetPlannedReturnAtDate(CSDate date, CCell rate) override;
    bool SetPlannedReturn(int index, CCell rate) override;
    virtual bool SetPlannedDate(int index, CSDate date);

    // The caption of the plan's pages and reports (capitalised or not) and
    // its short form; the name here.
    virtual std::string GetCaption(bool capitalised = true) const;
    virtual std::string GetShortCaption() const;
    virtual bool IsTaxable() const { return false; }
    // Value = the sum of the holdings; the kinds fill the holdings first.
    void SumHoldings(CPlanContext& plan) override;
    // Removes the earlier effects, creates the six flow effects over first..
    // last and the value effect from 12 months before first, all zero; year
    // counter 0, first-year flag set.
    void CreateEffects(CSDate first, CSDate last) override;
    // Files each flow effect holding a cell above 1e-7 in magnitude and
    // deletes the others; files the value effect (and keeps pointing to it)
    // when it holds such a cell, else deletes it.
    void ReleaseEffects(CPlanContext& plan) override;
    // Before a new projection: the effects leave the plan and the
    // portfolio, year counter 0, first-year flag set.
    void ResetProjection() override;

    // The value effect's cell of the year, rounded to whole dollars; 0
    // without a value effect.
    CCell ValueAt(CSDate date) const override;
    CCell ValueAt(int yearIndex) const;
    // The cell of the year as it is, in today's dollars when asked: not
    // rounded, so that a table rounds each figure once as it shows it and
    // a total is the exact total rounded.
    CCell ValueAt(CSDate date, bool todaysDollars) const;
    // The value 12 months before the date, the same way.
    CCell ValueYearBefore(CSDate date, bool todaysDollars) const;
    // The value at the date within its year: the previous year's value in
    // January, moving month by month towards the value of the date's year
    // (6/12 of each in July), the same way.
    CCell ValueThroughYear(CSDate date, bool todaysDollars) const;
    // The portfolio whose planned return chooses this one's suggested mix:
    // under the plan's one overall investment mix every portfolio is brought
    // to the joint taxable portfolio's; otherwise each to its own.
    const CInvPort& MixSource() const;
    // The suggested mix at the date: the efficient-frontier portfolio nearest
    // the planned return MixSource has in force then, from the set its kind
    // may hold (unlimited foreign content only for a taxable portfolio, and
    // only with the plan's option). Null without a planned entry or sets.
    const CAssetAlloc* SuggestedAllocationAt(CSDate date) const;
    // The expected return of the current holdings' mix over its classified
    // part, and the unclassified share of it; 0 and 0 without holdings.
    CCell GetMixReturn(CCell& unclassified) const { return m_holdings.ExpectedReturn(unclassified); }

    // Growth of a beginning value b and new money a invested in equal monthly
    // parts over the rest of this year (today's month counted), compounded
    // monthly at the annual rate r; the new money itself is not growth. 0
    // for a rate at or below 0.
    static CCell FirstYearGrowth(CCell r, CCell b, CCell a);
    // The months of the first projection year: today's month to December.
    static int FirstYearMonths();
    // The tax rate a step works with, within [0, 0.99]: the steps divide by
    // 1 - rate (times a gain share of at most 1).
    static CCell StepTaxRate(CCell rate) { return std::clamp(rate.Get(), 0.0, kHighestStepTaxRate); }
    // Withdraws amount net of tax from a fully taxed part: the gross (amount
    // / keep, keep being 1 - the tax rate) but at most the part leaves it and
    // is added to taxable; returns what that delivers net.
    static CCell TakeFromTaxedPart(CCell amount, CCell keep, CCell& part, CCell& taxable) {
        CCell gross = amount / keep;
        CCell net = amount;
        if (part < gross) {
            gross = part;
            net = part * keep;
        }
        part -= gross;
        taxable += gross;
        return net;
    }

    CCell GetValue() const override { return m_value; }
    const CClassValueA& GetHoldings() const { return m_holdings; }
    CClassValueA& GetHoldings() { return m_holdings; }
    const CPlannedAllocA& GetPlannedAllocs() const { return m_planned; }
    int GetPlannedCount() const { return m_planned.GetSize(); }
    CSDate GetPlannedDate(int index) const;
    int16_t GetYearCounter() const { return m_yearCounter; }
    bool IsFirstYear() const { return m_firstYear != 0; }
    bool HasValueEffect() const { return ValueEffect() != nullptr; }
    // The effects while the portfolio owns them; null otherwise.
    const CEffect* GetFlowEffect(Flow flow) const { return m_flows[flow].get(); }
    const CEffect* GetValueEffect() const { return ValueEffect(); }

    // What-if assumptions 101-104: the planned return before retirement
    // (entry 0: ids 101, 103) and after it (entry 1: ids 102, 104). The
    // kinds offer them (AssumptionAddItems) and name them.
    bool AssumptionOwns(uint32_t id) const override;
    AssumptionValuePtr AssumptionCurrentValue(uint32_t id) override;
    void AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) override;
    void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) override;
    int16_t AssumptionValueKind(uint32_t id) override;
    void AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) override;
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override;
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id) override;
    void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                             CCell resultB, AssumptionValue* trial) override;
    std::string AssumptionFormat(uint32_t id, const AssumptionValue* value) override;

protected:
    // Loading a kind of portfolio: its kinds, no planned entry.
    explicit CInvPort(const CFlagSet& kinds) : CPort(std::string(), kinds) {}
    // Appends a planned entry from the date at the rate, taxed in full.
    void AddPlannedEntry(CSDate date, CCell rate);
    // The entry an index names: entry 0 for index 1 when only entry 0 is
    // held; null for none.
    CPlannedAlloc* Entry(int index) const;
    // The entry in force at the month; null when none is. During a
    // projection the entries' dates are the ones resolved when its effects
    // were created.
    CPlannedAlloc* EntryAt(CSDate date) const;
    // A detail row: the database text and the fraction as a fixed rate.
    static void AddRateRow(CReportDef& report, uint32_t label, CCell rate);
    // Adds the item of a return id (101-104) holding its current value.
    void AddReturnItem(CAssumptionList& list, uint32_t id, int16_t sortKey);

    // The year's growth of a part: monthly over the rest of this year in the
    // first projection year (FirstYearGrowth), on the beginning value and
    // half the new money after it.
    CCell YearGrowth(CCell rate, CCell begin, CCell newMoney) const {
        return IsFirstYear() ? FirstYearGrowthInPlan(rate, begin, newMoney) : rate * (begin + 0.5 * newMoney);
    }
    // FirstYearGrowth with the powers of the last rate kept in its plan's
    // recalculation context.
    CCell FirstYearGrowthInPlan(CCell r, CCell b, CCell a) const;
    // A balance or part that ends a committed year at or below 1.0 is gone.
    static CCell KeptAboveOne(CCell balance) { return balance > 1.0 ? balance : CCell(0.0); }
    // December of the month's year.
    static CSDate DecemberOf(CSDate date) { return CSDate(date.GetYear(), 12); }
    // The month number of a date, a reference read in the portfolio's plan.
    // The steps hand plain months, which take no lookup.
    int16_t MonthOf(CSDate date) const { return date.IsNamedDate() ? ReferenceMonth(date) : date.GetRaw(); }
    int16_t ReferenceMonth(CSDate date) const;

    // The entry in force at a step's month, as EntryAt answers: the steps
    // of a projection ask for one month after the other, and the months the
    // entry found last holds for answer again without a search.
    const CPlannedAlloc* StepEntry(CSDate date) {
        const int month = MonthOf(date);
        if (month >= m_steps.inForceFrom && month < m_steps.inForceUntil) return m_steps.inForce;
        return FindStepEntry(date);
    }
    // The yearly steps' writes: the flow cell of the year counter, the value
    // effect's first cell and its cell of the month's year (each only when
    // the effect exists), and the end of a committed year.
    // They run several times a year for every portfolio, hence inline, and
    // during a projection through the cells found when it began.
    // A year every flow has a cell for is written without asking again.
    // Each write notes the year as the flow's last written one, which
    // bounds the release's test for a non-zero cell.
    void SetFlowCell(Flow flow, CCell value) {
        if (m_yearCounter < m_steps.flowYears)
            m_steps.flows[flow].cells[m_yearCounter] = value;
        else
            SetFlowCellChecked(flow, value);
        m_lastWritten[flow] = m_yearCounter;
    }
    // For a flow that is mostly zero: a cell starts at +0.0 and is written
    // once a projection (the year counter moves on with every committed
    // step), so writing +0.0 (compared by its bits, -0.0 is written) would
    // change nothing and is left out, which keeps the flow unwritten.
    void SetFlowCellUnlessZero(Flow flow, CCell value) {
        if (std::bit_cast<uint64_t>(value.Get()) != 0) SetFlowCell(flow, value);
    }
    void SetFlowCellChecked(Flow flow, CCell value);
    void SetFirstValueCell(CCell value);
    void SetValueCell(CSDate date, CCell value) {
        const int index = date.GetYearIndex() - m_steps.valueFirstYear;
        if (index >= 0 && index < m_steps.value.count)
            m_steps.value.cells[index] = value;
        else
            SetValueCellChecked(date, value);
    }
    void SetValueCellChecked(CSDate date, CCell value);
    void AdvanceYear() {
        ++m_yearCounter;
        m_firstYear = 0;
    }
    void ClearFirstYear() { m_firstYear = 0; }
    void SetValue(CCell value) { m_value = value; }

    // Releases an owned effect: filed when it holds a cell above 1e-7 in
    // magnitude, else kept as a spare.
    void ReleaseEffect(CPlanContext& plan, std::unique_ptr<CEffect>& effect) { ReleaseToSlot(plan, kNoSlot, effect); }
    // Notes that the year's amount left the portfolio for a surviving
    // spouse's portfolio: what the tables show leaving the one and reaching
    // the other. A move before the projection's first year is already in
    // the balances both start from, and is not noted.
    void NotePassedOn(CCell amount, CEffGen* survivor);
    // The effects leave the portfolio, owned or filed.
    virtual void DropEffects();
    // Whether the holdings were summed in this plan earlier in the hold of
    // its lists now in force (the passes of one recalculation read the same
    // lists, and nothing else changes what a sum keeps while a hold lasts):
    // what that sum found holds again. Notes this sum as the hold's.
    bool SummedInThisHold(const CPortfolioPlanContext& plan);
    std::unique_ptr<CEffect> NewPortEffect(const CFlagSet& kinds, CSDate first, CSDate last);

private:
    // The effects' places among the kept ones: the flows, then the value; a
    // portfolio's further effects (a child's transfer) have none.
    static constexpr int kValueSlot = kFlowCount;
    static constexpr int kSlotCount = kFlowCount + 1;
    static constexpr int kNoSlot = -1;
    // An effect the portfolio filed, where it went and its place.
    struct FiledEffect {
        const CEffect* effect = nullptr;
        EffectList list{};
        int slot = kNoSlot;
    };

    CEffect* ValueEffect() const { return m_ownedValue ? m_ownedValue.get() : m_filedValue; }
    struct EffectSpan;
    // The effect of a slot over the span, all zero: made in the buffers
    // kept from the last projection when there are any.
    std::unique_ptr<CEffect> RenewEffect(int slot, const CFlagSet& kinds, const EffectSpan& span);
    // Files the effect when it holds a cell above 1e-7 in magnitude (in the
    // list given, else the one its kinds name) and notes where; else keeps
    // it in its slot (a spare without one).
    void ReleaseToSlot(CPlanContext& plan, int slot, std::unique_ptr<CEffect>& effect,
                       std::optional<EffectList> into = std::nullopt);
    // The filed effects leave the plan's lists for their slots: each by its
    // address when the lists hold exactly those the portfolio filed, else by
    // a search of the lists (RemoveEffects).
    void TakeBackEffects();
    // Before a projection's steps: the planned entries' months (its steps
    // ask for the entry of every year, and the event dates an entry may
    // name stay put while the projection runs) and the cells of the effects
    // it just created, which it owns and leaves at their size until they
    // leave it.
    void PrepareSteps();
    // When the effects leave the portfolio or an entry is added, replaced
    // or moves: steps take the slow paths again.
    void ForgetSteps();
    const CPlannedAlloc* FindStepEntry(CSDate date);

    CClassValueA m_holdings;
    CPlannedAllocA m_planned;
    CCell m_value;
    std::array<std::unique_ptr<CEffect>, kFlowCount> m_flows;
    std::unique_ptr<CEffect> m_ownedValue;
    // What the portfolio passed on to a survivor's, made at the first move
    // of a projection and filed among the transfers.
    std::unique_ptr<CEffect> m_passedOn;
    // The value effect once filed: owned by the plan's balance list.
    CEffect* m_filedValue = nullptr;
    // What the last release filed, in order (at most every slot and two
    // more: a child's transfer, what a dead owner's portfolio passed on);
    // the effects the lists did not take or that came back, by slot.
    std::array<FiledEffect, kSlotCount + 2> m_filed{};
    int m_filedCount = 0;
    std::array<std::unique_ptr<CEffect>, kSlotCount> m_kept;
    // Whether a kept effect holds only the zeros it was made with: a flow
    // the last projection made and never wrote.
    std::array<bool, kSlotCount> m_keptZeros{};
    // The year counter of each flow's last write since its effect was made,
    // -1 for none: the cells after it are still the zeros it was made with.
    std::array<int16_t, kFlowCount> m_lastWritten = NoneWritten();
    static constexpr std::array<int16_t, kFlowCount> NoneWritten() {
        std::array<int16_t, kFlowCount> none{};
        none.fill(-1);
        return none;
    }
    int16_t m_yearCounter = 0;
    uint32_t m_firstYear = 1;
    // The plan and hold of the last sum of the holdings; none after a copy,
    // a read or a sum outside a hold.
    const CPortfolioPlanContext* m_summedPlan = nullptr;
    uint64_t m_summedHold = 0;
    struct EntryMonth {
        int16_t month;
        CPlannedAlloc* entry;
    };
    // An owned effect's cells, written by index without asking the effect.
    struct EffectCells {
        CCell* cells = nullptr;
        int count = 0;
        void SetAt(int index, CCell value) const {
            if (index >= 0 && index < count) cells[index] = value;
        }
    };
    // What PrepareSteps finds, until ForgetSteps; the buffer of the months
    // stays for the next projection.
    struct Steps {
        bool prepared = false;
        // Each entry (none skipped) with its month.
        std::vector<EntryMonth> entryMonths;
        // The entry StepEntry found last and the months [from, until) it is
        // in force for; empty when none was found.
        const CPlannedAlloc* inForce = nullptr;
        int inForceFrom = 0;
        int inForceUntil = 0;
        std::array<EffectCells, kFlowCount> flows;
        // The years (from the first) every flow has a cell for; 0 when one
        // is missing.
        int flowYears = 0;
        EffectCells value;
        // The value effect's first year, whole years since 1900.
        int valueFirstYear = 0;
    };
    Steps m_steps;
};
