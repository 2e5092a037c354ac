// The sample single person in Quebec projected end to end: a plan without a
// spouse, taxed at the table's Quebec rates, that works to its last month,
// with its mortgage worked out by hand and its plan file giving the same
// figures.

#include <gtest/gtest.h>

#include <cmath>

#include "core/effect.h"
#include "plan/loan.h"
#include "tax/tax_rate_table.h"
#include "tests/sample/sample_household_fixture.h"

namespace {

TEST_F(SampleSingleTest, WorksAloneInQuebec) {
    EXPECT_EQ(doc.GetPlanStatus(), 0);
    // Camille, born May 1990, lives to 87 by the table: the plan ends in May
    // 2077.
    EXPECT_EQ(doc.GetInfo().GetYourDeathAge(), 87);
    EXPECT_EQ(doc.GetProjection().GetStatusDate().Resolve(doc.GetEventDateSource()), CSDate(2077, 4));
    EXPECT_FALSE(doc.HasSpouse());
    for (TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement}) {
        const CTaxInfo& record = doc.GetTaxInfo(true, period);
        EXPECT_EQ(AppTaxRateTable().GetRegionName(record.GetProvince()), "Quebec");
    }
    // 92,000 lies in the table's 90,000-100,000 bracket, where Quebec's
    // federal and provincial averages are 12 % and 13 %.
    EXPECT_NEAR(At(DocSeries::IncomeTaxSelf, 2026).Get(), 92000.0 * 0.25, 0.005);
    for (DocSeries series : {DocSeries::TaxableIncomeSpouse, DocSeries::IncomeTaxSpouse, DocSeries::OasSpouse})
        EXPECT_FALSE(doc.GetSeries(series).HasNonZeroBetween(CSDate(), CSDate()));
}

// 280,000 over 300 months at i = 1.025^(1/6) - 1 a month (5 % compounded
// half-yearly): P i / (1 - (1 + i)^-300) = 1,628.4940 a month, stated to
// the cent; the schedule pays the annuity itself, 19,541.93 a year (from
// 2027: the payments of 2026 start after January).
TEST_F(SampleSingleTest, TheMortgagePaymentWorkedOutByHand) {
    const CLoan& mortgage = *doc.GetLoanList().GetLoan(0);
    EXPECT_EQ(mortgage.GetName(), "Mortgage loan for Condominium");
    EXPECT_NEAR(mortgage.GetPayment().Get(), 1628.49, 1e-9);
    const CEffectA& outflows = doc.GetEffectList(EffectList::Outflows);
    const int found = outflows.FindByGenerator(&mortgage, 1, -1);
    ASSERT_GE(found, 0);
    ASSERT_LT(found, outflows.GetSize());
    EXPECT_NEAR(outflows.GetEffect(found)->GetAtDate(CSDate(2027, 12)).Get(), 19541.93, 0.005);
    EXPECT_NEAR(outflows.GetEffect(found)->GetAtDate(CSDate(2026, 12)).Get(), 11 * 1628.4940, 0.005);
}

TEST_F(SampleSingleTest, ThePlanFileTheBuildWroteGivesTheSameFigures) {
    CMoxDoc loaded;
    ASSERT_TRUE(OpenPlanFile(loaded));
    EXPECT_TRUE(SameFigures(FiguresOf(doc), FiguresOf(loaded)));
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    EXPECT_TRUE(SameFigures(FiguresOf(loaded), FiguresOf(doc), 1e-9)) << "recalculated again";
}

}  // namespace
