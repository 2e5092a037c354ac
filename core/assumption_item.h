#pragma once
// CAssumptionItem: one what-if assumption as the what-if page lists it and
// the Solve It search works on it: which assumption of which source, its
// value as last applied, and the result of its last search.
//
// The search (SolveForAssumption) treats the plan as a black box: it applies
// trial values through the source, recalculates the current plan (CWhatIfPlan)
// and reads whether the plan works and by how much it succeeds (the surplus,
// 0 or more) or fails (the shortfall, 0 or less). The answer lies where that
// result changes sign. A search makes at most 24 recalculations; only the
// first and the restoring one update the views.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/assumption_source.h"
#include "core/assumption_value.h"
#include "core/cell.h"
#include "core/month_date.h"
#include "core/plan_status.h"

class CWhatIfPlan;

// The outcome of a search.
enum class SolveState : int16_t {
    Unsolved = -1,      // no search yet, or its result cleared
    Solved = 0,         // the solution is the value at which the plan just works
    FailsAtLimit = 1,   // the plan fails even at the favourable limit (the alternative)
    WorksAtLimit = 2,   // the plan still works at the unfavourable limit (the alternative)
    NoConvergence = 3,  // no answer within 10 rounds; the alternative is the last working trial
};

// Assumption ids whose value every portfolio of the plan takes, not only the
// source that offers them: the shared planned returns before and after
// retirement.
constexpr uint32_t kSharedReturnBeforeId = 101;
constexpr uint32_t kSharedReturnAfterId = 102;
// An item with this sort key goes last.
constexpr int16_t kSortKeyLast = 0x7FFF;

class CAssumptionItem {
public:
    // Takes the value (the assumption's value as collected); unsolved. The
    // source is not owned.
    CAssumptionItem(uint32_t id, int16_t sortKey, CAssumptionSource* source, AssumptionValuePtr value, bool solvable);
    CAssumptionItem(const CAssumptionItem&) = delete;
    CAssumptionItem& operator=(const CAssumptionItem&) = delete;

    // Applies a value through the source; the item's own value stays. Ids
    // 101 and 102 go to every portfolio of the current plan.
    void TrySetValue(const AssumptionValue* value);
    // Applies a value and makes it the item's value.
    void SetValue(const AssumptionValue* value);
    // Applies typed text; the item's value becomes what was applied.
    void SetValueFromText(const std::string& text);
    // Applies the source's start value with SetValue; false when it gives none.
    bool ApplyStartValue();
    // The item's value becomes the source's current value; false (and the
    // value kept) when it gives none.
    bool RestoreValue();

    // Searches the value at which the plan just works and returns the
    // outcome, which the item keeps until ClearSolution. Run it on an
    // unsolved item. Every exit leaves the plan as it found it: with
    // restoreAtEnd the item's value is applied again and the plan
    // recalculated; when a trial throws, that is done before the exception
    // goes on. Without a current plan that can be recalculated nothing is
    // searched and the item keeps its state.
    SolveState SolveForAssumption(bool restoreAtEnd);
    // Applies the solution, or else the alternative, of a solved item.
    void ApplySolution();
    // Forgets the result: unsolved again.
    void ClearSolution();

    // " " while unsolved; the solution's text; else "No solution".
    std::string GetSolutionText();
    std::string GetValueText();
    // The alternative's text after a search that gave one; else empty.
    std::string GetAlternativeText();

    // The source's operations for this item's id.
    bool CanSolve(SolveDirection direction) { return m_source->AssumptionCanSolve(m_id, direction); }
    AssumptionValuePtr NewValue() { return m_source->AssumptionNewValue(m_id); }
    AssumptionValuePtr FavourableLimit() { return m_source->AssumptionFavourableLimit(m_id); }
    AssumptionValuePtr UnfavourableLimit() { return m_source->AssumptionUnfavourableLimit(m_id); }
    void NextTrial(const AssumptionValue* a, const AssumptionValue* b, CCell resultA, CCell resultB,
                   AssumptionValue* trial) {
        m_source->AssumptionNextTrial(m_id, a, b, resultA, resultB, trial);
    }
    void CopyValue(const AssumptionValue* from, AssumptionValue* to) { m_source->AssumptionCopy(m_id, from, to); }
    bool ValuesEqual(const AssumptionValue* a, const AssumptionValue* b) {
        return m_source->AssumptionEqual(m_id, a, b);
    }
    std::string GetName() { return m_source->AssumptionName(m_id); }
    bool TextsEqual(const std::string& text1, const std::string& text2) {
        return m_source->AssumptionTextsEqual(m_id, text1, text2);
    }
    // kTextsGreater, kTextsSmaller or kTextsEqual.
    int CompareTexts(const std::string& text1, const std::string& text2) {
        return m_source->AssumptionCompareTexts(m_id, text1, text2);
    }

    uint32_t GetId() const { return m_id; }
    int16_t GetSortKey() const { return m_sortKey; }
    CAssumptionSource* GetSource() const { return m_source; }
    const AssumptionValue* GetValue() const { return m_value.get(); }
    const AssumptionValue* GetSolution() const { return m_solution.get(); }
    const AssumptionValue* GetAlternative() const { return m_alternative.get(); }
    bool IsSolved() const { return m_state != SolveState::Unsolved; }
    SolveState GetState() const { return m_state; }
    bool IsSolvable() const { return m_solvable; }

    // What the last search measured at the value it reports.
    PlanStatus GetPlanStatus() const { return m_planStatus; }
    // The investments at the first retirement's month (moving through its
    // year, as the tables at a retirement show them); none when the figure
    // is not shown (someone has retired, or nobody retires ahead).
    std::optional<CCell> GetInvestmentsAtRetirement() const { return m_investmentsAtRetirement; }
    CCell GetEstate() const { return m_estate; }
    // The month the money runs out; unset when the plan works.
    CSDate GetRunOutDate() const { return m_runOutDate; }

private:
    class Search;

    // The sources a value of this item goes to: for ids 101 and 102 every
    // portfolio of the current plan, else the item's own source.
    std::vector<CAssumptionSource*> Targets() const;
    void Apply(const AssumptionValue* value, AssumptionValue* record);
    AssumptionValuePtr CopyOf(const AssumptionValue* value);
    void MeasureOutcome(CWhatIfPlan& plan);

    uint32_t m_id;
    int16_t m_sortKey;
    CAssumptionSource* m_source;
    AssumptionValuePtr m_value;
    AssumptionValuePtr m_solution;
    AssumptionValuePtr m_alternative;
    SolveState m_state = SolveState::Unsolved;
    PlanStatus m_planStatus = 0;
    bool m_solvable;
    std::optional<CCell> m_investmentsAtRetirement;
    CCell m_estate;
    CSDate m_runOutDate;
};
