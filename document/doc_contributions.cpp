// The registered contribution the plan makes for an account of each plan
// type: one line per contribution class.

#include <memory>

#include "document/moxdoc.h"
#include "plan/registered_contribution.h"
#include "tax/dpsp_contrib.h"
#include "tax/resp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "tax/rrsp_contrib.h"

namespace {

// A contribution of one class: the owner kinds, its period and the
// portfolio its money goes to.
using ContributionMaker = std::unique_ptr<CFinObj> (*)(const CFlagSet& owner, CSDate start, CSDate end,
                                                       CEffGen* portfolio);

template <typename Contribution>
std::unique_ptr<CFinObj> Make(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* portfolio) {
    return std::make_unique<Contribution>(owner, start, end, portfolio);
}

// The class of each plan type (RegisteredPlanType); null for a type without one.
ContributionMaker MakerFor(int16_t planType) {
    switch (planType) {
    case kPlanRppDefinedContribution: return &Make<CRppDefinedContrib>;
    case kPlanRppDefinedBenefit: return &Make<CRppDefinedBenefit>;
    case kPlanDpsp: return &Make<CDpspContrib>;
    case kPlanRrsp: return &Make<CRrspContrib>;
    case kPlanResp: return &Make<CRespContrib>;
    default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<CFinObj> CMoxDoc::NewRegisteredContribution(int16_t planType, const CFlagSet& owner, CSDate start,
                                                            CSDate end, CEffGen* portfolio) {
    const ContributionMaker make = MakerFor(planType);
    if (make == nullptr) return nullptr;
    ScopedCurrentPlan current(this);
    return make(owner, start, end, portfolio);
}
