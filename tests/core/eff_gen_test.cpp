/*
 * Tests generators, which build effects and file them in the lists of a plan. RegenerateDirty
 * rebuilds those marked dirty, and the effects of a generator leave the lists when it is rebuilt,
 * removed or deleted. The tests follow that cycle first, then what marks a generator dirty, the
 * search by kinds, and the archive forms. The fixture's plan is shared state: generators and
 * effects added in a test stay in it until they are removed.
 */
#include "core/eff_gen.h"

#include <gtest/gtest.h>

#include <functional>

#include "archive_test_util.h"
#include "core/archive_block.h"
#include "core/kind_sets.h"
#include "effect_fixtures.h"

namespace {

class EffGen : public CurrentPlanTest {
protected:
    // The plan's list owns the generator; the pointer returned is good until the list removes it.
    // It is taken before the move, which leaves the unique_ptr empty.
    CTestGen* AddIncome(const CFlagSet& kinds, double value = 100.0) {
        auto generator = std::make_unique<CTestGen>("Income", kinds, CSDate(2020, 1), CSDate(2022, 12), value);
        CTestGen* added = generator.get();
        plan.generators.Add(std::move(generator));
        return added;
    }
};

TEST_F(EffGen, BuildsOnlyWhenDirtyInUseAndNotExcluded) {
    CTestGen* generator = AddIncome(CFlagSet::Of({0, 6, 8}));
    generator->SetInUse(0);
    plan.generators.RegenerateDirty(plan);
    EXPECT_EQ(generator->builds, 0);
    EXPECT_TRUE(generator->TestFlagBit(CEffGen::kFlagRebuild)) << "out of use it stays dirty";

    generator->SetInUse(1);
    plan.generators.RegenerateDirty(plan);
    EXPECT_EQ(generator->builds, 1);
    EXPECT_EQ(plan.GetInflowList().GetSize(), 1);
    plan.generators.RegenerateDirty(plan);
    EXPECT_EQ(generator->builds, 1) << "a clean generator keeps its effects";

    // New kinds make the generator dirty again. While kind 121 is excluded it loses its effect but
    // keeps the rebuild flag, so it is built as soon as the exclusion is lifted, with no further
    // change to it.
    generator->SetKinds(CFlagSet::Of({0, 6, 8, 121}));
    plan.excluded = CFlagSet::Of({121});
    plan.generators.RegenerateDirty(plan);
    EXPECT_EQ(plan.GetInflowList().GetSize(), 0) << "excluded: the old effects go, none are built";
    EXPECT_TRUE(generator->TestFlagBit(CEffGen::kFlagRebuild));
    plan.excluded = DefaultExcludedKinds();
    plan.generators.RegenerateDirty(plan);
    EXPECT_EQ(plan.GetInflowList().GetSize(), 1);
}

TEST_F(EffGen, FilesEffectsByDirection) {
    struct Case {
        CFlagSet kinds;
        CEffectA* list;
        const char* why;
    };
    // No single kind settles the list: 0 appears in both the inflow and the balance case, and 1 in
    // both the outflow and the balance case.
    const Case cases[] = {
        {CFlagSet::Of({0, 6, 8}), &plan.GetInflowList(), "inflow"},
        {CFlagSet::Of({1, 8}), &plan.GetOutflowList(), "outflow"},
        {CFlagSet::Of({0, 1, 11}), &plan.GetBalanceList(), "asset balance"},
        {CFlagSet::Of({2, 9}), &plan.GetDebtList(), "debt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CTestGen* generator = AddIncome(c.kinds);
        plan.generators.RegenerateDirty(plan);
        ASSERT_EQ(c.list->GetSize(), 1);
        EXPECT_EQ(c.list->GetEffect(0)->GetGenerator(), generator);
        // Deletes the generator, so the pointer must not be used after this, and leaves index 0
        // for the next case's generator.
        plan.generators.RemoveAt(0);
        EXPECT_EQ(c.list->GetSize(), 0) << "deleting the generator removes its effects";
    }
}

// A removal that found nothing must not hide an effect a list takes later,
// whichever way it enters the list; and deleting the generator removes it too.
TEST_F(EffGen, RemovesItsEffectsHoweverTheyEnteredAList) {
    CTestGen* generator = AddIncome(CFlagSet::Of({1, 8}));
    CEffectA& outflows = plan.GetOutflowList();
    const auto effectOf = [&](CEffGen* maker) {
        return MakeEffect(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2020, 12), 1.0, maker);
    };
    // FindByGenerator answers with the list's size when it finds nothing, so a smaller index means
    // a hit.
    const auto holdsOne = [&] { return outflows.FindByGenerator(generator, 1, -1) < outflows.GetSize(); };
    struct Case {
        const char* how;
        std::function<void()> enter;
    };
    const Case cases[] = {
        {"built",
         [&] {
             generator->MarkDirty(CEffGen::kFlagRebuild);
             plan.generators.RegenerateDirty(plan);
         }},
        {"added", [&] { outflows.Add(effectOf(generator)); }},
        {"inserted", [&] { outflows.InsertAt(0, effectOf(generator)); }},
        {"put in place",
         [&] {
             outflows.Add(effectOf(nullptr));
             (void)outflows.SetAt(outflows.GetUpperBound(), effectOf(generator));
         }},
        {"copied with its list",
         [&] {
             // This list is gone when the step ends; the copy left in the outflows must still be
             // found through the generator.
             CEffectA other;
             other.Add(effectOf(generator));
             outflows = other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The second call finds nothing to remove. If the generator then took that as lasting, the
        // effect entered next would be missed.
        generator->RemoveEffects();
        generator->RemoveEffects();
        c.enter();
        ASSERT_TRUE(holdsOne());
        generator->RemoveEffects();
        EXPECT_FALSE(holdsOne());

        c.enter();
        generator->RemoveEffects();
        c.enter();
        EXPECT_TRUE(holdsOne()) << "a removal leaves what enters after it";
    }
    outflows.Add(effectOf(generator));
    plan.generators.RemoveAll();
    EXPECT_EQ(outflows.GetSize(), 0) << "a deleted generator's effects go with it";
}

// A removal looks in each list that took one of the generator's effects,
// whatever the effect's own kinds: a copy of an outflow in the transfers, an
// inflow, and one an earlier removal of another list had already taken.
TEST_F(EffGen, RemovesItsEffectsFromEveryListThatTookOne) {
    CTestGen* generator = AddIncome(CFlagSet::Of({1, 8}));
    CEffectA& outflows = plan.GetOutflowList();
    CEffectA& transfers = plan.GetEffectList(EffectList::Transfers);
    CEffectA& inflows = plan.GetInflowList();
    const auto effectOf = [&](CEffGen* maker) {
        return MakeEffect(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2020, 12), 1.0, maker);
    };
    outflows.Add(effectOf(nullptr));
    outflows.Add(effectOf(generator));
    // Goes to the list directly, not through the generator, which may still count this list among
    // those to search.
    outflows.RemoveByGenerator(generator);
    transfers.Add(effectOf(generator));
    inflows.Add(effectOf(generator));
    inflows.Add(effectOf(generator));
    generator->RemoveEffects();
    for (CEffectA* list : {&outflows, &transfers, &inflows})
        EXPECT_EQ(list->FindByGenerator(generator, 1, -1), list->GetSize());
    EXPECT_EQ(outflows.GetSize(), 1) << "another's effect stays";
}

TEST_F(EffGen, SettersMarkTheDocumentOnlyOnAChange) {
    CTestGen* generator = AddIncome(CFlagSet::Of({0, 6, 8}));
    // Cleared first, so that a rebuild flag seen later can come from the change of kinds alone.
    generator->ClearFlags(CEffGen::kAllFlags);
    EXPECT_FALSE(generator->SetKinds(CFlagSet::Of({0, 6, 8})));
    EXPECT_EQ(plan.changes, 0) << "equal kinds change nothing";

    // The owner's kind 5 is added to the set, and the others stay.
    generator->UpdateOwnerKinds(CFlagSet::Of({5}));
    EXPECT_EQ(generator->GetKinds(), CFlagSet::Of({0, 5, 6, 8}));
    EXPECT_TRUE(generator->TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_TRUE(plan.dirty & kDirtyRecalc);
}

TEST_F(EffGen, SpouseEventDirtiesOnlySpouseGenerators) {
    CTestGen* self = AddIncome(CFlagSet::Of({0, 4, 6, 8}));
    CTestGen* spouse = AddIncome(CFlagSet::Of({0, 5, 6, 8}));
    CTestGen* nobody = AddIncome(CFlagSet::Of({0, 6, 8}));
    CTestGen* both = AddIncome(CFlagSet::Of({0, 4, 5, 6, 8}));
    // A new generator is already marked for a rebuild, so without this the checks below could not
    // tell what the event did.
    for (CEffGen* g : {static_cast<CEffGen*>(self), static_cast<CEffGen*>(spouse), static_cast<CEffGen*>(nobody),
                       static_cast<CEffGen*>(both)})
        g->ClearFlags(CEffGen::kAllFlags);

    plan.generators.BroadcastEvent(kSpouseIncludedChanged, SpouseSetting{false});
    EXPECT_FALSE(self->TestFlagBit(1));
    EXPECT_TRUE(spouse->TestFlagBit(1));
    EXPECT_FALSE(nobody->TestFlagBit(1));
    EXPECT_FALSE(both->TestFlagBit(1)) << "owned by both is not owned by the spouse alone";

    plan.generators.BroadcastEvent(kPersonNameChanged, {});
    EXPECT_FALSE(self->TestFlagBit(1)) << "the base ignores other events";
    plan.generators.BroadcastEvent(kInflationChanged, {});
    EXPECT_TRUE(self->TestFlagBit(1) && nobody->TestFlagBit(1));
}

// A generator matches when the wanted set holds each of its kinds, and the first match in the list
// wins: {0, 6, 8} and {0, 4, 6, 9} both fit {0, 4, 6, 8, 9}, and the earlier is returned.
TEST_F(EffGen, FindsByKindsWithTheGeneratorsAttributes) {
    AddIncome(CFlagSet::Of({1, 8}));
    CTestGen* salary = AddIncome(CFlagSet::Of({0, 6, 8}));
    AddIncome(CFlagSet::Of({0, 4, 6, 9}));
    EXPECT_EQ(plan.generators.FindByKinds(CFlagSet::Of({0, 4, 6, 8, 9})), salary)
        << "the wanted set may carry more attributes";
    EXPECT_EQ(plan.generators.FindByKinds(CFlagSet::Of({0, 6, 12})), nullptr);
    CTestGen* spouseSalary = AddIncome(CFlagSet::Of({0, 5, 6, 8}));
    // With the salary gone, kind 9 rules out {0, 4, 6, 9} and kind 5 rules out {0, 5, 6, 8} for
    // the wanted set {0, 4, 6, 8}.
    plan.generators.RemoveAt(1);
    EXPECT_EQ(plan.generators.FindByKinds(CFlagSet::Of({0, 4, 6, 8})), nullptr)
        << "a generator with an attribute the wanted set lacks does not match";
    EXPECT_EQ(plan.generators.FindByKinds(CFlagSet::Of({0, 5, 6, 8})), spouseSalary);
}

TEST_F(EffGen, RoundTripsAndReadsOlderVersions) {
    CEffGen generator("Pension", CFlagSet::Of({0, 4, 6, 12, 121}));
    generator.SetNote("from the old job");
    generator.SetInUse(0);
    CEffGen loaded;
    // Cleared so that the rebuild flag checked below must have been set by loading.
    loaded.ClearFlags(CEffGen::kAllFlags);
    EXPECT_TRUE(RoundTrips(generator, loaded));
    EXPECT_EQ(loaded.GetName(), "Pension");
    EXPECT_EQ(loaded.GetNote(), "from the old job");
    EXPECT_EQ(loaded.GetKinds(), generator.GetKinds());
    EXPECT_FALSE(loaded.IsInUse());
    EXPECT_TRUE(loaded.TestFlagBit(CEffGen::kFlagRebuild)) << "a loaded generator rebuilds";

    // Writes a block as versions 1 and 2 had it: the base class's part, the name, then the kinds,
    // with no note or use flag after them. Version 1 held the kinds as a 32-bit mask, one bit per
    // kind: 0x141 is 256 + 64 + 1. The order of the writes is the order in which they are read.
    auto old = [](uint8_t version) {
        return StoreBytes([&](CArchive& ar) {
            CArchiveBlock block(ar, version, RUNTIME_CLASS(CEffGen));
            CModelObj().Serialize(ar);
            ar << std::string("Salary");
            if (version == 1)
                ar << uint32_t{0x141};
            else
                ar << CFlagSet::Of({0, 6, 8});
        });
    };
    for (uint8_t version : {1, 2}) {
        SCOPED_TRACE(version);
        CEffGen fromOld;
        fromOld.SetNote("kept");
        LoadBytes(old(version), [&](CArchive& ar) { fromOld.Serialize(ar); });
        EXPECT_EQ(fromOld.GetKinds(), CFlagSet::Of({0, 6, 8})) << "0x141 is bits 0, 6 and 8";
        EXPECT_EQ(fromOld.GetName(), "Salary");
    }
}

TEST_F(EffGen, ListsCopyAndRoundTripTheirGenerators) {
    AddIncome(CFlagSet::Of({0, 6, 8}))->SetNote("a");
    CEffGenA copy(plan.generators);
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_NE(copy.GetGenerator(0), plan.generators.GetGenerator(0));
    // Changing the copy's note must leave the first list's alone, which shows that the generators
    // themselves are copied and not shared.
    copy.GetGenerator(0)->SetNote("b");
    EXPECT_EQ(plan.generators.GetGenerator(0)->GetNote(), "a");

    CEffGenA loaded;
    EXPECT_TRUE(RoundTrips(copy, loaded));
    EXPECT_EQ(loaded.GetGenerator(0)->GetNote(), "b");
    copy.RemoveAll();
    loaded.RemoveAll();

    // A list block that is well formed but holds an object of the base class, which is no
    // generator; the load must throw and leave the list empty.
    const Bytes notGenerators = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CEffGenA));
        ar.WriteCount(1);
        CModelObj plain;
        ar.WriteObject(&plain);
    });
    CEffGenA refused;
    EXPECT_THROW(LoadBytes(notGenerators, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(refused.GetSize(), 0);

    // Every generator read whole, then a damaged end marker of the list's
    // block: the list keeps none of them either.
    CEffGenA one;
    one.Add(std::make_unique<CEffGen>());
    Bytes damagedEnd = StoreBytes([&](CArchive& ar) { one.Serialize(ar); });
    one.RemoveAll();
    // The last byte written belongs to the end marker, so the fault shows after the generator has
    // been read.
    damagedEnd.back() ^= 0xFF;
    CEffGenA cut;
    EXPECT_THROW(LoadBytes(damagedEnd, [&](CArchive& ar) { cut.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(cut.GetSize(), 0);
}

}  // namespace
