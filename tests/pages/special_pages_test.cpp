// The special income and special expense pages and their dialogs on the
// sample couple: the duration column, the recipient and the use of an
// income, the past-end question and the past sentence of an expense, the
// years' limit, Cancel leaving the plan's bytes, the single plan's
// recipients; pages and dialogs saved for review.

#include "pages/special_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "pages/special_expense_detail.h"
#include "pages/special_income_detail.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "portfolio/taxable_port.h"
#include "tests/pages/detail_page_fixture.h"
#include "toolkit/controls/button_edit.h"
#include "toolkit/panels/control_bar.h"

namespace special_pages_test {

// Drives the special income and expense pages and their detail dialogs through clicks and keys,
// then checks the plan's own arrays, portfolios and saved bytes. Items are put into the plan by
// the Add helpers or created by a dialog opened on null. A dialog's edits reach the plan on Done
// and are dropped on Cancel. The page opened last is kept in one field, which the base fixture
// reads through Register.
class SpecialPages : public DetailPageTest {
protected:
    // The pointer is cleared first, so Register gives null while the base tears down.
    void TearDown() override {
        page = nullptr;
        DetailPageTest::TearDown();
    }
    CFORegDlg* Register() override { return page; }
    // The cast is unchecked: the class passed must derive from CFORegDlg. A null from Open stays
    // null, which the tests assert on.
    CFORegDlg* OpenPage(const CRuntimeClass* pageClass) {
        page = static_cast<CFORegDlg*>(Open(pageClass, 0));
        return page;
    }
    // Entries of another type are skipped and the order is kept, so back() is the last matching
    // item in the array. The array still owns the items.
    template <typename Item>
    std::vector<Item*> Items(CGenPtrA& array) {
        std::vector<Item*> items;
        for (int i = 0; i < array.GetSize(); ++i)
            if (auto* item = dynamic_cast<Item*>(array.GetAt(i))) items.push_back(item);
        return items;
    }
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
    // plan owns the income from then on.
    CSpecialInc* AddIncome(const std::string& name, CSDate date, double amount) {
        auto income = std::make_unique<CSpecialInc>(name, date, amount);
        CSpecialInc* added = income.get();
        doc.GetIncomeList().Add(std::move(income));
        return added;
    }
    CSpecialExp* AddExpense(const std::string& name, CSDate date, double amount) {
        auto expense = std::make_unique<CSpecialExp>(name, date, nullptr, nullptr, amount);
        CSpecialExp* added = expense.get();
        doc.GetExpenseArray().Add(std::move(expense));
        return added;
    }

    CFORegDlg* page = nullptr;
};

TEST_F(SpecialPages, AOneTimeIncomeShowsNoDurationAndTypedYearsMakeItLast) {
    CSpecialInc* income = AddIncome("Inheritance", CSDate(2027, 3), 50000.0);
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CSpecIncDlg)), nullptr);
    const int row = FindRow("Inheritance");
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->GetCellText(row, 3), "0");
    ClickRow(row);
    TypeIn(3, "3");
    Key(VK_TAB);
    Key(VK_TAB);
    LeavePage();
    // Three years are 36 months with the first one counted, so the last month is 35 after the
    // start: 3/2027 runs to 2/2030.
    EXPECT_EQ(income->GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2027, 3).PlusMonths(35));
    EXPECT_EQ(income->GetYears(), 3);
}

TEST_F(SpecialPages, AnIncomeForBothIsJointAndSpendingItDropsThePortfolio) {
    ASSERT_TRUE(doc.HasSpouse());
    // Null opens the dialog on a new income, which joins the plan's list on Done.
    auto* income = OpenDialog<CSpecIncDtlDlg, CSpecialInc>(nullptr, kSpecialIncomeDetailTemplate);
    EXPECT_TRUE(DlgEnabled(CSpecIncDtlDlg::kForSpouse));
    DlgClick(CSpecIncDtlDlg::kForBoth);
    EXPECT_TRUE(DlgEnabled(CSpecIncDtlDlg::kYourTaxRate));
    EXPECT_TRUE(DlgEnabled(CSpecIncDtlDlg::kSpouseTaxRate));
    // The choices are read from the dialog's working item, since the plan has no such income
    // before Done.
    auto* working = static_cast<CSpecialInc*>(income->GetWorkingItem());
    EXPECT_EQ(working->GetSource1(), static_cast<CEffGen*>(doc.GetJointTaxablePort()));

    DlgClick(CSpecIncDtlDlg::kSpend);
    EXPECT_EQ(working->GetSource1(), nullptr) << "none will be saved";
    DlgClick(CSpecIncDtlDlg::kInvest);
    EXPECT_EQ(working->GetSource1(), static_cast<CEffGen*>(doc.GetJointTaxablePort()));

    DlgClick(CSpecIncDtlDlg::kForYou);
    EXPECT_TRUE(DlgEnabled(CSpecIncDtlDlg::kYourTaxRate));
    EXPECT_FALSE(DlgEnabled(CSpecIncDtlDlg::kSpouseTaxRate));
    // Going back to both after the first person alone makes the saved income prove that the last
    // choice counts, not the first.
    DlgClick(CSpecIncDtlDlg::kForBoth);
    DlgType(CSpecIncDtlDlg::kAmount, "25000");
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    EXPECT_FALSE(DlgOpen());
    const auto incomes = Items<CSpecialInc>(doc.GetIncomeList());
    ASSERT_FALSE(incomes.empty());
    const CSpecialInc* added = incomes.back();
    // No name was typed, so the saved one is the program's own default text.
    EXPECT_EQ(added->GetName(), Message(6654));
    // Joint ownership has no flag of its own here: it shows as neither person being the owner.
    EXPECT_FALSE(added->IsFirstPersonOwner());
    EXPECT_FALSE(added->IsSpouseOwner());
    EXPECT_EQ(added->GetSource1(), static_cast<CEffGen*>(doc.GetJointTaxablePort()));
}

TEST_F(SpecialPages, ASinglePlansIncomeIsTheFirstPersons) {
    // The spouse is removed before the dialog opens, so the dialog starts on a single plan and has
    // its recipient buttons set for it.
    doc.GetInfo().SetHasSpouse(0);
    OpenDialog<CSpecIncDtlDlg, CSpecialInc>(nullptr, kSpecialIncomeDetailTemplate);
    EXPECT_FALSE(DlgEnabled(CSpecIncDtlDlg::kForSpouse));
    EXPECT_FALSE(DlgEnabled(CSpecIncDtlDlg::kForBoth));
    EXPECT_TRUE(::IsDlgButtonChecked(dialog->m_hWnd, CSpecIncDtlDlg::kForYou) == BST_CHECKED);
    SaveDialog("8389_single.png");
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    const auto incomes = Items<CSpecialInc>(doc.GetIncomeList());
    ASSERT_FALSE(incomes.empty());
    EXPECT_TRUE(incomes.back()->IsFirstPersonOwner());
    EXPECT_EQ(incomes.back()->GetSource1(), static_cast<CEffGen*>(doc.GetSelfTaxablePort()));
}

TEST_F(SpecialPages, AnExpenseEndingLastYearAsksAndNoKeepsTheDialog) {
    // The reply given to the question that Done raises. With No the typed text stays and the count
    // is unchanged; the same Done with Yes then adds exactly one expense.
    answer = IDNO;
    const int before = static_cast<int>(Items<CSpecialExp>(doc.GetExpenseArray()).size());
    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(nullptr, kSpecialExpenseDetailTemplate);
    DlgType(CSpecExpDtlDlg::kName, "Old roof");
    DlgType(CSpecExpDtlDlg::kStart, "6/2025");
    DlgType(CSpecExpDtlDlg::kAmount, "12000");
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    // Comparing the whole list also proves that the question came once and that no other box
    // appeared.
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6651)});
    EXPECT_TRUE(DlgOpen());
    EXPECT_EQ(DlgText(CSpecExpDtlDlg::kName), "Old roof");
    EXPECT_EQ(static_cast<int>(Items<CSpecialExp>(doc.GetExpenseArray()).size()), before);

    answer = IDYES;
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    EXPECT_FALSE(DlgOpen());
    EXPECT_EQ(static_cast<int>(Items<CSpecialExp>(doc.GetExpenseArray()).size()), before + 1);
}

// The amount is entered in today's dollars, as the note beside it says: the
// plan grows 25,000 to 2028 by inflation, and back in today's dollars the
// projection's expense is the amount typed.
TEST_F(SpecialPages, AnExpensesAmountIsInTodaysDollars) {
    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(nullptr, kSpecialExpenseDetailTemplate);
    EXPECT_EQ(DlgText(CSpecExpDtlDlg::kTodaysDollarsNote), "(today's dollars)");
    EXPECT_TRUE(::IsWindowVisible(DlgItem(CSpecExpDtlDlg::kTodaysDollarsNote)));
    DlgType(CSpecExpDtlDlg::kName, "New car");
    DlgType(CSpecExpDtlDlg::kStart, "6/2028");
    DlgType(CSpecExpDtlDlg::kAmount, "25000");
    PaintNow(dialog->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture("3108_todays_dollars.png")));
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    // Stops here if Done was refused, since the last expense in the array would then be another
    // one, or none at all.
    ASSERT_FALSE(DlgOpen());
    CSpecialExp* added = Items<CSpecialExp>(doc.GetExpenseArray()).back();
    ASSERT_EQ(added->GetName(), "New car");
    // The projection has to be run again before its outflows can contain the new expense.
    doc.Recalc(nullptr, false, false);
    EffectSelector expenses;
    expenses.AttachKinds(&doc.GetEffectList(EffectList::Outflows), EffKindsSpecialExpenses());
    // Limits the sums to this expense, so other special expenses of the plan in the same month
    // cannot add to them.
    expenses.SetGeneratorFilter(added);
    // The same month is summed twice, first as the plan grows it and then in today's dollars, so
    // inflation has to cancel out to within a cent.
    EXPECT_GT(expenses.SumAtDate(CSDate(2028, 6), 0).Get(), 25000.0) << "grown to 2028";
    EXPECT_NEAR(expenses.SumAtDate(CSDate(2028, 6), kSumTodaysDollars).Get(), 25000.0, 0.01);
}

TEST_F(SpecialPages, AnExpenseThatEndedShowsThePastSentenceAndYearsStopAt100) {
    CSpecialExp* expense = AddExpense("School trips", CSDate(2020, 1), 3000.0);
    // Three years from 1/2020 end in 12/2022, which puts the whole expense in the past.
    expense->SetDuration(3);
    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(expense, kSpecialExpenseDetailTemplate);
    EXPECT_TRUE(::IsDlgButtonChecked(dialog->m_hWnd, CSpecExpDtlDlg::kMultiple) == BST_CHECKED);
    EXPECT_EQ(DlgText(CSpecExpDtlDlg::kTotal), Message(6650));
    EXPECT_TRUE(::IsWindowVisible(DlgItem(CSpecExpDtlDlg::kTotal)));

    // A start in the future replaces the past sentence with the one giving the total.
    DlgType(CSpecExpDtlDlg::kStart, "1/2027");
    DlgType(CSpecExpDtlDlg::kYears, "100");
    // The Up key at 100 has to leave the field as it is.
    DeliverKey(DlgItem(CSpecExpDtlDlg::kYears), VK_UP, "");
    PumpMessages();
    EXPECT_EQ(DlgText(CSpecExpDtlDlg::kYears), "100") << "years stop at 100";
    DlgType(CSpecExpDtlDlg::kYears, "4");
    // Switching to one time and back must not lose the 4 years: from 1/2027 they end in 12/2030,
    // which the sentence below has to show.
    DlgClick(CSpecExpDtlDlg::kOneTime);
    DlgClick(CSpecExpDtlDlg::kMultiple);
    const std::string total = DlgText(CSpecExpDtlDlg::kTotal);
    // Finding the text at position 0 means the sentence starts with it. The amount is left open.
    EXPECT_EQ(total.rfind("You expect to carry the total expense of $", 0), 0u) << total;
    EXPECT_NE(total.find("from 1/2027 to 12/2030"), std::string::npos) << total;
}

// A rate picked in the yearly increase's pop-down counts at once, as a
// typed rate does when the field is left: the total follows while the focus
// is still in the field. The same for a start picked in the date's.
TEST_F(SpecialPages, APickedRateOrStartChangesTheTotalAtOnce) {
    CSpecialExp* expense = AddExpense("Travel", CSDate(2027, 1), 5000.0);
    // The expense must last several years, or a yearly increase would have nothing to raise.
    expense->SetDuration(10);
    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(expense, kSpecialExpenseDetailTemplate);
    // The total before and after the field's pop-down took the key's choice.
    const auto pick = [&](int id, UINT key) -> std::pair<std::string, std::string> {
        // The permanent map gives the object the dialog itself attached to the control. A
        // temporary CWnd would fail the cast.
        auto* field = dynamic_cast<C3DBtnEdit*>(CWnd::FromHandlePermanent(DlgItem(id)));
        // Returns two empty strings, which are equal, so the EXPECT_NE of the caller fails instead
        // of passing unnoticed.
        if (!field) return {};
        ::SetFocus(field->m_hWnd);
        PumpMessages();
        const std::string before = DlgText(CSpecExpDtlDlg::kTotal);
        RECT r{};
        field->Button().GetClientRect(&r);
        DeliverClick(field->Button().m_hWnd, r.right / 2, r.bottom / 2);
        PumpMessages();
        EXPECT_TRUE(field->GetPopdown() && field->GetPopdown()->IsWindowVisible());
        // The first key moves the choice and Enter takes it. Both go to whichever window has the
        // focus at that moment, and just Enter carries a character.
        for (UINT k : {key, static_cast<UINT>(VK_RETURN)}) {
            DeliverKey(::GetFocus(), k, k == VK_RETURN ? "\r" : "");
            PumpMessages();
        }
        EXPECT_FALSE(field->GetPopdown()->IsWindowVisible());
        // Focus still in the field shows that the new total did not come from leaving it.
        EXPECT_EQ(::GetFocus(), field->m_hWnd) << "the field keeps the focus";
        return {before, DlgText(CSpecExpDtlDlg::kTotal)};
    };
    const auto [beforeRate, afterRate] = pick(CSpecExpDtlDlg::kIncrease, VK_DOWN);
    EXPECT_NE(afterRate, beforeRate) << "a yearly increase three points higher";
    // Runs after the rate was picked, so its "before" text already holds the higher increase and
    // the difference comes from the start alone.
    const auto [beforeStart, afterStart] = pick(CSpecExpDtlDlg::kStart, VK_RIGHT);
    EXPECT_NE(afterStart, beforeStart) << "a month later";
    EXPECT_NE(afterStart.find("from 2/2027"), std::string::npos) << afterStart;
    SaveDialog("3108_picked_rate.png");
}

TEST_F(SpecialPages, CancelLeavesThePlansBytes) {
    CSpecialExp* expense = AddExpense("Car", CSDate(2028, 5), 30000.0);
    CSpecialInc* income = AddIncome("Gift", CSDate(2028, 5), 10000.0);
    // Taken once both items are in the plan, so one snapshot serves for both dialogs.
    const std::vector<uint8_t> before = SaveBytes();
    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(expense, kSpecialExpenseDetailTemplate);
    DlgType(CSpecExpDtlDlg::kAmount, "45000");
    DlgClick(CSpecExpDtlDlg::kMultiple);
    ClickHeld(DlgItem(static_cast<int>(kBarCancelId)));
    PumpMessages();
    EXPECT_FALSE(DlgOpen());
    EXPECT_TRUE(SaveBytes() == before) << "the expense dialog's Cancel";
    // Recipient and use are changed together, as both bear on the portfolio the income goes to,
    // and Cancel must undo the two.
    OpenDialog<CSpecIncDtlDlg, CSpecialInc>(income, kSpecialIncomeDetailTemplate);
    DlgClick(CSpecIncDtlDlg::kForBoth);
    DlgClick(CSpecIncDtlDlg::kSpend);
    ClickHeld(DlgItem(static_cast<int>(kBarCancelId)));
    PumpMessages();
    EXPECT_TRUE(SaveBytes() == before) << "the income dialog's Cancel";
}

TEST_F(SpecialPages, EditedItemsSurviveASavedPlanAndTabbingChangesNothing) {
    CSpecialExp* expense = AddExpense("Car", CSDate(2028, 5), 30000.0);
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CSpecExpDlg)), nullptr);
    // Taken with the page already open, so the comparison covers the tabbing and the leaving, not
    // the opening.
    const std::vector<uint8_t> before = SaveBytes();
    for (int i = 0; i < 6; ++i) Key(VK_TAB);
    LeavePage();
    EXPECT_TRUE(SaveBytes() == before) << "tabbing through changed the plan file";

    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(expense, kSpecialExpenseDetailTemplate);
    DlgType(CSpecExpDtlDlg::kName, "Second car");
    DlgClick(CSpecExpDtlDlg::kMultiple);
    DlgType(CSpecExpDtlDlg::kYears, "2");
    DlgType(CSpecExpDtlDlg::kAmount, "15000");
    ClickHeld(DlgItem(static_cast<int>(kBarDoneId)));
    PumpMessages();
    ASSERT_FALSE(DlgOpen());
    // The dialog was opened on an existing expense, so Done writes into that same object and the
    // pointer from AddExpense sees the new name.
    EXPECT_EQ(expense->GetName(), "Second car");
    // After loading, the old expense pointer is not used again: the row is found by name on a
    // newly opened page.
    LoadBytes(SaveBytes());
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CSpecExpDlg)), nullptr);
    const int row = FindRow("Second car");
    ASSERT_GE(row, 0);
    // The start was not touched in the dialog and has to come through the edit and the reload
    // unchanged.
    EXPECT_EQ(page->GetCellText(row, 2), "5/2028");
    EXPECT_EQ(page->GetCellText(row, 3), "2");
    EXPECT_EQ(page->GetCellText(row, 4), "15,000.00");
}

TEST_F(SpecialPages, PagesAndDialogsSavedForReview) {
    AddIncome("Inheritance", CSDate(2027, 3), 50000.0);
    AddExpense("Car", CSDate(2028, 5), 30000.0);
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CSpecIncDlg)), nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("3109.png")));
    EXPECT_GE(FindRow("Inheritance"), 0);
    ASSERT_NE(OpenPage(RUNTIME_CLASS(CSpecExpDlg)), nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("3107.png")));
    RECT r{};
    ::GetClientRect(page->GetList().m_hWnd, &r);
    // Black pixels in the list stand for drawn text: an empty list would pass the picture check
    // but not this one.
    EXPECT_GT(CountPixelsWhere(page->GetList().m_hWnd, r, [](COLORREF c) { return c == RGB(0, 0, 0); }), 50);

    OpenDialog<CSpecExpDtlDlg, CSpecialExp>(nullptr, kSpecialExpenseDetailTemplate);
    SaveDialog("3108.png");
    RECT name{};
    ::GetWindowRect(DlgItem(CSpecExpDtlDlg::kName), &name);
    RECT whole{};
    ::GetWindowRect(dialog->m_hWnd, &whole);
    // Both rectangles are in screen coordinates, so the edges compare without conversion.
    EXPECT_LT(name.right, whole.right) << "the panel moved into the frame";
    // The expense dialog is closed before the next one opens, because the fixture's dialog pointer
    // is used for both.
    dialog->DestroyWindow();
    OpenDialog<CSpecIncDtlDlg, CSpecialInc>(nullptr, kSpecialIncomeDetailTemplate);
    SaveDialog("8389.png");
    ::GetWindowRect(DlgItem(CSpecIncDtlDlg::kSpend), &name);
    ::GetWindowRect(dialog->m_hWnd, &whole);
    EXPECT_LT(name.bottom, whole.bottom);
}

}  // namespace special_pages_test
