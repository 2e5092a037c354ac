// The tax-rate table the build writes from data/taxrates.txt, against the
// published 2026 figures it was derived from.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tax/tax_rate_table.h"
#include "tests/tax/shipped_data.h"

namespace {

constexpr uint32_t kOntario = 8;
constexpr uint32_t kQuebec = 10;

class ShippedTaxRatesTest : public ShippedStringTableTest {
protected:
    void SetUp() override {
        ShippedStringTableTest::SetUp();
        m_table = std::make_unique<CTaxRateTable>(ShippedTaxRateTablePath());
    }
    const CTaxRateTable& Table() const { return *m_table; }

private:
    std::unique_ptr<CTaxRateTable> m_table;
};

TEST_F(ShippedTaxRatesTest, HoldsThirteenRegionsOf2026) {
    ASSERT_FALSE(Table().IsDefault());
    EXPECT_EQ(Table().GetDataYear(), 2026);
    EXPECT_EQ(Table().GetRegionCount(), 13u);
    EXPECT_EQ(Table().GetBracketCount(), 20u);
    EXPECT_EQ(Table().GetRegionName(0), "Alberta");
    EXPECT_EQ(Table().FindRegion("Ontario"), kOntario);
    EXPECT_EQ(Table().FindRegion("Quebec"), kQuebec);
    EXPECT_EQ(Table().GetRegionName(12), "Yukon");
    EXPECT_EQ(Table().GetThreshold(2), 20000.0) << "a new plan's bracket starts at 20,000";
    EXPECT_EQ(Table().GetThreshold(19), 1000000.0);
}

TEST_F(ShippedTaxRatesTest, AverageRatesOfOntarioAndQuebec) {
    EXPECT_EQ(Table().GetAverageRatePercent(kOntario, Table().FindBracket(55000.0)), 15.0);
    EXPECT_EQ(Table().GetAverageRatePercent(kOntario, Table().FindBracket(110000.0)), 23.0);
    EXPECT_EQ(Table().GetRateB(kOntario, Table().FindBracket(110000.0)), 0.0) << "B is Quebec's alone";
    const uint32_t bracket = Table().FindBracket(110000.0);
    EXPECT_EQ(Table().GetRateA(kQuebec, bracket), 13.0) << "federal tax after the abatement";
    EXPECT_EQ(Table().GetRateB(kQuebec, bracket), 14.0) << "Quebec tax";
}

TEST_F(ShippedTaxRatesTest, TopMarginalRatesAreThePublishedOnes) {
    const double kTop[] = {48, 53.5, 50.4, 52.5, 54.8, 47.05, 54, 44.5, 53.53, 52, 53.31, 47.5, 48};
    for (uint32_t region = 0; region < 13; ++region) {
        SCOPED_TRACE(Table().GetRegionName(region));
        EXPECT_EQ(Table().MarginalRate(region, 99999999.99), kTop[region]);
    }
}

TEST_F(ShippedTaxRatesTest, OntarioMarginalRatesFollowThePublishedBands) {
    EXPECT_EQ(Table().MarginalRate(kOntario, 65000.0), 29.65);
    EXPECT_EQ(Table().MarginalRate(kOntario, 190000.0), 48.26);
}

}  // namespace
