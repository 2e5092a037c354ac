#include "core/recalc_context.h"

#include <gtest/gtest.h>

#include "core/cell_array.h"
#include "core/month_date.h"

namespace {

// A series borrowed again is a new one: the range asked for with zero cells,
// or empty, whatever the earlier use left in it.
TEST(ScratchSeries, ServesEachUseAsANewSeries) {
    CRecalcContext context;
    CRecalcContext* const contexts[] = {&context, nullptr};
    for (CRecalcContext* used : contexts) {
        SCOPED_TRACE(used != nullptr ? "from the context" : "without a context");
        {
            const CScratchSeries first(used, CSDate(2020, 1), CSDate(2030, 12));
            first->Fill(7.0);
        }
        const CScratchSeries ranged(used, CSDate(2024, 3), CSDate(2025, 12));
        EXPECT_EQ(ranged->GetStart(), CSDate(2024, 3));
        EXPECT_EQ(ranged->GetEnd(), CSDate(2025, 12));
        EXPECT_EQ(ranged->GetCount(), 2);
        EXPECT_EQ(ranged->Total(), 0.0);
    }
    {
        const CScratchSeries first(&context, CSDate(2020, 1), CSDate(2030, 12));
        first->Fill(7.0);
    }
    const CScratchSeries empty(&context);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->GetStart().IsUnset());
    EXPECT_TRUE(empty->GetEnd().IsUnset());
}

// A computation within another (a limit filled from a share of salary) gets
// a series of its own while the outer one is held, and the outer one back
// as it left it.
TEST(ScratchSeries, NestedUsesGetSeriesOfTheirOwn) {
    CRecalcContext context;
    const CScratchSeries outer(&context, CSDate(2020, 1), CSDate(2022, 12));
    outer->Fill(1.0);
    {
        const CScratchSeries inner(&context, CSDate(2020, 1), CSDate(2022, 12));
        EXPECT_EQ(inner->Total(), 0.0);
        inner->Fill(5.0);
    }
    EXPECT_EQ(outer->Total(), 3.0);
    const CScratchSeries next(&context, CSDate(2020, 1), CSDate(2020, 12));
    EXPECT_EQ(next->Total(), 0.0);
}

}  // namespace
