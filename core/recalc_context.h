#pragma once
// CRecalcContext: the working state of one plan's recalculation. The plan's
// projection owns it and hands it to the work through the plan
// (CPlanContext::GetRecalcContext) and the plan's effect lists, so that two
// plans recalculated one after the other, or at once on two threads, share
// no buffer and no cache: each finds its own.
//
// What it keeps serves from one recalculation of the plan to the next: the
// effects its lists dropped (taken again by the next generators that build),
// the buffers the effect sums gather their matches in, the powers the growth
// of amounts reads, and the working state of the layers above core (tax
// series, yearly figures ...), each a
// CRecalcState made on first use in a slot of its own. None of it is a
// figure of the plan: a fresh context gives the same figures, only slower.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/utilities_growth.h"

class CAuditEffect;
class CCellA;
class CEffect;
class CSDate;
class CPlanContext;
class CStrDateA;

// A layer's working state kept in a plan's context; each kind names its slot
// (kSlot) and is made empty on first use.
class CRecalcState {
public:
    virtual ~CRecalcState() = default;
};

// The slots of the states the layers above core keep: one for each kind.
enum class RecalcSlot : int {
    DeductionSeries,  // tax: the CPP and EI series' buffers and names
    OasSeries,        // tax: the OAS series' buffers
    RrspRoom,         // tax: the RRSP room step's buffers
    RrspSeries,       // tax: the RRSP room and limit series' buffers
    TaxableIncome,    // tax: the taxable income's sums
    YearlyFigures,    // tax: the constants' yearly figures of a recalculation
    FirstYearGrowth,  // portfolio: the first year's powers of the last rate
    SalarySums,       // core: the salaries the shares of salary of a build read
    Count,
};

class CRecalcContext {
public:
    CRecalcContext();
    ~CRecalcContext();
    CRecalcContext(const CRecalcContext&) = delete;
    CRecalcContext& operator=(const CRecalcContext&) = delete;

    // The state of the kind, made on first use.
    template <class State>
    State& Get() {
        std::unique_ptr<CRecalcState>& slot = m_states[static_cast<size_t>(State::kSlot)];
        if (slot == nullptr) slot = std::make_unique<State>();
        return static_cast<State&>(*slot);
    }

    // Effects a list dropped, kept with their buffers (cells and name) for
    // the next one a generator makes: plain effects and audit effects apart,
    // each kind served only to its own. Beyond a large plan's rebuild they go.
    std::unique_ptr<CEffect> TakeSpareEffect();
    std::unique_ptr<CAuditEffect> TakeSpareAuditEffect();
    // Keeps a plain or an audit effect; one of any other class (or none) is
    // deleted.
    void KeepSpare(std::unique_ptr<CEffect> effect);

    // The plan whose recalculation this is, set by its owner: the effect
    // lists that share the context read dates naming an event in its event
    // dates. A context of no plan has none.
    void SetPlan(const CPlanContext* plan) { m_plan = plan; }
    const CStrDateA* EventDates() const;

    // The powers the growth of amounts reads (utilities_growth.h).
    CYearPowers& Powers() { return m_powers; }

    // The buffers the sums of effects gather their matches in, emptied by
    // each use: an effect selector's sum, and each of the (at most
    // kListSums) sums of one walk of a list (plan/list_sums.h).
    std::vector<const CEffect*>& SelectorMatches() { return m_matches[0]; }
    std::vector<const CEffect*>& ListSumMatches(size_t sum) { return m_matches[1 + sum]; }
    static constexpr size_t kListSums = 8;

    // Series a computation works its own figures in (a limit, the salaries
    // a share is taken of), kept with their buffers: borrowed and given back
    // last first, through CScratchSeries, so that a computation within
    // another gets one of its own.
    CCellA& BorrowSeries();
    void ReturnSeries();

private:
    const CPlanContext* m_plan = nullptr;
    std::array<std::unique_ptr<CRecalcState>, static_cast<size_t>(RecalcSlot::Count)> m_states;
    CYearPowers m_powers;
    std::vector<std::unique_ptr<CEffect>> m_spareEffects;
    std::vector<std::unique_ptr<CAuditEffect>> m_spareAuditEffects;
    std::array<std::vector<const CEffect*>, 1 + kListSums> m_matches;
    std::vector<std::unique_ptr<CCellA>> m_scratchSeries;
    size_t m_scratchInUse = 0;
};

// A series for one computation's own use: empty, as a new CCellA, or over a
// range, as CCellA(start, end). It comes from the plan's context with the
// buffer an earlier use left, or is a series of its own without a context.
class CScratchSeries {
public:
    explicit CScratchSeries(CRecalcContext* context);
    CScratchSeries(CRecalcContext* context, CSDate start, CSDate end);
    ~CScratchSeries();
    CScratchSeries(const CScratchSeries&) = delete;
    CScratchSeries& operator=(const CScratchSeries&) = delete;

    CCellA& operator*() const { return *m_series; }
    CCellA* operator->() const { return m_series; }

private:
    CRecalcContext* m_context;
    std::unique_ptr<CCellA> m_own;
    CCellA* m_series;
};

// The context of the plan, null without one: for the work on objects that
// may belong to no plan (a copy being edited builds without spares).
CRecalcContext* RecalcContextOf(CPlanContext* plan);
