// The life-expectancy page's answers and codes, and its commit on the
// sample couple: a changed answer brings the table's age, which wins over
// an age typed in the same commit; only the person asked about changes.

#include "pages/model/health_answers.h"

#include <gtest/gtest.h>

#include <vector>

#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace health_answers_test {

using HealthAnswersTest = SampleCouplePlan;

// Maps the page's buttons to stored codes and back, then commits whole sets of answers to the
// sample couple. A commit compares the answers with those stored: a change takes the life
// expectancy from the table, no change takes the typed age. The commit tests work out the expected
// age on a separate copy of the health data, so the plan stays untouched until the commit.
TEST(HealthAnswerCodes, EachAnswerStoresItsCode) {
    struct Case {
        HealthQuestion question;
        std::vector<uint32_t> codes;  // in the order of the page's buttons
        uint32_t withoutAnswer;
        const char* why;
    };
    const Case cases[] = {
        {kSexQuestion, {1, 0}, 0, "male, female"},
        {kSmokerQuestion, {1, 0}, 0, "yes, no"},
        {kGeneralHealthQuestion, {0, 1, 2, 3}, 2, "excellent, good, fair, poor"},
        {kExerciseQuestion, {3, 2, 1, 0}, 2, "frequently, regularly, occasionally, never"},
        {kWeightQuestion, {0, 1, 2, 4}, 2, "overweight, slightly, normal, underweight is 4"},
        {kBloodPressureQuestion, {1, 0}, 0, "yes, no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The position in the list is the button's number. Both directions are checked, so no two
        // buttons of a question can share a code.
        for (int answer = 0; answer < static_cast<int>(c.codes.size()); ++answer) {
            EXPECT_EQ(CodeOfAnswer(c.question, answer), c.codes[answer]);
            EXPECT_EQ(AnswerOfCode(c.question, c.codes[answer]), answer);
        }
        EXPECT_EQ(CodeOfAnswer(c.question, kNoAnswer), c.withoutAnswer) << "no button chosen";
    }
}

TEST(HealthAnswerCodes, ACodeNoAnswerStoresShowsTheMiddleAnswer) {
    EXPECT_EQ(AnswerOfCode(kWeightQuestion, 3), 2) << "3 shows Normal";
    EXPECT_EQ(AnswerOfCode(kGeneralHealthQuestion, 9), 2) << "Fair";
    EXPECT_EQ(AnswerOfCode(kExerciseQuestion, 9), 1) << "Regularly";
}

TEST_F(HealthAnswersTest, AChangedAnswerBringsTheTablesAgeOverATypedOne) {
    CInfo& info = doc.GetInfo();
    // Copied by value, so the later comparison sees the state before the commit.
    const CHealthInfo spouseBefore = info.GetSpouseHealth();
    const int16_t spouseAge = info.GetSpouseDeathAge();
    HealthAnswers answers = AnswersOf(info.GetYourHealth());
    // These answers hold stored codes, not button numbers: 1 is a smoker and 0 is female, the same
    // values the expected copy gets below.
    answers[kSmokerQuestion] = 1;
    answers[kSexQuestion] = 0;

    CHealthInfo expected = info.GetYourHealth();
    expected.SetSmoker(1).SetSex(CHealthInfo::kFemale);
    const int16_t table = expected.LifeExpectancyAt(info.GetBirthDate());
    // If the table also gave 90, the test could not tell which of the two ages won.
    ASSERT_NE(table, 90);

    EXPECT_EQ(CommitHealthAnswers(info, PagePerson::kYou, answers, 90), table);
    EXPECT_EQ(info.GetYourDeathAge(), table);
    EXPECT_EQ(AnswersOf(info.GetYourHealth()), answers);
    EXPECT_EQ(info.GetSpouseHealth().GetSex(), spouseBefore.GetSex()) << "the spouse's sex is the spouse's";
    EXPECT_EQ(info.GetSpouseDeathAge(), spouseAge);

    // The same call a second time: the answers now match the stored ones, so the typed 90 is
    // taken.
    EXPECT_EQ(CommitHealthAnswers(info, PagePerson::kYou, answers, 90), 90) << "unchanged answers: the typed age";
    EXPECT_EQ(info.GetYourDeathAge(), 90);
}

TEST_F(HealthAnswersTest, AChangedAnswerAloneMarksThePlanModified) {
    CInfo& info = doc.GetInfo();
    HealthAnswers answers = AnswersOf(info.GetSpouseHealth());
    answers[kBloodPressureQuestion] = 1;
    CHealthInfo expected = info.GetSpouseHealth();
    expected.SetHighBloodPressure(1);
    // The age is set beforehand to what the table will give for the changed answer, so the commit
    // moves no date. With the flag cleared afterwards, only the changed answer can raise it. This
    // needs a spouse who does not yet have high blood pressure.
    info.SetSpouseDeathAge(expected.LifeExpectancyAt(info.GetSpouseBirthDate()));
    doc.GetChanges().SetModified(false);

    CommitHealthAnswers(info, PagePerson::kSpouse, answers, info.GetSpouseDeathAge());
    EXPECT_TRUE(info.GetSpouseHealth().HasHighBloodPressure());
    EXPECT_TRUE(doc.GetChanges().GetModified()) << "no date moved, but the plan file must be saved";
}

}  // namespace health_answers_test
