// The You and Spouse pages in the notebook, driven by keys and clicks: the
// sentence follows a committed retirement age, a birth date in the future
// is refused, Yes and No of the spouse act at once and the plan takes them
// on the commit; the RapidoPlan pages move the CPP start age and change only
// the sex of the person they ask about.

#include <gtest/gtest.h>

#include "core/month_date.h"
#include "core/text_string_table.h"
#include "pages/spouse_info_page.h"
#include "pages/you_info_page.h"
#include "plan/info.h"
#include "tests/pages/people_pages_fixture.h"

namespace person_pages_test {

// Row passed to Open for the page class. The template id checks in these tests show what it
// selects: row 1 gives the Full Plan template and row 0 the RapidoPlan one.
constexpr DWORD kFullPlanRow = 1;
constexpr DWORD kRapidoPlanRow = 0;

using YouPage = PeoplePagesTest;

// Each entry is followed by a look at the plan and at the sentence, because a commit has to update
// both. The starting values fix the sums: born January 1991 and retiring at 65 gives 2056.
TEST_F(YouPage, ACommittedRetirementAgeMovesTheEventAndTheSentence) {
    ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), kFullPlanRow), nullptr);
    EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kYouFullPlanTemplate);
    EXPECT_EQ(Text(kYouNameId), "Avery");
    EXPECT_EQ(Text(kYouBirthDateId), "1/1/1991");
    EXPECT_EQ(Text(kYouRetireAgeId), "65");
    EXPECT_EQ(Text(kYouResultId), "You are planning to retire in 2056.");

    // One year less gives 1991 + 64 = 2055. The retirement event is resolved through the
    // document's event dates, so it has to follow the new age without being set by the test.
    Enter(kYouRetireAgeId, "64");
    EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), 64);
    EXPECT_EQ(CSDate::YouRetire().Resolve(doc.GetEventDateSource()), CSDate(2055, 1)) << "You Retire";
    EXPECT_EQ(Text(kYouResultId), "You are planning to retire in 2055.");
    EXPECT_EQ(doc.GetInfo().GetYourCppStartAge(), 65) << "the Full Plan page leaves the CPP alone";

    // 95 is also the age at which the plan lets this person die, so no retirement year is left to
    // announce and a text from the string table replaces the sentence.
    Enter(kYouRetireAgeId, "95");
    EXPECT_EQ(Text(kYouResultId), ResText(6611)) << "retiring at the life expectancy";

    // The birth date goes in first, then the age: January 1961 plus 65 years is January 2026, the
    // month the tests take as today. A retirement in the current month already counts as past, so
    // the wording changes from "planning" to "have been retired".
    Enter(kYouBirthDateId, "1/15/1961");
    Enter(kYouRetireAgeId, "65");
    EXPECT_EQ(Text(kYouResultId), "You have been retired since 1/2026.") << "retiring this month";
}

// Refusal has four visible parts, checked in turn: one message, the focus back in the field, the
// old date still in the plan, and the plan not marked as changed.
TEST_F(YouPage, ABirthDateInTheFutureIsRefusedAndKeepsTheFocus) {
    ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), kFullPlanRow), nullptr);
    // Cleared after the page is open, so the flag read at the end tells of the refused entry alone
    // and not of the setup or the opening.
    doc.GetChanges().SetModified(false);
    Enter(kYouBirthDateId, "2/1/2027");
    // Comparing the whole list also proves that the message came once; a second box from the focus
    // moving back would fail here.
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6174)});
    EXPECT_EQ(FocusId(), kYouBirthDateId);
    EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "1/1/1991");
    EXPECT_FALSE(doc.GetChanges().GetModified()) << "nothing of the page stored";
}

using SpousePage = PeoplePagesTest;

// Separates the two effects of the choice. The controls and the page count react to the arrow key,
// while the plan's spouse flag changes only when the active notebook commits the page.
TEST_F(SpousePage, NoActsAtOnceAndThePlanTakesItOnTheCommit) {
    ASSERT_NE(Open(RUNTIME_CLASS(CSpsInfoDlg), kFullPlanRow), nullptr);
    EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kSpouseFullPlanTemplate);
    EXPECT_TRUE(Checked(kSpouseIncludedId));
    EXPECT_EQ(FocusId(), kSpouseIncludedId);
    CWorksheetWnd* worksheet = book->GetWorksheet();
    EXPECT_EQ(worksheet->GetAvailablePageCount(), 2) << "the spouse and the spouse's life expectancy";

    // The choice alone, by the arrow key: a notebook not active commits
    // nothing.
    frame.SetActiveView(nullptr);
    Press(kSpouseIncludedId, VK_DOWN);
    EXPECT_TRUE(Checked(kSpouseExcludedId));
    // With No chosen the spouse's fields are disabled but stay in view, whereas the result
    // sentence is hidden altogether.
    for (const int id : {kSpouseNameId, kSpouseBirthDateId, kSpouseRetireAgeId})
        EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;
    EXPECT_FALSE(::IsWindowVisible(Item(kSpouseResultId)));
    EXPECT_EQ(worksheet->GetAvailablePageCount(), 1) << "counted as without a spouse";
    EXPECT_TRUE(doc.GetInfo().HasSpouse()) << "before the commit";

    // The view has to be active again before the page is left, since an inactive notebook would
    // commit nothing and the spouse would stay in the plan.
    frame.SetActiveView(view.get());
    LeavePage();
    EXPECT_FALSE(doc.GetInfo().HasSpouse()) << "committed";
}

// The reverse direction, starting from a plan without a spouse. The view stays active here, so the
// click on Yes reaches the plan without the page being left.
TEST_F(SpousePage, YesTwiceRecountsOnce) {
    doc.GetInfo().SetHasSpouse(0);
    ASSERT_NE(Open(RUNTIME_CLASS(CSpsInfoDlg), kFullPlanRow), nullptr);
    CWorksheetWnd* worksheet = book->GetWorksheet();
    EXPECT_EQ(worksheet->GetAvailablePageCount(), 1);
    EXPECT_FALSE(::IsWindowEnabled(Item(kSpouseNameId)));

    Click(kSpouseIncludedId);
    EXPECT_EQ(worksheet->GetAvailablePageCount(), 2);
    EXPECT_TRUE(::IsWindowEnabled(Item(kSpouseNameId)));
    EXPECT_TRUE(::IsWindowVisible(Item(kSpouseResultId)));
    EXPECT_TRUE(doc.GetInfo().HasSpouse());

    // The count is overwritten with a number that the worksheet would not arrive at itself, which
    // makes a recount visible even when its result would equal the old count.
    worksheet->m_availableCount = 99;  // a recount would put 2 back
    Click(kSpouseIncludedId);
    EXPECT_EQ(worksheet->GetAvailablePageCount(), 99) << "the current choice does nothing";
}

// The death age has to be set before the page opens, because the sentence is read straight after
// opening with nothing typed.
TEST_F(SpousePage, ASpouseDeadByTodayIsDeceased) {
    doc.GetInfo().SetSpouseDeathAge(32);  // January 2025
    ASSERT_NE(Open(RUNTIME_CLASS(CSpsInfoDlg), kFullPlanRow), nullptr);
    EXPECT_EQ(Text(kSpouseResultId), "Your spouse is deceased.");
}

using RapidoPlanPeople = PeoplePagesTest;

// The CPP start age follows a new retirement age but is held within a range that differs by
// person: 55 becomes 60 for the first person and 62 for the spouse, while 72 becomes 70 for both.
TEST_F(RapidoPlanPeople, ANewRetirementAgeMovesTheCppStartAgeWithinEachPersonsBounds) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    struct Case {
        const char* age;
        int16_t yourCpp;
        int16_t spouseCpp;
        const char* why;
    };
    const Case cases[] = {
        {"55", 60, 62, "below both bounds"},
        {"72", 70, 70, "above both"},
    };
    // Both cases run on one document, so the second starts from the ages left by the first. Each
    // case must type an age that differs from the stored one, or the CPP start age would not move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), kRapidoPlanRow), nullptr);
        EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kYouRapidoPlanTemplate);
        Enter(kYouRetireAgeId, c.age);
        ASSERT_NE(Open(RUNTIME_CLASS(CSpsInfoDlg), kRapidoPlanRow), nullptr);
        EXPECT_EQ(book->GetCurrentPageDlg()->GetTemplateId(), kSpouseRapidoPlanTemplate);
        Enter(kSpouseRetireAgeId, c.age);
        EXPECT_EQ(doc.GetInfo().GetYourCppStartAge(), c.yourCpp);
        EXPECT_EQ(doc.GetInfo().GetSpouseCppStartAge(), c.spouseCpp);
    }

    // Relies on the loop having ended with a retirement age of 72. Typing 72 again is no change,
    // so the 68 set here stays; a recalculation would have made it 70.
    doc.GetInfo().SetYourCppStartAge(68);
    ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), kRapidoPlanRow), nullptr);
    Enter(kYouRetireAgeId, "72");
    EXPECT_EQ(doc.GetInfo().GetYourCppStartAge(), 68) << "an unchanged age leaves it";
}

// The spouse gets a known sex and death age beforehand, so a value written to the wrong person, or
// to both, shows in the last two checks.
TEST_F(RapidoPlanPeople, FemaleOnTheYouPageChangesOnlyTheFirstPerson) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    CInfo& info = doc.GetInfo();
    info.GetSpouseHealth().SetSex(CHealthInfo::kMale);  // as the user entered
    info.SetSpouseDeathAge(90);
    ASSERT_NE(Open(RUNTIME_CLASS(CYouInfoDlgC), kRapidoPlanRow), nullptr);
    EXPECT_TRUE(Checked(kYouMaleId));

    Click(kYouFemaleId);
    // A copy taken after the click. The expected death age is worked out from it and the birth
    // date, so the test holds no figure from the life expectancy table.
    CHealthInfo female = info.GetYourHealth();
    EXPECT_EQ(female.GetSex(), CHealthInfo::kFemale);
    EXPECT_EQ(info.GetYourDeathAge(), female.LifeExpectancyAt(info.GetBirthDate()));
    // Guards the check above: 95 was the death age before the click, so a different value proves
    // that it was really recalculated.
    EXPECT_NE(info.GetYourDeathAge(), 95);
    EXPECT_EQ(info.GetSpouseHealth().GetSex(), CHealthInfo::kMale) << "the spouse's sex stays as entered";
    EXPECT_EQ(info.GetSpouseDeathAge(), 90);
}

}  // namespace person_pages_test
