// The average tax rate pages' texts and the tax-return check, with the
// shipped string table and tax-rate table.

#include "pages/model/tax_rate_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interview/model/sample_couple_plan.h"

namespace tax_rate_entry_test {

using TaxRateEntryTest = SampleCouplePlan;

TEST_F(TaxRateEntryTest, RatesShowUpToThreeDecimals) {
    EXPECT_EQ(TaxRatePercentText(0.23), "23%");
    EXPECT_EQ(TaxRatePercentText(0.235), "23.5%");
    EXPECT_EQ(TaxRatePercentText(0.12345), "12.345%");
    EXPECT_EQ(TaxRatePercentText(0.0), "0%");
}

TEST_F(TaxRateEntryTest, TaxReturnFiguresAboveSixtyPercentAreRefused) {
    std::string rate, highest;
    EXPECT_TRUE(TaxReturnRateTooHigh(30000, 0, 45000, &rate, &highest));
    EXPECT_EQ(rate, "67%") << "66.67 rounded up";
    EXPECT_EQ(highest, "60%");
    EXPECT_FALSE(TaxReturnRateTooHigh(30000, 0, 0, &rate, &highest)) << "no income gives 0";
    EXPECT_FALSE(TaxReturnRateTooHigh(27000, 0, 45000, &rate, &highest)) << "exactly 60 %";
}

TEST_F(TaxRateEntryTest, BracketTextsRunFromUnderToOver) {
    const std::vector<std::string> texts = TaxBracketTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front().rfind("Under $", 0), 0u);
    EXPECT_NE(texts[1].find(" to $"), std::string::npos);
    EXPECT_EQ(texts.back().rfind("Over $", 0), 0u);
}

}  // namespace tax_rate_entry_test
