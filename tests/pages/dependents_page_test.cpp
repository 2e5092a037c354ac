// The dependants page in the notebook, typed into: New gives the blank row,
// a row typed and left makes the dependant at once with a new blank row,
// blanks and a name another child has are refused, a dependant keeps its
// own name, the last real row deleted leaves the register empty and
// disabled; saved for review with two children; a round trip through a
// saved plan.

#include "pages/dependents_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plan/dependent.h"
#include "tests/pages/register_page_fixture.h"

namespace dependents_page_test {

class DependentsPage : public RegisterPageTest {
protected:
    CFORegDlg* Register() override { return page; }
    CDependentsDlg* OpenPage() { return static_cast<CDependentsDlg*>(Open(RUNTIME_CLASS(CDependentsDlg), 0)); }
    void AddToPlan(const char* name, const char* born) {
        doc.GetDependents().Add(std::make_unique<CDependent>(name, born));
    }
    // A name and a birth date typed into the selected row, then Tab out of
    // the birth date, the last column: the row is left.
    void TypeRow(const std::string& name, const std::string& born) {
        TypeIn(1, name);
        TypeIn(2, born);
        Key(VK_TAB);
    }
    void ClickPageButton(int id) {
        Click(id);
        PumpMessages();
    }
    int Dependents() { return doc.GetDependents().GetSize(); }

    CDependentsDlg* page = nullptr;
};

TEST_F(DependentsPage, ANameTypedAndLeftIsADependantAtOnce) {
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(page->GetList().IsWindowEnabled());
    ClickPageButton(kRegNewButtonId);
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(page->IsBlankRow(0));

    TypeRow("Anna", "5/2/2015");
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(Dependents(), 1);
    EXPECT_EQ(doc.GetDependents().GetDependent(0)->GetName(), "Anna");
    EXPECT_EQ(doc.GetDependents().GetDependent(0)->GetBirthDateText(), "5/2/2015");
    ASSERT_EQ(Rows(), 2);
    EXPECT_TRUE(page->IsBlankRow(1)) << "a new blank row follows";
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

TEST_F(DependentsPage, BlanksAndAnotherChildsNameAreRefused) {
    AddToPlan("Anna", "5/2/2015");
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ClickPageButton(kRegNewButtonId);
    ASSERT_EQ(Rows(), 2);

    TypeRow("   ", "9/30/2018");
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6888)});
    EXPECT_EQ(Dependents(), 1);

    boxes.clear();
    TypeRow("Anna", "9/30/2018");
    EXPECT_EQ(boxes, std::vector<std::string>{Message(50199)});
    EXPECT_EQ(page->GetColumnText(1), "") << "the name taken is cleared";
    EXPECT_EQ(Dependents(), 1);

    boxes.clear();
    TypeRow(" Ben ", "9/30/2018");
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(Dependents(), 2);
    EXPECT_EQ(doc.GetDependents().GetDependent(1)->GetName(), "Ben") << "stored trimmed";

    ClickRow(0);
    TypeRow("Anna", "5/2/2015");
    EXPECT_TRUE(boxes.empty()) << "Anna renamed to Anna";
    EXPECT_EQ(Dependents(), 2);
}

TEST_F(DependentsPage, DeletingTheOnlyChildLeavesAnEmptyDisabledRegister) {
    AddToPlan("Anna", "5/2/2015");
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCurSel(), 0) << "opened with a dependant, the first row selected";
    ClickPageButton(kRegDeleteButtonId);
    EXPECT_EQ(Dependents(), 0);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(page->GetList().IsWindowEnabled());
}

TEST_F(DependentsPage, SavedForReviewWithTwoChildren) {
    AddToPlan("Anna", "5/2/2015");
    AddToPlan("Ben", "9/30/2018");
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8227.png")));
    EXPECT_EQ(page->GetCellText(1, 1), "Ben");
    EXPECT_EQ(page->GetCellText(1, 2), "9/30/2018");
    RECT r{};
    ::GetClientRect(page->GetList().m_hWnd, &r);
    const int ink = CountPixelsWhere(page->GetList().m_hWnd, r, [](COLORREF c) { return c == RGB(0, 0, 0); });
    EXPECT_GT(ink, 100) << "the rows' texts drawn";
}

TEST_F(DependentsPage, RoundTripThroughASavedPlan) {
    AddToPlan("Anna", "5/2/2015");
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::vector<uint8_t> before = SaveBytes();
    for (int i = 0; i < 8; ++i) Key(VK_TAB);
    LeavePage();
    EXPECT_TRUE(SaveBytes() == before) << "tabbing through changed the plan file";

    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ClickPageButton(kRegNewButtonId);
    TypeRow("Ben", "9/30/2018");
    LeavePage();
    LoadBytes(SaveBytes());
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(page->GetCellText(0, 1), "Anna");
    EXPECT_EQ(page->GetCellText(1, 1), "Ben");
    EXPECT_EQ(page->GetCellText(1, 2), "9/30/2018");
}

}  // namespace dependents_page_test
