#pragma once
// The accounts page in the notebook on the sample couple, with the account
// dialog run modally (IncomesPagesTest): clicks into the register's cells,
// the dialog's Next and Previous, the plan's child portfolios counted.

#include <functional>
#include <string>

#include "core/text_string_table.h"
#include "core/text_template.h"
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
    // A dialog opened by a button of the modal dialog; the outer dialog is
    // the modal one again afterwards.
    template <typename Dialog>
    void RunNested(int button, std::function<void(Dialog&)> steps) {
        HWND outer = modal;
        bool nestedRan = false;
        WhenShown<Dialog>(
            [&](Dialog& dialog) {
                nestedRan = true;
                steps(dialog);
            },
            200);
        ClickIn(button);
        PumpMessages();
        modal = outer;
        EXPECT_TRUE(nestedRan);
    }
    // A list box's entry clicked.
    void SelectIn(int id, int index) {
        RECT r{};
        ::SendMessage(In(id), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        DeliverClick(In(id), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // The modal dialog's text of a message from the string table, its %1
    // filled.
    static std::string Filled(uint32_t id, const std::string& fill) { return FormatTemplate(ResText(id), fill); }
    static std::string Without(std::string text, char c) {
        std::erase(text, c);
        return text;
    }

    bool ranDialog = false;
};
