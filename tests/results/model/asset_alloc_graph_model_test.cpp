// The asset-allocation graphs' model on the sample couple and the shipped
// classes and suggested mixes: the mixes in money, the yearly returns and
// growth over the range, the statistics' placement, the engine set-up of
// each id, the pop-up texts and the value ranges.

#include "results/model/asset_alloc_graph_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace asset_alloc_graph_model_test {

using namespace asset_alloc_graph;

class AllocGraphModel : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        doc.Recalc(nullptr, false, false);
    }
    CAssetAllocGphModel Model(short id, const CInvPort* portfolio) {
        CAssetAllocGphModel model;
        model.SetPlan(&doc);
        model.SetId(id);
        model.SetPortfolio(portfolio);
        return model;
    }
    // A plan class (reference 1) with the yearly returns from the year on.
    AssetClassRef AddPlanClass(int firstYear, const std::vector<double>& returns) {
        auto c = std::make_unique<CAssetClass>(int16_t{1}, "Own", 0.05, -0.02, 0.09, 0.01, 0.08, 0.0);
        c->SetHistoryStartYear(firstYear);
        c->SetHistoryEndYear(firstYear + static_cast<int>(returns.size()) - 1);
        for (size_t i = 0; i < returns.size(); ++i) c->GetHistory().SetAt(static_cast<int>(i), returns[i]);
        c->SetHistoryAverage(0.04);
        doc.GetAssetClasses().Add(std::move(c));
        return AssetClassRef(1);
    }
    // A portfolio outside the plan's list, with its holdings given.
    std::unique_ptr<CTaxablePort> Standalone(double rate) {
        return std::make_unique<CTaxablePort>("Standalone", rate, CSDate(2040, 1));
    }
};

TEST_F(AllocGraphModel, TheSuggestedMixInMoneyIsItsSharesOfTheCurrentTotal) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetSettings().SetForeignContentOption(true);
    // No holdings: the shares times 1.0.
    auto empty = Standalone(0.051);
    CAssetAllocGphModel model = Model(kPlannedMix, empty.get());
    model.Build();
    const CAssetAlloc* mix = model.GetMixAllocation();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->GetName(), "Portfolio 7");
    std::vector<double> shares;
    for (int i = 0; i < mix->GetMix().GetCount(); ++i)
        if (mix->GetMix().At(i).value != 0.0) shares.push_back(mix->GetMix().At(i).value.Get());
    ASSERT_EQ(model.GetRowCount(), static_cast<short>(shares.size()));
    EXPECT_EQ(model.GetColumnCount(), 1);
    for (size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(model.GetData()[i], shares[i], 1e-12) << i;

    // With holdings: the shares of their total, 40,000.
    auto held = Standalone(0.051);
    held->GetHoldings().InsertValue({30000.0, AssetClassRef(-3)});
    held->GetHoldings().InsertValue({10000.0, AssetClassRef(-1)});
    model.SetPortfolio(held.get());
    model.Build();
    double sum = 0.0;
    for (size_t i = 0; i < shares.size(); ++i) {
        EXPECT_NEAR(model.GetData()[i], shares[i] * 40000.0, 1e-6) << i;
        sum += model.GetData()[i];
    }
    EXPECT_NEAR(sum, 40000.0, 1e-6);
}

// A return planned above the highest suggested mix (6.9 %) and below the
// lowest (2.42 %) suggests the riskiest and the safest mix: never the sets'
// empty "Unknown" entry, a pie of one class nobody can buy.
TEST_F(AllocGraphModel, AReturnOutsideTheSuggestedMixesSuggestsTheNearestOfThem) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetSettings().SetForeignContentOption(true);
    struct Case {
        double rate;
        const char* mix;
    };
    for (const Case c : {Case{0.09, "Portfolio 11"}, Case{0.01, "Portfolio 1"}}) {
        SCOPED_TRACE(c.rate);
        auto portfolio = Standalone(c.rate);
        CAssetAllocGphModel model = Model(kPlannedMix, portfolio.get());
        model.Build();
        ASSERT_NE(model.GetMixAllocation(), nullptr);
        EXPECT_EQ(model.GetMixAllocation()->GetName(), c.mix);
        ASSERT_GT(model.GetRowCount(), 0);
        for (int r = 0; r < model.GetRowCount(); ++r) EXPECT_NE(model.GetRowLabel(r), "Unknown");
    }
}

TEST_F(AllocGraphModel, BothMixesListEveryClassOfEitherInAscendingReferenceOrder) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetSettings().SetForeignContentOption(true);
    auto portfolio = Standalone(0.051);
    // GICs (-7) lie in no suggested mix; the plan's own class neither.
    AddPlanClass(2000, {0.05});
    portfolio->GetHoldings().InsertValue({5000.0, AssetClassRef(1)});
    portfolio->GetHoldings().InsertValue({20000.0, AssetClassRef(-7)});
    portfolio->GetHoldings().InsertValue({25000.0, AssetClassRef(-3)});
    CAssetAllocGphModel model = Model(kBothMixes, portfolio.get());
    model.Build();
    ASSERT_EQ(model.GetColumnCount(), 2);
    const int rows = model.GetRowCount();
    std::vector<int16_t> order;
    for (int r = 0; r < rows; ++r) order.push_back(model.GetRowClass(r).GetRaw());
    // Portfolio 7 (unlimited) holds -2 to -6; -7 and 1 only now.
    EXPECT_EQ(order, (std::vector<int16_t>{-7, -6, -5, -4, -3, -2, 1}));
    const std::vector<double> data = model.GetData();
    const auto cell = [&](int r, int c) { return data[static_cast<size_t>(r * 2 + c)]; };
    EXPECT_EQ(cell(0, 0), 20000.0);
    EXPECT_EQ(cell(0, 1), 0.0) << "held, not suggested";
    EXPECT_EQ(cell(6, 1), 0.0);
    EXPECT_EQ(cell(1, 0), 0.0) << "suggested, not held";
    EXPECT_NEAR(cell(4, 1), 0.49 * 50000.0, 1e-6) << "Canadian Bonds";
    EXPECT_EQ(model.GetRowLabel(6), "Own");
    EXPECT_EQ(model.GetColour(0), ResolveAssetClassRef(AssetClassRef(-7))->GetColor());
}

TEST_F(AllocGraphModel, OneOverallMixDrawsTheOneMixOverEveryPortfoliosHoldings) {
    ASSERT_TRUE(doc.GetSettings().GetOneOverallMix());
    CAssetAllocGphModel model = Model(kCurrentMix, doc.GetSelfTaxDefPort());
    EXPECT_EQ(model.GetPortfolio(), doc.GetJointTaxablePort()) << "whose planned return chooses the one mix";
    model.Build();
    double total = 0.0;
    for (double v : model.GetData()) total += v;
    EXPECT_NEAR(total, 225000.0, 0.5);
    // The title names no portfolio.
    EXPECT_EQ(model.GetSetup().titles[1], "");

    doc.GetSettings().SetOneInvestmentMix(false);
    EXPECT_EQ(model.GetPortfolio(), doc.GetSelfTaxDefPort());
    EXPECT_EQ(model.GetSetup().titles[1], doc.GetSelfTaxDefPort()->GetName());
}

TEST_F(AllocGraphModel, YearlyReturnsStandInTheRowOfTheirSignWithZeroAmongTheNegatives) {
    const AssetClassRef own = AddPlanClass(2003, {0.10, 0.0, -0.05, 0.02});
    CAssetAllocGphModel model = Model(kClassHistorical, nullptr);
    model.SetAssetClass(own);
    model.Build();
    EXPECT_EQ(model.GetRangeStart(), CSDate(2003, 1));
    EXPECT_EQ(model.GetRangeEnd(), CSDate(2006, 12));
    ASSERT_EQ(model.GetRowCount(), 3);
    ASSERT_EQ(model.GetColumnCount(), 4);
    const std::vector<double> expected{10, 0, 0,  2,   // positive years
                                       0,  0, -5, 0,   // zero or negative
                                       4,  4, 4,  4};  // the class's average
    const std::vector<double> data = model.GetData();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(data[i], expected[i], 1e-9) << i;
    EXPECT_EQ(model.GetColumnLabel(0), "'03");
    EXPECT_EQ(model.GetHoverText(2, 1), "Average Return:  " + FormatDecimals(4.0, 1) + "%");
    EXPECT_EQ(model.GetHoverText(1, 2), "Return for 2005:  " + FormatDecimals(-5.0, 1) + "%");
}

TEST_F(AllocGraphModel, TheMixsYearlyReturnsSpanItsRangeWithThePlannedRateAsThirdRow) {
    CInvPort* joint = doc.GetJointTaxablePort();
    doc.GetSettings().SetOneInvestmentMix(false);
    CAssetAllocGphModel model = Model(kMixHistorical, joint);
    model.Build();
    const CPlannedAlloc* entry = model.GetSelectedItem();
    ASSERT_NE(entry, nullptr);
    const int columns = model.GetColumnCount();
    ASSERT_GE(columns, 2);
    EXPECT_EQ(columns, model.GetRangeEnd().GetYear() - model.GetRangeStart().GetYear() + 1);
    const std::vector<double> data = model.GetData();
    for (int c = 0; c < columns; ++c) EXPECT_NEAR(data[static_cast<size_t>(2 * columns + c)], 5.0, 1e-9);
    const std::string planned = "Planned Return:  " + FormatDecimals(5.0, 1) + "%";
    EXPECT_EQ(model.GetHoverText(2, 0), planned);
}

TEST_F(AllocGraphModel, YearsAreLabelledWithTwoDigitsAndAnApostropheFrom2000) {
    CAssetAllocGphModel model = Model(kClassHistorical, nullptr);
    model.SetAssetClass(AssetClassRef(-1));
    model.Build();
    ASSERT_EQ(model.GetRangeStart(), CSDate(1990, 1));
    EXPECT_EQ(model.GetColumnLabel(0), "90");
    EXPECT_EQ(model.GetColumnLabel(15), "'05");
}

TEST_F(AllocGraphModel, GrowthStartsAtTheStartYearWithZerosBeforeIt) {
    doc.GetSettings().SetOneInvestmentMix(false);
    CInvPort* joint = doc.GetJointTaxablePort();
    CAssetAllocGphModel model = Model(kMixGrowth, joint);
    model.Build();
    const int first = model.GetRangeStart().GetYear();
    model.SetGrowthStartYear(first + 2);
    model.Build();
    EXPECT_EQ(model.GetRangeStart().GetYear(), first) << "the range stays";
    EXPECT_EQ(model.GetRangeDate2(), CSDate(first + 2, model.GetRangeStart().GetMonth()));
    const std::vector<double> data = model.GetData();
    ASSERT_GE(data.size(), 4u);
    EXPECT_EQ(data[0], 0.0);
    EXPECT_EQ(data[1], 0.0);
    const CPlannedAlloc* entry = model.GetSelectedItem();
    const double r2 = entry->MixHistoricalReturn(true, CSDate(first + 2, 1), 1).Get();
    const double r3 = entry->MixHistoricalReturn(true, CSDate(first + 3, 1), 1).Get();
    EXPECT_NEAR(data[2], 1000.0 * (1.0 + r2), 1e-6);
    EXPECT_NEAR(data[3], data[2] * (1.0 + r3), 1e-6);
}

TEST_F(AllocGraphModel, StatisticsStandInTheirOwnColumnAndTheLikelyRangeInEvery) {
    const AssetClassRef own = AddPlanClass(2000, {0.05});
    CAssetAllocGphModel model = Model(kClassStatistics, nullptr);
    model.SetAssetClass(own);
    model.Build();
    ASSERT_EQ(model.GetRowCount(), 5);
    ASSERT_EQ(model.GetColumnCount(), 3);
    // Minimum 1-year -2 %, expected 5 %, maximum 5-year 9 %, likely 1-8 %.
    const std::vector<double> expected{-2, 0, 0,  //
                                       0,  5, 0,  //
                                       0,  0, 9,  //
                                       1,  1, 1,  //
                                       8,  8, 8};
    const std::vector<double> data = model.GetData();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(data[i], expected[i], 1e-9) << i;
    EXPECT_EQ(model.GetColumnLabel(1), "Expected 5 year Return");
    EXPECT_EQ(model.GetHoverText(2, 2), FormatDecimals(9.0, 1) + "%");

    double low = 0.0, high = 0.0;
    ASSERT_TRUE(model.TakeValueRange(low, high));
    EXPECT_NEAR(low, -2.0, 1e-9);
    EXPECT_NEAR(high, 9.0, 1e-9);
    // Over every built-in class, 0 included; computed once.
    model.SetCommonScale(true);
    ASSERT_TRUE(model.TakeValueRange(low, high));
    EXPECT_LT(low, 0.0);
    EXPECT_GT(high, 9.0);
    double againLow = 0.0, againHigh = 0.0;
    EXPECT_FALSE(model.TakeValueRange(againLow, againHigh));
    model.SetCommonStart(CSDate(2001, 1));
    EXPECT_TRUE(model.TakeValueRange(againLow, againHigh)) << "a setter marks the range stale";
}

// The page makes its growth graph while the plan's return may lie above
// every suggested mix: the shared scale it measures then is that of the
// mixes it scans, and holds the growth shown once the return comes back.
TEST_F(AllocGraphModel, TheGrowthScaleMeasuredWhileTheReturnIsOutsideTheMixesHoldsTheirGrowth) {
    doc.GetSettings().SetOneInvestmentMix(false);
    CInvPort* joint = doc.GetJointTaxablePort();
    ASSERT_TRUE(joint->SetPlannedReturn(0, 0.08));
    CAssetAllocGphModel model = Model(kMixGrowth, joint);
    model.SetGraphDate(TodaySDate());
    model.SetUseCommonStart(true);
    model.SetCommonStart(CAssetAllocGphModel::GetLatestClassDataDate(true));
    model.SetCommonScale(true);
    model.SetRateRange(doc.GetFrontierLowerBound(), doc.GetFrontierUpperBound(), 0.005);
    double low = 0.0, high = 0.0;
    ASSERT_TRUE(model.TakeValueRange(low, high));
    EXPECT_EQ(low, 0.0);
    EXPECT_GT(high, 1000.0) << "at least the $1,000 invested";

    ASSERT_TRUE(joint->SetPlannedReturn(0, 0.05));
    model.Build();
    const std::vector<double> growth = model.GetData();
    ASSERT_FALSE(growth.empty());
    EXPECT_LE(*std::max_element(growth.begin(), growth.end()), high) << "the bars stay under the top of the axis";
}

TEST_F(AllocGraphModel, AnotherIdHasOneEmptyCell) {
    CAssetAllocGphModel model = Model(57, doc.GetJointTaxablePort());
    model.Build();
    EXPECT_EQ(model.GetRowCount(), 1);
    EXPECT_EQ(model.GetColumnCount(), 1);
    EXPECT_EQ(model.GetData(), std::vector<double>{0.0});
    EXPECT_EQ(model.GetRangeStart(), TodaySDate());
    double low = 0.0, high = 0.0;
    EXPECT_FALSE(model.TakeValueRange(low, high));
}

TEST_F(AllocGraphModel, AClassReferenceNamingNoClassReadsUnknown) {
    doc.GetSettings().SetOneInvestmentMix(false);
    auto portfolio = Standalone(0.05);
    portfolio->GetHoldings().InsertValue({1000.0, AssetClassRef(42)});
    CAssetAllocGphModel model = Model(kCurrentMix, portfolio.get());
    model.Build();
    ASSERT_EQ(model.GetRowCount(), 1);
    EXPECT_EQ(model.GetRowLabel(0), "Unknown");
    EXPECT_EQ(model.GetColour(0), MakeColorRef(255, 255, 255));
}

TEST_F(AllocGraphModel, TheCommonScaleScansTheTargetReturnsAndEndsWithoutAStep) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetSettings().SetForeignContentOption(true);
    CAssetAllocGphModel model = Model(kMixStatistics, doc.GetJointTaxablePort());
    model.SetCommonScale(true);
    const auto range = [&](CCell lowest, CCell highest, CCell step) {
        model.SetRateRange(lowest, highest, step);
        std::pair<double, double> r;
        model.GetValueRange(r.first, r.second);
        return r;
    };
    // Portfolio 2 (2.86 %) and 11 (6.90 %) of the unlimited set.
    const auto one = range(0.0286, 0.069, 0.0);
    EXPECT_NEAR(one.first, -0.6, 1e-9) << "a step of 0 measures the lowest return once";
    EXPECT_NEAR(one.second, 4.4, 1e-9);
    const auto notFinite = range(0.0286, std::numeric_limits<double>::infinity(), 0.001);
    EXPECT_NEAR(notFinite.first, -0.6, 1e-9);
    const auto scanned = range(0.0286, 0.069, 0.001);
    EXPECT_NEAR(scanned.first, -17.4, 1e-9);
    EXPECT_NEAR(scanned.second, 17.8, 1e-9);
}

// The engine set-up of each id.
TEST_F(AllocGraphModel, EachIdSetsUpTheEngineItsOwnWay) {
    struct Case {
        short id;
        int chartType;
        int titleFont;
        unsigned drawFlags;
        unsigned style;
        bool seriesValue14;
        const char* unit;
        std::vector<int> seriesTypes;
        int axisTicks;
    };
    const Case cases[] = {
        {kPlannedMix, 3, 3, 0x2800, 6, false, "", {}, -1},
        {kCurrentMix, 3, 3, 0x2800, 6, false, "", {}, -1},
        {kBothMixes, 3, 9, 0x0810, 6, false, "", {}, -1},
        {kMixHistorical, 0, 9, 0x4870, 1, true, "%", {2, 2, 3}, 1},
        {kClassHistorical, 0, 9, 0x4870, 1, true, "%", {2, 2, 3}, 1},
        {kMixGrowth, 0, 9, 0x4870, 1, true, "", {}, 1},
        {kClassGrowth, 0, 9, 0x4870, 1, true, "", {}, 1},
        {kMixStatistics, 0, 9, 0x0870, 1, true, "%", {2, 2, 2, 6, 6}, 0},
        {kClassStatistics, 0, 9, 0x0870, 1, true, "%", {2, 2, 2, 6, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CAssetAllocGphModel model = Model(c.id, doc.GetJointTaxablePort());
        const asset_alloc_graph::Setup setup = model.GetSetup();
        EXPECT_EQ(setup.chartType, c.chartType);
        EXPECT_EQ(setup.titleFont, c.titleFont);
        EXPECT_EQ(setup.drawFlags, c.drawFlags);
        EXPECT_EQ(setup.style, c.style);
        EXPECT_EQ(setup.seriesValue14, c.seriesValue14);
        EXPECT_EQ(setup.unitSymbol, c.unit);
        EXPECT_EQ(setup.seriesTypes, c.seriesTypes);
        EXPECT_EQ(setup.axisTicks, c.axisTicks);
    }
}

TEST_F(AllocGraphModel, TitlesNameTheRetirementPeriodThePortfolioAndTheStartYear) {
    doc.GetSettings().SetOneInvestmentMix(false);
    CInvPort* joint = doc.GetJointTaxablePort();
    CAssetAllocGphModel model = Model(kCurrentMix, joint);
    const CSDate firstRetirement = CSDate::MakeSymbolic(event_date::kFirstRetirement).Resolve(doc.GetEventDateSource());
    model.SetGraphDate(firstRetirement.MinusMonths(1));
    EXPECT_EQ(model.GetSetup().titles[0], "Current Pre-retirement Investment Mix");
    model.SetGraphDate(firstRetirement);
    EXPECT_EQ(model.GetSetup().titles[0], "Current Post-retirement Investment Mix");

    model.SetId(kBothMixes);
    EXPECT_EQ(model.GetSetup().titles[0], joint->GetName() + " Portfolio");
    const std::string& captions = model.GetSetup().titles[1];
    EXPECT_EQ(captions.substr(0, captions.find('|')), "Current Investment Mix");

    model.SetId(kMixHistorical);
    model.Build();
    EXPECT_EQ(model.GetSetup().titles[0],
              "Historical yearly return since " + std::to_string(model.GetRangeStart().GetYear()));
    model.SetId(kMixGrowth);
    EXPECT_EQ(model.GetSetup().titles[0], "Investment Growth for $" + FormatMoney(1000.0, 0));
}

}  // namespace asset_alloc_graph_model_test
