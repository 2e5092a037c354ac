// What the You and Spouse pages store on the sample couple (both 65 for the
// CPP): the CPP start age follows a new retirement age only on the
// RapidoPlan pages, within each person's bounds; a new sex there changes
// that person's record and life expectancy alone.

#include "pages/model/people_entry.h"

#include <gtest/gtest.h>

#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace people_entry_test {

using PeopleEntry = SampleCouplePlan;

// Runs each case as a page would: read a person's entry from the plan's info, change one answer,
// save it, and look at what moved. SavePersonEntry takes the CPP bounds as a pointer, and passing
// null is how the Full Plan page keeps the CPP start age out of it. The small helpers here pick
// your value or the spouse's, so that one loop serves both people. Most cases work on a copy of
// the info, which leaves the document as the untouched reference.
int16_t CppStartAge(const CInfo& info, PagePerson person) {
    return person == PagePerson::kYou ? info.GetYourCppStartAge() : info.GetSpouseCppStartAge();
}
int16_t RetireAge(const CInfo& info, PagePerson person) {
    return person == PagePerson::kYou ? info.GetYourRetireAge() : info.GetSpouseRetireAge();
}

TEST_F(PeopleEntry, ReadsWhatThePagesShow) {
    const PersonEntry you = ReadPersonEntry(doc.GetInfo(), PagePerson::kYou);
    EXPECT_EQ(you.name, "Avery");
    EXPECT_EQ(you.birthDate, "1/1/1991");
    EXPECT_EQ(you.retireAge, 65);
    EXPECT_EQ(you.sexChoice, 0) << "male";
    const PersonEntry spouse = ReadPersonEntry(doc.GetInfo(), PagePerson::kSpouse);
    EXPECT_EQ(spouse.name, "Jordan");
    EXPECT_EQ(spouse.retireAge, 63);
    EXPECT_EQ(spouse.sexChoice, 1) << "female";
    // The two people have different lowest ages, 60 and 62, so bounds taken from the wrong person
    // would show up in the clamping cases below.
    EXPECT_EQ(CppStartBoundsOf(PagePerson::kYou).lowest, 60);
    EXPECT_EQ(CppStartBoundsOf(PagePerson::kYou).highest, 70);
    EXPECT_EQ(CppStartBoundsOf(PagePerson::kSpouse).lowest, 62);
    EXPECT_EQ(CppStartBoundsOf(PagePerson::kSpouse).highest, 70);
}

TEST_F(PeopleEntry, ANewRetirementAgeMovesTheCppStartOnlyOnARapidoPlanPage) {
    struct Case {
        PagePerson person;
        bool rapidoPlan;
        int16_t age;
        int16_t cpp;
        const char* why;
    };
    // With bounds, the CPP start takes the new retirement age, clamped: 55 becomes 60 for you and
    // 62 for the spouse, 72 becomes 70, and 67 stays. Without them it remains at the sample's 65.
    const Case cases[] = {
        {PagePerson::kYou, true, 55, 60, "your lowest CPP start age"},
        {PagePerson::kSpouse, true, 55, 62, "the spouse's lowest"},
        {PagePerson::kYou, true, 72, 70, "your highest"},
        {PagePerson::kSpouse, true, 72, 70, "the spouse's highest"},
        {PagePerson::kYou, true, 67, 67, "within the bounds"},
        {PagePerson::kYou, false, 55, 65, "the Full Plan page never touches it"},
        {PagePerson::kSpouse, false, 72, 65, "nor the spouse's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A copy, so that every row starts from the sample's ages.
        CInfo info = doc.GetInfo();
        PersonEntry entry = ReadPersonEntry(info, c.person);
        entry.retireAge = c.age;
        const CppStartBounds bounds = CppStartBoundsOf(c.person);
        SavePersonEntry(info, c.person, entry, c.rapidoPlan ? &bounds : nullptr);
        EXPECT_EQ(RetireAge(info, c.person), c.age);
        EXPECT_EQ(CppStartAge(info, c.person), c.cpp);
    }
}

TEST_F(PeopleEntry, AnUnchangedRetirementAgeLeavesTheCppStartAge) {
    CInfo& info = doc.GetInfo();
    // Deliberately not the retirement age of 65: a save that copied that age without first
    // checking for a change would turn 68 into 65.
    info.SetYourCppStartAge(68);
    const CppStartBounds bounds = CppStartBoundsOf(PagePerson::kYou);
    SavePersonEntry(info, PagePerson::kYou, ReadPersonEntry(info, PagePerson::kYou), &bounds);
    EXPECT_EQ(info.GetYourCppStartAge(), 68);
}

TEST_F(PeopleEntry, ANewSexChangesOnlyThatPersonsRecordAndLifeExpectancy) {
    for (const PagePerson person : {PagePerson::kYou, PagePerson::kSpouse}) {
        SCOPED_TRACE(person == PagePerson::kYou ? "you" : "spouse");
        CInfo info = doc.GetInfo();
        const PagePerson other = person == PagePerson::kYou ? PagePerson::kSpouse : PagePerson::kYou;
        const CHealthInfo otherBefore = HealthOf(info, other);
        const int16_t otherAge = person == PagePerson::kYou ? info.GetSpouseDeathAge() : info.GetYourDeathAge();
        PersonEntry entry = ReadPersonEntry(info, person);
        // Flips the choice, 0 being male and 1 female, so the pair covers a change in each
        // direction.
        entry.sexChoice = 1 - entry.sexChoice;
        const CppStartBounds bounds = CppStartBoundsOf(person);
        SavePersonEntry(info, person, entry, &bounds);

        // The person's answers as they were, with the new sex.
        CHealthInfo expected = HealthOf(doc.GetInfo(), person);
        // Built from the document's info, which the save did not touch, so only the sex differs
        // from the person's earlier answers.
        expected.SetSex(entry.sexChoice == 0 ? CHealthInfo::kMale : CHealthInfo::kFemale);
        const CSDate birth = person == PagePerson::kYou ? info.GetBirthDate() : info.GetSpouseBirthDate();
        EXPECT_EQ(HealthOf(info, person).GetSex(), expected.GetSex());
        const int16_t age = person == PagePerson::kYou ? info.GetYourDeathAge() : info.GetSpouseDeathAge();
        // The save replaces the stored age at death with the life expectancy for the new sex at
        // the same birth date.
        EXPECT_EQ(age, expected.LifeExpectancyAt(birth));
        // Guards the check above: if both sexes gave the same age here, it would pass even without
        // a recalculation.
        EXPECT_NE(age, HealthOf(doc.GetInfo(), person).LifeExpectancyAt(birth)) << "the sexes' tables differ";

        EXPECT_EQ(HealthOf(info, other).GetSex(), otherBefore.GetSex()) << "the other's sex is their own";
        // Compared with the age read before the save, since a recalculation for the wrong person
        // would change it.
        EXPECT_EQ(person == PagePerson::kYou ? info.GetSpouseDeathAge() : info.GetYourDeathAge(), otherAge);
    }
}

}  // namespace people_entry_test
