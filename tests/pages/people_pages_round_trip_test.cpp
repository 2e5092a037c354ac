// Every people's page round trip: what was typed and chosen is committed,
// the plan saved and loaded again, and the page opened anew shows it; and
// tabbing through a page without typing leaves the plan's bytes as they
// were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/life_expectancy_page.h"
#include "pages/spouse_info_page.h"
#include "pages/you_info_page.h"
#include "plan/info.h"
#include "tests/pages/people_pages_fixture.h"

namespace people_pages_round_trip_test {

// Runs the same list of page cases through two tests, one that edits and one that only tabs. The
// first loads a clean plan, opens the page, edits, leaves, saves, loads and reopens before
// checking; the second compares the plan's bytes before and after tabbing. Both work on the
// fixture's single plan and notebook. A case's edit and check act on whatever page is showing, so
// they may be called only while that case's page is open.
class PeoplePagesRoundTrip : public PeoplePagesTest {
protected:
    // The plan kind goes with the page and has to be set before the page is opened; why labels the
    // case in failure messages.
    struct Case {
        const CRuntimeClass* page;
        DWORD row;
        bool rapidoPlan;
        std::function<void()> edit;
        std::function<void()> check;
        const char* why;
    };

    // The lambdas capture the fixture itself, so the cases must not outlive the test. Building the
    // list touches no window; that happens when edit or check is called.
    std::vector<Case> Cases() {
        return {
            {RUNTIME_CLASS(CYouInfoDlgC), 1, false,
             [this] {
                 Enter(kYouNameId, "Robin");
                 Enter(kYouBirthDateId, "3/15/1990");
                 Enter(kYouRetireAgeId, "62");
             },
             [this] {
                 EXPECT_EQ(Text(kYouNameId), "Robin");
                 EXPECT_EQ(Text(kYouBirthDateId), "3/15/1990");
                 EXPECT_EQ(Text(kYouRetireAgeId), "62");
                 // The sentence is worked out from the two entries: 1990 + 62 = 2052. It therefore
                 // shows that both the birth date and the age came back.
                 EXPECT_EQ(Text(kYouResultId), "You are planning to retire in 2052.");
             },
             "You, Full Plan"},
            {RUNTIME_CLASS(CSpsInfoDlg), 1, false,
             [this] {
                 Enter(kSpouseNameId, "Sam");
                 Enter(kSpouseBirthDateId, "7/4/1994");
                 Enter(kSpouseRetireAgeId, "60");
             },
             [this] {
                 EXPECT_TRUE(Checked(kSpouseIncludedId));
                 EXPECT_EQ(Text(kSpouseNameId), "Sam");
                 EXPECT_EQ(Text(kSpouseBirthDateId), "7/4/1994");
                 EXPECT_EQ(Text(kSpouseRetireAgeId), "60");
                 // Again derived from the entries, 1994 + 60 = 2054.
                 EXPECT_EQ(Text(kSpouseResultId), "Your spouse is planning to retire in 2054.");
             },
             "Spouse, Full Plan"},
            {RUNTIME_CLASS(CYouInfoDlgC), 0, true,
             [this] {
                 Enter(kYouNameId, "Robin");
                 Enter(kYouRetireAgeId, "58");
                 Click(kYouFemaleId);
             },
             [this] {
                 EXPECT_EQ(Text(kYouNameId), "Robin");
                 EXPECT_EQ(Text(kYouRetireAgeId), "58");
                 EXPECT_TRUE(Checked(kYouFemaleId));
                 EXPECT_FALSE(Checked(kYouMaleId));
                 // Read from the plan and not from a control. Retiring at 58 gives a start age of
                 // 60, while the spouse's case below, retiring at 66, gives 66: the age is
                 // followed but not below 60.
                 EXPECT_EQ(doc.GetInfo().GetYourCppStartAge(), 60);
             },
             "You, RapidoPlan"},
            {RUNTIME_CLASS(CSpsInfoDlg), 0, true,
             [this] {
                 Enter(kSpouseRetireAgeId, "66");
                 Click(kSpouseMaleId);
             },
             [this] {
                 EXPECT_EQ(Text(kSpouseRetireAgeId), "66");
                 EXPECT_TRUE(Checked(kSpouseMaleId));
                 EXPECT_EQ(doc.GetInfo().GetSpouseCppStartAge(), 66);
             },
             "Spouse, RapidoPlan"},
            {RUNTIME_CLASS(CSpsInfoDlg), 1, false, [this] { Click(kSpouseExcludedId); },
             [this] {
                 EXPECT_TRUE(Checked(kSpouseExcludedId));
                 // The exclusion has to do more than set the button: the reopened page must also
                 // disable the spouse's fields, of which the name stands as the sample.
                 EXPECT_FALSE(::IsWindowEnabled(Item(kSpouseNameId)));
             },
             "Spouse left out"},
            {RUNTIME_CLASS(CPLifeExpDlg), 0, false,
             [this] {
                 // Answers to two different questions are chosen, so the check also shows that one
                 // does not clear the other.
                 Click(1695);  // poor health
                 Click(8404);  // underweight
                 Enter(kLifeExpectancyEditId, "99");
             },
             [this] {
                 EXPECT_TRUE(Checked(1695));
                 EXPECT_TRUE(Checked(8404));
                 EXPECT_EQ(Text(kLifeExpectancyEditId), "99");
             },
             "your life expectancy"},
            {RUNTIME_CLASS(CPLifeExpDlg), 1, false,
             [this] {
                 Click(1699);  // a smoker
                 Click(8401);  // exercising frequently
                 Enter(kLifeExpectancyEditId, "88");
             },
             [this] {
                 EXPECT_TRUE(Checked(1699));
                 EXPECT_TRUE(Checked(8401));
                 EXPECT_EQ(Text(kLifeExpectancyEditId), "88");
             },
             "the spouse's life expectancy"},
        };
    }
};

TEST_F(PeoplePagesRoundTrip, WhatWasEnteredIsShownAfterSavingAndLoading) {
    // Every case starts again from these bytes. Without that, "Spouse left out" would carry over
    // into the spouse's life expectancy case, whose controls are disabled in a plan without a
    // spouse.
    const std::vector<uint8_t> sample = SaveBytes();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.why);
        LoadBytes(sample);
        // Set after loading, so that the load cannot undo it before the page opens.
        doc.GetChanges().SetRapidoPlanFlag(c.rapidoPlan);
        ASSERT_NE(Open(c.page, c.row), nullptr);
        c.edit();
        // Leaving commits the page, so it has to come before the save. An empty boxes then shows
        // that no entry was refused with a message.
        LeavePage();
        EXPECT_TRUE(boxes.empty());
        // The bytes are written in full before the load begins, so the plan is replaced by its own
        // saved form. The page is then opened anew to be filled from that.
        LoadBytes(SaveBytes());
        ASSERT_NE(Open(c.page, c.row), nullptr);
        c.check();
    }
}

TEST_F(PeoplePagesRoundTrip, TabbingThroughAPageLeavesThePlansBytes) {
    // Uses each case for its page, row and plan kind alone. Nothing is edited, so the sample plan
    // is not reloaded between rounds.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.why);
        doc.GetChanges().SetRapidoPlanFlag(c.rapidoPlan);
        ASSERT_NE(Open(c.page, c.row), nullptr);
        // Taken after the page is open, so changes from setting the plan kind or opening the page
        // are not blamed on the tabbing.
        const std::vector<uint8_t> before = SaveBytes();
        for (int i = 0; i < 12; ++i) {
            // Each Tab goes to the control that has the focus by then, so successive fields are
            // left in turn, each with a chance to commit a value nobody typed.
            DeliverKey(::GetFocus(), VK_TAB, "");
            PumpMessages();
        }
        LeavePage();
        // Compared with == inside EXPECT_TRUE so that a failure prints the short message and not
        // two long lists of bytes.
        EXPECT_TRUE(SaveBytes() == before) << "the plan file changed";
    }
}

}  // namespace people_pages_round_trip_test
