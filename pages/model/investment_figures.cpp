/*
 * Treats the plan's three estimate holdings as one set of four rough amounts, and works out the
 * same four figures from itemized holdings so that the two sets can be compared. Loading and
 * storing both reach the holdings through EstimateHolding and pass over a null one, so a plan
 * without them loads as default amounts and stores nothing. Capping returns new values and leaves
 * the plan alone.
 */
#include "pages/model/investment_figures.h"

#include <cmath>

#include "document/moxdoc.h"
#include "plan/investment.h"

namespace {

// Positions in legacyInvestments, shared by loading, storing and the exclusions in the itemized
// sums.
constexpr int kSelfTaxDeferred = 0;
constexpr int kSpouseTaxDeferred = 1;
constexpr int kTaxable = 2;
// Two values, because cents below the limit are kept: 99,999,999.50 passes unchanged, while
// 99,999,999.99 and above turn into 99,999,999.
constexpr double kLargestRoughAmount = 99999999.99;
constexpr double kRoughAmountShown = 99999999.0;

CCell Capped(CCell amount) { return amount.Get() < kLargestRoughAmount ? amount : CCell(kRoughAmountShown); }

CCell Whole(double sum) { return CCell(std::round(sum)); }

}  // namespace

bool operator==(const RoughInvestments& a, const RoughInvestments& b) {
    return a.selfTaxDeferred == b.selfTaxDeferred && a.spouseTaxDeferred == b.spouseTaxDeferred &&
           a.taxable == b.taxable && a.costBasis == b.costBasis;
}

CInvestment* EstimateHolding(CMoxDoc& doc, int index) {
    return doc.GetObjectLists().legacyInvestments.at(static_cast<size_t>(index));
}

bool RoughInvestmentsInUse(CMoxDoc& doc) {
    for (int i = 0; i < CDocObjectLists::kLegacyInvestmentCount; ++i) {
        const CInvestment* estimate = EstimateHolding(doc, i);
        if (!estimate || !estimate->IsInUse()) return false;
    }
    return true;
}

RoughInvestments LoadRoughInvestments(CMoxDoc& doc) {
    RoughInvestments rough;
    if (const CInvestment* self = EstimateHolding(doc, kSelfTaxDeferred)) rough.selfTaxDeferred = self->GetValue();
    if (const CInvestment* spouse = EstimateHolding(doc, kSpouseTaxDeferred))
        rough.spouseTaxDeferred = spouse->GetValue();
    if (const CInvestment* taxable = EstimateHolding(doc, kTaxable)) {
        rough.taxable = taxable->GetValue();
        rough.costBasis = taxable->GetCostBasis();
    }
    return rough;
}

void StoreRoughInvestments(CMoxDoc& doc, const RoughInvestments& rough) {
    if (CInvestment* self = EstimateHolding(doc, kSelfTaxDeferred)) self->SetValue(rough.selfTaxDeferred);
    if (CInvestment* spouse = EstimateHolding(doc, kSpouseTaxDeferred)) spouse->SetValue(rough.spouseTaxDeferred);
    if (CInvestment* taxable = EstimateHolding(doc, kTaxable)) {
        taxable->SetValue(rough.taxable);
        taxable->SetCostBasis(rough.costBasis);
    }
}

RoughInvestments CappedRoughInvestments(const RoughInvestments& rough) {
    return {Capped(rough.selfTaxDeferred), Capped(rough.spouseTaxDeferred), Capped(rough.taxable),
            Capped(rough.costBasis)};
}

std::vector<CInvestment*> ListedInvestments(CMoxDoc& doc) {
    const CEffGen* spouseTaxDeferred = doc.GetTaxDefPort(true);
    const bool spouse = doc.GetInfo().HasSpouse();
    std::vector<CInvestment*> listed;
    CInvestmentA& all = doc.GetInvestmentList();
    for (int i = 0; i < all.GetSize(); ++i) {
        CInvestment* holding = all.GetInvestment(i);
        if (!holding->IsInUse()) continue;
        // The null test matters: without it, a plan lacking this portfolio would also drop
        // holdings that have no portfolio, since null equals null.
        if (!spouse && spouseTaxDeferred && holding->GetPortfolio() == spouseTaxDeferred) continue;
        listed.push_back(holding);
    }
    return listed;
}

RoughInvestments ItemizedInvestmentSums(CMoxDoc& doc, const std::vector<const CInvestment*>& holdings) {
    using Port = CPlanDocument::TaxablePort;
    const CEffGen* selfTaxDeferred = doc.GetTaxDefPort(false);
    const CEffGen* spouseTaxDeferred = doc.GetTaxDefPort(true);
    const CEffGen* taxablePorts[] = {doc.GetTaxablePort(Port::Self), doc.GetTaxablePort(Port::Spouse),
                                     doc.GetTaxablePort(Port::Joint)};
    double self = 0, spouse = 0, taxable = 0, basis = 0;
    for (const CInvestment* holding : holdings) {
        const CEffGen* portfolio = holding->GetPortfolio();
        // A null portfolio would otherwise match a null tax-deferred one and be summed there.
        if (!portfolio) continue;
        // Leaves out just the estimate that belongs to this portfolio. The comparison is by
        // address, so the vector must point to the plan's own holdings and not to copies.
        if (portfolio == selfTaxDeferred && holding != EstimateHolding(doc, kSelfTaxDeferred))
            self += holding->GetValue().Get();
        if (portfolio == spouseTaxDeferred && holding != EstimateHolding(doc, kSpouseTaxDeferred))
            spouse += holding->GetValue().Get();
        for (const CEffGen* port : taxablePorts) {
            if (port && portfolio == port && holding != EstimateHolding(doc, kTaxable)) {
                taxable += holding->GetValue().Get();
                basis += holding->GetCostBasis().Get();
            }
        }
    }
    // Rounded once, after adding: three holdings of 0.40 give 1.20 and so 1, where rounding each
    // first would give 0.
    return {Whole(self), Whole(spouse), Whole(taxable), Whole(basis)};
}
