#pragma once
// A plan for the tests of the tax code: core's fake plan with what the tax
// code reads of a plan besides (four tax settings, whether a spouse is
// included, the incomes as a bracket is chosen from them), and its computed
// series bound to the tax calculations and filed as a plan document files
// them: the income-tax, CPP and EI series among the outflows (as outflows)
// while they have cells.

#include <array>
#include <vector>

#include "core/doc_series.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tax/tax_series.h"
#include "tests/core/fake_plan.h"

class FakeTaxPlan : public FakePlan, public CTaxPlanContext {
public:
    explicit FakeTaxPlan(const CStrDateA* events = nullptr) : FakePlan(events) {
        DocSeriesCalculations calculations{};
        InstallTaxSeriesCalculations(calculations);
        for (int i = 0; i < kDocSeriesCount; ++i) {
            const auto series = static_cast<DocSeries>(i);
            GetSeries(series).Init(0, calculations[static_cast<size_t>(i)]);
            GetSeries(series).MakeDocumentMember(IsOutflow(series) ? &GetOutflowList() : nullptr);
            if (IsOutflow(series)) GetSeries(series).SetKinds(CFlagSet::Of({1}));
        }
    }

    CTaxInfo& GetTaxInfo(bool firstPerson, TaxPeriod period) override {
        return m_taxInfos[(firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0)];
    }
    bool HasSpouse() const override { return hasSpouse; }
    std::vector<IncomeToday> GetIncomesToday() const override { return incomes; }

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

    std::array<CTaxInfo, 4> m_taxInfos;
};
