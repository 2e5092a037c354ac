// The planned-return pages' dates and sentences: each owner's horizon
// before and after retirement, the one-year and the already-retired
// sentences, who plans, and the rate field's bounds.

#include "pages/model/planned_return.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_string_table.h"

namespace planned_return_test {

class PlannedReturn : public testing::Test {
protected:
    void SetUp() override {
        CStringTable& t = ProgramStringTable();
        t.Set(6862, "It will be in effect for %1 years, from %2 to %3.");
        t.Set(6863, "It will be in effect for 1 year, in %2.");
        t.Set(6906, "spouse retired");
        t.Set(6907, "you retired");
        t.Set(6908, "you plan");
        t.Set(6909, "your spouse plans");
        t.Set(6910, "you and your spouse plan");
    }
    void TearDown() override { ProgramStringTable().Clear(); }

    HorizonDates dates{CSDate(2026, 1),  CSDate(2040, 6), CSDate(2038, 3), CSDate(2038, 3),
                       CSDate(2060, 12), CSDate(2065, 5), CSDate(2070, 12)};
};

TEST_F(PlannedReturn, EachOwnerHasItsOwnHorizon) {
    struct Case {
        ReturnVariant variant;
        HorizonOwner owner;
        CSDate start, end;
    };
    const Case cases[] = {
        {ReturnVariant::Before, HorizonOwner::You, CSDate(2026, 1), CSDate(2040, 5)},
        {ReturnVariant::Before, HorizonOwner::Spouse, CSDate(2026, 1), CSDate(2038, 2)},
        {ReturnVariant::Before, HorizonOwner::Household, CSDate(2026, 1), CSDate(2038, 2)},
        {ReturnVariant::After, HorizonOwner::You, CSDate(2040, 6), CSDate(2060, 12)},
        {ReturnVariant::After, HorizonOwner::Spouse, CSDate(2038, 3), CSDate(2065, 5)},
        {ReturnVariant::After, HorizonOwner::Household, CSDate(2038, 3), CSDate(2070, 12)},
    };
    for (const Case& c : cases) {
        const ReturnHorizon h = PlannedReturnHorizon(c.variant, c.owner, dates);
        EXPECT_EQ(h.start, c.start);
        EXPECT_EQ(h.end, c.end);
    }
    dates.earlierRetirement = CSDate(2020, 1);  // retired already: the horizon starts today
    EXPECT_EQ(PlannedReturnHorizon(ReturnVariant::After, HorizonOwner::Household, dates).start, CSDate(2026, 1));
}

TEST_F(PlannedReturn, TheSentenceCountsBothEndYearsAndSaysWhoIsRetired) {
    EXPECT_EQ(HorizonSentence({CSDate(2026, 1), CSDate(2038, 2)}, false),
              "It will be in effect for 13 years, from 2026 to 2038.");
    EXPECT_EQ(HorizonSentence({CSDate(2026, 1), CSDate(2026, 11)}, false), "It will be in effect for 1 year, in 2026.");
    EXPECT_EQ(HorizonSentence({CSDate(2026, 1), CSDate(2025, 12)}, true), "you retired");
    EXPECT_EQ(HorizonSentence({CSDate(2026, 1), CSDate(2026, 1)}, false), "spouse retired");
}

TEST_F(PlannedReturn, TheSubjectNamesWhoPlans) {
    EXPECT_EQ(PlanningSubject(HorizonOwner::Spouse, true), "your spouse plans");
    EXPECT_EQ(PlanningSubject(HorizonOwner::You, true), "you plan");
    EXPECT_EQ(PlanningSubject(HorizonOwner::Household, false), "you plan");
    EXPECT_EQ(PlanningSubject(HorizonOwner::Household, true), "you and your spouse plan");
}

TEST(PlannedRateBounds, AboveMinusOneHundredAndUpToTheHighestRate) {
    const struct {
        double rate;
        bool allowed;
    } cases[] = {{-1.0, false}, {-0.99, true}, {0.0, true}, {0.2, true}, {0.2001, false}, {1.5, false}};
    for (const auto& c : cases) EXPECT_EQ(IsPlannedRateAllowed(CCell(c.rate), CCell(0.2)), c.allowed) << c.rate;
}

}  // namespace planned_return_test
