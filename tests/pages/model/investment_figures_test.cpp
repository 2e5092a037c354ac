// The current investments' figures: the rough amounts capped as a field
// shows them, and the itemized sums by portfolio without the estimate
// holdings, each rounded to whole dollars.

#include "pages/model/investment_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/moxdoc.h"
#include "plan/investment.h"
#include "sample/sample_couple.h"

namespace investment_figures_test {

// Covers the two steps that produce the investment amounts: capping rough amounts and summing
// listed holdings. The first test needs only literals. The second adds two holdings to the sample
// couple, recomputes the expected totals with its own loop over the listed holdings, and compares
// them with the function's sums.
TEST(InvestmentFigures, RoughAmountsAreCappedAtWhatAFieldShows) {
    const struct {
        double amount;
        double capped;
    } cases[] = {{0, 0},
                 {99999999.0, 99999999.0},
                 {99999999.98, 99999999.98},
                 {99999999.99, 99999999.0},
                 {150000000.0, 99999999.0}};
    for (const auto& c : cases) {
        // The amount goes into the first and last fields, with zeros between, to show that the cap
        // reaches both ends of the record.
        const RoughInvestments capped =
            CappedRoughInvestments({CCell(c.amount), CCell(0.0), CCell(0.0), CCell(c.amount)});
        EXPECT_EQ(capped.selfTaxDeferred.Get(), c.capped) << c.amount;
        EXPECT_EQ(capped.costBasis.Get(), c.capped) << c.amount;
    }
}

TEST(InvestmentFigures, SumsByPortfolioLeaveTheEstimatesOutAndRoundHalvesAway) {
    CMoxDoc doc;
    BuildSampleCouple(doc);
    CEffGen* joint = doc.GetTaxablePort(CPlanDocument::TaxablePort::Joint);
    auto estimate = std::make_unique<CInvestment>();
    estimate->MoveToPortfolio(joint);
    estimate->SetValue(CCell(1000000.0));
    // The slot holds a plain pointer to mark this holding as an estimate, while the list takes
    // ownership. It must be filled before the move, after which get() would return null.
    doc.GetObjectLists().legacyInvestments[2] = estimate.get();
    doc.GetInvestmentList().Add(std::move(estimate));
    auto half = std::make_unique<CInvestment>("Half", joint);
    half->SetValue(CCell(0.5));
    half->SetCostBasis(CCell(0.5));
    doc.GetInvestmentList().Add(std::move(half));

    // With no rows the taxable sum is zero, although the document already has holdings: only the
    // rows passed in are summed.
    const RoughInvestments before = ItemizedInvestmentSums(doc, {});
    EXPECT_EQ(before.taxable.Get(), 0.0);
    std::vector<const CInvestment*> rows;
    double selfTaxDeferred = 0, taxable = 0;
    for (CInvestment* holding : ListedInvestments(doc)) {
        rows.push_back(holding);
        if (holding->GetPortfolio() == doc.GetTaxDefPort(false)) selfTaxDeferred += holding->GetValue().Get();
        if (holding != doc.GetObjectLists().legacyInvestments[2] &&
            holding->GetPortfolio() != doc.GetTaxDefPort(false) && holding->GetPortfolio() != doc.GetTaxDefPort(true))
            taxable += holding->GetValue().Get();
    }
    const RoughInvestments sums = ItemizedInvestmentSums(doc, rows);
    EXPECT_EQ(sums.selfTaxDeferred.Get(), selfTaxDeferred);
    EXPECT_EQ(sums.taxable.Get(), std::round(taxable)) << "the estimate left out";
    // A difference of 1 also proves that the total has a fraction, since a whole-dollar total
    // would give 0 here and test no rounding.
    EXPECT_EQ(sums.taxable.Get() - std::floor(taxable), 1.0) << "half a dollar rounds up";
}

}  // namespace investment_figures_test
