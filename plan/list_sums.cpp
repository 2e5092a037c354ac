#include "plan/list_sums.h"

#include <cassert>
#include <vector>

#include "core/effect.h"

void ListSums::Add(CCellA& series, const CKindFilter& kinds, const CEffGen* counterpart, const CEffGen* link) {
    assert(m_count < kMostSums);
    m_sums[static_cast<size_t>(m_count++)] = {&series, {kinds, nullptr, counterpart, link}};
}

void ListSums::SumFrom(const CEffectA& list) const {
    // Gathered in the plan's buffers, kept from one walk to the next; a list
    // of no plan gathers in its own.
    CRecalcContext* context = list.GetRecalcContext();
    std::array<std::vector<const CEffect*>, kMostSums> own;
    std::array<std::vector<const CEffect*>*, kMostSums> matches{};
    for (int s = 0; s < m_count; ++s) {
        const auto k = static_cast<size_t>(s);
        matches[k] = context != nullptr ? &context->ListSumMatches(k) : &own[k];
        matches[k]->clear();
    }
    // When every sum names a counterpart or a link, as the goals' outflow
    // sums do, an effect with neither (most of a list) is none of theirs.
    bool linksWanted = true;
    for (int s = 0; s < m_count; ++s) {
        const EffectFilter& filter = m_sums[static_cast<size_t>(s)].filter;
        if (filter.counterpart == nullptr && filter.link == nullptr) linksWanted = false;
    }
    const int count = list.GetSize();
    for (int i = 0; i < count; ++i) {
        const CEffect* effect = list.GetEffect(i);
        if (effect == nullptr) continue;
        if (linksWanted && effect->GetCounterpart() == nullptr && effect->GetLink() == nullptr) continue;
        for (int s = 0; s < m_count; ++s)
            if (m_sums[static_cast<size_t>(s)].filter.Matches(*effect))
                matches[static_cast<size_t>(s)]->push_back(effect);
    }
    for (int s = 0; s < m_count; ++s)
        SumEffects(*m_sums[static_cast<size_t>(s)].series, *matches[static_cast<size_t>(s)]);
}
