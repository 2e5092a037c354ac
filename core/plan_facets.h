#pragma once
// The typed parts of a plan beyond what core's CPlanContext gives every
// effect and date: what the plan objects, the tax code, the benefit
// computations, the portfolios, the insurance-needs analysis and the what-if
// search each need of it. The plan hands them out once, as one record filled
// when the plan is made, so no work on a plan looks for its parts by a cast.
// A part a plan lacks (a test's fake of core alone) is null; the accessors of
// each part's own header assert it is there.

#include <cassert>

class CBenefitPlanContext;
class CInsurancePlan;
class CPlanDocument;
class CPortfolioPlanContext;
class CTaxPlanContext;
class CWhatIfPlan;

struct PlanFacets {
    CPlanDocument* document = nullptr;
    CTaxPlanContext* tax = nullptr;
    CBenefitPlanContext* benefits = nullptr;
    CPortfolioPlanContext* portfolio = nullptr;
    CInsurancePlan* insurance = nullptr;
    CWhatIfPlan* whatIf = nullptr;
};

// The part a plan has; a plan without it is a programming error.
template <typename Facet>
Facet& RequiredFacet(Facet* facet) {
    assert(facet != nullptr);
    return *facet;
}
