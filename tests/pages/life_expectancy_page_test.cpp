// The life-expectancy page in the notebook: each answer's button stores its
// code, a stored code no button stores shows the middle answer, a changed
// answer brings the table's age over an age typed in the same commit, and
// the actuarial sentence shows the table's age whatever the plan uses.

#include "pages/life_expectancy_page.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/info.h"
#include "tests/pages/people_pages_fixture.h"

namespace life_expectancy_page_test {

constexpr DWORD kYourRow = 0;
constexpr DWORD kSpouseRow = 1;

using LifeExpectancyPage = PeoplePagesTest;

TEST_F(LifeExpectancyPage, EachButtonStoresItsCode) {
    struct Case {
        HealthQuestion question;
        int button;
        uint32_t code;
    };
    const Case cases[] = {
        {kSexQuestion, 1691, 0},           {kSexQuestion, 1692, 1},           {kSmokerQuestion, 1699, 1},
        {kSmokerQuestion, 1698, 0},        {kGeneralHealthQuestion, 8397, 0}, {kGeneralHealthQuestion, 1694, 1},
        {kGeneralHealthQuestion, 1693, 2}, {kGeneralHealthQuestion, 1695, 3}, {kExerciseQuestion, 8401, 3},
        {kExerciseQuestion, 8398, 2},      {kExerciseQuestion, 8399, 1},      {kExerciseQuestion, 8400, 0},
        {kWeightQuestion, 8405, 0},        {kWeightQuestion, 8402, 1},        {kWeightQuestion, 8403, 2},
        {kWeightQuestion, 8404, 4},        {kBloodPressureQuestion, 8406, 1}, {kBloodPressureQuestion, 8407, 0},
    };
    ASSERT_NE(Open(RUNTIME_CLASS(CPLifeExpDlg), kYourRow), nullptr);
    EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kYourLifeExpectancyTemplate);
    EXPECT_EQ(FocusId(), 1692) << "the sex's button";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(AnswersOf(doc.GetInfo().GetYourHealth())[c.question], c.code);
        EXPECT_EQ(doc.GetInfo().GetYourDeathAge(),
                  doc.GetInfo().GetYourHealth().LifeExpectancyAt(doc.GetInfo().GetBirthDate()));
        EXPECT_EQ(Text(kLifeExpectancyEditId), std::to_string(doc.GetInfo().GetYourDeathAge()));
    }
}

TEST_F(LifeExpectancyPage, AStoredThreeShowsNormalWeight) {
    doc.GetInfo().GetYourHealth().SetWeight(3);
    ASSERT_NE(Open(RUNTIME_CLASS(CPLifeExpDlg), kYourRow), nullptr);
    EXPECT_TRUE(Checked(8403));
    for (const int other : {8405, 8402, 8404}) EXPECT_FALSE(Checked(other));
}

TEST_F(LifeExpectancyPage, AChangedAnswerWinsOverATypedAgeAndTheEstimateStaysTheTables) {
    CInfo& info = doc.GetInfo();
    ASSERT_NE(Open(RUNTIME_CLASS(CPLifeExpDlg), kYourRow), nullptr);
    Type(kLifeExpectancyEditId, "90");
    Click(1699);  // a smoker, in the same commit
    CHealthInfo smoker = info.GetYourHealth();
    const int16_t table = smoker.LifeExpectancyAt(info.GetBirthDate());
    EXPECT_TRUE(smoker.IsSmoker());
    EXPECT_NE(table, 90);
    EXPECT_EQ(info.GetYourDeathAge(), table) << "the computed age wins";
    EXPECT_EQ(Text(kLifeExpectancyEditId), std::to_string(table));
    const std::string estimate =
        "Actuarial tables predict that you will live to be " + std::to_string(table) + " years old.";
    EXPECT_EQ(Text(kActuarialTextId), estimate);

    Enter(kLifeExpectancyEditId, "101");
    EXPECT_EQ(info.GetYourDeathAge(), 101) << "typed alone, the age is the user's";
    EXPECT_EQ(Text(kActuarialTextId), estimate) << "the table's age, not the one typed";
    EXPECT_EQ(Text(kRetirementYearsTextId), "You are planning to be retired for 36 years, from 2056 to 2091.");
}

TEST_F(LifeExpectancyPage, TheSpousesAnswersLeaveTheFirstPersonAlone) {
    CInfo& info = doc.GetInfo();
    const CHealthInfo yours = info.GetYourHealth();
    ASSERT_NE(Open(RUNTIME_CLASS(CPLifeExpDlg), kSpouseRow), nullptr);
    EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kSpouseLifeExpectancyTemplate);
    Click(1692);  // the spouse is a man
    EXPECT_EQ(info.GetSpouseHealth().GetSex(), CHealthInfo::kMale);
    EXPECT_EQ(info.GetYourHealth().GetSex(), yours.GetSex());
    EXPECT_EQ(info.GetYourDeathAge(), 95);

    ASSERT_NE(Open(RUNTIME_CLASS(CPLifeExpDlg), kYourRow), nullptr);
    Click(1691);  // the first person is a woman: the spouse stays a man
    EXPECT_EQ(info.GetYourHealth().GetSex(), CHealthInfo::kFemale);
    EXPECT_EQ(info.GetSpouseHealth().GetSex(), CHealthInfo::kMale);
}

}  // namespace life_expectancy_page_test
