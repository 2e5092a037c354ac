#pragma once
// EffectSelector: the filtered cursor over one effect list through which every
// reader of the projection walks, counts and sums effects: by kinds and,
// where wanted, by the generator, counterpart or link an effect carries.
//
// An effect matches when every set pointer filter equals its link of that
// name and, unless the kind filter is empty, its kinds are selected by the
// filter (CFlagSet::IsSelectedBy: scenario bits take no part). A small value
// object for the stack; it owns neither the list nor the effects.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/cell.h"
#include "core/effect.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CEffGen;

// Flags of the sums at a date.
constexpr int kSumRounded = 2;        // round each effect's value to whole dollars
constexpr int kSumTodaysDollars = 4;  // convert each value into today's dollars
constexpr int kSumWholeYear = 16;     // scale a partly covered year up to twelve months
// Flag of the sums into a series: empty the series first.
constexpr int kSumReplace = 1;

// The year an empty selection starts and ends at.
constexpr CSDate kNoEffectStart = CSDate(2999, 12);
constexpr CSDate kNoEffectEnd = CSDate(1900, 1);

// What an effect must match: every filter named (null: any) equal to its
// link of that name and, unless the kind filter is empty, its kinds selected.
struct EffectFilter {
    CKindFilter kinds;
    const CEffGen* generator = nullptr;
    const CEffGen* counterpart = nullptr;
    const CEffGen* link = nullptr;
    // The pointers first: they turn away most effects at less cost than the
    // kinds. Inline, as every sum over a list tests each of its effects.
    bool Matches(const CEffect& effect) const {
        if (generator != nullptr && effect.GetGenerator() != generator) return false;
        if (counterpart != nullptr && effect.GetCounterpart() != counterpart) return false;
        if (link != nullptr && effect.GetLink() != link) return false;
        return kinds.Selects(effect.GetKinds());
    }
};

class EffectSelector {
public:
    EffectSelector() = default;
    virtual ~EffectSelector() = default;

    void Attach(CEffectA* list);
    void AttachKinds(CEffectA* list, const CFlagSet& kinds);
    void AttachFull(CEffectA* list, const CFlagSet& kinds, CEffGen* generator, CEffGen* counterpart, CEffGen* link);
    void ResetFilters();
    void SetKindFilter(const CFlagSet& kinds) { m_filters.kinds = CKindFilter(kinds); }
    void SetGeneratorFilter(CEffGen* generator) { m_filters.generator = generator; }
    void SetCounterpartFilter(CEffGen* counterpart) { m_filters.counterpart = counterpart; }
    void SetLinkFilter(CEffGen* link) { m_filters.link = link; }
    CEffectA* GetList() const { return m_list; }
    const EffectFilter& GetFilters() const { return m_filters; }

    bool Matches(const CEffect& effect) const { return m_filters.Matches(effect); }

    // Cursor. Reset puts it on the first match (a given list replaces the
    // attached one); Step moves to the |n|-th match forwards (n >= 0) or
    // backwards, or to where the walk left the list (-1 or the count).
    void Reset(CEffectA* list = nullptr);
    void Step(int n);
    bool AtEnd() const;
    CEffect* Current() const;
    int Next();
    int GetIndex() const { return m_cursor; }

    // Queries; each walks from the start and leaves the selector reset,
    // except a successful AnyNonZeroBetween, which stays on the effect found.
    int Count();
    bool AnyNonZeroBetween(CSDate from, CSDate to);
    CCell SumAtDate(CSDate date, int flags);
    // The balances at the month within its year: each matching effect of
    // the month's year moves from its value of the year before (January)
    // towards its value of the month's year, (m - 1) / 12 of the one and
    // (13 - m) / 12 of the other in month m; an effect that starts in that
    // year holds nothing earlier to move from and counts its own year's
    // value. The flags as SumAtDate's (kSumWholeYear aside), each value taken
    // for its own year.
    CCell SumThroughYear(CSDate date, int flags);
    void SetValueAtDate(CSDate date, CCell value, bool markGenerators);
    CSDate EarliestStart();
    CSDate LatestEnd();
    void AddAllInto(CCellA& series, int flags);
    void SumIntoSeries(CCellA& series, int flags);
    // The names of the generators of the matching plan-object effects that are
    // non-zero in from..to, joined by the list separator, the last one by the
    // conjunction when asked. A matching effect no plan object made (a series
    // the plan computes itself) is named by nameOther where one is given, and
    // left out otherwise or when it gives no name. True when a name was
    // written.
    using EffectNamer = std::function<std::string(const CEffect&)>;
    bool ListGeneratorNames(std::string& out, CSDate from, CSDate to, bool useConjunction,
                            const EffectNamer& nameOther = nullptr);

private:
    // The index of the first match at or after from, or the count.
    int NextMatch(int from) const;

    int16_t m_cursor = 0;
    EffectFilter m_filters;
    CEffectA* m_list = nullptr;
};

// The sum of the effects, added in their order into the series: emptied
// first, it ends up over the years of them all, every cell holding the same
// additions in the same order as when each is added with kExtendRange in
// turn (CCellA::AddSeries), so the figures are the same to the last bit.
void SumEffects(CCellA& series, std::span<const CEffect* const> effects);

// amount / count.
CCell DivideAmount(CCell amount, int16_t count);
// count x amount.
CCell MultiplyMonthsByAmount(int16_t count, CCell amount);
