#pragma once
// A plan for the tests of the tax code: core's fake plan with what the tax
// code reads of a plan besides (four tax settings, whether a spouse is
// included, the incomes as a bracket is chosen from them; the people's names
// and CPP start ages, the OAS reductions, the own tax-deferred portfolios,
// the yearly reason table), and its computed
// series bound to the tax calculations and filed as a plan document files
// them while they have cells: the income-tax, CPP and EI series among the
// outflows (as outflows), the OAS series among the inflows (as taxable
// inflows of their person).

#include <array>
#include <string>
#include <vector>

#include "core/doc_series.h"
#include "core/year_flags.h"
#include "tax/benefit_plan.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tax/tax_series.h"
#include "tests/core/fake_plan.h"

class FakeTaxPlan : public FakePlan, public CTaxPlanContext, public CBenefitPlanContext {
public:
    explicit FakeTaxPlan(const CStrDateA* events = nullptr) : FakePlan(events) {
        facets.tax = this;
        facets.benefits = this;
        DocSeriesCalculations calculations{};
        InstallTaxSeriesCalculations(calculations);
        for (int i = 0; i < kDocSeriesCount; ++i) {
            const auto series = static_cast<DocSeries>(i);
            GetSeries(series).Init(0, calculations[static_cast<size_t>(i)]);
            GetSeries(series).MakeDocumentMember(*this, IsOutflow(series) ? &GetOutflowList()
                                                        : IsOas(series)   ? &GetInflowList()
                                                                          : nullptr);
            if (IsOutflow(series)) GetSeries(series).SetKinds(CFlagSet::Of({1}));
        }
        GetSeries(DocSeries::OasSelf).SetKinds(CFlagSet::Of({0, 4, 6, 31}));
        GetSeries(DocSeries::OasSpouse).SetKinds(CFlagSet::Of({0, 5, 6, 31}));
    }

    CTaxInfo& GetTaxInfo(bool firstPerson, TaxPeriod period) override {
        return m_taxInfos[(firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0)];
    }
    bool HasSpouse() const override { return hasSpouse; }
    std::vector<IncomeToday> GetIncomesToday() const override { return incomes; }

    std::string GetPersonName(bool firstPerson) const override { return names[firstPerson ? 0 : 1]; }
    int16_t GetCppStartAge(bool firstPerson) const override { return cppStartAges[firstPerson ? 0 : 1]; }
    CCell GetOasReduction(bool firstPerson) const override { return oasReductions[firstPerson ? 0 : 1]; }
    CEffGen* GetOwnTaxDefPortfolio(bool firstPerson) const override { return taxDefPortfolios[firstPerson ? 0 : 1]; }
    CYearFlagsA& GetAuditCells() override { return auditCells; }

    // Every series stale, as at the start of a projection pass.
    void InvalidateSeries() {
        for (int i = 0; i < kDocSeriesCount; ++i) GetSeries(static_cast<DocSeries>(i)).Invalidate(CSumEff::kStale);
    }
    CSumEff& UpToDate(DocSeries series) {
        GetSeries(series).RecalcIfDirty();
        return GetSeries(series);
    }

    bool hasSpouse = true;
    std::vector<IncomeToday> incomes;
    std::array<std::string, 2> names{"Pat", "Sam"};
    std::array<int16_t, 2> cppStartAges{65, 65};
    std::array<CCell, 2> oasReductions{};
    std::array<CEffGen*, 2> taxDefPortfolios{};
    CYearFlagsA auditCells;

private:
    static bool IsOutflow(DocSeries series) {
        switch (series) {
        case DocSeries::IncomeTaxSelf:
        case DocSeries::IncomeTaxSpouse:
        case DocSeries::CppContributionsSelf:
        case DocSeries::CppContributionsSpouse:
        case DocSeries::EiPremiumsSelf:
        case DocSeries::EiPremiumsSpouse: return true;
        default: return false;
        }
    }
    static bool IsOas(DocSeries series) { return series == DocSeries::OasSelf || series == DocSeries::OasSpouse; }

    std::array<CTaxInfo, 4> m_taxInfos;
};
