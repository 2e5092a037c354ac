/*
 * Pins the meaning of the bit numbers in a 128-bit flag set, from which the model's kinds are
 * built. A table drives the rule by which one set selects another, and the later tests cover the
 * single-bit operations, the named sets and the stored form. Sets are built from bit numbers with
 * Of, so an expectation states the numbers themselves and fails if one is moved.
 */
#include "core/flag_set.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/kind_sets.h"

namespace {

// The wanted set is the filter and the kinds describe the item being tested; the rule treats the
// two differently.
struct MatchCase {
    CFlagSet wanted;
    CFlagSet kinds;
    bool selected;
    const char* why;
};

TEST(FlagSet, MatchingRule) {
    // Directions 0 and 1 must agree exactly, and each wanted attribute from 4 to 7 must be
    // present. Categories need one bit in common and extra groups must be equal, but both of these
    // count only when each side has some. So {0, 6} takes {0, 5, 6, 9}: the direction agrees, 6 is
    // present, and 9 is no obstacle as no category is wanted.
    const MatchCase cases[] = {
        {CFlagSet(), CFlagSet(), true, "empty wanted takes even empty kinds"},
        {CFlagSet::Of({1}), CFlagSet::Of({1, 4, 40}), true, "every outflow"},
        {CFlagSet::Of({0}), CFlagSet::Of({0, 1}), false, "inflow does not take an asset balance"},
        {CFlagSet::Of({0, 1}), CFlagSet::Of({0}), false, "directions must be equal"},
        {CFlagSet::Of({0, 6}), CFlagSet::Of({0, 5, 6, 9}), true, "taxable inflows of either person"},
        {CFlagSet::Of({0, 6}), CFlagSet::Of({0, 9}), false, "wanted attribute missing"},
        {CFlagSet::Of({0, 4}), CFlagSet::Of({0, 9}), false, "owner wanted, joint item"},
        {CFlagSet::Of({0, 4, 6, 30}), CFlagSet::Of({0, 4, 6, 30}), true, "first person's CPP"},
        {CFlagSet::Of({0, 4, 6, 30}), CFlagSet::Of({0, 5, 6, 30}), false, "spouse's CPP"},
        {CFlagSet::Of({1, 8}), CFlagSet::Of({1, 9}), false, "categories disjoint"},
        {CFlagSet::Of({1, 8, 9}), CFlagSet::Of({1, 9}), true, "categories intersect"},
        {CFlagSet::Of({1, 8}), CFlagSet::Of({1}), true, "series without category"},
        {CFlagSet::Of({1}), CFlagSet::Of({1, 77}), true, "wanted without category"},
        {CFlagSet::Of({1, 104}), CFlagSet::Of({1, 104}), true, "same extra"},
        {CFlagSet::Of({1, 104}), CFlagSet::Of({1}), true, "series without extra"},
        {CFlagSet::Of({1, 104}), CFlagSet::Of({1, 105}), false, "other extra"},
        {CFlagSet::Of({1, 104}), CFlagSet::Of({1, 104, 105}), false, "extra groups must be equal"},
        {CFlagSet::Of({1}), CFlagSet::Of({1, 120, 127}), true, "scenario bits take no part"},
        {CFlagSet::Of({1, 100}), CFlagSet::Of({1, 40, 100}), true, "categories meet in the last word"},
        {CFlagSet::Of({1, 40}), CFlagSet::Of({1, 100}), false, "categories in different words"},
        {CFlagSet::Of({1, 100}), CFlagSet::Of({1, 104}), true, "an extra bit is no category"},
        {CFlagSet::Of({1, 7}), CFlagSet::Of({1, 4, 7, 8}), true, "second income attribute present"},
        {CFlagSet::Of({0, 4, 5}), CFlagSet::Of({0, 4}), false, "both owners wanted, one present"},
        {CFlagSet::Of({6}), CFlagSet::Of({0, 6}), false, "no direction wanted takes only sets without one"},
        {CFlagSet::Of({1, 8}), CFlagSet(), false, "an empty set has no direction"},
        {CFlagSet::Of({104}), CFlagSet::Of({9, 104}), true, "an extra bit alone wanted: any category"},
        {CFlagSet::Of({104}), CFlagSet::Of({9, 105}), false, "an extra bit alone wanted: another extra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The order matters: with the sides swapped, {0, 5, 6, 9} would not take {0, 6}, because
        // attribute 5 would be missing.
        EXPECT_EQ(c.kinds.IsSelectedBy(c.wanted), c.selected);
    }
}

TEST(FlagSet, BitOperations) {
    CFlagSet set;
    EXPECT_TRUE(set.IsEmpty());
    set.Set(0);
    set.Set(127);
    set.Set(64);
    EXPECT_TRUE(set.Test(127));
    // Bit n lies in word n / 32 at position n % 32, so 127 is the top bit of word 3 and 64 the
    // lowest bit of word 2.
    EXPECT_EQ(set.Word(3), 0x80000000u);
    EXPECT_EQ(set.Word(2), 1u);
    set.Set(64, false);
    EXPECT_TRUE(set.IsClear(64));
    EXPECT_EQ(set & CFlagSet::Of({0, 5}), CFlagSet::Of({0}));
    EXPECT_EQ((~CFlagSet()).Word(1), 0xFFFFFFFFu);
    // 0x11 has bits 0 and 4 set; FromWord fills the first word.
    EXPECT_EQ(CFlagSet::FromWord(0x11), CFlagSet::Of({0, 4}));
    EXPECT_EQ(CFlagSet::Of({0, 4, 6, 104}).WithoutAttributeBits(), CFlagSet::Of({0, 104}));
    EXPECT_EQ(CFlagSet::Of({0, 4, 104}).WithoutExtraGroup(), CFlagSet::Of({0, 4}));
    EXPECT_TRUE(IsFirstPersonOwner(CFlagSet::Of({0, 4, 6})));
    // Bits 4 and 5 together mark both owners, so the first person's bit alone does not decide it.
    EXPECT_FALSE(IsFirstPersonOwner(CFlagSet::Of({0, 4, 5})));
    EXPECT_TRUE(IsSpouseOwner(CFlagSet::Of({5})));
}

// Sets are archived as raw words, so a changed number here would also change how stored sets are
// understood.
TEST(FlagSet, NamedKindSets) {
    EXPECT_EQ(EffKindsSelfEmploymentIncome(), CFlagSet::Of({0, 6, 9}));
    EXPECT_EQ(PensionKindsSpouse(), CFlagSet::Of({0, 5, 6, 12}));
    EXPECT_EQ(EffKindsBalance(), CFlagSet::Of({0, 1}));
    EXPECT_EQ(EffKindsInvestments(), CFlagSet::Of({0, 1, 8, 9, 15}));
    EXPECT_EQ(AllLoanKinds(), CFlagSet::Of({2, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(EffKindsHomeBuyersRepaymentOrOptionCost(), CFlagSet::Of({1, 51}));
    // Checked by sampling bits on both sides of the gaps: 14 and 103 are in, 9 and 15 are out.
    EXPECT_TRUE(EffKindsBalancesOutsidePortfolios().Test(14));
    EXPECT_FALSE(EffKindsBalancesOutsidePortfolios().Test(15));
    EXPECT_TRUE(EffKindsBalancesOutsidePortfolios().Test(103));
    EXPECT_FALSE(EffKindsBalancesOutsidePortfolios().Test(9));
    EXPECT_EQ(EffKindsNeedsAnalysisObjects(), CFlagSet::Of({120}));
    EXPECT_EQ(KindGroupCategory().CategoryBits(), KindGroupCategory());
    // The two groups must not overlap, or one bit would be matched under both the category rule
    // and the extra rule.
    EXPECT_TRUE((KindGroupCategory() & KindGroupExtra()).IsEmpty());
    EXPECT_EQ(KindGroupOwner(), CFlagSet::Of({4, 5}));
}

TEST(FlagSet, StoredAsFourWords) {
    const CFlagSet set = CFlagSet::Of({0, 6, 33, 127});
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << set; });
    // Each word is stored low byte first. Bits 0 and 6 make 0x41 in the first byte, bit 33 is bit
    // 1 of the second word and gives 0x02 in the fifth, and bit 127 gives 0x80 in the last.
    EXPECT_TRUE(SameBytes({0x41, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, bytes));
    CFlagSet loaded;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    EXPECT_EQ(loaded, set);
}

}  // namespace
