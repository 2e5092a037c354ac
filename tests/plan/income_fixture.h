#pragma once
// The setting of the income tests: the plan-object fixture with event dates
// (You Retire 6/2030, Sps Retire 1/2033, Your Death 3/2045, Sps Death 8/2050,
// End of Plan 8/2050), incomes and accounts in the plan's generator list,
// and a comparison of a series with the yearly values expected.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/cell_array.h"
#include "core/growth_rate.h"
#include "plan/fin_obj.h"
#include "plan_fixture.h"

inline constexpr RateSpec kNoGrowth = RateSpec::FixedThousandths(0);

// The series starts in the year and holds these values (to the cent).
inline ::testing::AssertionResult SameYears(const CCellA& series, int firstYear, std::initializer_list<double> values) {
    if (series.GetStart().GetYear() != firstYear)
        return ::testing::AssertionFailure() << "starts in " << series.GetStart().GetYear() << ", not " << firstYear;
    if (series.GetCount() != static_cast<int>(values.size()))
        return ::testing::AssertionFailure() << series.GetCount() << " years, not " << values.size();
    int i = 0;
    for (double expected : values) {
        const double found = series[i].Get();
        if (std::fabs(found - expected) > 0.005)
            return ::testing::AssertionFailure() << "year " << firstYear + i << ": " << found << ", not " << expected;
        ++i;
    }
    return ::testing::AssertionSuccess();
}

class IncomeTest : public PlanTest {
protected:
    IncomeTest() {
        const CSDate dates[] = {CSDate(2030, 6), CSDate(2033, 1), CSDate(2045, 3), CSDate(2050, 8), CSDate(2050, 8)};
        for (int k = 0; k < 5; ++k) doc.eventDates.At(k).SetDate(dates[k]);
    }

    // The object joins the plan's generator list, dirty as a new one is.
    template <typename T>
    T* AddIncome(std::unique_ptr<T> income) {
        T* added = income.get();
        doc.generators.Add(std::move(income));
        return added;
    }
    CEffGen* AddAccount(const std::string& name) {
        return AddIncome(std::make_unique<CFinObj>(name, CFlagSet::Of({0, 1}), CSDate(), CSDate()));
    }
};
