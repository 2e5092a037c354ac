#include <gtest/gtest.h>

#include "core/doc_series.h"
#include "core/effect_selector.h"
#include "core/str_date.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/fake_tax_plan.h"
#include "tests/tax/two_retirements_plan.h"

namespace tax_series_test {

const CFlagSet kSelf = CFlagSet::Of({4});
const CFlagSet kSpouse = CFlagSet::Of({5});
const CFlagSet kTaxable = CFlagSet::Of({0, 6});
const CFlagSet kSalary = CFlagSet::Of({0, 6, 9});

// Rates besides the first person's 0.25 before retirement: 0.10 for the
// first person in retirement, 0.30 and 0.20 for the spouse.
class TaxSeriesTest : public TwoRetirementsPlan {
protected:
    TaxSeriesTest() {
        plan.GetTaxInfo(true, TaxPeriod::InRetirement).SetAverageRate(0.10);
        plan.GetTaxInfo(false, TaxPeriod::BeforeRetirement).SetAverageRate(0.30);
        plan.GetTaxInfo(false, TaxPeriod::InRetirement).SetAverageRate(0.20);
    }
};

TEST_F(TaxSeriesTest, JointIncomeIsSharedBetweenSpouses) {
    AddInflow(kSalary | kSelf, 60000.0);
    AddInflow(kTaxable, 2000.0);  // interest of a joint account: no owner bit
    AddInflow(kTaxable | kSelf | kSpouse, 400.0);
    AddInflow(CFlagSet::Of({0, 7}), 5000.0);  // untaxed
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {61200, 61200, 61200}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSpouse), {1200, 1200, 1200}));
}

TEST_F(TaxSeriesTest, WithoutASpouseJointIncomeIsTheFirstPersonsInFull) {
    plan.hasSpouse = false;
    AddInflow(kSalary | kSelf, 60000.0);
    AddInflow(kTaxable, 2000.0);
    AddInflow(kTaxable | kSelf | kSpouse, 400.0);
    EXPECT_TRUE(CellsNear(Series(DocSeries::TaxableIncomeSelf), {62400, 62400, 62400}));
    EXPECT_TRUE(Series(DocSeries::TaxableIncomeSpouse).IsEmpty());
    EXPECT_TRUE(Series(DocSeries::IncomeTaxSpouse).IsEmpty());
    EXPECT_EQ(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::IncomeTaxSpouse)), -1);
}

TEST_F(TaxSeriesTest, IncomeTaxTakesTheRateOfEachYearsDate) {
    // First person retires in June 2027. Series from March: the March 2027
    // cell is before retirement; from August the August 2027 one is after.
    struct Case {
        CSDate start;
        double rate2027;
        const char* why;
    };
    const Case kCases[] = {
        {CSDate(2025, 3), 0.25, "March 2027 is before the retirement date"},
        {CSDate(2025, 8), 0.10, "August 2027 is after it"},
        {CSDate(2025, 6), 0.25, "the retirement month itself is still before"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        plan.GetInflowList().RemoveByGenerator(nullptr);
        AddInflow(kSalary | kSelf, 1000.0, c.start, CSDate(2028, 12));
        plan.InvalidateSeries();
        const CSumEff& tax = Series(DocSeries::IncomeTaxSelf);
        EXPECT_EQ(tax.GetStart(), c.start);
        EXPECT_EQ(tax.GetEnd(), CSDate(2028, 12));
        EXPECT_TRUE(CellsNear(tax, {250, 250, 1000 * c.rate2027, 100}));
    }
}

TEST_F(TaxSeriesTest, ATaxSettingChangeMakesTheIncomeTaxStale) {
    AddInflow(kSalary | kSelf, 1000.0);
    EXPECT_TRUE(CellsNear(Series(DocSeries::IncomeTaxSelf), {250, 250, 250}));
    plan.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(0.40);
    EXPECT_TRUE(plan.GetSeries(DocSeries::IncomeTaxSpouse).TestFlag(CSumEff::kStale));
    EXPECT_TRUE(CellsNear(Series(DocSeries::IncomeTaxSelf), {400, 400, 400}));
}

}  // namespace tax_series_test
