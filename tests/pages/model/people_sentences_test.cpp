// The personal pages' sentences on the sample couple (January 2026): Avery,
// born 1/1991, retiring at 65 and living to 95; Jordan, born 1/1993,
// retiring at 63 and living to 93.

#include "pages/model/people_sentences.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/regional.h"
#include "core/text_string_table.h"
#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace people_sentences_test {

using PeopleSentences = SampleCouplePlan;

// Checks sentences built from a person's stored birth date, retirement age and age at death. The
// caller supplies the wording for the ordinary case with numbered places, and the functions switch
// to other texts when the person is already retired, has no retirement or has died. The tables
// change a copy of the sample's info for each row and compare whole sentences. Results that depend
// on today rely on the sample plan's fixed January 2026.
constexpr const char* kYouPlanned = "You are planning to retire in %1.";
constexpr const char* kSpousePlanned = "Your spouse is planning to retire in %1.";

struct SentenceCase {
    // Alters the row's own copy of the info before the sentence is built.
    std::function<void(CInfo&)> change;
    PagePerson person;
    const char* expected;  // or the string-table text of expectedId
    uint32_t expectedId;
    const char* why;
};

TEST_F(PeopleSentences, RetirementSentenceFollowsTheStoredAges) {
    // Month boundaries count as reached: a birth in 1/1961 plus 65 is 1/2026, already retired, and
    // the spouse's 1/1993 plus 33 is 1/2026, already deceased. An age at death equal to the
    // retirement age leaves no retirement, which selects 6611 for you and 6659 for the spouse.
    const SentenceCase cases[] = {
        {[](CInfo&) {}, PagePerson::kYou, "You are planning to retire in 2056.", 0, "the sample: 1/1991 + 65"},
        {[](CInfo& i) { i.SetYourRetireAge(95); }, PagePerson::kYou, nullptr, 6611, "retiring at the age of death"},
        {[](CInfo& i) { i.SetYourBirthDate("1/15/1961"); }, PagePerson::kYou, "You have been retired since 1/2026.", 0,
         "retiring this month counts as retired"},
        {[](CInfo& i) { i.SetYourBirthDate("3/2/1950"); }, PagePerson::kYou, "You have been retired since 3/2015.", 0,
         "retired years ago"},
        {[](CInfo&) {}, PagePerson::kSpouse, "Your spouse is planning to retire in 2056.", 0, "1/1993 + 63"},
        {[](CInfo& i) { i.SetSpouseRetireAge(93); }, PagePerson::kSpouse, nullptr, 6659,
         "the spouse retiring at the age of death"},
        {[](CInfo& i) { i.SetSpouseBirthDate("1/1963"); }, PagePerson::kSpouse,
         "Your spouse has been retired since 1/2026.", 0, "the spouse retiring this month"},
        {[](CInfo& i) { i.SetSpouseDeathAge(32); }, PagePerson::kSpouse, nullptr, 6660,
         "the spouse died in 1/2025, before today"},
        {[](CInfo& i) { i.SetSpouseDeathAge(33); }, PagePerson::kSpouse, nullptr, 6660,
         "the spouse's death month is this month"},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.why);
        CInfo info = doc.GetInfo();
        c.change(info);
        // The caller's wording is used only while retirement lies ahead; the rows for the retired
        // and the deceased expect other texts in its place.
        const char* planned = c.person == PagePerson::kYou ? kYouPlanned : kSpousePlanned;
        EXPECT_EQ(RetirementSentence(info, c.person, planned), c.expected ? c.expected : ResText(c.expectedId));
    }
    EXPECT_EQ(ResText(6660), "Your spouse is deceased.");

    // The month a sentence names is shown as a month-date field shows it.
    CInfo info = doc.GetInfo();
    info.SetYourBirthDate("3/2/1950");
    // These settings are shared by the whole program, so they are put back before the comparison
    // and later tests again see the default dates. Year first with a dash turns 3/2015 into
    // 2015-03.
    SetProgramRegionalSettings(CRegionalSettings{",", " ", "$", DateOrder::kYearMonthDay, "-"});
    const std::string yearFirst = RetirementSentence(info, PagePerson::kYou, kYouPlanned);
    SetProgramRegionalSettings(CRegionalSettings{});
    EXPECT_EQ(yearFirst, "You have been retired since 2015-03.");
}

constexpr const char* kYouYears = "You are planning to be retired for %1 years, from %2 to %3.";
constexpr const char* kSpouseYears = "Your spouse is planning to be retired for %1 years, from %2 to %3.";

// The count is of the calendar years the sentence names, as the
// planned-return pages count the same span.
TEST_F(PeopleSentences, YearsOfRetirementEndTheMonthBeforeTheRetirementDatePlusTheYears) {
    // The last year is that of the month before retirement plus the years lived in it. From
    // 6/2056, 30 years reach 6/2086, so the last month is 5/2086, and 2056 to 2086 is 31 calendar
    // years. From 1/2056 they end in 12/2085, which makes 30. From 8/2048, 29 years end in 7/2077,
    // also 30. Death at 30 precedes retirement too, but the deceased text wins.
    const SentenceCase cases[] = {
        {[](CInfo&) {}, PagePerson::kYou, "You are planning to be retired for 30 years, from 2056 to 2085.", 0,
         "retiring in January: the year before 2056, plus 30"},
        {[](CInfo& i) {
             i.SetYourBirthDate("6/15/1991");
             i.SetYourDeathAge(95);
         },
         PagePerson::kYou, "You are planning to be retired for 31 years, from 2056 to 2086.", 0,
         "retiring in June 2056: 30 years of age touch 31 calendar years"},
        {[](CInfo& i) {
             i.SetYourBirthDate("8/1983");
             i.SetYourDeathAge(94);
         },
         PagePerson::kYou, "You are planning to be retired for 30 years, from 2048 to 2077.", 0,
         "retiring in August 2048 at 65 and living to 94: 2048-2077 is 30 years"},
        {[](CInfo& i) { i.SetYourDeathAge(65); }, PagePerson::kYou, nullptr, 6611, "no year of retirement"},
        {[](CInfo&) {}, PagePerson::kSpouse, "Your spouse is planning to be retired for 30 years, from 2056 to 2085.",
         0, "the spouse: 1/2056 to 93"},
        {[](CInfo& i) { i.SetSpouseDeathAge(60); }, PagePerson::kSpouse, nullptr, 6659,
         "the spouse's age at death before retirement"},
        {[](CInfo& i) { i.SetSpouseDeathAge(30); }, PagePerson::kSpouse, nullptr, 6660, "the spouse died in 2023"},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.why);
        CInfo info = doc.GetInfo();
        c.change(info);
        // Read after the change, because a new birth date moves the retirement year that is passed
        // in as the first year.
        const CSDate retirement = c.person == PagePerson::kYou ? info.GetYourRetireDate() : info.GetSpouseRetireDate();
        EXPECT_EQ(YearsOfRetirementSentence(info, c.person, c.person == PagePerson::kYou ? kYouYears : kSpouseYears,
                                            retirement.GetYear()),
                  c.expected ? c.expected : ResText(c.expectedId));
    }
}

TEST_F(PeopleSentences, ActuarialSentenceShowsTheTablesAgeWhateverThePlanUses) {
    CInfo& info = doc.GetInfo();
    info.SetYourDeathAge(101);
    const int16_t table = info.GetYourHealth().LifeExpectancyAt(info.GetBirthDate());
    ASSERT_GT(table, 70);
    // The plan's own age must differ from the table's, or the sentence could not show which of the
    // two it used.
    ASSERT_NE(table, 101);
    EXPECT_EQ(ActuarialSentence("Actuarial tables predict that you will live to be %1 years old.", info.GetYourHealth(),
                                info.GetBirthDate()),
              "Actuarial tables predict that you will live to be " + std::to_string(table) + " years old.");
}

TEST_F(PeopleSentences, YearsFromTodayRoundsAPartYearUp) {
    struct Case {
        CSDate date;
        int16_t years;
        const char* why;
    };
    // Whole years stay as they are and a single extra month adds a year: 420 months give 35, 421
    // give 36, and 419 still give 35.
    const Case cases[] = {
        {CSDate(1991, 1), 35, "35 whole years to January 2026"},
        {CSDate(1991, 2), 35, "34 years and 11 months"},
        {CSDate(1990, 12), 36, "35 years and a month"},
        {CSDate(2026, 1), 0, "this month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(YearsFromToday(c.date), c.years);
    }
}

}  // namespace people_sentences_test
