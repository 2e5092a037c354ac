// The typed register over the sample couple's dependants (none at first):
// the blank row New gives, a typed row that becomes a dependant with a new
// blank row after it, Delete around the blank row, a cleared row turning
// blank again, and the blank row going with the window.

#include "interview/sl_reg_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/moxdoc.h"
#include "plan/dependent.h"
#include "tests/interview/register_fixture.h"

namespace {

// Name and birth date, both typed as text.
class CDependantsTestDlg : public CSLRegDlg {
public:
    // The register works directly on the document's own list of dependants, so the document has to
    // outlive the dialog. Only the first two of the template's headers become columns.
    explicit CDependantsTestDlg(CMoxDoc& doc) : CSLRegDlg(kRegisterPageTemplate, nullptr), m_doc(doc) {
        SetRegister(2, kRegisterListId, &doc.GetDependents(), CFlagSet(), -1);
        DefineColumn(1, kRegisterHeaderIds[0], 1);
        DefineColumn(2, kRegisterHeaderIds[1], 1);
    }
    // Copies the object into the row's cells; StoreRow copies the same two columns back. The casts
    // hold because this register is bound to the list of dependants alone.
    void FillRow(int row, CEffGen* object) override {
        auto* dependant = static_cast<CDependent*>(object);
        SetCellText(row, 1, dependant->GetName());
        SetCellText(row, 2, dependant->GetBirthDateText());
    }
    void StoreRow(int row, CEffGen* object) override {
        auto* dependant = static_cast<CDependent*>(object);
        dependant->SetName(GetCellText(row, 1));
        dependant->SetBirthDate(GetCellText(row, 2));
    }
    // A row becomes a dependant only once it has a name; a birth date alone is not enough.
    // Returning FALSE leaves the document untouched.
    BOOL CreateObjectForRow(int row) override {
        if (GetCellText(row, 1).empty()) return FALSE;
        auto dependant = std::make_unique<CDependent>(GetCellText(row, 1), GetCellText(row, 2));
        // The row gets the plain pointer before ownership moves to the document, as the move
        // leaves the local one null.
        m_list.SetRowData(row, reinterpret_cast<UINT_PTR>(dependant.get()));
        m_doc.GetDependents().Add(std::move(dependant));
        return TRUE;
    }
    // Counts the rows after the base class has removed the blank one, while the list window still
    // exists to be asked.
    void RemoveBlankRow() override {
        CSLRegDlg::RemoveBlankRow();
        rowsLeftAtDestruction = m_list.GetCount();
    }

    // Stays -1 until the blank row's removal has run, which tells that apart from a list left with
    // 0 rows.
    int rowsLeftAtDestruction = -1;

private:
    CMoxDoc& m_doc;
};

class TypedRegister : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_EQ(doc.GetDependents().GetSize(), 0) << "the sample couple has no dependants";
        page = std::make_unique<CDependantsTestDlg>(doc);
        Open(*page);
    }
    void TearDown() override {
        // A test may already have destroyed the window itself, and the page is null if SetUp
        // stopped early.
        if (page && page->m_hWnd) page->DestroyWindow();
        page.reset();
        RegisterTest::TearDown();
    }
    int Rows() { return page->GetList().GetCount(); }
    // Types a dependant into the blank row and commits it with Enter.
    void AddDependant(const std::string& name, const std::string& born) {
        // New goes to the blank row whether it has to make one or finds one, so this can be called
        // several times in a row.
        ClickButton(*page, kRegNewButtonId);
        Type(*page, 1, name);
        Type(*page, 2, born);
        Press(VK_RETURN);
    }

    std::unique_ptr<CDependantsTestDlg> page;
};

TEST_F(TypedRegister, AnEmptyListShowsNoRowsAndNewGivesOneBlankRow) {
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(page->GetList().IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(page->m_hWnd, kRegNewButtonId));
    ClickButton(*page, kRegNewButtonId);
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(page->IsBlankRow(0));
    EXPECT_TRUE(page->GetList().IsWindowEnabled());
    EXPECT_EQ(FocusColumn(*page), 1) << "ready for typing";
    ClickButton(*page, kRegNewButtonId);
    EXPECT_EQ(Rows(), 1) << "New with a blank row goes to it";
}

TEST_F(TypedRegister, ATypedRowBecomesADependantWithANewBlankRowAfterIt) {
    AddDependant("Sam", "5/12/2015");
    ASSERT_EQ(doc.GetDependents().GetSize(), 1);
    EXPECT_EQ(doc.GetDependents().GetDependent(0)->GetName(), "Sam");
    ASSERT_EQ(Rows(), 2);
    // The row points at the very object the document holds, not at a copy.
    EXPECT_EQ(page->GetItemObject(0), doc.GetDependents().GetDependent(0));
    EXPECT_TRUE(page->IsBlankRow(1));
    EXPECT_TRUE(doc.GetChanges().GetModified());
    SaveWindowPng(page->m_hWnd, Picture("typed_register.png"));
}

TEST_F(TypedRegister, DeleteLeavesTheBlankRowAndTheLastDeleteDisablesTheRegister) {
    AddDependant("Sam", "5/12/2015");
    // Row 1 is the blank row after Sam. Delete has to leave it alone without even asking.
    ClickCell(*page, 1, 1);
    ASSERT_EQ(page->GetCurSel(), 1);
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_TRUE(boxes.empty()) << "the blank row is never deleted";
    EXPECT_EQ(Rows(), 2);

    ClickCell(*page, 0, 1);
    ClickButton(*page, kRegDeleteButtonId);
    // This is the only box of the whole test, and the fixture answers it with Yes.
    EXPECT_EQ(boxes, std::vector<std::string>{"Delete item?"});
    EXPECT_EQ(doc.GetDependents().GetSize(), 0);
    EXPECT_EQ(Rows(), 0) << "the blank row went with the last real row";
    EXPECT_FALSE(page->GetList().IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(page->m_hWnd, kRegNewButtonId));

    ClickList(*page);
    EXPECT_EQ(Rows(), 1) << "a click on the disabled list gives the blank row";
    EXPECT_TRUE(page->GetList().IsWindowEnabled());
    EXPECT_EQ(FocusColumn(*page), 1);
}

TEST_F(TypedRegister, DeletingAMiddleRowSelectsTheRowThatTookItsPlace) {
    AddDependant("Sam", "5/12/2015");
    AddDependant("Lee", "3/1/2018");
    ASSERT_EQ(Rows(), 3);
    // The rows are Sam, Lee and the blank one. Removing the first leaves two, with Lee moved up to
    // row 0.
    ClickCell(*page, 0, 1);
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(page->GetCurSel(), 0);
    EXPECT_EQ(page->GetCellText(0, 1), "Lee");
}

TEST_F(TypedRegister, ClearingEveryCellOfTheRowWithoutAnObjectMakesItBlankAgain) {
    AddDependant("Sam", "5/12/2015");
    // After Enter the blank row is the current one, so the text goes into row 1 and not over Sam.
    Type(*page, 1, "Pat");
    EXPECT_FALSE(page->IsBlankRow(1)) << "a row being typed into is no blank row";
    Type(*page, 1, "");
    // Going to another row makes the register settle the row being left, which by now is empty
    // again.
    ClickCell(*page, 0, 1);
    EXPECT_EQ(doc.GetDependents().GetSize(), 1) << "an empty row makes no dependant";
    EXPECT_EQ(Rows(), 2) << "and no second blank row";
    EXPECT_TRUE(page->IsBlankRow(1));
}

TEST_F(TypedRegister, TheBlankRowGoesWithTheWindow) {
    AddDependant("Sam", "5/12/2015");
    ASSERT_EQ(Rows(), 2);
    page->DestroyWindow();
    // Sam's row remains and the blank one is gone. The count can still be read because the dialog
    // object outlives its window.
    EXPECT_EQ(page->rowsLeftAtDestruction, 1);
}

}  // namespace
