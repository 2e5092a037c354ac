// The life-insurance policies page in the notebook: a single plan lists no
// spouse policy, a benefit of 0 keeps the row, a permanent policy's start
// changed warns once a visit, an end before the premium end pulls it back;
// saved for review; what is typed in place survives a saved plan.

#include "pages/ins_policy_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "interview/detail_bar.h"
#include "interview/model/date_entry.h"
#include "pages/ins_policy_dtl_dlg.h"
#include "platform/win/host_window.h"
#include "tests/pages/insurance_pages_fixture.h"

namespace ins_policy_page_test {

class PoliciesPage : public InsurancePagesTest {
protected:
    CInsPolicyDlg* OpenPage() {
        page = static_cast<CInsPolicyDlg*>(Open(RUNTIME_CLASS(CInsPolicyDlg), 0));
        return page;
    }
    CFORegDlg* Register() override { return page; }

    CInsPolicyDlg* page = nullptr;
};

TEST_F(PoliciesPage, ASinglePlanListsOnlyTheFirstPersonsPolicies) {
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(page->GetCellText(0, 1), "Avery term");
    EXPECT_EQ(page->GetCellText(0, 2), "1/2020");
    EXPECT_EQ(page->GetCellText(0, 4), "500,000");
    EXPECT_EQ(page->GetCellText(1, 1), "Jordan whole");
    LeavePage();

    doc.GetInfo().SetHasSpouse(0);
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_EQ(Rows(), 1) << "the spouse's policy, left from a couple's plan, is not listed";
    EXPECT_EQ(page->GetCellText(0, 1), "Avery term");
}

TEST_F(PoliciesPage, ABenefitOfZeroKeepsTheFocusInBenefit) {
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_EQ(page->GetCurSel(), 0);
    TypeIn(4, "0");
    Key(VK_TAB);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6921)});
    EXPECT_EQ(::GetFocus(), Editor(4));
    EXPECT_EQ(term->GetDeathBenefit().Get(), 500000.0);
    boxes.clear();
    TypeIn(4, "400000");
    ClickRow(1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(term->GetDeathBenefit().Get(), 400000.0);
}

TEST_F(PoliciesPage, APermanentPolicysStartChangeWarnsOnceAVisit) {
    ASSERT_NE(OpenPage(), nullptr);
    ClickRow(1);
    TypeIn(2, "1/2016");
    ClickRow(0);
    EXPECT_EQ(Count(6194), 1);
    EXPECT_EQ(whole->GetStartDate(), CSDate(2016, 1));
    ClickRow(1);
    TypeIn(2, "3/2016");
    ClickRow(0);
    EXPECT_EQ(Count(6194), 1) << "not again in the same visit";
    EXPECT_EQ(whole->GetStartDate(), CSDate(2016, 3));

    ClickRow(0);
    TypeIn(2, "1/2021");
    ClickRow(1);
    EXPECT_EQ(Count(6194), 1);
    LeavePage();
    boxes.clear();
    ASSERT_NE(OpenPage(), nullptr);
    ClickRow(1);
    TypeIn(2, "5/2016");
    ClickRow(0);
    EXPECT_EQ(Count(6194), 1) << "a new visit warns again";
}

TEST_F(PoliciesPage, AnEndBeforeThePremiumEndPullsItBack) {
    ASSERT_NE(OpenPage(), nullptr);
    ClickRow(1);
    TypeIn(3, "1/2035");
    ClickRow(0);
    EXPECT_EQ(whole->GetEndDate(), CSDate(2035, 1));
    EXPECT_EQ(whole->GetPremiumEnd(), CSDate(2035, 1));
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

// The permanent policy ends at End of Plan, its premiums in 6/2040: a row
// stored with such an end keeps the earlier premium end.
TEST_F(PoliciesPage, AnEndNamingAnEventKeepsAnEarlierPremiumEnd) {
    ASSERT_NE(OpenPage(), nullptr);
    ClickRow(1);
    TypeIn(1, "Jordan whole life");
    ClickRow(0);
    EXPECT_EQ(whole->GetName(), "Jordan whole life");
    EXPECT_EQ(whole->GetEndDate(), CSDate::EndOfPlan());
    EXPECT_EQ(whole->GetPremiumEnd(), CSDate(2040, 6));
}

// New opens the detail dialog over the register; walked through and
// finished, the policy joins the plan and the register's rows.
TEST_F(PoliciesPage, NewAddsThePolicyTheDialogFinished) {
    ASSERT_NE(OpenPage(), nullptr);
    std::function<void()> fill = [&] {
        auto* shown = dynamic_cast<CInsPolicyDtlDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (!shown) return ScheduleInput(10, fill);
        ::SetWindowText(::GetDlgItem(shown->m_hWnd, kPolicyNameId), "Mortgage cover");
        shown->SendMessage(kDetailNextMessage);
        ::SetWindowText(::GetDlgItem(shown->m_hWnd, kPolicyBenefitId), "200000");
        shown->SendMessage(kDetailNextMessage);
        shown->SendMessage(kDetailDoneMessage);
    };
    ScheduleInput(10, fill);
    Click(kRegNewButtonId);
    ASSERT_EQ(Policies(), 3);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(page->GetCellText(2, 1), "Mortgage cover");
    EXPECT_EQ(page->GetCellText(2, 4), "200,000");
}

TEST_F(PoliciesPage, SavedForReview) {
    ASSERT_NE(OpenPage(), nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8024.png")));
    RECT r{};
    ::GetClientRect(page->GetList().m_hWnd, &r);
    const int ink = CountPixelsWhere(page->GetList().m_hWnd, r, [](COLORREF c) { return c == RGB(0, 0, 0); });
    EXPECT_GT(ink, 100) << "the rows' texts drawn";
}

TEST_F(PoliciesPage, WhatIsTypedInPlaceSurvivesASavedPlan) {
    ASSERT_NE(OpenPage(), nullptr);
    TypeIn(1, "Avery's term");
    TypeIn(3, "1/2040");
    ClickRow(1);
    LeavePage();
    const std::vector<uint8_t> saved = SaveBytes();
    LoadBytes(saved);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(page->GetCellText(0, 1), "Avery's term");
    EXPECT_EQ(page->GetCellText(0, 3), "1/2040");
    const CInsurance* reloaded = doc.GetObjectLists().insurancePolicies.GetPolicy(0);
    EXPECT_EQ(reloaded->GetPremiumEnd(), CSDate(2040, 1)) << "a term policy's premiums end with it";
}

}  // namespace ins_policy_page_test
