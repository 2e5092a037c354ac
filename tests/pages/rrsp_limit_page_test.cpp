// The RRSP limit pages on the sample couple with the shipped RRSP cap: the
// rough estimate typed and committed, the notice's figure after it, a
// commit without a change, the spouse's page with and without a spouse,
// the pictures of both entries and a round trip through a saved plan.

#include "pages/rrsp_limit_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tax/rrsp_limit_info.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace rrsp_limit_page_test {

using Page = CRrspLimDlg;

// Opens either person's page and reaches the record behind it, so a test can compare what is shown
// with what is stored. The spouse's page is a class of its own but shares the control ids of the
// first.
class RrspLimitPage : public IncomesPagesTest {
protected:
    CBookDlg* OpenFirst() { return Open(RUNTIME_CLASS(CRrspLimDlg), 0); }
    CBookDlg* OpenSpouse() { return Open(RUNTIME_CLASS(CRrspLimDlgS), 0); }
    // True, the default, gives the first person's record and false the spouse's.
    CRrspLimitInfo& Record(bool first = true) { return doc.GetTaxSettings().GetRrspLimitInfo(first); }
};

TEST_F(RrspLimitPage, TheRoughEstimateAndThenTheNotice) {
    ASSERT_NE(OpenFirst(), nullptr);
    EXPECT_TRUE(Checked(Page::kNotice)) << "a new record is the notice's";
    SavePage("8011_notice.png", Page::kNoticeLimit);
    Click(Page::kEstimate);
    Enter(Page::kPreviousLimit, "12000");
    Enter(Page::kEarnedIncome, "60000");
    Enter(Page::kPensionAdjustment, "3000");
    // The previous limit plus 18 % of earned income less the pension adjustment: 12,000 + 10,800 -
    // 3,000 = 19,800.
    EXPECT_EQ(Text(Page::kEstimateStatement), "Your estimated RRSP deduction limit for this year is  $19,800");
    EXPECT_DOUBLE_EQ(Record().GetStartingLimit().Value(), 19800.0);
    // The stored flag runs against its name: 0 while the estimate is chosen and 1 once the notice
    // is.
    EXPECT_EQ(Record().GetEstimate(), 0u);
    SavePage("8011_estimate.png", Page::kEarnedIncome);

    // Switching to the notice replaces the starting limit with the typed 15,000, but the
    // estimate's entries and its statement are left as they were.
    Click(Page::kNotice);
    Enter(Page::kNoticeLimit, "15000");
    EXPECT_DOUBLE_EQ(Record().GetStartingLimit().Value(), 15000.0);
    EXPECT_EQ(Record().GetEstimate(), 1u);
    EXPECT_EQ(Text(Page::kEstimateStatement), "Your estimated RRSP deduction limit for this year is  $19,800")
        << "the estimate keeps the computed limit";

    // Saved while the page is still open, then loaded over the document. The earned income must
    // come back too, although the notice is the choice in force.
    const std::vector<uint8_t> saved = SaveBytes();
    LeavePage();
    LoadBytes(saved);
    ASSERT_NE(OpenFirst(), nullptr);
    EXPECT_TRUE(Checked(Page::kNotice));
    EXPECT_EQ(Text(Page::kNoticeLimit), "15,000");
    EXPECT_EQ(Text(Page::kEarnedIncome), "60,000");
}

TEST_F(RrspLimitPage, ACommitWithoutAChangeKeepsTheRecordAndItsYear) {
    // A value unlike the tests' current year, 2026, so that a commit which stamped the record anew
    // would be noticed.
    Record().SetAmount2(2020.0);
    const std::vector<uint8_t> before = SaveBytes();
    ASSERT_NE(OpenFirst(), nullptr);
    Press(FocusId(), VK_TAB);
    // Retypes the zero the record already holds. The Tabs before and after move the focus through
    // the fields, so their commits run with nothing new to store.
    Type(Page::kNoticeLimit, "0");
    for (int i = 0; i < 3; ++i) Press(FocusId(), VK_TAB);
    LeavePage();
    EXPECT_DOUBLE_EQ(Record().GetAmount2().Value(), 2020.0);
    // Comparing the whole saved plan catches a change in any stored field, not just in the one
    // read above.
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(RrspLimitPage, TheSpousesPageIsTheSpousesAndDisabledWithoutASpouse) {
    ASSERT_NE(OpenSpouse(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Item(Page::kNoticeLimit)));
    Enter(Page::kNoticeLimit, "7000");
    // The typed limit must land in the spouse's record and leave the first person's at zero.
    EXPECT_DOUBLE_EQ(Record(false).GetStartingLimit().Value(), 7000.0);
    EXPECT_DOUBLE_EQ(Record(true).GetStartingLimit().Value(), 0.0);
    SavePage("8158.png", Page::kNoticeLimit);
    LeavePage();

    // The page is reopened after the spouse is removed, and the controls are read as it comes up,
    // without a click.
    doc.GetInfo().SetHasSpouse(0);
    ASSERT_NE(OpenSpouse(), nullptr);
    for (int id : {Page::kNotice, Page::kEstimate, Page::kNoticeLimit, 8239})
        EXPECT_FALSE(::IsWindowEnabled(Item(id))) << id;
    CBookDlg* page = book->GetCurrentPageDlg();
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8158_single.png")));
}

}  // namespace rrsp_limit_page_test
