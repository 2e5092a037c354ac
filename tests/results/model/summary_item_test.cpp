// Summary items over hand-filed effects: what an item shows (nothing, the
// one match itself, or a sum it builds and owns), over which years a sum
// runs, how its values are rounded and converted, and what it frees.

#include "results/model/summary_item.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/kind_sets.h"
#include "tests/results/model/results_plan_fixture.h"

namespace summary_item_test {

using namespace summary_item;

class SummaryItem : public ResultsPlanTest {
protected:
    std::unique_ptr<EffectSelector> Select(const CFlagSet& kinds, EffectList list = EffectList::Outflows) {
        auto selector = std::make_unique<EffectSelector>();
        selector->AttachKinds(&doc.GetEffectList(list), kinds);
        return selector;
    }
    CSummaryItem Living(uint32_t flags, CSDate start = CSDate(), CSDate end = CSDate(), std::string_view name = "") {
        return CSummaryItem(6, nullptr, Select(EffKindsLivingExpenses()), name, start, end, flags);
    }
};

TEST_F(SummaryItem, MatchesThatAreAllZeroShowNothing) {
    File(EffectList::Outflows, CFlagSet::Of({1, 8, 4}), CSDate(2030, 1), CSDate(2035, 12), 0.0);
    File(EffectList::Outflows, CFlagSet::Of({1, 8, 5}), CSDate(2030, 1), CSDate(2035, 12), 0.0);
    File(EffectList::Outflows, EffKindsSpecialExpenses(), CSDate(2030, 1), CSDate(2035, 12), 700.0);
    // String id 0 gives no label.
    const CSummaryItem item(6, nullptr, Select(EffKindsLivingExpenses()), 0, CSDate(), CSDate(), kAlwaysCombine);
    EXPECT_EQ(item.GetMatchCount(), 0);
    EXPECT_EQ(item.GetEffect(), nullptr);
    EXPECT_EQ(item.GetName(), "");
}

TEST_F(SummaryItem, ASingleMatchIsShownItselfAndNotOwned) {
    CEffect& living = File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2035, 12), 500.0);
    living.SetName("Living expenses");
    {
        // A caller's ownership flag cannot make the item delete the list's effect.
        const CSummaryItem item = Living(kOwnsEffect, CSDate(2031, 1), CSDate(2032, 12));
        EXPECT_EQ(item.GetMatchCount(), 1);
        EXPECT_EQ(item.GetEffect(), &living);
        EXPECT_FALSE(item.TestFlags(kOwnsEffect));
        EXPECT_TRUE(item.TestFlags(kOwnsSelector));
        EXPECT_EQ(item.GetName(), "Living expenses");
    }
    EXPECT_EQ(doc.GetEffectList(EffectList::Outflows).GetEffect(0), &living) << "still the list's";
    EXPECT_EQ(living.GetAtDate(CSDate(2033, 1)), 500.0);
}

TEST_F(SummaryItem, TodaysDollarsBuildAConvertedSumEvenOfOneMatch) {
    const CEffect& living =
        File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2026, 1), CSDate(2029, 12), 1000.0);
    // 1,000 of 2027, 2028 and 2029 at 2 % inflation: 1000 / 1.02^n, to the
    // cent; whoever shows it rounds it.
    const CGraphItem rounded(0, nullptr, Select(EffKindsLivingExpenses()), "Living", CSDate(2026, 1), CSDate(2029, 12),
                             kTodaysDollars, 12, ReportRgb(0, 0, 255));
    ASSERT_NE(rounded.GetEffect(), nullptr);
    EXPECT_NE(rounded.GetEffect(), &living);
    EXPECT_EQ(rounded.GetFlags() & (kOwnsEffect | kInTodaysDollars | kAlwaysCombine),
              kOwnsEffect | kInTodaysDollars | kAlwaysCombine);
    EXPECT_TRUE(CellsNear(*rounded.GetEffect(), {1000.0, 980.392, 961.169, 942.322}, 0.001));
    EXPECT_EQ(rounded.GetLineId(), 12);
    EXPECT_EQ(rounded.GetColour(), ReportRgb(0, 0, 255));
    // Monthly amounts too.
    const CGraphItem exact(0, nullptr, Select(EffKindsLivingExpenses()), "Living", CSDate(2026, 1), CSDate(2029, 12),
                           kTodaysDollars | kMonthly, 12, kEngineColour);
    EXPECT_TRUE(CellsNear(*exact.GetEffect(), {1000.0, 980.392, 961.169, 942.322}, 0.001));
    // Monthly alone builds too, unconverted.
    const CSummaryItem monthly = Living(kMonthly, CSDate(2026, 1), CSDate(2029, 12));
    EXPECT_NE(monthly.GetEffect(), &living);
    EXPECT_FALSE(monthly.TestFlags(kInTodaysDollars));
    EXPECT_TRUE(CellsNear(*monthly.GetEffect(), {1000.0, 1000.0, 1000.0, 1000.0}, 0.0));
}

// A figure is rounded once, where it is shown: the sum of its effects is
// exact, not made of values each rounded first.
TEST_F(SummaryItem, TheSumIsExactNotMadeOfRoundedValues) {
    File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2030, 12), 100.4);
    File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2030, 12), 100.4);
    const CReportItem whole(7, nullptr, Select(EffKindsLivingExpenses()), "Living", CSDate(), CSDate(), 0, 14, 2);
    EXPECT_EQ(whole.GetMatchCount(), 2);
    EXPECT_NEAR(whole.GetEffect()->GetAtDate(CSDate(2030, 1)).Get(), 200.8, 1e-9) << "shown 201, not 100 + 100";
    EXPECT_EQ(whole.GetExpandLine(), 14);
    EXPECT_EQ(whole.GetIndent(), 2);
    EXPECT_EQ(whole.GetAltText(), "");
    const CSummaryItem monthly = Living(kMonthly);
    EXPECT_NEAR(monthly.GetEffect()->GetAtDate(CSDate(2030, 1)).Get(), 200.8, 1e-9);
}

// Two matches over the same years, each holding 100 a year.
struct RangeCase {
    const char* why;
    CSDate matchStart, matchEnd;
    CSDate start, end;
    uint32_t flags;
    CSDate sumStart, sumEnd;
};
const RangeCase kRanges[] = {
    {"a start before the matches moves to the first match", CSDate(2012, 1), CSDate(2020, 12), CSDate(2010, 6),
     CSDate(2015, 6), 0, CSDate(2012, 1), CSDate(2015, 12)},
    {"a year earlier: January of the year before", CSDate(2005, 1), CSDate(2020, 12), CSDate(2010, 6), CSDate(2015, 6),
     kStartYearEarlier, CSDate(2009, 1), CSDate(2015, 12)},
    {"an end before the matches cuts the start back to it", CSDate(2012, 1), CSDate(2020, 12), CSDate(2010, 6),
     CSDate(2011, 3), 0, CSDate(2011, 3), CSDate(2011, 12)},
    {"an end after the matches stops at the last match", CSDate(2012, 1), CSDate(2020, 6), CSDate(2014, 3),
     CSDate(2025, 6), 0, CSDate(2014, 1), CSDate(2020, 6)},
    {"no years asked: the matches' own", CSDate(2012, 4), CSDate(2020, 6), CSDate(), CSDate(), 0, CSDate(2012, 4),
     CSDate(2020, 6)},
    {"no end asked bounds nothing", CSDate(2012, 1), CSDate(2020, 12), CSDate(2010, 6), CSDate(), 0, CSDate(2012, 1),
     CSDate(2020, 12)},
    {"named years, resolved in the plan", CSDate(2030, 1), CSDate(2050, 12), CSDate::YouRetire(),
     CSDate::SpouseRetire(), 0, CSDate(2040, 1), CSDate(2042, 12)},
};

TEST_F(SummaryItem, ASumRunsOverTheYearsAskedWithinTheMatches) {
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.why);
        doc.GetEffectList(EffectList::Outflows).RemoveAll();
        File(EffectList::Outflows, EffKindsLivingExpenses(), c.matchStart, c.matchEnd, 100.0);
        File(EffectList::Outflows, EffKindsLivingExpenses(), c.matchStart, c.matchEnd, 100.0);
        const CStrDateA* events = doc.GetEventDateSource();
        const CSummaryItem item = Living(c.flags, c.start.Resolve(events), c.end.Resolve(events));
        ASSERT_NE(item.GetEffect(), nullptr);
        EXPECT_EQ(item.GetEffect()->GetStart(), c.sumStart);
        EXPECT_EQ(item.GetEffect()->GetEnd(), c.sumEnd);
        const bool inMatches = !(c.sumStart < c.matchStart);
        EXPECT_EQ(item.GetEffect()->GetAtDate(c.sumStart), inMatches ? 200.0 : 0.0);
    }
}

TEST_F(SummaryItem, ASumTakesItsNameAndLinksFromTheFirstMatch) {
    CEffect& first = File(EffectList::Outflows, CFlagSet::Of({1, 8, 4}), CSDate(2030, 1), CSDate(2031, 12), 10.0);
    first.SetName("first");
    first.SetCounterpart(&AddExpense("portfolio", EffKindsSavingsDeposits()));
    File(EffectList::Outflows, CFlagSet::Of({1, 8, 5}), CSDate(2030, 1), CSDate(2031, 12), 20.0).SetName("second");
    const CSummaryItem unnamed = Living(0);
    EXPECT_EQ(unnamed.GetName(), "first");
    EXPECT_EQ(unnamed.GetEffect()->GetKinds(), first.GetKinds());
    EXPECT_EQ(unnamed.GetEffect()->GetCounterpart(), first.GetCounterpart());
    const CSummaryItem named = Living(0, CSDate(), CSDate(), "Living");
    EXPECT_EQ(named.GetName(), "Living");
    EXPECT_EQ(named.GetEffect()->GetName(), "Living");
}

TEST_F(SummaryItem, ClearFreesWhatTheItOwnsAndKeepsTheCount) {
    File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2031, 12), 10.0);
    File(EffectList::Outflows, EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2031, 12), 20.0);
    CSummaryItem built = Living(0, CSDate(), CSDate(), "Living");
    ASSERT_TRUE(built.TestFlags(kOwnsEffect));
    built.Clear();
    EXPECT_EQ(built.GetEffect(), nullptr);
    EXPECT_EQ(built.GetSelector(), nullptr);
    EXPECT_EQ(built.GetFlags(), 0u);
    EXPECT_EQ(built.GetKind(), 0);
    EXPECT_EQ(built.GetName(), "");
    EXPECT_EQ(built.GetMatchCount(), 2);
    // A series handed over is the item's, freed with it (the leak checker
    // sees one that is not).
    const CSummaryItem given(3, MakeEffect(EffKindsLivingExpenses(), CSDate(2030, 1), CSDate(2031, 12), 5.0), nullptr,
                             "Given", CSDate(), CSDate(), 0);
    EXPECT_TRUE(given.TestFlags(kOwnsEffect | kOwnsSelector));
    EXPECT_EQ(given.GetEffect()->GetAtDate(CSDate(2031, 1)), 5.0);
}

}  // namespace summary_item_test
