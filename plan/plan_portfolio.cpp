/*
 * Each function asks the generator itself for the wanted interface and turns null into null, so a
 * caller can pass an optional portfolio and test only the result.
 */
#include "plan/plan_portfolio.h"

#include "core/eff_gen.h"

CPlanPortfolio* AsPlanPortfolio(CEffGen* portfolio) {
    return portfolio != nullptr ? portfolio->PortfolioSide() : nullptr;
}

CPlanTaxablePortfolio* AsTaxablePortfolio(CEffGen* portfolio) {
    return portfolio != nullptr ? portfolio->TaxablePortfolioSide() : nullptr;
}

CPlanTaxDefPortfolio* AsTaxDefPortfolio(CEffGen* portfolio) {
    return portfolio != nullptr ? portfolio->TaxDefPortfolioSide() : nullptr;
}

CPlanChildPortfolio* AsChildPortfolio(CEffGen* portfolio) {
    return portfolio != nullptr ? portfolio->ChildPortfolioSide() : nullptr;
}
