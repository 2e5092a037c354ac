#pragma once
// ListSums: several sums of one effect list, each into its own series, made
// in one walk of the list. A sum takes the effects its filter matches (the
// selector's EffectFilter), in the list's order, and adds them as
// SumEffects does: each series ends up, to the last bit, as an
// EffectSelector with the same filters sums it (SumIntoSeries with
// kSumReplace). The goals rebuild their series from the plan's outflows on
// every pass: one walk instead of one per series.

#include <array>

#include "core/effect_selector.h"
#include "core/recalc_context.h"

class CCellA;
class CEffectA;
class CEffGen;

class ListSums {
public:
    static constexpr int kMostSums = static_cast<int>(CRecalcContext::kListSums);

    // A sum into the series of the effects paid into counterpart and
    // earmarked for link (null: any) whose kinds the filter selects. At most
    // kMostSums.
    void Add(CCellA& series, const CKindFilter& kinds, const CEffGen* counterpart, const CEffGen* link);
    // Empties each series and sums into it the effects of the list it takes.
    void SumFrom(const CEffectA& list) const;

private:
    // Left unset beyond the count: nothing to fill for the sums not asked.
    struct Sum {
        CCellA* series;
        EffectFilter filter;
    };
    std::array<Sum, kMostSums> m_sums;
    int m_count = 0;
};
