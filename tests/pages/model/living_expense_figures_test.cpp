// The yearly averages of itemized living expenses: this year to the year
// before retirement, retirement to the year of the month before the End of
// Plan.

#include "pages/model/living_expense_figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace living_expense_figures_test {

struct AverageCase {
    const char* what;
    std::vector<LivingItemYears> items;
    double before;
    double after;
};

// This year 2026, retirement 2031 (five years before), last year 2060
// (thirty years after).
TEST(LivingAverages, SplitAtRetirementWithinThePlan) {
    const std::vector<AverageCase> cases = {
        {"an item from 2010 to past the plan counts 2026 to 2060", {{2010, 2200, CCell(1200.0)}}, 1200.0, 1200.0},
        {"an item that ended counts nothing", {{2010, 2025, CCell(5000.0)}}, 0.0, 0.0},
        {"a zero item counts nothing", {{2026, 2060, CCell(0.0)}}, 0.0, 0.0},
        {"an item ending before it starts counts nothing", {{2030, 2029, CCell(900.0)}}, 0.0, 0.0},
        {"two years before retirement", {{2026, 2027, CCell(1000.0)}}, 400.0, 0.0},
        {"15 over thirty years is 0.5, rounded away from zero", {{2031, 2031, CCell(15.0)}}, 0.0, 1.0},
        {"items add up", {{2026, 2060, CCell(100.0)}, {2031, 2060, CCell(300.0)}}, 100.0, 400.0},
    };
    for (const AverageCase& c : cases) {
        const LivingAverages averages = AverageLivingItems(c.items, 2026, 2031, 2060);
        EXPECT_EQ(averages.before.Get(), c.before) << c.what;
        EXPECT_EQ(averages.after.Get(), c.after) << c.what;
    }
}

TEST(LivingAverages, EmptySpansAverageZero) {
    // Retired already: no year before; the plan ends this year.
    const LivingAverages retired = AverageLivingItems({{2026, 2030, CCell(600.0)}}, 2026, 2026, 2030);
    EXPECT_EQ(retired.before.Get(), 0.0);
    EXPECT_EQ(retired.after.Get(), 600.0);
    const LivingAverages ended = AverageLivingItems({{2026, 2030, CCell(600.0)}}, 2026, 2031, 2029);
    EXPECT_EQ(ended.after.Get(), 0.0);
}

TEST(RoughAmounts, CappedAt99999999) {
    EXPECT_EQ(CappedRoughAmount(CCell(123456789.0)).Get(), 99999999.0);
    EXPECT_EQ(CappedRoughAmount(CCell(99999999.98)).Get(), 99999999.98);
    EXPECT_EQ(CappedRoughAmount(CCell(99999999.99)).Get(), 99999999.0);
}

}  // namespace living_expense_figures_test
