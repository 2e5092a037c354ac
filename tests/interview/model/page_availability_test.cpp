// The availability rule on the sample couple (January 2026, nobody retired):
// which page ids each mode offers, how the people's retirement and death
// states today move the Before and After Retirement tabs, and the row-flag
// helpers the notebook's strips read.

#include "interview/model/page_availability.h"

#include <gtest/gtest.h>

#include "interview/model/person_states.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

using PageAvailability = SampleCouplePlan;

bool Offered(uint16_t id, const CMoxDoc& doc) { return GetPageAvailability(id, true, &doc) == 0; }

struct ModeCase {
    uint16_t id;
    bool fullPlan;
    bool rapidoPlan;
    const char* why;
};
constexpr ModeCase kModes[] = {
    {7, true, false, "Children tab"},
    {27, true, false, "Stock Options tab"},
    {42, true, false, "Insurance Needs tab"},
    {57, true, false, "Personal's About tab"},
    {63, true, false, "Return's About tab"},
    {68, true, false, "the Full Plan You page"},
    {70, true, false, "the Full Plan Spouse page"},
    {71, true, false, "spouse's life expectancy"},
    {141, true, false, "Assets section"},
    {142, true, false, "Loans section"},
    {33, true, false, "Before Retirement, nobody retired"},
    {34, true, false, "After Retirement, both still retire"},
    {48, false, true, "RapidoPlan Salary tab"},
    {56, false, true, "RapidoPlan Risk & Return tab"},
    {125, false, true, "RapidoPlan You page"},
    {126, false, true, "RapidoPlan Spouse page"},
    {1, true, true, "About tabs of Assets, Loans, Results, Action Plan"},
    {2, true, true, "Welcome tab"},
    {5, true, true, "You tab"},
    {64, true, true, "every About page"},
    {109, true, true, "First Glance page"},
    {149, false, false, "Web Links section without partner links"},
};

TEST_F(PageAvailability, EachModeOffersItsPages) {
    for (bool rapido : {false, true}) {
        doc.GetChanges().SetRapidoPlanFlag(rapido);
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE(std::string(c.why) + (rapido ? " in a RapidoPlan" : " in a Full Plan"));
            EXPECT_EQ(Offered(c.id, doc), rapido ? c.rapidoPlan : c.fullPlan) << "page id " << c.id;
        }
    }
}

TEST_F(PageAvailability, WebLinksSectionFollowsTheFlag) {
    settings.SetWebLinksFlag(true);
    for (bool rapido : {false, true}) {
        doc.GetChanges().SetRapidoPlanFlag(rapido);
        EXPECT_TRUE(Offered(149, doc));
    }
}

TEST_F(PageAvailability, TheSpousesOwnPagesNeedASpouse) {
    for (uint16_t id : {71, 81}) {
        EXPECT_EQ(GetPageAvailability(id, false, &doc), kRowNotOffered) << id;
        EXPECT_EQ(GetPageAvailability(id, true, &doc), 0) << id;
    }
    for (uint16_t id : {70, 80}) EXPECT_EQ(GetPageAvailability(id, false, &doc), 0) << "the first person's page " << id;
}

// Ages of the couple (retire 65 and 63, die at 95 and 93, born 1991 and 1993)
// changed to put a person's retirement or death before January 2026.
struct StateCase {
    const char* why;
    int16_t yourRetire, yourDeath, spouseRetire, spouseDeath;
    bool retiredSelf, retiredSpouse, aliveRetiresSelf, aliveRetiresSpouse, spouseDeadToday;
    bool offers33, offers34;
};
constexpr StateCase kStates[] = {
    {"nobody retired", 65, 95, 63, 93, false, false, true, true, false, true, true},
    {"first retired, spouse dead", 30, 95, 63, 30, true, false, true, false, true, false, true},
    {"both retired", 30, 95, 30, 93, true, true, true, true, false, false, true},
    {"first retired, spouse still working", 30, 95, 63, 93, true, false, true, true, false, true, true},
    {"only the spouse retired", 65, 95, 30, 93, false, true, true, true, false, true, true},
    {"both die before retiring", 65, 60, 63, 60, false, false, false, false, false, true, false},
    {"first dies before retiring, spouse retires", 65, 60, 63, 93, false, false, false, true, false, true, true},
};

TEST_F(PageAvailability, RetirementAndDeathStatesMoveTheRetirementTabs) {
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.why);
        CInfo& people = doc.GetInfo();
        people.SetYourRetireAge(c.yourRetire);
        people.SetYourDeathAge(c.yourDeath);
        people.SetSpouseRetireAge(c.spouseRetire);
        people.SetSpouseDeathAge(c.spouseDeath);
        EXPECT_EQ(IsRetiredSelf(doc), c.retiredSelf);
        EXPECT_EQ(IsRetiredSpouse(doc), c.retiredSpouse);
        EXPECT_EQ(IsAliveAndRetiresSelf(doc), c.aliveRetiresSelf);
        EXPECT_EQ(IsAliveAndRetiresSpouse(doc), c.aliveRetiresSpouse);
        EXPECT_EQ(IsAfterDeathSpouse(doc, TodaySDate()), c.spouseDeadToday);
        EXPECT_EQ(Offered(33, doc), c.offers33);
        EXPECT_EQ(Offered(34, doc), c.offers34);
        EXPECT_TRUE(Offered(71, doc)) << "a spouse, dead or alive, keeps the life-expectancy page";
    }
}

TEST_F(PageAvailability, SpouseDeathMonthCounts) {
    // The spouse dies in January 2086 at 93: that month is after death,
    // the month before is not.
    EXPECT_TRUE(IsAfterDeathSpouse(doc, CSDate(2086, 1)));
    EXPECT_FALSE(IsAfterDeathSpouse(doc, CSDate(2085, 12)));
}

TEST_F(PageAvailability, RowFlags) {
    // Tab flags 0x2, placeholder 0x12, cover 0x4, disabled 0x1.
    EXPECT_EQ(GetPageRowFlags(0x2, 48, -1, &doc), 0x3) << "a RapidoPlan tab in a Full Plan";
    EXPECT_EQ(GetPageRowFlags(0x2, 10, -1, &doc), 0x2);
    EXPECT_EQ(GetPageRowFlags(0x20, 71, 0, &doc), 0x21) << "spouse 0 says there is none";
    EXPECT_EQ(GetPageRowFlags(0x20, 71, -1, &doc), 0x20) << "-1 asks the plan, which has a spouse";
    doc.GetInfo().SetHasSpouse(0);
    EXPECT_EQ(GetPageRowFlags(0x20, 71, -1, &doc), 0x21);
    EXPECT_TRUE(IsPageRowExcluded(0x12, 0, -1, &doc)) << "placeholder";
    EXPECT_TRUE(IsPageRowExcluded(0x2, 125, 1, &doc)) << "excluded by the rule";
    EXPECT_FALSE(IsPageRowExcluded(0x2, 2, 1, &doc));
    EXPECT_TRUE(IsRowFlagExcluded(0x1));
    EXPECT_TRUE(IsRowFlagExcluded(0x10));
    EXPECT_FALSE(IsRowFlagExcluded(0x2 | 0x4 | 0x8));
    EXPECT_EQ(GetTabStateFlag(0x4), 1);
    EXPECT_EQ(GetTabStateFlag(0x12), 0);
}

TEST_F(PageAvailability, ActionPlanAboutPictureOfARapidoPlan) {
    EXPECT_EQ(MapBitmapPageId(3001, &doc), 3001u);
    doc.GetChanges().SetRapidoPlanFlag(true);
    EXPECT_EQ(MapBitmapPageId(3001, &doc), 3010u);
    EXPECT_EQ(MapBitmapPageId(3017, &doc), 3017u);
}

TEST(PageAvailabilityWithoutPlan, AnswersAsAFullPlan) {
    EXPECT_EQ(GetPageAvailability(141, true, nullptr), 0);
    EXPECT_EQ(GetPageAvailability(125, true, nullptr), kRowNotOffered);
    EXPECT_EQ(MapBitmapPageId(3001, nullptr), 3001u);
}

}  // namespace
