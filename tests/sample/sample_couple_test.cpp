// The sample couple projected end to end on the program's own data files.

#include <gtest/gtest.h>

#include "document/moxdoc.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tax/tax_series.h"

namespace {

DocSeriesCalculations TaxCalculations() {
    DocSeriesCalculations calculations{};
    InstallTaxSeriesCalculations(calculations);
    return calculations;
}

// The couple built and recalculated once, with the clock held at its today.
class SampleCouple : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
        doc.Recalc(nullptr, false, false);
    }
    CCell At(DocSeries series, int year) { return doc.GetSeries(series).GetAtDate(CSDate(year, 12)); }

    CShippedData data{MOX_RUNTIME_DIR};
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc doc{TaxCalculations()};
    ScopedCurrentPlan current{&doc};
};

TEST_F(SampleCouple, SalariesGrowTwoAndAHalfPercentAYear) {
    EXPECT_NEAR(At(DocSeries::TotalIncome, 2026).Get(), 165000.0, 0.005);
    EXPECT_NEAR(At(DocSeries::TotalIncome, 2027).Get(), 169125.0, 0.005);
}

}  // namespace
