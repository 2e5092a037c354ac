// The RRSP limit's estimate and store on the sample couple: the earned
// income's share meeting the year's maximum, a pension adjustment larger
// than the rest, and the plan's record replaced only on a change.

#include "pages/model/rrsp_limit_entry.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/cap.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "tax/rrsp_limit_info.h"
#include "tests/core/fake_app_constants.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace rrsp_limit_entry_test {

using RrspLimitEntryTest = SampleCouplePlan;

TEST_F(RrspLimitEntryTest, TheEarnedIncomesShareStopsAtTheMaximumAndTheLimitAtZero) {
    FakeAppConstants constants;
    constants.rrspCaps.SetCap(std::make_unique<CCap>(
        std::make_unique<CIndexedAmt>(13500.0, CSDate(2026, 1), RateSpec::FixedThousandths(0), 0.0, 0.0),
        std::make_unique<CPctOfSalary>(0.18, CFlagSet())));
    const double maximum = RrspDollarMaximum();
    EXPECT_DOUBLE_EQ(maximum, 13500.0);
    EXPECT_DOUBLE_EQ(EstimateRrspLimit(12000, 60000, 3000, maximum), 19800.0);
    EXPECT_DOUBLE_EQ(EstimateRrspLimit(12000, 100000, 3000, maximum), 22500.0) << "0.18 x 100,000 above the maximum";
    EXPECT_DOUBLE_EQ(EstimateRrspLimit(1000, 10000, 5000, maximum), 0.0) << "never below 0";
}

TEST_F(RrspLimitEntryTest, TheRecordIsReplacedOnlyWhenAFigureChanged) {
    CRrspLimitInfo& record = doc.GetTaxSettings().GetRrspLimitInfo(true);
    record.SetAmount2(2020.0);
    RrspLimitEntry entry = LoadRrspLimitEntry(record);
    doc.GetChanges().SetDirtyFlags(0);
    EXPECT_FALSE(StoreRrspLimitEntry(doc, true, entry, 30000));
    EXPECT_DOUBLE_EQ(record.GetAmount2().Value(), 2020.0) << "the year stays with the record";
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));

    entry.method = 1;
    entry.previousLimit = 12000;
    entry.earnedIncome = 60000;
    entry.pensionAdjustment = 3000;
    EXPECT_TRUE(StoreRrspLimitEntry(doc, true, entry, 30000));
    EXPECT_DOUBLE_EQ(record.GetStartingLimit().Value(), 19800.0);
    EXPECT_DOUBLE_EQ(entry.computedLimit, 19800.0);
    EXPECT_EQ(record.GetEstimate(), 0u) << "the flag is set for the notice alone";
    EXPECT_DOUBLE_EQ(record.GetAmount2().Value(), 2026.0) << "a new record takes this year";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));

    entry.method = 0;
    entry.noticeLimit = 15000;
    EXPECT_TRUE(StoreRrspLimitEntry(doc, true, entry, 30000));
    EXPECT_DOUBLE_EQ(record.GetStartingLimit().Value(), 15000.0);
    EXPECT_DOUBLE_EQ(entry.computedLimit, 19800.0) << "the estimate keeps its last figure";
    EXPECT_EQ(record.GetEstimate(), 1u);
}

}  // namespace rrsp_limit_entry_test
