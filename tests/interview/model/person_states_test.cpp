// The people's retirement and death states as the results ask them of a
// plan: on the boundary months (retirement or death in today's month,
// retirement in the month of death), without a spouse, and read from the
// asked plan's own dates while another plan is current.

#include "interview/model/person_states.h"

#include <gtest/gtest.h>

#include "tests/interview/model/sample_couple_plan.h"

namespace person_states_test {

using PersonStates = SampleCouplePlan;

// Today is January 2026. Both people get the same retirement and death
// dates, so that each row checks the first person's tests and the spouse's.
struct StateCase {
    const char* why;
    CSDate retire, death;
    bool hasSpouse;
    bool retired, aliveAndRetires, willRetire, deadToday;
};
const StateCase kStates[] = {
    {"retiring later, dying later", CSDate(2040, 1), CSDate(2070, 1), true, false, true, true, false},
    {"retiring this month counts as retired", CSDate(2026, 1), CSDate(2070, 1), true, true, true, false, false},
    {"retired last year", CSDate(2025, 12), CSDate(2070, 1), true, true, true, false, false},
    {"retiring in the month of death never retires", CSDate(2050, 6), CSDate(2050, 6), true, false, false, false,
     false},
    {"dying this month is after death", CSDate(2040, 1), CSDate(2026, 1), true, false, false, false, true},
    {"without a spouse the spouse never will retire", CSDate(2040, 1), CSDate(2070, 1), false, false, true, true,
     false},
};

TEST_F(PersonStates, RetirementAndDeathOnTheBoundaries) {
    const CSDate today(2026, 1);
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.why);
        doc.GetInfo().SetHasSpouse(c.hasSpouse ? 1 : 0);
        for (int event : {event_date::kYouRetire, event_date::kSpouseRetire}) doc.SetEventDate(event, c.retire);
        for (int event : {event_date::kYourDeath, event_date::kSpouseDeath}) doc.SetEventDate(event, c.death);
        EXPECT_EQ(IsRetiredSelf(doc), c.retired);
        EXPECT_EQ(IsRetiredSpouse(doc), c.retired);
        EXPECT_EQ(IsAliveAndRetiresSelf(doc), c.aliveAndRetires);
        EXPECT_EQ(IsAliveAndRetiresSpouse(doc), c.aliveAndRetires);
        EXPECT_EQ(WillRetireSelf(doc), c.willRetire);
        EXPECT_EQ(WillRetireSpouse(doc), c.willRetire && c.hasSpouse);
        EXPECT_EQ(IsAfterDeathSelf(doc, today), c.deadToday);
        EXPECT_EQ(IsAfterDeathSpouse(doc, today), c.deadToday);
        // The month before death is not after it; the month of death is.
        EXPECT_FALSE(IsAfterDeathSelf(doc, c.death.PlusMonths(-1)));
        EXPECT_TRUE(IsAfterDeathSelf(doc, c.death));
    }
}

TEST_F(PersonStates, TheAskedPlansDatesCountWhileAnotherIsCurrent) {
    // The couple retires later; the current plan's people are both retired
    // and dead.
    doc.SetEventDate(event_date::kYouRetire, CSDate(2040, 1));
    doc.SetEventDate(event_date::kSpouseRetire, CSDate(2045, 1));
    CMoxDoc other;
    other.InitEventDates();
    for (int event : {event_date::kYouRetire, event_date::kSpouseRetire}) other.SetEventDate(event, CSDate(2000, 1));
    for (int event : {event_date::kYourDeath, event_date::kSpouseDeath}) other.SetEventDate(event, CSDate(2010, 1));
    ScopedCurrentPlan otherCurrent(&other);
    EXPECT_FALSE(IsRetiredSelf(doc));
    EXPECT_TRUE(WillRetireSelf(doc));
    EXPECT_TRUE(WillRetireSpouse(doc));
    EXPECT_FALSE(IsAfterDeathSelf(doc, CSDate(2026, 1)));
    EXPECT_FALSE(IsAfterDeathSpouse(doc, CSDate(2026, 1)));
    EXPECT_TRUE(IsRetiredSelf(other)) << "and the other plan answers with its own";
}

}  // namespace person_states_test
