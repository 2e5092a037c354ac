#include "plan/list_sums.h"

#include <cassert>
#include <vector>

#include "core/effect.h"
#include "core/effect_selector.h"

namespace {

// Each sum's matches, gathered on each walk: each thread keeps the buffers
// from one to the next.
std::array<std::vector<const CEffect*>, ListSums::kMostSums>& KeptMatches() {
    thread_local std::array<std::vector<const CEffect*>, ListSums::kMostSums> t_matches;
    return t_matches;
}

}  // namespace

void ListSums::Add(CCellA& series, const CKindFilter& kinds, const CEffGen* counterpart, const CEffGen* link) {
    assert(m_count < kMostSums);
    m_sums[static_cast<size_t>(m_count++)] = {&series, &kinds, counterpart, link};
}

void ListSums::SumFrom(const CEffectA& list) const {
    auto& matches = KeptMatches();
    for (int s = 0; s < m_count; ++s) matches[static_cast<size_t>(s)].clear();
    // When every sum names a counterpart or a link, as the goals' outflow
    // sums do, an effect with neither (most of a list) is none of theirs.
    bool linksWanted = true;
    for (int s = 0; s < m_count; ++s) {
        const Sum& sum = m_sums[static_cast<size_t>(s)];
        if (sum.counterpart == nullptr && sum.link == nullptr) linksWanted = false;
    }
    const int count = list.GetSize();
    for (int i = 0; i < count; ++i) {
        const CEffect* effect = list.GetEffect(i);
        if (effect == nullptr) continue;
        const CEffGen* counterpart = effect->GetCounterpart();
        const CEffGen* link = effect->GetLink();
        if (linksWanted && counterpart == nullptr && link == nullptr) continue;
        for (int s = 0; s < m_count; ++s) {
            const Sum& sum = m_sums[static_cast<size_t>(s)];
            if ((sum.counterpart == nullptr || sum.counterpart == counterpart) &&
                (sum.link == nullptr || sum.link == link) && sum.kinds->Selects(effect->GetKinds()))
                matches[static_cast<size_t>(s)].push_back(effect);
        }
    }
    for (int s = 0; s < m_count; ++s)
        SumEffects(*m_sums[static_cast<size_t>(s)].series, matches[static_cast<size_t>(s)]);
}
