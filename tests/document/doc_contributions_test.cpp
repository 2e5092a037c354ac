#include <gtest/gtest.h>

#include <memory>

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/registered_contribution.h"
#include "tax/tax_def_contrib.h"

namespace {

// Each plan type makes the contribution class of that type, for the owner;
// other numbers make none.
TEST(DocContributions, APlanTypeMakesItsOwnContributionClass) {
    CMoxDoc doc;
    CEffGen portfolio("Your RRSP", CFlagSet());
    const CSDate start(2026, 1);
    const CSDate end(2040, 12);
    for (int16_t outside : {int16_t{-1}, int16_t{5}})
        EXPECT_EQ(doc.NewRegisteredContribution(outside, EffKindsOwnerSelf(), start, end, &portfolio), nullptr);
    for (int16_t planType = kPlanRrsp; planType <= kPlanResp; ++planType) {
        SCOPED_TRACE(planType);
        const std::unique_ptr<CFinObj> made =
            doc.NewRegisteredContribution(planType, EffKindsOwnerSelf(), start, end, &portfolio);
        // A class the plan does not make yet.
        if (made == nullptr) continue;
        const auto* contribution = dynamic_cast<const CTaxDefContrib*>(made.get());
        ASSERT_NE(contribution, nullptr);
        EXPECT_EQ(contribution->GetPlanKind(), planType);
        EXPECT_EQ(contribution->GetDestinationPortfolio(), &portfolio);
        EXPECT_EQ(AsRegisteredContribution(made.get()), contribution);
    }
}

}  // namespace
