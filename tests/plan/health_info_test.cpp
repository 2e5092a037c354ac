/*
 * Checks how a life expectancy is reached: the table gives the years remaining for an age, sex and
 * smoking habit, four health answers add a small adjustment, and the sum with the age is rounded.
 * CHealthInfo takes the table from the application constants, so these have to be in place before
 * it is asked for an estimate. The fixture's table serves the first tests, and the last one reads
 * the shipped table at a fixed date.
 */
#include "plan/health_info.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/life_expectancy_table.h"
#include "plan_fixture.h"
#include "platform/base/profile.h"
#include "tests/core/archive_test_util.h"

namespace {

using Health = PlanTest;

constexpr uint32_t kMale = CHealthInfo::kMale;
constexpr uint32_t kFemale = CHealthInfo::kFemale;

// An expectancy is the row's age plus the row's remaining years, with the age first brought into
// 15 to 110. Age 10 thus gives 15 + 50 = 65, and age 140 gives 110 + 0.5 = 110.5.
TEST_F(Health, TableRowsFromTheConstantsFile) {
    struct Case {
        int age;
        uint32_t sex;
        uint32_t smoker;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {10, kMale, 0, 15 + 50, "below 15: the row of 15, plus 15"},
        {15, kMale, 0, 15 + 50, "the first row"},
        {60, kMale, 0, 60 + 25, "a man"},
        {60, kMale, 1, 60 + 18, "a man who smokes"},
        {60, kFemale, 0, 60 + 28, "a woman"},
        {60, kFemale, 1, 60 + 20, "a woman who smokes"},
        {65, kMale, 0, 65 + 20.5, "a row with one field"},
        {65, kFemale, 1, 65, "its missing fields are 0"},
        {30, kFemale, 0, 30 + 48.7, "a missing key reads the default text"},
        {110, kFemale, 1, 110 + 1.5, "the last row"},
        {140, kMale, 1, 110 + 0.5, "above 110: the row of 110, plus 110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(table.ExpectancyAtAge(c.age, c.sex, c.smoker).Get(), c.expected);
    }

    // Without a file the rows come from the default text, so the column decides and not the age.
    // Column 2 holds the same 48.7 that the woman of 30 gets above.
    const CLifeExpectancyTable noFile(folder / "no_such_constants.ini");
    EXPECT_DOUBLE_EQ(noFile.GetRemainingYears(15, 0).Get(), 42.9);
    EXPECT_DOUBLE_EQ(noFile.GetRemainingYears(70, 1).Get(), 35.5);
    EXPECT_DOUBLE_EQ(noFile.GetRemainingYears(100, 2).Get(), 48.7);
    EXPECT_DOUBLE_EQ(noFile.GetRemainingYears(110, 3).Get(), 41.7);

    // A separator inside quotes does not count, and "=" separates as "," does.
    const CLifeExpectancyTable quoted(
        WriteFileIn(folder, "quoted.ini", "[Life Expectancy]\nAge70=11, \"9, 5\", 13=7\nAge71=\"8\"\n"));
    // The line splits into 11, then "9, 5" as one field, then 13 and 7. The second field reads as
    // 9 because the number ends at the comma.
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(70, 0).Get(), 11);
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(70, 1).Get(), 9) << "the quoted field \"9, 5\"";
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(70, 2).Get(), 13);
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(70, 3).Get(), 7);
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(71, 0).Get(), 8) << "a value wholly in quotes";
    // The default text serves for a missing key, not for a missing field, so column 1 of this line
    // reads 0.
    EXPECT_DOUBLE_EQ(quoted.GetRemainingYears(71, 1).Get(), 0);
}

TEST_F(Health, AgeIsMeasuredAtTodaysMonth) {
    // Today is 1/2024.
    struct Case {
        CSDate birth;
        double expected;
        const char* why;
    };
    // From 1/1960 to 1/2024 makes 64, so 64 + 21 = 85. The other two births lie after today, and a
    // negative age has to end at the first row, 15 + 50 = 65.
    const Case cases[] = {
        {CSDate(1960, 1), 64 + 21, "64 years old"},
        {CSDate(2024, 6), 15 + 50, "born within the year to come: age 0, the row of 15"},
        {CSDate(2026, 6), 15 + 50, "born later still: the row of 15, not that of 110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(table.ExpectancyAtDate(c.birth, kMale, 0).Get(), c.expected);
    }
}

TEST_F(Health, AdjustmentsAddUpFromTheFourAnswers) {
    struct Case {
        uint32_t general;
        uint32_t exercise;
        uint32_t weight;
        uint32_t highBloodPressure;
        double expected;
        const char* why;
    };
    // The sums list general health, exercise, weight and blood pressure in that order; the second
    // case is 1.2 + 0.1 - 0.2 - 0.2 = 0.9. In the last case the 0.1 is the answer of no high blood
    // pressure, which still counts when the other three codes are unknown.
    const Case cases[] = {
        {1, 1, 2, 0, 0.6 - 0.1 + 0.0 + 0.1, "the default answers add 0.6"},
        {0, 3, 4, 1, 1.2 + 0.1 - 0.2 - 0.2, "excellent, frequently, underweight, high blood pressure"},
        {3, 0, 0, 0, -1.2 - 0.2 - 0.4 + 0.1, "poor, never, overweight"},
        {2, 2, 3, 0, 0.0 + 0.1 + 0.0 + 0.1, "weight code 3 adds 0"},
        {4, 4, 5, 0, 0.1, "codes out of range add nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The constructor takes blood pressure before the three codes, unlike the order of the
        // fields in Case.
        const CHealthInfo health(kMale, 0, c.highBloodPressure, c.general, c.exercise, c.weight);
        EXPECT_NEAR(health.GetHealthAdjustment().Get(), c.expected, 1e-9);
    }
    EXPECT_NEAR(CHealthInfo().GetHealthAdjustment().Get(), 0.6, 1e-9);
}

// The sums 85.6, 88.6, 78.6 and 85.6 go up to the next whole year, so cutting off the fraction
// would fail all four. Smoking changes the years from the table, 21 to 14, and not the adjustment
// of 0.6.
TEST_F(Health, LifeExpectancyIsTheRoundedSum) {
    const CSDate born(1960, 1);
    EXPECT_EQ(CHealthInfo(kMale).LifeExpectancyAt(born), 86) << "64 + 21 + 0.6";
    EXPECT_EQ(CHealthInfo(kFemale).LifeExpectancyAt(born), 89) << "64 + 24 + 0.6";
    EXPECT_EQ(CHealthInfo(kMale, 1).LifeExpectancyAt(born), 79) << "64 + 14 + 0.6";
    EXPECT_EQ(CHealthInfo(kMale).LifeExpectancyAtAge(60), 86) << "60 + 25 + 0.6";

    ScopedAppConstants none(nullptr);
    EXPECT_EQ(CHealthInfo(kMale).LifeExpectancyAt(born), 0) << "no table, no estimate";
}

TEST_F(Health, HealthText) {
    EXPECT_EQ(CHealthInfo().GetHealthText(), "<70|<72|%1|%2|%3|%4|%5>|<76|%1|%2|%3|%4|%5>|||>");
    CHealthInfo unknown;
    unknown.SetGeneralHealth(4).SetSmoker(1);
    EXPECT_EQ(unknown.GetHealthText(), "<70||<75|%1|%2|%3|%4|%5>|||>") << "an unknown code has no word";
}

TEST_F(Health, StorageHoldsTheCodesIn16Bits) {
    // The three codes differ from each other, so fields swapped between writing and reading would
    // show.
    CHealthInfo health(kFemale, 1, 1, 3, 0, 4);
    CHealthInfo loaded;
    EXPECT_TRUE(RoundTrips(health, loaded));
    EXPECT_EQ(loaded.GetSex(), kFemale);
    EXPECT_EQ(loaded.IsSmoker(), 1u);
    EXPECT_EQ(loaded.HasHighBloodPressure(), 1u);
    EXPECT_EQ(loaded.GetGeneralHealth(), 3u);
    EXPECT_EQ(loaded.GetExercise(), 0u);
    EXPECT_EQ(loaded.GetWeight(), 4u);
    // Frame 12, the model-object block 16, three 32-bit flags, three 16-bit codes.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { health.Serialize(ar); }).size(), 12u + 16 + 12 + 6);

    const std::unique_ptr<CModelObj> clone = health.Clone();
    static_cast<CHealthInfo&>(*clone).SetWeight(0);
    EXPECT_EQ(health.GetWeight(), 4u);
}

TEST(ShippedLifeTable, EstimatesFromTheShippedSection) {
    ScopedPlanTexts texts;
    // The clock is fixed because the age depends on today: from 1/1960 to 1/2026 makes 66. The
    // first sum below, 86.3, is rounded down.
    ScopedFixedTime clock(LocalTime{2026, 1, 15});
    const std::string path = std::string(MOX_DATA_SOURCE_DIR) + "/moxrodat.ini";
    CLifeExpectancyTable table(path);
    FakeAppConstants constants(&table);
    const CSDate born(1960, 1);
    EXPECT_EQ(CHealthInfo(kMale).LifeExpectancyAt(born), 86) << "66 + 19.7 + 0.6";
    EXPECT_EQ(CHealthInfo(kFemale).LifeExpectancyAt(born), 89);
    EXPECT_EQ(CHealthInfo(kMale, 1).LifeExpectancyAt(born), 79);

    // Every age has its own line of four positive figures, none rising with age.
    for (int age = CLifeExpectancyTable::kFirstAge; age <= CLifeExpectancyTable::kLastAge; ++age) {
        SCOPED_TRACE(age);
        // The key is read straight from the file, because the table fills a missing key from its
        // default text and would still return positive figures.
        const std::string line = GetPrivateProfileString("Life Expectancy", "Age" + std::to_string(age), "", path);
        EXPECT_FALSE(line.empty());
        for (int column = 0; column < CLifeExpectancyTable::kColumns; ++column) {
            EXPECT_GT(table.GetRemainingYears(age, column).Get(), 0.0);
            if (age > CLifeExpectancyTable::kFirstAge) {
                EXPECT_LE(table.GetRemainingYears(age, column).Get(), table.GetRemainingYears(age - 1, column).Get());
            }
        }
    }
}

}  // namespace
