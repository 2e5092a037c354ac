// The spending example's growth and the OAS percentage's bounds.

#include "pages/model/economy_entry.h"

#include <gtest/gtest.h>

namespace economy_entry_test {

// Checks the growth of 1,000 at a yearly rate and which percentages are accepted, including the
// edges of both.
TEST(EconomyEntry, TodaysThousandGrowsByWholeYears) {
    // 1,000 x 1.03^10 is about 1,343.916, hence the tolerance of half a cent.
    EXPECT_NEAR(InflatedThousand(0.03, 10), 1343.92, 0.005);
    EXPECT_DOUBLE_EQ(InflatedThousand(0.03, 0), 1000.0);
    EXPECT_DOUBLE_EQ(InflatedThousand(-1.0, 5), 0.0) << "a rate not above -1";
}

TEST(EconomyEntry, TheOasPercentageIsAWholeNumberUpTo100) {
    EXPECT_TRUE(IsReductionPercent(0));
    EXPECT_TRUE(IsReductionPercent(100.9)) << "cut to 100";
    EXPECT_FALSE(IsReductionPercent(101));
    EXPECT_FALSE(IsReductionPercent(-1));
}

}  // namespace economy_entry_test
