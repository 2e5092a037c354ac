#include <gtest/gtest.h>

#include <memory>

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/registered_contribution.h"
#include "tax/dpsp_contrib.h"
#include "tax/resp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "tax/rrsp_contrib.h"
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
    struct Case {
        int16_t planType;
        const CRuntimeClass* made;
    };
    for (const Case& c : {Case{kPlanRrsp, RUNTIME_CLASS(CRrspContrib)},
                          Case{kPlanRppDefinedContribution, RUNTIME_CLASS(CRppDefinedContrib)},
                          Case{kPlanRppDefinedBenefit, RUNTIME_CLASS(CRppDefinedBenefit)},
                          Case{kPlanDpsp, RUNTIME_CLASS(CDpspContrib)}, Case{kPlanResp, RUNTIME_CLASS(CRespContrib)}}) {
        SCOPED_TRACE(c.planType);
        const std::unique_ptr<CFinObj> made =
            doc.NewRegisteredContribution(c.planType, EffKindsOwnerSelf(), start, end, &portfolio);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), c.made);
        const auto* contribution = dynamic_cast<const CTaxDefContrib*>(made.get());
        ASSERT_NE(contribution, nullptr);
        EXPECT_EQ(contribution->GetPlanKind(), c.planType);
        EXPECT_EQ(contribution->GetDestinationPortfolio(), &portfolio);
        EXPECT_EQ(AsRegisteredContribution(made.get()), contribution);
    }
}

}  // namespace
