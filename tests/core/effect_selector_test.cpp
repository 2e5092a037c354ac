/*
 * Checks how a selector picks effects from a plan's outflow list by kinds and generator, and what
 * it counts, sums, writes and names from those picked. The selector tests fill the fixture's plan
 * through AddOutflow, attach the list with a filter and then ask, so an effect's index is the
 * order in which it was added. Attaching again or setting the kind filter changes what matches
 * from then on. A cell holds one year, so June and January 2022 reach the same cell. SumEffects is
 * checked without a selector, against adding the same effects one at a time.
 */
#include "core/effect_selector.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/kind_sets.h"
#include "effect_fixtures.h"
#include "named_rates_fake.h"
#include "platform/base/clock.h"
#include "string_db_fixture.h"

namespace effect_selector_test {

// GoogleTest builds a new fixture for each test, so indexes start from 0 in an empty outflow list
// and no effect is left over from another test.
class Selector : public CurrentPlanTest {
protected:
    // Files the effect at the end of the list and returns a borrowed pointer: the list owns the
    // effect, so the pointer must not be deleted, nor used once the effect is removed.
    CEffect* AddOutflow(const CFlagSet& kinds, CSDate start, CSDate end, double value, CEffGen* generator = nullptr) {
        std::unique_ptr<CEffect> effect = MakeEffect(kinds, start, end, value, generator);
        // Taken before the move, which leaves the unique_ptr null.
        CEffect* added = effect.get();
        plan.GetOutflowList().Add(std::move(effect));
        return added;
    }
};

TEST_F(Selector, MatchesByKindsAndLinks) {
    struct Case {
        CFlagSet effect;
        bool matches;
        const char* why;
    };
    // The groups are judged separately: 1 must agree as the direction, 4 as the person and 8 as
    // the category, where one shared category is enough. {1, 4, 9} fails on the category alone.
    const CFlagSet filter = CFlagSet::Of({1, 4, 8});
    const Case cases[] = {
        {CFlagSet::Of({1, 4, 6, 8, 9}), true, "more attributes and categories than the filter"},
        {CFlagSet::Of({1, 5, 8}), false, "the spouse's, not the first person's"},
        {CFlagSet::Of({0, 4, 8}), false, "an inflow"},
        {CFlagSet::Of({1, 4, 9}), false, "no common category"},
        {CFlagSet::Of({1, 4}), true, "no category at all"},
        {CFlagSet::Of({1, 4, 8, 120}), true, "scenario bits take no part"},
    };
    EffectSelector selector;
    // The list is empty and stays so: Matches judges the effect it is handed, which need not be
    // filed anywhere.
    selector.AttachKinds(&plan.GetOutflowList(), filter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CEffect effect;
        effect.SetKinds(c.effect);
        EXPECT_EQ(selector.Matches(effect), c.matches);
    }
    CEffect effect;
    effect.SetKinds(CFlagSet::Of({1, 4, 11}));
    // Category 11 would fail the earlier filter's 8, so the match below depends on the new filter
    // having replaced it.
    selector.SetKindFilter(CFlagSet::Of({1, 4}));
    EXPECT_TRUE(selector.Matches(effect)) << "an empty category group takes every outflow of the person";

    CEffGen generator;
    // The empty kind set leaves the generator as the one condition set: the same effect fails
    // while it has no generator and passes once it points to this one.
    selector.AttachFull(&plan.GetOutflowList(), CFlagSet(), &generator, nullptr, nullptr);
    EXPECT_FALSE(selector.Matches(effect));
    effect.SetGenerator(&generator);
    EXPECT_TRUE(selector.Matches(effect));
}

TEST_F(Selector, WalksCountsAndFindsTheRange) {
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    EXPECT_EQ(selector.Count(), 0);
    // With no match the range comes back inverted, its start after its end, so a caller must not
    // take these dates for real ones.
    EXPECT_EQ(selector.EarliestStart(), CSDate(2999, 12));
    EXPECT_EQ(selector.LatestEnd(), CSDate(1900, 1));

    // Indexes 0 and 2 match. Index 1 differs in category and has the widest years, 2019 to 2030,
    // so if it slipped through the filter both ends of the range would be wrong.
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2021, 3), CSDate(2025, 6), 10.0);
    AddOutflow(CFlagSet::Of({1, 9}), CSDate(2019, 1), CSDate(2030, 6), 10.0);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 5), CSDate(2023, 6), 0.0);
    selector.Attach(&plan.GetOutflowList());
    EXPECT_EQ(selector.Count(), 3) << "no filter takes every effect";
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    EXPECT_EQ(selector.Count(), 2);
    // The two ends come from different effects, the start from index 2 and the end from index 0.
    // Index 2 counts although its cells are zero.
    EXPECT_EQ(selector.EarliestStart(), CSDate(2020, 5));
    EXPECT_EQ(selector.LatestEnd(), CSDate(2025, 6));
    selector.Reset();
    EXPECT_EQ(selector.GetIndex(), 0);
    selector.Next();
    EXPECT_EQ(selector.GetIndex(), 2) << "the walk skips what does not match";
    // The search starts over from the first effect although the cursor stood at 2, so a caller in
    // the middle of a walk loses its place.
    EXPECT_TRUE(selector.AnyNonZeroBetween(CSDate(2021, 1), CSDate(2022, 1)));
    EXPECT_EQ(selector.GetIndex(), 0) << "stays on the effect found";
    // Index 1 still holds 10 in 2026, but its category keeps it out, and both matches have ended
    // by 2025.
    EXPECT_FALSE(selector.AnyNonZeroBetween(CSDate(2026, 1), CSDate()));
}

TEST_F(Selector, SumsAtADate) {
    // Today's dollars are those of the current year, so the clock is held in 2024; otherwise the
    // expected sums would change with the real date.
    const ScopedFixedTime today(LocalTime{2024, 6, 15});
    FakeNamedRates rates;
    rates.m_rates = {{"Inflation", 0.10}};
    // The plan keeps a pointer to the local rates, which must live until the last sum is taken.
    plan.rates = &rates;
    // In 2022 this effect covers September to December, four months, so a whole year is 4000 * 12
    // / 4 = 12000. The next one covers all of 2022 and its 100.4 is not scaled, which gives
    // 12100.4.
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2022, 9), CSDate(2026, 12), 4000.0);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2021, 1), CSDate(2022, 12), 100.4);
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    struct Case {
        CSDate date;
        int flags;
        double sum;
        const char* why;
    };
    // January 2022 lies before the first effect's September start, yet the rounded sum includes
    // its 4000: the year decides, not the month. In 2023 the first effect alone is left, and one
    // year at 10 % makes 4000 * 1.1 = 4400.
    const Case cases[] = {
        {CSDate(2022, 11), 0, 4100.4, "the plain sum of both effects in 2022"},
        {CSDate(2022, 11), kSumWholeYear, 12100.4, "4000 from September scales to 12000"},
        {CSDate(2022, 1), kSumRounded, 4100.0, "each value rounded"},
        {CSDate(2023, 1), kSumTodaysDollars, 4400.0, "2023 dollars in 2024 dollars at 10 %"},
        {CSDate(2040, 1), kSumWholeYear | kSumRounded | kSumTodaysDollars, 0.0, "outside every effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(selector.SumAtDate(c.date, c.flags).Get(), c.sum, 1e-6);
    }
}

TEST_F(Selector, SumsIntoASeriesAndWritesValues) {
    CEffGen generator;
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &generator);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2022, 1), CSDate(2023, 12), 5.0);
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    // Both the wide range and the ones filled in are there to be dropped by kSumReplace. Had the
    // old cells been kept, 2020 would hold 11.
    CCellA total(CSDate(2010, 1), CSDate(2030, 12));
    total.Fill(1.0);
    selector.SumIntoSeries(total, kSumReplace);
    EXPECT_EQ(total.GetStart(), CSDate(2020, 1)) << "only the years of the effects are left";
    EXPECT_EQ(total.GetEnd(), CSDate(2023, 12));
    // 2022 is the one year both effects cover, 10 + 5. CellsNear does not look past the expected
    // values, so it is the end date above that rules out extra years.
    EXPECT_TRUE(CellsNear(total, {10.0, 10.0, 15.0, 5.0}));

    // Starts from no flags, so that a rebuild flag found afterwards comes from the write.
    generator.ClearFlags(CEffGen::kAllFlags);
    // Each match gets the full 7 in its 2022 cell; the value is not shared out. The second effect
    // has no generator, so marking for rebuild has to cope with a null one.
    selector.SetValueAtDate(CSDate(2022, 6), 7.0, true);
    EXPECT_EQ(plan.GetOutflowList().GetEffect(0)->GetAtDate(CSDate(2022, 1)), 7.0);
    EXPECT_EQ(plan.GetOutflowList().GetEffect(1)->GetAtDate(CSDate(2022, 1)), 7.0);
    EXPECT_TRUE(generator.TestFlagBit(CEffGen::kFlagRebuild));
    EXPECT_EQ(plan.GetOutflowList().GetEffect(1)->GetCount(), 2) << "no year added";
}

TEST_F(Selector, SumsIntoASeriesLeaveTheCursorOnTheFirstMatch) {
    // Placed first so that the first match is at 1; a cursor merely set back to 0 would fail the
    // test.
    AddOutflow(CFlagSet::Of({1, 9}), CSDate(2020, 1), CSDate(2022, 12), 10.0);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0);
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    CCellA total;
    selector.SumIntoSeries(total, kSumReplace);
    EXPECT_EQ(selector.GetIndex(), 1);
    selector.SetKindFilter(CFlagSet::Of({1, 10}));
    // The total still holds the previous sum, so replacing it with nothing must empty it.
    selector.SumIntoSeries(total, kSumReplace);
    EXPECT_TRUE(selector.AtEnd()) << "nothing matches";
    EXPECT_TRUE(total.IsEmpty());
}

// An effect over the years of two dates, cell i holding values[i]; with more
// values than years its cells run past its end date.
std::unique_ptr<CEffect> EffectOf(CSDate start, CSDate end, std::initializer_list<double> values) {
    auto effect = std::make_unique<CEffect>();
    effect->Create("effect", CFlagSet::Of({1, 8}), start, end, nullptr, nullptr, nullptr);
    // Create has made one cell per year; this sets the count to that of the values and leaves the
    // dates alone. Four values over 2020 to 2021 leave cells 2 and 3 outside the effect's years.
    effect->SetSize(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values) effect->SetAt(i++, value);
    return effect;
}

TEST(SumEffects, GivesTheCellsOfAddingEachEffectInTurn) {
    // The effects are shared_ptr because a braced list copies its elements, which unique_ptr does
    // not allow.
    struct Case {
        std::vector<std::shared_ptr<CEffect>> effects;
        CSDate start;
        CSDate end;
        std::vector<double> cells;
        const char* why;
    };
    const CSDate y2020(2020, 3), y2021(2021, 1), y2022(2022, 12), y2023(2023, 7);
    // By year, the first case is 10, then 1 + 20, 2 + 100 and 200. In the fourth, the 3 and 4
    // would fall in 2022 and 2023; they stay out even though the second effect brings those years
    // in afterwards.
    const Case cases[] = {
        {{EffectOf(y2021, y2022, {1, 2}), EffectOf(y2020, y2021, {10, 20}), EffectOf(y2022, y2023, {100, 200})},
         y2020,
         y2023,
         {10, 21, 102, 200},
         "later effects start earlier and end later"},
        {{EffectOf(y2021, y2022, {1, 2}), std::make_shared<CEffect>()},
         y2021,
         y2022,
         {1, 2},
         "an empty effect adds no year"},
        {{EffectOf(y2021, y2021, {1e16}), EffectOf(y2021, y2021, {1.0}), EffectOf(y2021, y2021, {-1e16})},
         y2021,
         y2021,
         {0.0},
         "in list order: 1e16 + 1 rounds back to 1e16 before the last is taken off"},
        {{EffectOf(y2020, y2021, {1, 2, 3, 4}), EffectOf(y2021, y2023, {10, 10, 10})},
         y2020,
         y2023,
         {1, 12, 10, 10},
         "the cells past the first effect's end are not added, as its years were not yet in the sum"},
        {{}, CSDate(), CSDate(), {}, "no effects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<const CEffect*> effects;
        CCellA inTurn(CSDate(2010, 1), CSDate(2030, 12));
        // Drops the constructor's years, so that the range grows from the effects alone and does
        // not stay at 2010 to 2030.
        inTurn.Clear();
        for (const auto& effect : c.effects) {
            effects.push_back(effect.get());
            inTurn.AddSeries(*effect, CCellA::kExtendRange);
        }
        // Left uncleared on purpose: SumEffects has to set the range itself, down to default dates
        // when there are no effects.
        CCellA sum(CSDate(2010, 1), CSDate(2030, 12));
        SumEffects(sum, effects);
        EXPECT_EQ(sum.GetStart(), c.start);
        EXPECT_EQ(sum.GetEnd(), c.end);
        EXPECT_EQ(sum.Cells().size(), c.cells.size());
        // Stops at the shorter of the two, since a failed size check above does not end the test.
        for (int i = 0; i < sum.GetCount() && i < static_cast<int>(c.cells.size()); ++i)
            EXPECT_EQ(sum[i].Get(), c.cells[static_cast<size_t>(i)]) << "cell " << i;
        // Exact equality makes the order of adding part of the contract: taking 1e16 off before
        // adding 1 would give 1, not 0.
        EXPECT_EQ(sum.Cells(), inTurn.Cells()) << "the same as adding each in turn";
    }
}

TEST_F(Selector, ListsTheNamesOfTheGenerators) {
    ScopedStringDb texts(ListTexts());
    CEffGen rent("Rent", CFlagSet::Of({1, 8}));
    CEffGen food("Food", CFlagSet::Of({1, 8}));
    CEffGen car("Car", CFlagSet::Of({1, 8}));
    CEffGen unnamed("", CFlagSet::Of({1, 8}));
    // Rent makes three of these effects, but one holds zeros and one starts in 2025, so a single
    // one counts for 2020 to 2022. Names come out in list order.
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &rent);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &unnamed);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &food);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 0.0, &rent);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2025, 1), CSDate(2026, 12), 10.0, &rent);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &car);
    // A nameless last one leaves the conjunction before the last name.
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2022, 12), 10.0, &unnamed);
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    std::string out;
    EXPECT_TRUE(selector.ListGeneratorNames(out, CSDate(2020, 1), CSDate(2022, 12), true));
    EXPECT_EQ(out, "Rent, Food and Car");
    EXPECT_TRUE(selector.ListGeneratorNames(out, CSDate(2020, 1), CSDate(2022, 12), false));
    EXPECT_EQ(out, "Rent, Food, Car");
    // The result alone says that no name was found; out is not looked at here.
    EXPECT_FALSE(selector.ListGeneratorNames(out, CSDate(2030, 1), CSDate(2031, 12), true));
    // The effect no plan object made, named in its place when asked.
    const auto ownName = [](const CEffect&) { return std::string("Own series"); };
    // The callback's name falls where its effect stands, between Food and Car. Effects of the
    // unnamed generator are still skipped and do not get this name.
    EXPECT_TRUE(selector.ListGeneratorNames(out, CSDate(2020, 1), CSDate(2022, 12), true, ownName));
    EXPECT_EQ(out, "Rent, Food, Own series and Car");
}

TEST_F(Selector, SumsBalancesThroughTheYear) {
    const ScopedFixedTime today(LocalTime{2024, 6, 15});
    FakeNamedRates rates;
    rates.m_rates = {{"Inflation", 0.10}};
    plan.rates = &rates;
    // A balance held from 2022: 1,200 at the end of 2023, 2,400 at the end
    // of 2024; one that starts in 2024 with 600.4; one gone after 2023.
    CEffect* held = AddOutflow(CFlagSet::Of({1, 8}), CSDate(2022, 1), CSDate(2026, 12), 0.0);
    // The other years stay zero. A 2024 date draws on 2023 and 2024, so these two cells decide
    // this effect's share.
    held->SetAtDate(CSDate(2023, 1), 1200.0);
    held->SetAtDate(CSDate(2024, 1), 2400.0);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2024, 3), CSDate(2026, 12), 600.4);
    AddOutflow(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2023, 12), 5000.0);
    EffectSelector selector;
    selector.AttachKinds(&plan.GetOutflowList(), CFlagSet::Of({1, 8}));
    struct Case {
        CSDate date;
        int flags;
        double sum;
        const char* why;
    };
    // In month m the year before weighs (13 - m) / 12 and the date's own year (m - 1) / 12, so
    // December gives 100 + 2200 + 600.4 = 2900.4. The 5000 that ended in 2023 adds nothing to
    // 2024, although it has a year before. In today's dollars the 1200 of 2023 becomes 1320 before
    // it is halved: 1200 + 660 + 600.4 = 2460.4.
    const Case cases[] = {
        {CSDate(2024, 1), 0, 1200.0 + 600.4, "January: the year before's; the new one its own year's"},
        {CSDate(2024, 7), 0, 1800.0 + 600.4, "July: half of each"},
        {CSDate(2024, 12), 0, 1200.0 / 12 + 2400.0 * 11 / 12 + 600.4, "December: one twelfth of the year before"},
        {CSDate(2024, 7), kSumRounded, 1800.0 + 600.0, "each year's value rounded first"},
        {CSDate(2024, 7), kSumTodaysDollars, 2400.0 / 2 + 1200.0 * 1.1 / 2 + 600.4, "each year's in today's dollars"},
        {CSDate(2027, 7), 0, 0.0, "outside every effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(selector.SumThroughYear(c.date, c.flags).Get(), c.sum, 1e-6);
    }
}

TEST(SelectorHelpers, DivideAndMultiply) {
    EXPECT_EQ(DivideAmount(1200.0, 12), 100.0);
    EXPECT_EQ(MultiplyMonthsByAmount(6, 250.0), 1500.0);
}

}  // namespace effect_selector_test
