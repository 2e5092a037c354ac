// Solve It on the sample couple: every trial a full recalculation.

#include <gtest/gtest.h>

#include "core/assumption_item.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/document/counting_doc.h"
#include "tests/sample/sample_couple_fixture.h"

namespace {

TEST(SampleCoupleSolveIt, EndsWithinTwentyFourRecalculationsAndPutsThePlanBack) {
    CShippedData data(kRuntimeFolder);
    ASSERT_TRUE(data.IsComplete());
    ScopedFixedTime today(SampleCoupleToday());
    CountingDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    doc.GetAssumptions().RecalcPlan(false);
    const Figures before = FiguresOf(doc);
    // 5: the share of living expenses funded after retirement; 1: the first
    // person's retirement age.
    for (uint32_t id : {5U, 1U}) {
        SCOPED_TRACE(id);
        doc.recalcs = 0;
        CAssumptionItem item(id, 1, &doc.GetAssumptions(), doc.GetAssumptions().AssumptionCurrentValue(id), true);
        const SolveState state = item.SolveForAssumption(true);
        EXPECT_GE(static_cast<int>(state), 0);
        EXPECT_LE(static_cast<int>(state), 3);
        EXPECT_LE(doc.recalcs, 24);
        EXPECT_TRUE(SameFigures(before, FiguresOf(doc), 1e-9)) << "the plan as it was before the search";
    }
}

}  // namespace
