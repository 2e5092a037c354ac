/*
 * Keeps the OAS reduction as a fraction in both people's benefit records, reads it back from the
 * first person's, and projects a cost under inflation. The store does not check the range, so a
 * caller tests the percentage first.
 */
#include "pages/model/economy_entry.h"

#include <cmath>

#include "document/moxdoc.h"
#include "tax/cpp_benefits.h"

namespace {

constexpr double kLargestPercent = 100.0;

}  // namespace

double OasReductionPercent(const CMoxDoc& doc) {
    const CCppBenefits* own = doc.GetCppBenefitsSelf();
    return own ? std::round(own->GetOasReduction().Value() * 100.0) : 0.0;
}

bool IsReductionPercent(double percent) {
    // Cut as in the store, so 100.9 passes as 100 and -0.5 as 0; a NaN fails both comparisons.
    const double whole = std::trunc(percent);
    return whole >= 0.0 && whole <= kLargestPercent;
}

void StoreOasReduction(CMoxDoc& doc, double percent) {
    const CCell reduction(std::trunc(percent) * 0.01);
    for (CCppBenefits* benefits : {doc.GetCppBenefitsSelf(), doc.GetCppBenefitsSpouse()})
        if (benefits) benefits->SetOasReduction(reduction);
}

double InflatedThousand(double rate, int years) {
    if (rate <= -1.0) return 0.0;
    // A rate of 0.02 over 10 years gives about 1,219.
    return 1000.0 * std::pow(1.0 + rate, years);
}
