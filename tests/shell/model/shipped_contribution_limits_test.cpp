// The registered-plan contributions held to the limits of the constants file
// the build puts beside the program, in 2026 dollars.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "shell/model/moxapp_constants.h"
#include "tax/dpsp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "tests/core/effect_fixtures.h"
#include "tests/plan/plan_fixture.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

const CFlagSet kYours = EffKindsOwnerSelf();
// The first person's employment salary.
const CFlagSet kSalary = CFlagSet::Of({0, 4, 6, 8});

class ShippedContributionLimits : public PlanTest {
protected:
    ShippedContributionLimits() {
        EXPECT_TRUE(shipped.LoadConstants());
        doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
        doc.GetInflowList().Add(MakeEffect(kSalary, CSDate(2026, 1), CSDate(2026, 12), 200000.0));
    }
    // The 2026 cell of the first outflow of the kinds.
    double Outflow2026(const CFlagSet& kinds) {
        const CEffect* outflow = FindEffect(doc.GetOutflowList(), kinds);
        return outflow != nullptr ? outflow->GetAtDate(CSDate(2026, 1)).Get() : -1.0;
    }

    RecordingMessages messages;
    CMoxAppConstants shipped{kRuntimeFolder + "/moxrodat.ini", ""};
    ScopedAppConstants installed{&shipped};
};

TEST_F(ShippedContributionLimits, ADefinedBenefitEmployeeShareIsHeldToTheRppDollarLimit) {
    // 20 % of 200,000 is 40,000; 18 % is 36,000; the 2026 limit 35,390.
    CRppDefinedBenefit pension(kYours, CSDate(2026, 1), CSDate(2027, 1), &doc.yourTaxDeferred);
    pension.SetPlan(&doc);
    pension.SetPercent(0.20);
    pension.BuildEffects(doc);
    EXPECT_DOUBLE_EQ(Outflow2026(CFlagSet::Of({1, 4, 6, 10})), 35390.0);
    pension.RemoveEffects();
}

TEST_F(ShippedContributionLimits, ADpspGiftIsHeldToTheDpspLimit) {
    // 10 % of 200,000 is 20,000; the 2026 limit 17,695.
    CDpspContrib dpsp(kYours, CSDate(2026, 1), CSDate(2027, 1), &doc.yourTaxDeferred);
    dpsp.SetPlan(&doc);
    dpsp.GetEmployerGift()->SetPercent(0.10);
    dpsp.BuildEffects(doc);
    EXPECT_DOUBLE_EQ(Outflow2026(CFlagSet::Of({1, 4, 6, 34})), 17695.0);
    dpsp.RemoveEffects();
}

TEST_F(ShippedContributionLimits, DefinedContributionsAndTheirMatchShareTheRppLimit) {
    // 10 % and a full match (of up to 10 % of salary) of 200,000 are
    // 40,000; the 2026 limit 35,390, half each.
    CRppDefinedContrib pension(kYours, CSDate(2026, 1), CSDate(2027, 1), &doc.yourTaxDeferred);
    pension.SetPlan(&doc);
    pension.SetPercent(0.10);
    pension.GetEmployerMatch()->SetMatchPercent(1.0);
    pension.GetEmployerMatch()->GetMatchCap().SetPctOfSalary(0.10, kYours | CFlagSet::Of({0, 6, 8}));
    pension.BuildEffects(doc);
    EXPECT_NEAR(Outflow2026(CFlagSet::Of({1, 4, 6, 10})), 17695.0, 1e-6);
    EXPECT_NEAR(Outflow2026(CFlagSet::Of({1, 4, 6, 18})), 17695.0, 1e-6);
    pension.RemoveEffects();
}

}  // namespace
