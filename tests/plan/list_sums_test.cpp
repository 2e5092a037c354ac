/*
 * Adds up chosen effects of one list in a single pass and compares every resulting series with the
 * one an EffectSelector makes from the same kinds, counterpart and link. Each sum is first
 * registered with its series and its filter, then SumFrom reads the list once and writes into the
 * registered series. Those series therefore have to stay in place between the two calls, which is
 * why their vector gets its full size before the first Add.
 */
#include "plan/list_sums.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/cell_array.h"
#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/effect_selector.h"

namespace {

// Each sum of one walk against an EffectSelector with the same filters, cell
// by cell to the bit: values of very different sizes make the order of the
// additions show.
TEST(ListSums, EachSumIsTheSelectorsToTheBit) {
    CEffGen goal;
    CEffGen portfolio;
    CEffGen other;
    CEffectA list;
    struct Made {
        CFlagSet kinds;
        CEffGen* counterpart;
        CEffGen* link;
        int firstYear;
        int lastYear;
        double value;
    };
    // The list order matters. In 2026 the sum into the portfolio adds 1e16, 1.0 and -1e16: the 1.0
    // is lost in rounding and 0 comes out, while taking -1e16 second would give 1.
    const Made made[] = {
        {CFlagSet::Of({1, 10}), &portfolio, nullptr, 2024, 2027, 1e16},
        {CFlagSet::Of({1, 6, 10}), &portfolio, &goal, 2025, 2026, 1.0},
        {CFlagSet::Of({1, 11}), nullptr, &goal, 2023, 2024, 0.1},
        {CFlagSet::Of({1, 10}), &other, nullptr, 2024, 2030, 7.0},
        {CFlagSet::Of({1, 6, 10}), &portfolio, nullptr, 2026, 2028, -1e16},
        {CFlagSet::Of({1, 10}), &portfolio, &goal, 2024, 2024, 0.2},
        {CFlagSet::Of({1, 6, 11}), nullptr, nullptr, 2024, 2025, 3.0},
    };
    for (const Made& m : made) {
        auto effect = std::make_unique<CEffect>();
        effect->Create("e", m.kinds, CSDate(m.firstYear, 1), CSDate(m.lastYear, 12), &other, m.counterpart, m.link);
        effect->Fill(m.value);
        list.Add(std::move(effect));
    }
    // A null entry in the list has to be passed over by both ways of summing.
    list.Add(nullptr);

    struct Wanted {
        CFlagSet kinds;
        CEffGen* counterpart;
        CEffGen* link;
    };
    const Wanted wanted[] = {
        {CFlagSet(), nullptr, &goal},                 // a goal's payments
        {CFlagSet(), &portfolio, nullptr},            // deposits into a portfolio
        {CFlagSet::Of({1, 6}), &portfolio, nullptr},  // of some kinds only
        {CFlagSet::Of({1, 11}), nullptr, nullptr},    // kinds alone
        {CFlagSet(), &portfolio, &goal},              // both links
        {CFlagSet::Of({0}), nullptr, nullptr},        // none taken
    };
    // One walk for every sum, and one for those naming a counterpart or a
    // link only (the walk then passes over the effects with neither).
    const std::vector<std::vector<size_t>> walks = {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 4}};
    for (const std::vector<size_t>& walk : walks) {
        SCOPED_TRACE(walk.size());
        std::vector<CCellA> walked(walk.size());
        std::vector<CKindFilter> filters(walk.size());
        ListSums sums;
        for (size_t i = 0; i < walk.size(); ++i) {
            // The old range and the 9.0 in it would show up in the comparison if SumFrom added to
            // a series instead of replacing it, as kSumReplace does below.
            walked[i].Reset(CSDate(2000, 1), CSDate(2001, 12));
            walked[i].Fill(9.0);
            filters[i] = CKindFilter(wanted[walk[i]].kinds);
            sums.Add(walked[i], filters[i], wanted[walk[i]].counterpart, wanted[walk[i]].link);
        }
        sums.SumFrom(list);

        for (size_t i = 0; i < walk.size(); ++i) {
            SCOPED_TRACE(walk[i]);
            CCellA selected;
            EffectSelector selector;
            const Wanted& w = wanted[walk[i]];
            selector.AttachFull(&list, w.kinds, nullptr, w.counterpart, w.link);
            selector.SumIntoSeries(selected, kSumReplace);
            EXPECT_EQ(walked[i].GetStart().GetRaw(), selected.GetStart().GetRaw());
            EXPECT_EQ(walked[i].GetEnd().GetRaw(), selected.GetEnd().GetRaw());
            ASSERT_EQ(walked[i].GetCount(), selected.GetCount());
            for (int y = 0; y < selected.GetCount(); ++y) {
                const double a = walked[i].GetAtOrZero(y).Get();
                const double b = selected.GetAtOrZero(y).Get();
                // Comparing the bytes also tells 0.0 from -0.0 and shows a difference in the last
                // bit.
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "year " << y << ": " << a << " against " << b;
            }
        }
        // A fixed figure catches both ways going wrong alike: of the effects linked to the goal,
        // 0.1 and 0.2 cover 2024, and 1.0 starts in 2025.
        EXPECT_DOUBLE_EQ(walked[0].GetAtDate(CSDate(2024, 6)).Get(), 0.1 + 0.2);
    }
    ListSums none;
    CCellA untouched(CSDate(2000, 1), CSDate(2000, 12));
    const CKindFilter inflows(CFlagSet::Of({0}));
    none.Add(untouched, inflows, nullptr, nullptr);
    none.SumFrom(list);
    EXPECT_TRUE(untouched.IsEmpty()) << "a sum that takes nothing leaves the series empty";
}

}  // namespace
