#pragma once
// The tax code's fake plan from 2024 to 2030 that the tax series and the plan
// totals are tested on: the first person retires in June 2027, the spouse in
// January 2029; the first person's average rate before retirement is 0.25.

#include <gtest/gtest.h>

#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/str_date.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/fake_tax_plan.h"

class TwoRetirementsPlan : public ::testing::Test {
protected:
    TwoRetirementsPlan() {
        events.At(0).SetDate(CSDate(2027, 6));
        events.At(1).SetDate(CSDate(2029, 1));
        events.At(4).SetDate(CSDate(2030, 12));
        events.At(5).SetDate(CSDate(2024, 1));
        plan.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(0.25);
    }

    void AddInflow(const CFlagSet& kinds, double value, CSDate start = CSDate(2024, 1), CSDate end = CSDate(2026, 12)) {
        plan.GetInflowList().Add(MakeEffect(kinds, start, end, value));
    }
    CSumEff& Series(DocSeries series) { return plan.UpToDate(series); }

    CStrDateA events;
    FakeTaxPlan plan{&events};
    ScopedCurrentPlan current{&plan};
};
