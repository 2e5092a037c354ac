// The accounts page on the sample couple (Avery's and Jordan's RRSPs, each
// person's investments and the joint ones; January 2026): the rows, filter,
// total and note; the account dialog's entries by kind of account, its
// checks, its contribution entries; Cancel and OK against the plan's bytes.

#include "pages/accounts_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/capped_amount.h"
#include "core/kind_sets.h"
#include "pages/account_detail_dlg.h"
#include "pages/model/account_entry.h"
#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/investment.h"
#include "plan/registered_contribution.h"
#include "portfolio/child_port.h"
#include "tests/pages/accounts_pages_fixture.h"

namespace accounts_page_test {

using Detail = CAccountDtlDlg;

TEST_F(AccountsPagesTest, ListsTheCouplesAccountsWithTheirPortfoliosAndATotalOfTheBalances) {
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 5);
    EXPECT_EQ(Cell(*page, 0, 1), "Avery's RRSP");
    EXPECT_EQ(Cell(*page, 0, 2), "Your Tax-deferred");
    EXPECT_EQ(Cell(*page, 4, 2), "Shared taxable");
    EXPECT_EQ(Cell(*page, 1, 4), "40,000");
    double sum = 0.0;
    for (int row = 0; row < 5; ++row) sum += std::stod(Without(Cell(*page, row, 4), ','));
    EXPECT_EQ(Text(kAcctsTotalId), "225,000");
    EXPECT_DOUBLE_EQ(sum, 225000.0);
    EXPECT_FALSE(::IsWindowVisible(Item(kAcctsFootnoteId)));
    EXPECT_EQ(Text(kAcctsIntroId),
              "Enter the contributions you and your spouse plan to make to any savings accounts, either tax-deferred "
              "or taxable.");
    SaveWindowPng(page->m_hWnd, Picture("3162.png"));
    // The name's in-place field stands white over the first row.
    EXPECT_EQ(PagePixel(page->m_hWnd, page->GetColumnControl(1)->m_hWnd, 4), 0xFFFFFFu);
}

// The spouse taken out of the plan (or a file holding a spouse's account
// without a spouse): the spouse's accounts stay in the plan, so they are
// listed, where the user can delete them.
TEST_F(AccountsPagesTest, ASinglePlanListsTheSpousesAccountsSoTheyCanBeDeleted) {
    doc.GetInfo().SetHasSpouse(0);
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 5);
    EXPECT_EQ(Cell(*page, 1, 1), "Jordan's RRSP");
    EXPECT_EQ(Text(kAcctsTotalId), "225,000");
    EXPECT_EQ(Text(kAcctsIntroId).find("spouse"), std::string::npos);
    ClickRow(1);
    Click(kRegDeleteButtonId);
    EXPECT_EQ(page->GetList().GetCount(), 4);
    ASSERT_EQ(Accounts().GetSize(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NE(Accounts().GetAccount(i)->GetName(), "Jordan's RRSP");
    EXPECT_EQ(Text(kAcctsTotalId), "185,000");
}

TEST_F(AccountsPagesTest, AContributionStartingNextMonthShowsZeroUntilItRuns) {
    CAccount& investments = *Accounts().GetAccount(2);
    CFinObj* saving = investments.CreateSavingsExpense(true);
    ASSERT_NE(saving, nullptr);
    saving->GetCappedAmt()->SetToday(5000.0, RateSpec(), 0.0, 0.0);
    saving->SetEndDate(CSDate(2030, 1));
    saving->SetStartDate(CSDate(2026, 2));
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cell(*page, 2, 3), "0");
    LeavePage();
    saving->SetStartDate(CSDate(2026, 1));
    page = OpenAccounts();
    EXPECT_EQ(Cell(*page, 2, 3), "5,000");
}

TEST_F(AccountsPagesTest, AnEmployerMatchMarksTheRowAndShowsTheNoteUntilItsAccountGoes) {
    Accounts().GetAccount(0)->SetEmployerMatching(0.5, 0.06, 0.0, 0.0, true, EffKindsOwnerSelf(), 0.0);
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cell(*page, 0, 3).back(), '*');
    EXPECT_NE(Cell(*page, 1, 3).back(), '*');
    EXPECT_TRUE(::IsWindowVisible(Item(kAcctsFootnoteId)));
    ClickRow(0);
    Click(kRegDeleteButtonId);
    EXPECT_EQ(page->GetList().GetCount(), 4);
    EXPECT_FALSE(::IsWindowVisible(Item(kAcctsFootnoteId)));
    EXPECT_EQ(Text(kAcctsTotalId), "145,000");
}

TEST_F(AccountsPagesTest, AClickOnADisplayCellOpensTheAccountToEdit) {
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    ClickRow(1);
    for (int column : {2, 3, 4}) {
        ranDialog = false;
        WhenShown<Detail>(
            [&](Detail& dialog) {
                ranDialog = true;
                EXPECT_EQ(dialog.GetWindowText(), "Edit Account");
                EXPECT_EQ(TextIn(Detail::kName), "Jordan's RRSP");
                Cancel();
            },
            200);
        ClickCell(1, column);
        EXPECT_TRUE(ranDialog) << column;
    }
}

TEST_F(AccountsPagesTest, CancellingNewLeavesTheListButRemovesOrphanChildPortfolios) {
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    doc.GetPortfolioList().Add(doc.NewChildPortfolio(0.05, "Nobody"));
    ASSERT_EQ(ChildPortfolios(), 1);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) { Cancel(); });
    EXPECT_EQ(page->GetList().GetCount(), 5);
    EXPECT_EQ(Accounts().GetSize(), 5);
    EXPECT_EQ(ChildPortfolios(), 0);
}

}  // namespace accounts_page_test
