// The RRSP room the shipped constants give for 2026 salaries: 18 % of the
// year's earnings, at most the next year's dollar limit (2027: 35,390, the
// 2026 money-purchase limit).

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "platform/base/clock.h"
#include "shell/model/moxapp_constants.h"
#include "tests/core/effect_fixtures.h"
#include "tests/shell/model/shell_fixtures.h"
#include "tests/tax/rrsp_plan.h"

namespace {

class ShippedRrspRoom : public ShellModelTest {
protected:
    void SetUp() override {
        ShellModelTest::SetUp();
        ASSERT_TRUE(constants.CheckDataFileVersion());
        ASSERT_TRUE(constants.LoadMinDistribution());
        ASSERT_TRUE(constants.LoadConstants());
        plan.SetEventDate(6, CSDate(2026, 1));
        plan.SetEventDate(event_date::kEndOfPlan, CSDate(2060, 12));
        plan.SetEventDate(event_date::kYourBirth, CSDate(1980, 6));
        plan.SetEventDate(event_date::kSpouseBirth, CSDate(1980, 6));
    }
    CMoxAppConstants constants{kRuntimeFolder + "/moxrodat.ini", ""};
    ScopedAppConstants installed{&constants};
    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    RrspPlan plan;
    ScopedCurrentPlan current{&plan};
};

TEST_F(ShippedRrspRoom, EighteenPercentOfSalaryUpToNextYearsLimit) {
    plan.GetInflowList().Add(MakeEffect(CFlagSet::Of({0, 4, 6, 8}), CSDate(2026, 1), CSDate(2026, 12), 50000.0));
    plan.GetInflowList().Add(MakeEffect(CFlagSet::Of({0, 5, 6, 8}), CSDate(2026, 1), CSDate(2026, 12), 200000.0));
    CSumEff& yours = plan.GetSeries(DocSeries::RrspRoomSelf);
    CSumEff& spouses = plan.GetSeries(DocSeries::RrspRoomSpouse);
    yours.RecalcIfDirty();
    spouses.RecalcIfDirty();
    EXPECT_NEAR(yours.GetAtDate(CSDate(2026, 1)).Get(), 9000.0, 1e-9);
    EXPECT_NEAR(spouses.GetAtDate(CSDate(2026, 1)).Get(), 35390.0, 1e-9);
    // The first distribution age 71 ends the room with the year of age 70.
    EXPECT_EQ(yours.GetEnd().GetYear(), 2050);
}

}  // namespace
