#include "portfolio/asset_class.h"

#include <cmath>

#include <gtest/gtest.h>

#include "asset_tables_fake.h"

namespace {

struct ReturnCase {
    int year;
    int years;
    double expected;
    const char* why;
};

TEST(AssetClass, HistoricalReturnIsTheGeometricMeanOfWholeWindows) {
    const auto assetClass = MakeClass(-1, 0.08, 2000, {0.10, -0.10, 0.05});
    const ReturnCase cases[] = {
        {2000, 1, 0.10, "first year of data, one year"},
        {2000, 0, 0.10, "fewer than two years is one year"},
        {2000, 2, 0.0, "the window starts before the data"},
        {2001, 2, -0.0050126, "10 % then -10 %"},
        {2002, 3, std::cbrt(1.1 * 0.9 * 1.05) - 1.0, "three years"},
        {1999, 1, 0.0, "before the data"},
        {2003, 1, 0.0, "after the data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(assetClass->HistoricalReturn(CSDate(c.year, 7), c.years).Get(), c.expected, 1e-7);
    }
}

TEST(AssetClass, BestAndWorstOverEveryWindowOfTheData) {
    const auto losing = MakeClass(-1, 0.08, 2000, {-0.20, -0.05, -0.10, -0.30});
    EXPECT_DOUBLE_EQ(losing->BestReturn(CSDate(2000, 12), 1).Get(), -0.05) << "the least negative";
    EXPECT_DOUBLE_EQ(losing->WorstReturn(CSDate(2000, 12), 1).Get(), -0.30);
    EXPECT_NEAR(losing->BestReturn(CSDate(2001, 12), 2).Get(), std::sqrt(0.95 * 0.9) - 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(losing->BestReturn(CSDate(2000, 12), 2).Get(), 0.0)
        << "a window that starts before the data counts as 0";
    EXPECT_DOUBLE_EQ(losing->BestReturn(CSDate(2004, 12), 1).Get(), 0.0) << "no window ends within the data";

    // A damaged file can end the history in the last year a date holds:
    // the walk must end there rather than wrap round to the earliest months.
    losing->SetHistoryEndYear(4629);
    EXPECT_DOUBLE_EQ(losing->WorstReturn(CSDate(2000, 12), 1).Get(), -0.30);
}

TEST(AssetClass, ColorsByIdAndTheTablesRepeat) {
    struct Case {
        int16_t id;
        uint32_t color;
        const char* why;
    };
    const Case cases[] = {
        {0, MakeColorRef(255, 255, 255), "unclassified is white"},
        {-1, MakeColorRef(0, 0, 255), "first built-in"},
        {-2, MakeColorRef(255, 0, 0), "second built-in"},
        {-7, MakeColorRef(0, 128, 0), "last built-in"},
        {-8, MakeColorRef(0, 0, 255), "beyond the built-in table: it starts over"},
        {1, MakeColorRef(0, 255, 255), "first plan class"},
        {6, MakeColorRef(0, 0, 0), "last plan class"},
        {7, MakeColorRef(0, 255, 255), "beyond the plan table: it starts over"},
        {-32768, MakeColorRef(0, 0, 255), "the most negative id: 32768 is 4681 rounds of the table and one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CAssetClass(c.id, "", 0, 0, 0, 0, 0, 0).GetColor(), c.color);
    }
}

TEST(AssetClassList, FindByIdFallsBackToTheUnclassifiedClass) {
    CAssetClassA list;
    list.Add(MakeClass(-1, 0.07));
    list.Add(MakeClass(0, 0.0));
    list.Add(MakeClass(-2, 0.09));
    EXPECT_EQ(list.FindById(-2)->GetId(), -2);
    EXPECT_EQ(list.FindById(3)->GetId(), 0) << "a plan class the table lacks";
    CAssetClassA withoutUnclassified;
    withoutUnclassified.Add(MakeClass(-1, 0.07));
    EXPECT_EQ(withoutUnclassified.FindById(-5), nullptr);
}

}  // namespace
