#include "plan/list_sums.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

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
    CCellA walked[std::size(wanted)];
    CKindFilter filters[std::size(wanted)];
    ListSums sums;
    for (size_t i = 0; i < std::size(wanted); ++i) {
        walked[i].Reset(CSDate(2000, 1), CSDate(2001, 12));
        walked[i].Fill(9.0);
        filters[i] = CKindFilter(wanted[i].kinds);
        sums.Add(walked[i], filters[i], wanted[i].counterpart, wanted[i].link);
    }
    sums.SumFrom(list);

    for (size_t i = 0; i < std::size(wanted); ++i) {
        SCOPED_TRACE(i);
        CCellA selected;
        EffectSelector selector;
        selector.AttachFull(&list, wanted[i].kinds, nullptr, wanted[i].counterpart, wanted[i].link);
        selector.SumIntoSeries(selected, kSumReplace);
        EXPECT_EQ(walked[i].GetStart().GetRaw(), selected.GetStart().GetRaw());
        EXPECT_EQ(walked[i].GetEnd().GetRaw(), selected.GetEnd().GetRaw());
        ASSERT_EQ(walked[i].GetCount(), selected.GetCount());
        for (int y = 0; y < selected.GetCount(); ++y) {
            const double a = walked[i].GetAtOrZero(y).Get();
            const double b = selected.GetAtOrZero(y).Get();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "year " << y << ": " << a << " against " << b;
        }
    }
    EXPECT_TRUE(walked[std::size(wanted) - 1].IsEmpty()) << "a sum that takes nothing leaves the series empty";
    EXPECT_DOUBLE_EQ(walked[0].GetAtDate(CSDate(2024, 6)).Get(), 0.1 + 0.2);
}

}  // namespace
