#pragma once
// The accounts page in the notebook on the sample couple, with the account
// dialog run modally (IncomesPagesTest): clicks into the register's cells,
// the dialog's Next and Previous, the plan's child portfolios counted.

#include <string>

#include "interview/detail_bar.h"
#include "pages/accounts_page.h"
#include "plan/account.h"
#include "portfolio/child_port.h"
#include "tests/pages/incomes_pages_fixture.h"

class AccountsPagesTest : public IncomesPagesTest {
protected:
    CAcctsDlg* OpenAccounts() { return static_cast<CAcctsDlg*>(Open(RUNTIME_CLASS(CAcctsDlg), 0)); }
    CAccountA& Accounts() { return doc.GetAccountList(); }
    CAcctsDlg* Page() { return static_cast<CAcctsDlg*>(book->GetCurrentPageDlg()); }
    void ClickCell(int row, int column) {
        CFinObjRegCtl& list = Page()->GetList();
        RECT r{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        int x = list.ItemArea().left;
        for (int c = 0; c < column - 1; ++c) x += list.m_widths[c];
        DeliverClick(list.m_hWnd, x + list.m_widths[column - 1] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    void ClickRow(int row) { ClickCell(row, 1); }
    void Next() {
        ::PostMessage(modal, kDetailNextMessage, 0, 0);
        PumpMessages();
    }
    void Previous() {
        ::PostMessage(modal, kDetailPrevMessage, 0, 0);
        PumpMessages();
    }
    int ChildPortfolios() {
        int count = 0;
        for (int i = 0; i < doc.GetPortfolioList().GetSize(); ++i)
            if (dynamic_cast<CChildPort*>(doc.GetPortfolioList().GetAt(i))) ++count;
        return count;
    }
    static std::string Without(std::string text, char c) {
        std::erase(text, c);
        return text;
    }

    bool ranDialog = false;
};
