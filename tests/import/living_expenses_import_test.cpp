// The living-expense import dialog from the living expenses page: a range
// of months typed, the question of a yearly amount, the categories taken
// into the plan (an expense the user entered at 0 stays), a range in the
// wrong order refused on its field.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "import/import_liv_exp_dlg.h"
#include "interview/model/living_estimate.h"
#include "pages/living_expenses_page.h"
#include "pages/page_common.h"
#include "plan/expense.h"
#include "tests/import/import_pages_fixture.h"

namespace living_expenses_import_test {

class LivingExpensesImport : public ImportPagesTest {
protected:
    // The hook is set after the base's SetUp so that it is the one in force. It reads answer when
    // a question comes up, so a test can still change the reply after SetUp, as long as it does so
    // before the dialog asks.
    void SetUp() override {
        ImportPagesTest::SetUp();
        // Each question its answer; Yes unless told.
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            // The type mask strips the icon and default-button bits. MB_YESNO with MB_ICONQUESTION
            // is 0x24, and masked it is 4, which is MB_YESNO, so the question gets answer; other
            // boxes get IDOK.
            boxes.push_back(r.text);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
        });
    }
    CExpense* AddLiving(const std::string& name, double amount) {
        auto item = std::make_unique<CExpense>(name, EffKindsLivingExpenses(), CSDate(2026, 1), CSDate::EndOfPlan(),
                                               nullptr, nullptr, amount);
        // The pointer is taken before the move empties item. The array owns the expense from then
        // on, and the caller must not delete it.
        CExpense* added = item.get();
        doc.GetExpenseArray().Add(std::move(item));
        return added;
    }
    // Returns the first expense of that name, or null. Entries that are not CExpense fail the cast
    // and are passed over.
    CExpense* Named(const std::string& name) {
        CExpenseA& list = doc.GetExpenseArray();
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* e = dynamic_cast<CExpense*>(list.GetAt(i)); e && e->GetName() == name) return e;
        return nullptr;
    }
    // Compares the names in column 1 and gives -1 when none matches, so callers test for 0 or
    // more.
    int RowNamed(CFORegDlg& page, const std::string& name) {
        for (int row = 0; row < page.GetList().GetCount(); ++row)
            if (page.GetCellText(row, 1) == name) return row;
        return -1;
    }

    int answer = IDYES;
};

TEST_F(LivingExpensesImport, ImportTakesTheCategoriesAndKeepsAZeroTheUserEntered) {
    AddLiving("Entered at zero", 0.0);
    auto* page = static_cast<CLivingExpDlg*>(Open(RUNTIME_CLASS(CLivingExpDlg), 0));
    ASSERT_NE(page, nullptr);
    // Must be set before the fetch, which asks about a yearly amount. With No, the $777 spent in
    // the single month stands as the annual figure.
    answer = IDNO;
    WhenShown<CImportLivExpDlg>([this](CImportLivExpDlg& dialog) {
        BarIn(kDetailNextMessage);
        ASSERT_EQ(dialog.GetCurrentPanel(), 1);
        // In June 2024 only Housing spent.
        TypeIn(CImportLivExpDlg::kFrom, "6/2024");
        // June to June is one month, fewer than twelve, which is what brings the question up.
        TypeIn(CImportLivExpDlg::kThrough, "6/2024");
        ClickIn(CImportLivExpDlg::kGetData);
        EXPECT_NE(boxes.back().find("less than twelve months"), std::string::npos) << boxes.back();
        EXPECT_FALSE(dialog.GetModel().GetAnnualise()) << "answered No";
        ASSERT_TRUE(dialog.GetModel().HasRows());
        EXPECT_EQ(dialog.GetModel().GetRows()[0].cells[0], "Housing");
        ClickIn(CImportLivExpDlg::kMarkAll);
        EXPECT_EQ(TextIn(CImportLivExpDlg::kTotal), "$777");
        // Asks the list box itself for its count, so the rows on screen are checked apart from the
        // model's.
        EXPECT_EQ(::SendMessage(::GetDlgItem(dialog.m_hWnd, CImportLivExpDlg::kList), LB_GETCOUNT, 0, 0), 1)
            << "the list shows the row the total counts";
        ExpectListShown(CImportLivExpDlg::kList, {"Category", "Annual Expenses"});
        SaveModal("3165_living.png");
        BarIn(kDetailDoneMessage);
    });
    Click(kRegImportButtonId);
    EXPECT_EQ(shown, 1);
    ASSERT_NE(Named("Housing"), nullptr);
    EXPECT_EQ(LivingAmountToday(Named("Housing")), 777.0);
    EXPECT_NE(Named("Entered at zero"), nullptr) << "the user's own zero stays";
    // Looks in the page that was open all along, so its rows must have been rebuilt when the
    // dialog closed.
    EXPECT_GE(RowNamed(*page, "Housing"), 0);
    EXPECT_GE(RowNamed(*page, "Entered at zero"), 0);
}

// The range is refused at the fetch, not while it is typed, and the refusal leaves the model
// without rows.
TEST_F(LivingExpensesImport, AStartAfterTheEndKeepsTheDialogOpenOnTheStart) {
    ASSERT_NE(Open(RUNTIME_CLASS(CLivingExpDlg), 0), nullptr);
    const int expenses = doc.GetExpenseArray().GetSize();
    WhenShown<CImportLivExpDlg>([this](CImportLivExpDlg& dialog) {
        EXPECT_EQ(TextIn(CImportLivExpDlg::kFrom), "1/2025") << "twelve months before January 2026";
        EXPECT_EQ(TextIn(CImportLivExpDlg::kThrough), "12/2025");
        BarIn(kDetailNextMessage);
        // July against June 2024 is wrong by a single month, the smallest range out of order.
        TypeIn(CImportLivExpDlg::kFrom, "7/2024");
        TypeIn(CImportLivExpDlg::kThrough, "6/2024");
        ClickIn(CImportLivExpDlg::kGetData);
        EXPECT_EQ(boxes.back(), Message(kDateOrderMessage));
        EXPECT_EQ(::GetFocus(), In(CImportLivExpDlg::kFrom));
        EXPECT_FALSE(dialog.GetModel().HasRows()) << "nothing fetched";
        EXPECT_TRUE(ModalOpen());
        // The refusal keeps the dialog open, so Escape is needed for the click that opened it to
        // return.
        Key(VK_ESCAPE);
    });
    Click(kRegImportButtonId);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.GetExpenseArray().GetSize(), expenses);
}

}  // namespace living_expenses_import_test
