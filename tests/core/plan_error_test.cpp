// Work that needs a plan and has none fails visibly: it is reported (a debug
// build stops, a release build writes to its log) and the caller keeps what
// marks the work undone, so that the next recalculation tries again. A change
// made while an object belongs to no plan is no such error: it waits for the
// plan that takes the object.

#include "core/plan_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effect_fixtures.h"
#include "fake_plan.h"

namespace {

int g_computed = 0;
void CountComputation(CSumEff&, CPlanContext&) { ++g_computed; }

TEST(PlanError, WorkWithoutAPlanIsReportedAndLeftUndone) {
    struct Case {
        const char* what;
        // Runs the work; answers whether the caller's mark of work to do
        // (a stale series, a generator to rebuild) is still set.
        std::function<bool(FakePlan& plan)> run;
        // The reports expected; none when the work had what it needs.
        std::vector<std::string> reports;
        bool stillMarked;
        // The bits the plan hears.
        DocDirtyFlags planHears;
    };
    const Case cases[] = {
        {"a series with its calculation and no plan",
         [](FakePlan&) {
             CSumEff series;
             series.Init(0, CountComputation);
             series.RecalcIfDirty();
             return series.TestFlag(CSumEff::kStale) && g_computed == 0;
         },
         {"computing a series"},
         true,
         0},
        {"a series of a plan",
         [](FakePlan& plan) {
             CSumEff series;
             series.Init(0, CountComputation);
             series.MakeDocumentMember(plan, nullptr);
             series.RecalcIfDirty();
             return series.TestFlag(CSumEff::kStale) || g_computed != 1;
         },
         {},
         false,
         0},
        {"a generator changed before a plan's list takes it",
         [](FakePlan& plan) {
             auto generator =
                 std::make_unique<CTestGen>("Rent", CFlagSet::Of({1, 9}), CSDate(2030, 1), CSDate(2031, 12), 10.0);
             generator->ClearFlags(CEffGen::kAllFlags);
             generator->MarkDirty(CEffGen::kFlagRebuild);
             CTestGen& added = *generator;
             plan.generators.Add(std::move(generator));
             return added.TestFlagBit(CEffGen::kFlagRebuild);
         },
         {},
         true,
         kDirtyRecalc},
        {"a clean generator a plan's list takes",
         [](FakePlan& plan) {
             auto generator =
                 std::make_unique<CTestGen>("Rent", CFlagSet::Of({1, 9}), CSDate(2030, 1), CSDate(2031, 12), 10.0);
             generator->ClearFlags(CEffGen::kAllFlags);
             CTestGen& added = *generator;
             plan.generators.Add(std::move(generator));
             return added.TestFlagBit(CEffGen::kFlagRebuild);
         },
         {},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> reports;
        ScopedPlanErrorListener listener([&](const char* work) { reports.emplace_back(work); });
        FakePlan plan;
        g_computed = 0;
        EXPECT_EQ(c.run(plan), c.stillMarked);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(plan.dirty, c.planHears);
    }
}

#ifdef NDEBUG
TEST(PlanError, AReleaseBuildWritesTheErrorToItsLog) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(RequirePlan(nullptr, "filing an effect"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "mox: filing an effect needs a plan and has none\n");
}
#else
TEST(PlanErrorDeathTest, ADebugBuildStops) {
    EXPECT_DEATH(RequirePlan(nullptr, "filing an effect"), "plan was given none");
}
#endif

TEST(PlanError, TheListenerHearsOnlyForItsScope) {
    std::vector<std::string> outer;
    ScopedPlanErrorListener first([&](const char* work) { outer.emplace_back(work); });
    {
        std::vector<std::string> inner;
        ScopedPlanErrorListener second([&](const char* work) { inner.emplace_back(work); });
        EXPECT_FALSE(RequirePlan(nullptr, "inner"));
        EXPECT_EQ(inner, std::vector<std::string>{"inner"});
    }
    int plan = 0;
    EXPECT_TRUE(RequirePlan(&plan, "with a plan"));
    EXPECT_FALSE(RequirePlan(nullptr, "outer"));
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}

}  // namespace
