#include "core/sum_eff.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/text_string_table.h"
#include "effect_fixtures.h"

namespace {

int g_calls = 0;
int g_years = 0;

void FillYears(CSumEff& series, CPlanContext&) {
    ++g_calls;
    series.Clear();
    if (g_years == 0) return;
    series.SetStart(CSDate(2020, 1));
    series.SetEnd(CSDate(2020 + g_years - 1, 12));
    series.Fill(10.0);
}

class SumEff : public CurrentPlanTest {
protected:
    SumEff() {
        g_calls = 0;
        g_years = 3;
    }
};

TEST_F(SumEff, RecomputesOnlyWhenStaleAndFilesWhileItHasCells) {
    ProgramStringTable().Set(50096, "Your Income Taxes");
    CEffectA& outflows = plan.GetOutflowList();
    // As the document keeps its tax series: a member filed among the outflows.
    CSumEff tax;
    tax.MakeDocumentMember(plan, &outflows);
    tax.Init(50096, FillYears);
    ProgramStringTable().Clear();
    EXPECT_EQ(tax.GetName(), "Your Income Taxes");
    outflows.Add(MakeEffect(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2020, 12), 1.0));

    EXPECT_EQ(tax.RecalcIfDirty(), 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(outflows.Find(&tax), 1);
    EXPECT_EQ(tax.RecalcIfDirty(), 0) << "fresh: no call";
    EXPECT_EQ(g_calls, 1);

    g_years = 0;
    plan.dirty = 0;
    tax.Invalidate(CSumEff::kStale);
    EXPECT_TRUE(plan.dirty & kDirtyRecalc) << "invalidating requests a recalculation";
    tax.Recalculate();
    EXPECT_EQ(outflows.Find(&tax), -1) << "no cells: taken out, not deleted";
    EXPECT_EQ(outflows.GetSize(), 1);

    g_years = 2;
    outflows.Add(MakeEffect(CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2020, 12), 1.0));
    tax.Invalidate(CSumEff::kStale);
    tax.Recalculate();
    EXPECT_EQ(outflows.Find(&tax), 2) << "back at the end of the list";
    outflows.RemoveByGenerator(nullptr);
    EXPECT_EQ(outflows.GetSize(), 0);
    EXPECT_EQ(tax.GetCount(), 2) << "the member series survives the emptying";
}

TEST_F(SumEff, LoadedSeriesIsAlwaysStale) {
    CSumEff series;
    series.MakeDocumentMember(plan, nullptr);
    series.Init(1, FillYears);
    CSumEff loaded;
    loaded.Init(1, nullptr);
    EXPECT_TRUE(RoundTrips(series, loaded)) << "a stale series stores and loads alike";

    series.RecalcIfDirty();
    EXPECT_FALSE(series.TestFlag(0xFFFF));
    loaded.ClearDirty(0xFFFF);
    LoadBytes(StoreBytes([&](CArchive& ar) { series.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.TestFlag(CSumEff::kStale)) << "stored fresh, loaded stale";
    EXPECT_EQ(loaded.GetAtOrZero(2), 10.0);

    CSumEff copy(series);
    EXPECT_FALSE(copy.IsOwnedByDocument());
    EXPECT_EQ(copy.GetCompute(), &FillYears);
    copy.SetAt(0, 99.0);
    EXPECT_EQ(series.GetAtOrZero(0), 10.0);
}

}  // namespace
