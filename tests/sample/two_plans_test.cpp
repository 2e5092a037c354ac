// Two plans open at once: each is given its own plan for its work, so one
// built and recalculated inside the other's scope gives the figures it gives
// alone, and so does the other. Each keeps its recalculation's working state
// (buffers, spare effects, kept figures) in its own context, so two plans
// recalculated by turns, or at once on two threads, give their own figures.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

#include "document/moxdoc.h"
#include "document/plan_totals.h"
#include "sample/sample_couple.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "tests/sample/sample_couple_fixture.h"

namespace {

// The couple, or its variant with higher inflation, built and recalculated.
void Build(CMoxDoc& doc, bool variant) {
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    if (variant) doc.GetNamedRates().SetInflationRate(0.05);
    doc.Recalc(nullptr, false, false);
}

Figures Alone(bool variant) {
    CMoxDoc doc;
    Build(doc, variant);
    return FiguresOf(doc);
}

class TwoPlans : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.IsComplete()); }
    CShippedData data{kRuntimeFolder};
    ScopedFixedTime today{SampleCoupleToday()};
};

TEST_F(TwoPlans, TheSecondBuiltInsideTheFirstsScopeGivesEachItsOwnFigures) {
    const Figures couple = Alone(false);
    const Figures variant = Alone(true);
    ASSERT_FALSE(SameFigures(couple, variant)) << "the variant must differ to show anything";

    CMoxDoc first;
    Build(first, false);
    std::unique_ptr<CMoxDoc> second;
    {
        ScopedCurrentPlan current(&first);
        second = std::make_unique<CMoxDoc>();
        EXPECT_EQ(CurrentPlan(), &first) << "making a plan leaves the current one current";
        Build(*second, true);
        EXPECT_EQ(CurrentPlan(), &first);
    }
    first.SetDirty(kDirtyRecalc);
    first.Recalc(nullptr, false, false);
    second->SetDirty(kDirtyRecalc);
    second->Recalc(nullptr, false, false);
    // A second recalculation sums in another order: the last digits may move.
    for (auto [expected, doc] : {std::pair{&couple, &first}, std::pair{&variant, second.get()}}) {
        Figures found = FiguresOf(*doc);
        EXPECT_NEAR(found.statusAmount, expected->statusAmount, 1e-6);
        found.statusAmount = expected->statusAmount;
        EXPECT_TRUE(SameFigures(*expected, found, 1e-9));
    }
}

// The household built and recalculated once, as the program opens it.
void BuildHousehold(CMoxDoc& doc, const SampleHousehold& household) {
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    household.build(doc);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
}

void RecalcAgain(CMoxDoc& doc) {
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
}

// Built, then recalculated again that many times, with no other plan about.
Figures RecalculatedAlone(const SampleHousehold& household, int again) {
    CMoxDoc doc;
    BuildHousehold(doc, household);
    for (int i = 0; i < again; ++i) RecalcAgain(doc);
    return FiguresOf(doc);
}

constexpr int kAgain = 3;

TEST_F(TwoPlans, RecalculatedByTurnsEachGivesItsFiguresAlone) {
    const Figures couple = RecalculatedAlone(kSampleCouple, kAgain);
    const Figures family = RecalculatedAlone(kSampleFamily, kAgain);
    ASSERT_FALSE(SameFigures(couple, family, 1e-9));

    CMoxDoc first;
    CMoxDoc second;
    BuildHousehold(first, kSampleCouple);
    BuildHousehold(second, kSampleFamily);
    for (int i = 0; i < kAgain; ++i) {
        RecalcAgain(first);
        RecalcAgain(second);
    }
    EXPECT_TRUE(SameFigures(couple, FiguresOf(first)));
    EXPECT_TRUE(SameFigures(family, FiguresOf(second)));
}

TEST_F(TwoPlans, RecalculatedAtOnceOnTwoThreadsEachGivesItsFiguresAlone) {
    const Figures couple = RecalculatedAlone(kSampleCouple, kAgain);
    const Figures family = RecalculatedAlone(kSampleFamily, kAgain);

    CMoxDoc first;
    CMoxDoc second;
    BuildHousehold(first, kSampleCouple);
    BuildHousehold(second, kSampleFamily);
    std::thread other([&second] {
        for (int i = 0; i < kAgain; ++i) RecalcAgain(second);
    });
    for (int i = 0; i < kAgain; ++i) RecalcAgain(first);
    other.join();
    EXPECT_TRUE(SameFigures(couple, FiguresOf(first)));
    EXPECT_TRUE(SameFigures(family, FiguresOf(second)));
}

#ifndef NDEBUG
// A computed series with its calculation and no plan to compute over is a
// programming error, never an empty result.
TEST(TwoPlansDeathTest, ASeriesComputedWithoutAPlanAsserts) {
    CSumEff series;
    series.Init(0, PlanSeriesCalculations()[static_cast<size_t>(DocSeries::NetWorth)]);
    EXPECT_DEATH(series.RecalcIfDirty(), "needs a plan|plan was given none");
}
#endif

}  // namespace
