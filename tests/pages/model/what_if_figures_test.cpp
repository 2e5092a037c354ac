// The what-if page's figures on the sample couple (January 2026: Jordan
// retires first, in January 2056; Avery's death in January 2086 ends the
// plan): the gauge of the retirement years funded and the results shown
// at retirement, or at the plan's start once someone has retired.

#include "pages/model/what_if_figures.h"

#include <gtest/gtest.h>

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace what_if_figures_test {

class WhatIfFigures : public SampleCouplePlan {
protected:
    void Recalculate() {
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }
    // The investment balances at a month, summed exactly by hand from the
    // balance list: the page rounds the figure once as it shows it.
    double InvestmentsAt(CSDate date) {
        const ScopedCurrentPlan current(&doc);
        EffectSelector investments;
        investments.AttachKinds(&doc.GetEffectList(EffectList::Balances), EffKindsInvestments());
        return investments.SumAtDate(date.Resolve(doc.GetEventDateSource()), 0).Get();
    }
};

TEST_F(WhatIfFigures, TheGaugeSpansTheRetirementYearsAndEndsWhereTheMoneyDoes) {
    Recalculate();
    ASSERT_TRUE(IsWorkingStatus(doc.GetPlanStatus()));
    WhatIfGauge gauge = ComputeWhatIfGauge(doc);
    EXPECT_EQ(gauge.minimum, 2056);
    EXPECT_EQ(gauge.maximum, 2086) << "the year after the plan's last month, December 2085";
    EXPECT_EQ(gauge.majorStep, 5);
    EXPECT_EQ(gauge.position, 2086) << "a working plan funds every year";

    // Both retired next year on twice their living expenses: the bar stops
    // in the year the money runs out.
    doc.GetInfo().SetYourRetireAge(36);
    doc.GetInfo().SetSpouseRetireAge(34);
    doc.GetSettings().SetRetirementExpenseFactor(2.0);
    Recalculate();
    ASSERT_FALSE(IsWorkingStatus(doc.GetPlanStatus()));
    gauge = ComputeWhatIfGauge(doc);
    const int runsOut = doc.GetProjection().GetStatusDate().Resolve(doc.GetEventDateSource()).GetYear();
    EXPECT_EQ(gauge.position, runsOut);
    EXPECT_GT(runsOut, gauge.minimum);
    EXPECT_LT(runsOut, gauge.maximum);
    doc.GetSettings().SetRetirementExpenseFactor(1.0);

    // Nobody retires before the end: one year's range, the bar empty.
    doc.GetInfo().SetYourRetireAge(97);
    doc.GetInfo().SetSpouseRetireAge(95);
    Recalculate();
    gauge = ComputeWhatIfGauge(doc);
    const int retirementYear = CSDate::EventDate14().Resolve(doc.GetEventDateSource()).PlusMonths(-1).GetYear();
    EXPECT_EQ(gauge.minimum, retirementYear);
    EXPECT_EQ(gauge.maximum, retirementYear + 1);
    EXPECT_EQ(gauge.majorStep, 1);
    EXPECT_EQ(gauge.position, gauge.minimum);
}

TEST_F(WhatIfFigures, ResultsAtRetirementOrAtThePlansStartOnceRetiredAndAtTheEnd) {
    Recalculate();
    WhatIfResults results = ComputeWhatIfResults(doc);
    ASSERT_TRUE(results.atRetirement.investments && results.atEnd.investments);
    EXPECT_GT(results.atRetirement.investments->Get(), 0.0);
    EXPECT_TRUE(results.atRetirement.homesAssets.has_value());
    // Jordan retires in January 2056: the investments at the end of 2055,
    // the figure the first glance and the summary's table show.
    EXPECT_EQ(results.atRetirement.investments->Get(), InvestmentsAt(CSDate(2055, 1)));
    EXPECT_NEAR(
        results.atRetirement.investments->Get(),
        doc.GetProjection().InvestmentsThroughYear(CSDate::EventDate14().Resolve(doc.GetEventDateSource()), false),
        1e-6);

    doc.GetChanges().SetRapidoPlanFlag(true);
    EXPECT_FALSE(ComputeWhatIfResults(doc).atEnd.homesAssets.has_value()) << "a RapidoPlan has no homes or assets";
    doc.GetChanges().SetRapidoPlanFlag(false);

    // Avery retired at 30, in 2021: "at retirement" shows where the plan
    // starts, the same figures as a retirement this very month: in January,
    // what the investments hold at the end of the year before, today.
    doc.GetInfo().SetYourRetireAge(30);
    Recalculate();
    results = ComputeWhatIfResults(doc);
    ASSERT_TRUE(results.atRetirement.investments && results.atEnd.investments);
    ASSERT_TRUE(results.atRetirement.homesAssets && results.atEnd.homesAssets);
    const CSDate start = CSDate::StartOfPlan().Resolve(doc.GetEventDateSource());
    EXPECT_EQ(results.atRetirement.investments->Get(), InvestmentsAt(start.MinusMonths(12)));
    EXPECT_GT(results.atRetirement.investments->Get(), 0.0) << "the couple's savings today";
    EXPECT_EQ(results.atEnd.investments->Get(), InvestmentsAt(CSDate::MakeSymbolic(event_date::kLastProjectedMonth)));
}

}  // namespace what_if_figures_test
