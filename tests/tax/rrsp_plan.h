#pragma once
// The plan objects' fake document with the tax side the RRSP series read: a
// spouse switch and the two RRSP limit records, its computed series bound to
// the tax calculations.

#include <array>
#include <vector>

#include "core/doc_series.h"
#include "tax/rrsp_limit_info.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tax/tax_series.h"
#include "tests/plan/fake_plan_document.h"

class RrspPlan : public FakePlanDocument, public CTaxPlanContext {
public:
    RrspPlan() {
        facets.tax = this;
        DocSeriesCalculations calculations{};
        InstallTaxSeriesCalculations(calculations);
        for (int i = 0; i < kDocSeriesCount; ++i)
            GetSeries(static_cast<DocSeries>(i)).Init(0, calculations[static_cast<size_t>(i)]);
    }
    CTaxInfo& GetTaxInfo(bool, TaxPeriod) override { return taxInfo; }
    bool HasSpouse() const override { return hasSpouse; }
    std::vector<IncomeToday> GetIncomesToday() const override { return {}; }
    const CRrspLimitInfo* GetRrspLimitInfo(bool firstPerson) const override { return &limits[firstPerson ? 0 : 1]; }

    CTaxInfo taxInfo;
    bool hasSpouse = true;
    std::array<CRrspLimitInfo, 2> limits;
};
