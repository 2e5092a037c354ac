#include "plan/plan_portfolio.h"

#include "core/eff_gen.h"

CPlanPortfolio* AsPlanPortfolio(CEffGen* portfolio) { return dynamic_cast<CPlanPortfolio*>(portfolio); }

CPlanTaxablePortfolio* AsTaxablePortfolio(CEffGen* portfolio) {
    return dynamic_cast<CPlanTaxablePortfolio*>(portfolio);
}

CPlanTaxDefPortfolio* AsTaxDefPortfolio(CEffGen* portfolio) { return dynamic_cast<CPlanTaxDefPortfolio*>(portfolio); }

CPlanChildPortfolio* AsChildPortfolio(CEffGen* portfolio) { return dynamic_cast<CPlanChildPortfolio*>(portfolio); }
