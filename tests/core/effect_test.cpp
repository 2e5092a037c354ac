/*
 * Checks how effects are made, copied, stored, removed and used again, and how an audit effect
 * keeps its table of reasons in step with its yearly cells. A list owns what Add gives it, while
 * generators, counterparts and links are borrowed pointers. An effect let go can wait in a recalc
 * context, which keeps plain and audit effects apart, and the next one made of that kind is the
 * same object, reset. The reuse tests therefore note the address before handing an effect over,
 * then compare the state of what comes back with what a new effect would have.
 */
#include "core/effect.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/archive_block.h"
#include "core/audit_effect.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"
#include "effect_fixtures.h"

namespace {

// Makes a separate object over the three years 2020 to 2022 without looking at the spares, so a
// test can recognise it by address. The generator's member of the same name is the one that takes
// a spare.
std::unique_ptr<CEffect> NewEffect(CEffGen* generator, double value = 1.0,
                                   const CFlagSet& kinds = CFlagSet::Of({1, 8})) {
    auto effect = std::make_unique<CEffect>();
    effect->Create("e", kinds, CSDate(2020, 1), CSDate(2022, 12), generator, nullptr, nullptr);
    effect->Fill(value);
    return effect;
}

TEST(Effect, CreateCoversTheYearsWithZeros) {
    CEffGen generator;
    CEffGen portfolio;
    CEffect effect;
    // Part years count whole: July 2020 to March 2023 touches four calendar years, so there are
    // four cells.
    effect.Create("Rent", CFlagSet::Of({1, 8}), CSDate(2020, 7), CSDate(2023, 3), &generator, &portfolio, nullptr);
    EXPECT_EQ(effect.GetCount(), 4);
    EXPECT_EQ(effect.Total(), 0.0);
    EXPECT_EQ(effect.GetGenerator(), &generator);
    EXPECT_EQ(effect.GetCounterpart(), &portfolio);
    EXPECT_EQ(effect.GetLink(), nullptr);

    // Cells and kinds are duplicated, but the generator pointer is the same one, so the generator
    // must outlive both effects.
    CEffect copy(effect);
    copy.SetAt(0, 5.0);
    copy.GetKinds().Set(9);
    EXPECT_EQ(effect.GetAtOrZero(0), 0.0) << "the copy's cells are its own";
    EXPECT_FALSE(effect.GetKinds().Test(9));
    EXPECT_EQ(copy.GetGenerator(), &generator) << "links are shared, not owned";
}

// A maker's effect that came out empty goes back to its plan's spares, and
// the next effect a generator of the plan makes is that one with nothing
// left of its past.
TEST(Effect, ASpareEffectServesTheNextOneMadeAsNew) {
    FakePlan plan;
    CRecalcContext& context = plan.GetRecalcContext();
    CEffGen old;
    auto owned = std::make_unique<CEffGen>();
    // Taken before the move below, which leaves owned null. The plan then owns the generator, and
    // it is through the plan that the generator reaches the context holding the spares.
    CEffGen& generator = *owned;
    plan.generators.Add(std::move(owned));
    CEffGen portfolio;
    // Its links, value, kinds and years all differ from what is asked for later, and it is marked
    // as not in use, so a field the reset forgot would show.
    std::unique_ptr<CEffect> used = NewEffect(&old, 5.0, CFlagSet::Of({1, 9}));
    used->SetInUse(0);
    const CEffect* spare = used.get();
    KeepSpareEffect(&context, std::move(used));
    // Kept after the plain effect, so a single pool that hands out its latest spare would serve
    // this one to the generator below.
    KeepSpareEffect(&context, std::make_unique<CAuditEffect>("capped", CFlagSet::Of({1, 8}), CSDate(2020, 1),
                                                             CSDate(2020, 12), &old, nullptr, nullptr));
    // Neither this call nor the next adds a spare: one brings no effect, the other no context to
    // keep it in. Finding no spare left after one was used covers both.
    KeepSpareEffect(&context, nullptr);
    KeepSpareEffect(nullptr, NewEffect(&old, 5.0, CFlagSet::Of({1, 9})));

    const std::unique_ptr<CEffect> made = generator.NewEffect("Rent", CFlagSet::Of({0, 6}), CSDate(2024, 1),
                                                              CSDate(2024, 12), &generator, &portfolio, nullptr);
    // The same address proves the reuse, so the three cells of 5.0 must have become a single zero.
    EXPECT_EQ(made.get(), spare);
    EXPECT_EQ(context.TakeSpareEffect(), nullptr) << "the plain effect served it; the audit effect is not plain";
    EXPECT_EQ(made->GetName(), "Rent");
    EXPECT_EQ(made->GetKinds(), CFlagSet::Of({0, 6}));
    EXPECT_EQ(made->GetStart(), CSDate(2024, 1));
    EXPECT_EQ(made->GetCount(), 1);
    EXPECT_EQ(made->Total(), 0.0);
    EXPECT_EQ(made->GetGenerator(), &generator);
    EXPECT_EQ(made->GetCounterpart(), &portfolio);
    EXPECT_TRUE(made->IsInUse());
}

TEST(EffectList, FindsAndRemovesByGenerator) {
    CEffGen a;
    CEffGen b;
    CEffectA list;
    list.Add(NewEffect(&a));
    list.Add(NewEffect(&b));
    list.Add(NewEffect(&a));
    list.Add(NewEffect(&b));
    // The search starts just past the given index, forward for a positive number and backward for
    // a negative one. The generators run a, b, a, b, so the second a from -1 is at 2. Going back
    // from 3, index 3 itself is not counted, which leaves one b, at 1, and asking for two ends at
    // -1. Not found is thus the count or -1, depending on the direction.
    EXPECT_EQ(list.FindByGenerator(&a, 1, -1), 0);
    EXPECT_EQ(list.FindByGenerator(&a, 2, -1), 2);
    EXPECT_EQ(list.FindByGenerator(&a, 3, -1), 4) << "left the list at its count";
    EXPECT_EQ(list.FindByGenerator(&b, -1, 4), 3) << "backwards from the end";
    EXPECT_EQ(list.FindByGenerator(&b, -2, 3), -1);
    EXPECT_EQ(list.FindByGenerator(nullptr, 3, -1), 2) << "a null generator counts every effect";

    CEffGen none;
    list.RemoveByGenerator(&none);
    EXPECT_EQ(list.GetSize(), 4) << "a generator without effects changes nothing";
    // The effects of a stand at 0 and 2, so taking out the first shifts the other; both must still
    // go, and those of b remain.
    list.RemoveByGenerator(&a);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetEffect(0)->GetGenerator(), &b);
    EXPECT_EQ(list.GetEffect(1)->GetGenerator(), &b);
    list.RemoveAll();
}

// What a list lets go of waits among the spares of its kind, and the next
// effect of that kind made is that one with nothing left of its past: an
// audit effect keeps no capped year.
TEST(EffectList, KeepsWhatItRemovesForTheNextOfItsKind) {
    // Declared before the list and so destroyed after it, which keeps the list's pointer to the
    // context valid.
    CRecalcContext context;
    CEffGen a;
    CEffGen b;
    CEffectA list;
    list.SetRecalcContext(&context);
    auto audit = std::make_unique<CAuditEffect>("capped", CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), &a,
                                                &b, nullptr);
    // These values and the reasons set next are the past that must not show when the object is
    // used again.
    audit->Fill(7.0);
    audit->SetReasonAllYears(kReasonCapped, true);
    const CAuditEffect* kept = audit.get();
    list.Add(std::move(audit));
    list.Add(NewEffect(&a));
    const CEffect* plain = list.GetEffect(1);
    list.RemoveByGenerator(&a);
    ASSERT_EQ(list.GetSize(), 0);

    // One removal fed both kinds of spares, so the plain effect is found here and the audit effect
    // further down.
    const std::unique_ptr<CEffect> spare = context.TakeSpareEffect();
    EXPECT_EQ(spare.get(), plain);
    EXPECT_EQ(context.TakeSpareEffect(), nullptr) << "the audit effect is not among the plain ones";
    // The arguments reverse the old state: two years for three, no counterpart where there was b,
    // and a link where there was none.
    const std::unique_ptr<CAuditEffect> made = CAuditEffect::NewOrSpare(
        &context, "Match", CFlagSet::Of({1, 9}), CSDate(2024, 1), CSDate(2025, 12), &b, nullptr, &a);
    // Built anew from the same arguments as a measure, so the comparison follows whatever the
    // constructor sets.
    const CAuditEffect fresh("Match", CFlagSet::Of({1, 9}), CSDate(2024, 1), CSDate(2025, 12), &b, nullptr, &a);
    EXPECT_EQ(made.get(), kept);
    EXPECT_EQ(made->GetName(), fresh.GetName());
    EXPECT_EQ(made->GetKinds(), fresh.GetKinds());
    EXPECT_EQ(made->GetStart(), fresh.GetStart());
    EXPECT_EQ(made->GetEnd(), fresh.GetEnd());
    EXPECT_EQ(made->Cells(), fresh.Cells());
    EXPECT_EQ(made->GetGenerator(), &b);
    EXPECT_EQ(made->GetCounterpart(), nullptr);
    EXPECT_EQ(made->GetLink(), &a);
    EXPECT_TRUE(made->IsInUse());
    // An assertion that ends the test on failure, since the loop below reads by index.
    ASSERT_EQ(made->GetReasons().GetCount(), fresh.GetReasons().GetCount());
    for (int i = 0; i < made->GetReasons().GetCount(); ++i)
        EXPECT_FALSE(made->GetReasons().At(i).TestBit(kReasonCapped)) << "year " << i;
}

// A spare audit effect made again over years it already covered keeps none
// of their reasons: each year comes back clear, as in a new one.
TEST(EffectList, ASpareAuditEffectOverItsOwnYearsKeepsNoReason) {
    CEffGen a;
    // The last one kept serves the next one made.
    auto audit = std::make_unique<CAuditEffect>("capped", CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2024, 12), &a,
                                                nullptr, nullptr);
    audit->SetReasonAllYears(kReasonCapped, true);
    // Index 3 is 2023, a year in both the old and the new range. It carries a second reason, so
    // clearing the capped bit alone would not be enough.
    audit->SetYearReason(3, kReasonSurplusSwept, true);
    const CAuditEffect* kept = audit.get();
    CRecalcContext context;
    KeepSpareEffect(&context, std::move(audit));

    // The old years are 2020 to 2024 and the new ones 2021 to 2025: five each, four of them
    // shared. A reset that just moved the table to the new range would carry old reasons along.
    const std::unique_ptr<CAuditEffect> made = CAuditEffect::NewOrSpare(
        &context, "again", CFlagSet::Of({1, 8}), CSDate(2021, 3), CSDate(2025, 12), &a, nullptr, nullptr);
    const CAuditEffect fresh("again", CFlagSet::Of({1, 8}), CSDate(2021, 3), CSDate(2025, 12), &a, nullptr, nullptr);
    ASSERT_EQ(made.get(), kept);
    EXPECT_EQ(made->GetReasons().GetStart().GetRaw(), fresh.GetReasons().GetStart().GetRaw());
    EXPECT_EQ(made->GetReasons().GetEnd().GetRaw(), fresh.GetReasons().GetEnd().GetRaw());
    ASSERT_EQ(made->GetReasons().GetCount(), 5);
    for (int i = 0; i < made->GetReasons().GetCount(); ++i)
        EXPECT_TRUE(made->GetReasons().At(i).reasons.IsEmpty()) << "year " << i;
    EXPECT_EQ(made->Cells(), fresh.Cells());
}

TEST(EffectList, NeverDeletesTheDocumentsOwnSeries) {
    FakePlan plan;
    CSumEff oas;
    // Both members are local objects, so deleting either would be an error. This one shares its
    // benefit kind with an owned effect added below, so kinds cannot decide what the list may
    // delete.
    oas.SetKinds(EffKindsOasBenefits() | EffKindsOwnerSelf());
    oas.MakeDocumentMember(plan, nullptr);
    CSumEff tax;
    tax.MakeDocumentMember(plan, nullptr);
    CEffectA list;
    list.Add(NewEffect(nullptr));
    list.AddDocumentSeries(oas);
    list.AddDocumentSeries(tax);
    list.Add(NewEffect(nullptr, 2.0, EffKindsOasBenefits()));
    // A null generator matches every effect, so one call meets owned effects and members mixed in
    // one list.
    list.RemoveByGenerator(nullptr);
    EXPECT_EQ(list.GetSize(), 0) << "emptied; the members only taken out (ASan would see a bad delete)";
}

TEST(EffectList, CopyHoldsIndependentEffects) {
    CEffGen a;
    CEffectA list;
    list.Add(NewEffect(&a, 3.0));
    auto audit = std::make_unique<CAuditEffect>("audit", CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2021, 12), &a,
                                                nullptr, nullptr);
    audit->SetYearReason(1, 12, true);
    list.Add(std::move(audit));
    // Each effect has to be copied as its actual type; copied as a plain CEffect, the second would
    // lose its reasons.
    CEffectA copy(list);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy.GetEffect(0), list.GetEffect(0));
    copy.GetEffect(0)->SetAt(0, 9.0);
    EXPECT_EQ(list.GetEffect(0)->GetAtOrZero(0), 3.0);
    auto* copiedAudit = dynamic_cast<CAuditEffect*>(copy.GetEffect(1));
    ASSERT_NE(copiedAudit, nullptr) << "an audit effect copies as one";
    EXPECT_TRUE(copiedAudit->GetReasons().At(1).TestBit(12));
    copy.RemoveAll();
    list.RemoveAll();
}

TEST(Effect, RoundTripsWithItsLinksAndReadsVersion1Kinds) {
    CEffGen generator("Salary", CFlagSet::Of({0, 6, 8}));
    CEffect effect;
    // Kind 100 does not fit in one 32-bit word, so the round trip also covers the later words.
    // Generator and link are the same object, and both must come back as one pointer.
    effect.Create("Salary", CFlagSet::Of({0, 4, 6, 8, 100}), CSDate(2020, 1), CSDate(2021, 12), &generator, nullptr,
                  &generator);
    effect.SetAt(1, 1234.5);

    // The generator goes first, so that the effect's references point back to an object already in
    // the archive. Loading has to read in the same order.
    auto write = [&](CEffect& e, CEffGen& g) {
        return StoreBytes([&](CArchive& ar) {
            ar.WriteObject(&g);
            e.Serialize(ar);
        });
    };
    const Bytes first = write(effect, generator);
    CEffGen* loadedGenerator = nullptr;
    CEffect loaded;
    LoadBytes(first, [&](CArchive& ar) {
        // The object read belongs to the caller, hence the delete further down, which waits until
        // the last write through this pointer is done.
        loadedGenerator = static_cast<CEffGen*>(ar.ReadObject(RUNTIME_CLASS(CEffGen)));
        loaded.Serialize(ar);
    });
    ASSERT_NE(loadedGenerator, nullptr);
    EXPECT_EQ(loaded.GetGenerator(), loadedGenerator) << "the reference resolves to the object read before";
    EXPECT_EQ(loaded.GetLink(), loadedGenerator);
    EXPECT_EQ(loaded.GetCounterpart(), nullptr);
    EXPECT_EQ(loaded.GetKinds(), effect.GetKinds());
    EXPECT_EQ(loaded.GetAtOrZero(1), 1234.5);
    // Equal bytes also cover what is not compared one by one above, such as the name and the
    // dates.
    EXPECT_TRUE(SameBytes(first, write(loaded, *loadedGenerator)));
    delete loadedGenerator;

    // A version-1 block: series block, name, one kinds word, three references.
    const Bytes old = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CEffect));
        // The qualified call writes the series part alone; an unqualified one would run CEffect's
        // own Serialize, with its present layout.
        effect.CCellA::Serialize(ar);
        // 0x141 is 256 + 64 + 1, so bits 8, 6 and 0. The effect's kinds 4 and 100 are missing from
        // it, which shows that the loaded kinds come from this word. The explicit type fixes its
        // width at four bytes.
        ar << std::string("Old") << uint32_t{0x141};
        ar.WriteObject(nullptr);
        ar.WriteObject(nullptr);
        ar.WriteObject(nullptr);
    });
    CEffect fromOld;
    LoadBytes(old, [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetKinds(), CFlagSet::Of({0, 6, 8}));
    EXPECT_EQ(fromOld.GetName(), "Old");
}

TEST(AuditEffect, CapsByIndexAndRecordsTheCappedYears) {
    CAuditEffect effect("e", CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2023, 12), nullptr, nullptr, nullptr);
    const double values[] = {100.0, 200.0, 300.0, 400.0};
    for (int i = 0; i < 4; ++i) effect.SetAt(i, values[i]);
    // Ten years after the effect, so a cap matched by year would find no common year.
    CCellA cap(CSDate(2030, 1), CSDate(2033, 12));
    cap.Fill(200.0);
    // 100 lies under the cap and stays, 200 equals it and is recorded though unchanged, and 300
    // and 400 come down to 200.
    effect.CapBy(cap);
    EXPECT_TRUE(CellsNear(effect, {100.0, 200.0, 200.0, 200.0})) << "by index, not by year";
    const CYearFlagsA& reasons = effect.GetReasons();
    EXPECT_FALSE(reasons.At(0).TestBit(kReasonCapped));
    EXPECT_TRUE(reasons.At(1).TestBit(kReasonCapped)) << "equal to the cap counts as capped";
    EXPECT_TRUE(reasons.At(3).TestBit(kReasonCapped));

    // Puts 2019 in front, so each year moves up one index: 2021, capped at index 1, is now at 2.
    // Reasons that did not move along would belong to the wrong years.
    effect.SetStart(CSDate(2019, 1));
    EXPECT_EQ(effect.GetReasons().GetCount(), effect.GetCount()) << "the table follows the series";
    EXPECT_TRUE(effect.GetReasons().At(2).TestBit(kReasonCapped));
    // Ending in June 2020 leaves 2019 and 2020, the part year counted whole, so the table is cut
    // to two entries.
    effect.SetEnd(CSDate(2020, 6));
    EXPECT_EQ(effect.GetReasons().GetCount(), 2);
}

}  // namespace
