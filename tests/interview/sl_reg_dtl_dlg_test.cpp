// The typed register inside a detail dialog, over the sample couple's
// dependants (none at first): the blank row the dialog opens with, a typed
// row that becomes a dependant with a new blank row after it, Delete around
// the blank row, a click on the disabled register, and the blank row going
// with the window.

#include "interview/sl_reg_dtl_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "plan/dependent.h"
#include "tests/interview/register_detail_fixture.h"

namespace sl_reg_dtl_dlg_test {

constexpr int kNewButton = 11111;
constexpr int kDeleteButton = 11113;

// One register in entry 0: name and birth date, both typed as text.
class CDependantsDtlDlg : public CSLRegDtlDlg {
public:
    explicit CDependantsDtlDlg(CMoxDoc& doc) : CSLRegDtlDlg(kTestRegisterDetailTemplate, nullptr), m_doc(doc) {
        SetMode(kDetailModeEdit);
        DefineRegister(0, 0, 2, 1200, &doc.GetDependents(), CFlagSet(), -1);
        DefineColumn(0, 1, 1101, 1);
        DefineColumn(0, 2, 1102, 1);
    }
    const PanelFrameRecord* GetFrameRecord() override {
        static const PanelFrameRecord frames{901, 900};
        return &frames;
    }
    const TabEntry* GetPanelTable() override {
        static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, 911, MAKELONG(1, 1), 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 912, MAKELONG(2, 2), 0},
                                         {}};
        return table;
    }
    BOOL OnInitDialog() override {
        if (!CSLRegDtlDlg::OnInitDialog()) return FALSE;
        FocusRegister(0);
        return TRUE;
    }
    void FillRow(int n, int row, CEffGen* object) override {
        auto* dependant = static_cast<CDependent*>(object);
        GetRegister(n).SetCellText(row, 1, dependant->GetName().c_str(), TRUE);
        GetRegister(n).SetCellText(row, 2, dependant->GetBirthDateText().c_str(), TRUE);
    }
    void StoreRow(int n, int row, CEffGen* object) override {
        auto* dependant = static_cast<CDependent*>(object);
        dependant->SetName(GetCellText(n, row, 1));
        dependant->SetBirthDate(GetCellText(n, row, 2));
    }
    BOOL CreateObjectForRow(int n, int row) override {
        if (GetCellText(n, row, 1).empty()) return FALSE;
        auto dependant = std::make_unique<CDependent>(GetCellText(n, row, 1), GetCellText(n, row, 2));
        GetRegister(n).SetRowData(row, reinterpret_cast<UINT_PTR>(dependant.get()));
        m_doc.GetDependents().Add(std::move(dependant));
        return TRUE;
    }
    void RemoveBlankRows() override {
        CSLRegDtlDlg::RemoveBlankRows();
        rowsLeftAtDestruction = GetRegister(0).GetCount();
    }
    std::string Cell(int row, int column) { return GetCellText(0, row, column); }

    int rowsLeftAtDestruction = -1;

private:
    CMoxDoc& m_doc;
};

class TypedRegisterDetail : public RegisterDetailTest {
protected:
    void SetUp() override {
        RegisterDetailTest::SetUp();
        ASSERT_EQ(doc.GetDependents().GetSize(), 0) << "the sample couple has no dependants";
        dialog = std::make_unique<CDependantsDtlDlg>(doc);
        Open(*dialog);
    }
    void TearDown() override {
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        RegisterDetailTest::TearDown();
    }
    int Rows() { return dialog->GetRegisterRowCount(0); }
    // Types a dependant into the blank row and commits it with Enter.
    void AddDependant(const std::string& name, const std::string& born) {
        ClickItem(*dialog, kNewButton);
        Type(*dialog, 0, 1, name);
        Type(*dialog, 0, 2, born);
        Press(VK_RETURN);
    }

    std::unique_ptr<CDependantsDtlDlg> dialog;
};

TEST_F(TypedRegisterDetail, OpensWithTheBlankRowAndATypedRowBecomesADependant) {
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(dialog->IsTrailingBlankRow(0, 0));
    AddDependant("Sam", "5/12/2015");
    ASSERT_EQ(doc.GetDependents().GetSize(), 1);
    EXPECT_EQ(doc.GetDependents().GetDependent(0)->GetName(), "Sam");
    ASSERT_EQ(Rows(), 2) << "a new blank row after it";
    EXPECT_EQ(dialog->Cell(0, 1), "Sam");
    EXPECT_TRUE(dialog->IsTrailingBlankRow(0, 1));
    EXPECT_TRUE(dialog->m_hWnd && ::IsWindow(dialog->m_hWnd)) << "Enter in the register is no OK";
}

TEST_F(TypedRegisterDetail, DeleteLeavesTheBlankRowAndTheLastDeleteDisablesTheRegister) {
    AddDependant("Sam", "5/12/2015");
    ClickCell(*dialog, 0, 1, 1);
    ASSERT_EQ(dialog->GetRegisterCurSel(0), 1);
    boxes.clear();
    ClickItem(*dialog, kDeleteButton);
    EXPECT_TRUE(boxes.empty()) << "the blank row is never deleted";
    EXPECT_EQ(Rows(), 2);

    ClickCell(*dialog, 0, 0, 1);
    ClickItem(*dialog, kDeleteButton);
    EXPECT_EQ(boxes, std::vector<std::string>{"Delete item?"});
    EXPECT_EQ(doc.GetDependents().GetSize(), 0);
    EXPECT_EQ(Rows(), 0) << "the blank row went with the last real row";
    EXPECT_FALSE(dialog->GetRegister(0).IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog->m_hWnd, kNewButton));
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "marked, not recalculated";

    ClickList(*dialog, 0);
    EXPECT_EQ(Rows(), 1) << "a click on the disabled register gives the blank row";
    EXPECT_TRUE(dialog->GetRegister(0).IsWindowEnabled());
    EXPECT_EQ(FocusColumn(*dialog, 0), 1);
}

TEST_F(TypedRegisterDetail, ClearingEveryCellOfTheRowWithoutAnObjectMakesItBlankAgain) {
    AddDependant("Sam", "5/12/2015");
    Type(*dialog, 0, 1, "Pat");
    EXPECT_FALSE(dialog->IsTrailingBlankRow(0, 1)) << "a row being typed into is no blank row";
    Type(*dialog, 0, 1, "");
    ClickCell(*dialog, 0, 0, 1);
    EXPECT_EQ(doc.GetDependents().GetSize(), 1) << "an empty row makes no dependant";
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(dialog->IsTrailingBlankRow(0, 1));
}

TEST_F(TypedRegisterDetail, TheBlankRowGoesWithTheWindow) {
    AddDependant("Sam", "5/12/2015");
    ASSERT_EQ(Rows(), 2);
    dialog->DestroyWindow();
    EXPECT_EQ(dialog->rowsLeftAtDestruction, 1);
}

}  // namespace sl_reg_dtl_dlg_test
