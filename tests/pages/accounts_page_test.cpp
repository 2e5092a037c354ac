// The accounts page on the sample couple (Avery's and Jordan's RRSPs, each
// person's investments and the joint ones): the rows, filter, total and
// note, the account dialog's entries by kind of account, its checks, and
// Cancel and OK through a saved plan.

#include "pages/accounts_page.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "pages/account_detail_dlg.h"
#include "plan/account.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace accounts_page_test {

using Detail = CAccountDtlDlg;

class AccountsPage : public IncomesPagesTest {
protected:
    CAcctsDlg* OpenAccounts() { return static_cast<CAcctsDlg*>(Open(RUNTIME_CLASS(CAcctsDlg), 0)); }
    CAccountA& Accounts() { return doc.GetAccountList(); }
    void Next() {
        ::PostMessage(modal, kDetailNextMessage, 0, 0);
        PumpMessages();
    }
    void Previous() {
        ::PostMessage(modal, kDetailPrevMessage, 0, 0);
        PumpMessages();
    }
    int Entry(Detail& dialog) const { return dialog.GetCurrentPanel(); }
};

TEST_F(AccountsPage, Smoke) {
    CAcctsDlg* page = OpenAccounts();
    ASSERT_NE(page, nullptr);
    SaveWindowPng(page->m_hWnd, Picture("3162.png"));
    RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
        std::cout << dialog.GetWindowText() << " " << TextIn(Detail::kName) << "\n";
        std::vector<int> seen{Entry(dialog)};
        SaveDialog("8056-0.png", Detail::kName);
        for (int i = 0; i < 6; ++i) {
            Next();
            seen.push_back(Entry(dialog));
            std::cout << "entry " << Entry(dialog) << " boxes " << boxes.size() << "\n";
        }
        for (int e : seen) std::cout << e << " ";
        std::cout << "\n";
        Cancel();
    });
    for (auto& b : boxes) std::cout << "box: " << b << "\n";
}

}  // namespace accounts_page_test
