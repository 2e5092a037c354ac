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
    void ClickCell(int row, int column) { ClickRegister(*Page(), row, column); }
    // A click in the middle of a cell of a register page.
    void ClickRegister(CFORegDlg& page, int row, int column) {
        CFinObjRegCtl& list = page.GetList();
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
    // The modal dialog's button opens Dialog over it: steps run once it
    // shows and must end it; after runs once the modal dialog is active
    // again (and must end that one). The click is posted, so that the
    // nested dialog runs outside the steps that ask for it.
    template <typename Dialog>
    void RunNested(int button, std::function<void(Dialog&)> steps, std::function<void()> after) {
        HWND outer = modal;
        nestedRan = false;
        ShownNested<Dialog>(
            [this, steps](Dialog& dialog) {
                nestedRan = true;
                steps(dialog);
            },
            200);
        ::PostMessage(outer, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(In(button)));
        AfterNested(outer, after, 400);
    }
    void AfterNested(HWND outer, std::function<void()> after, int tries) {
        ScheduleInput(10, [this, outer, after, tries] {
            if (nestedRan && ::GetActiveWindow() == outer) {
                modal = outer;
                after();
            } else if (tries > 0) {
                AfterNested(outer, after, tries - 1);
            } else {
                ADD_FAILURE() << "the dialog under the nested one never came back";
                ::EndDialog(outer, IDCANCEL);
            }
        });
    }
    // The dialog that shows over the modal one; one that never shows fails
    // the test and the window active then is closed.
    template <typename Dialog>
    void ShownNested(std::function<void(Dialog&)> steps, int tries) {
        ScheduleInput(10, [this, steps, tries] {
            CWnd* active = CWnd::FromHandlePermanent(::GetActiveWindow());
            auto* dialog = dynamic_cast<Dialog*>(active);
            if (dialog && ::IsWindowVisible(dialog->m_hWnd)) {
                modal = dialog->m_hWnd;
                steps(*dialog);
            } else if (tries > 0) {
                ShownNested<Dialog>(steps, tries - 1);
            } else {
                ADD_FAILURE() << "the dialog never showed; active: "
                              << (active ? active->GetRuntimeClass()->m_lpszClassName : "none");
                if (active) ::EndDialog(active->m_hWnd, IDCANCEL);
            }
        });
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
    bool nestedRan = false;
};
