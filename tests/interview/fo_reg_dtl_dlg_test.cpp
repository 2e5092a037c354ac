// The register detail dialog on the sample couple's salaries: register 0
// in entry 0 lists the first person's salary, register 1 in entry 2 the
// spouse's (description, start, end with no past, amount; dates in order).
// A register's row is checked only while its entry shows; deleting a row
// marks the plan without recalculating it; a cancelled New says nothing;
// Cancel after a deletion leaves the plan modified.

#include "interview/fo_reg_dtl_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_order.h"
#include "plan/salary.h"
#include "tests/interview/register_detail_fixture.h"

namespace fo_reg_dtl_dlg_test {

constexpr unsigned kDateOrderMessage = 6683;
// Both arrays are indexed by register. Delete's id is New's plus 2, and the ids of register 1 are
// 3 above those of register 0, so 11113 + 3 = 11116.
constexpr int kNewButton[2] = {11111, 11114};
constexpr int kDeleteButton[2] = {11113, 11116};

// One dialog with two registers over the same income list. Its overrides serve both registers
// through the index n, and its public records let the tests see what was stored, run and
// announced.
class CSalaryScheduleDlg : public CFORegDtlDlg {
public:
    explicit CSalaryScheduleDlg(CMoxDoc& doc) : CFORegDtlDlg(kTestRegisterDetailTemplate, nullptr) {
        SetMode(kDetailModeEdit);
        SetRegisterCount(2);
        // The second argument is the entry the register belongs to: register 0 in entry 0,
        // register 1 in entry 2. The flag sets differ in 4 against 5, which splits the one list by
        // owner.
        DefineRegister(0, 0, 4, 1200, &doc.GetIncomeList(), CFlagSet::Of({0, 4, 6, 8, 9}), register_sort::kByStart);
        DefineRegister(1, 2, 4, 1210, &doc.GetIncomeList(), CFlagSet::Of({0, 5, 6, 8, 9}), register_sort::kByStart);
        for (int n = 0; n < 2; ++n) {
            // The header ids run on from here by column: 1101 to 1104 for register 0, 1111 to 1114
            // for register 1.
            const int header = n == 0 ? 1101 : 1111;
            DefineColumn(n, 1, header, 1);
            DefineColumn(n, 2, header + 1, 0x4000);
            DefineColumn(n, 3, header + 2, 0x4002);
            DefineColumn(n, 4, header + 3, 0x20);
            SetDateOrderCheck(n, 2, 3, kDateOrderMessage);
        }
    }
    // The record is static because the caller gets a pointer that must outlive this call.
    const PanelFrameRecord* GetFrameRecord() override {
        static const PanelFrameRecord frames{901, 900};
        return &frames;
    }
    const TabEntry* GetPanelTable() override {
        // Three entries closed by an empty row. Entry 1 has no register, which gives the tests a
        // place to go where no row is involved.
        static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, 911, MAKELONG(1, 1), 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 912, MAKELONG(0, 0), 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 913, MAKELONG(2, 2), 0},
                                         {}};
        return table;
    }
    // The base sets the dialog up before a register can take the focus. Focusing register 0 also
    // selects its first row; register 1 has no selection until entry 2 shows.
    BOOL OnInitDialog() override {
        if (!CFORegDtlDlg::OnInitDialog()) return FALSE;
        FocusRegister(0);
        return TRUE;
    }
    // The register of the entry shown takes the focus.
    void OnEntryShown() override {
        // Entry 1 has no register and is left out; entry 0 maps to register 0 and entry 2 to
        // register 1. The handle check covers a call made before the list has its window.
        if (GetCurrentPanel() != 1 && GetRegister(0).m_hWnd) FocusRegister(GetCurrentPanel() == 0 ? 0 : 1);
    }
    void FillRow(int n, int row, CEffGen* object) override {
        auto* salary = static_cast<CSalary*>(object);
        CFinObjRegCtl& list = GetRegister(n);
        list.SetCellText(row, 1, salary->GetName().c_str(), TRUE);
        list.SetCellText(row, 2, SDateDisplayText(salary->GetStartDate(), GetPlan()).c_str(), TRUE);
        list.SetCellText(row, 3, SDateDisplayText(salary->GetEndDate(), GetPlan()).c_str(), TRUE);
        list.SetCellText(row, 4, FormatAmount(salary->GetIndexedAmt()->AmountToday().Value(), 0, true, false).c_str(),
                         TRUE);
    }
    // Stores the name alone. The Cancel test types a new name and relies on stores to show that it
    // was not written.
    void StoreRow(int n, int row, CEffGen* object) override {
        ++stores;
        static_cast<CSalary*>(object)->SetName(GetCellText(n, row, 1));
    }
    // Records the register's index, not the object, and does so before the outcome is known, so a
    // cancelled run is counted as well.
    int RunDetailDialog(int n, CEffGen* object) override {
        runs.push_back(n);
        return detail ? detail(n, object) : IDCANCEL;
    }
    // The tens are the register, the units the action. There is no digit for "unchanged" as on the
    // register page, since a cancelled New sends no notice here.
    void OnRegisterChanged(int n, int action) override { notices.push_back(n * 10 + action); }

    int stores = 0;
    std::vector<int> runs;
    // What the object's dialog does; none: the user cancels it.
    std::function<int(int, CEffGen*)> detail;
    std::vector<int> notices;
};

class RegisterDetail : public RegisterDetailTest {
protected:
    void SetUp() override {
        RegisterDetailTest::SetUp();
        // The flags are cleared before the dialog exists, so a mark made by merely opening it
        // would be caught by the tests that expect an untouched plan.
        doc.GetChanges().SetModified(false);
        doc.GetChanges().SetDirtyFlags(0);
        dialog = std::make_unique<CSalaryScheduleDlg>(doc);
        Open(*dialog);
        boxes.clear();
    }
    void TearDown() override {
        // Several tests close the dialog with Cancel, so the window may already be gone. The
        // dialog points into the plan and has to go before the base fixture is torn down.
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        RegisterDetailTest::TearDown();
    }
    int Entry() const { return dialog->GetCurrentPanel(); }
    // Counts by class over the whole income list, whoever owns the salary, so the result does not
    // depend on what the registers show. A true comparison adds 1.
    int SalaryCount() {
        int count = 0;
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i)
            count += dynamic_cast<CSalary*>(doc.GetIncomeList().GetFinObj(i)) != nullptr;
        return count;
    }

    std::unique_ptr<CSalaryScheduleDlg> dialog;
};

TEST_F(RegisterDetail, EachRegisterListsItsOwnersSalary) {
    ASSERT_EQ(dialog->GetRegisterRowCount(0), 1);
    ASSERT_EQ(dialog->GetRegisterRowCount(1), 1);
    EXPECT_EQ(dialog->GetRegister(0).GetCellText(0, 1), std::string("Avery's salary"));
    EXPECT_EQ(dialog->GetRegister(1).GetCellText(0, 1), std::string("Jordan's salary"));
    EXPECT_EQ(dialog->GetRegisterCurSel(0), 0) << "FocusRegister selects the first row";
    EXPECT_EQ(dialog->GetRegisterCurSel(1), -1) << "register 1 waits for its entry";
}

TEST_F(RegisterDetail, ARegisterIsCheckedOnlyWhileItsEntryShows) {
    // Visiting entry 2 once selects a row in register 1. Without a selected row the check below
    // would have nothing to pass over.
    ASSERT_TRUE(dialog->GoToEntry(2));
    ASSERT_TRUE(dialog->GoToEntry(0));
    ASSERT_EQ(dialog->GetRegisterCurSel(1), 0) << "register 1's row was selected in its entry";
    // Register 1 (entry 2) holds an amount no salary may have.
    ::SetWindowText(Editor(*dialog, 1, 4), "250,000,000");
    EXPECT_TRUE(dialog->ValidateRow(1)) << "entry 0 shows: register 1 is not checked";
    EXPECT_TRUE(boxes.empty());
    // Entry 0 can be left although register 1 holds the bad amount, because leaving checks the
    // register of the entry shown.
    ASSERT_TRUE(dialog->GoToEntry(2));
    Type(*dialog, 1, 4, "250,000,000");
    boxes.clear();
    EXPECT_FALSE(dialog->ValidateRow(1)) << "entry 2 shows";
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6358)});
}

TEST_F(RegisterDetail, AnEntryWhoseRegisterRowDoesNotCommitIsNotLeft) {
    ASSERT_TRUE(dialog->GoToEntry(2));
    ClickCell(*dialog, 1, 0, 2);
    // A date later than the end is sound in its own cell, so the failure comes from the row check
    // that Back and Done both run before they act.
    Type(*dialog, 1, 2, "2060");  // a start after the end (2056)
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarBackId)));
    EXPECT_EQ(Entry(), 2) << "Back";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), Message(kDateOrderMessage));
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarDoneId)));
    // Done must leave the window open when the row is refused.
    EXPECT_TRUE(dialog->m_hWnd && ::IsWindow(dialog->m_hWnd)) << "Done";

    // 2030 lies before the end in 2056, so the same button now commits the row and goes from entry
    // 2 to entry 1.
    Type(*dialog, 1, 2, "2030");
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarBackId)));
    EXPECT_EQ(Entry(), 1);
}

// Unlike the register page, which recalculates as soon as a row is deleted, this dialog just sets
// the mark and leaves the work for later.
TEST_F(RegisterDetail, DeletingTheLastRowDisablesTheRegisterAndMarksThePlanWithoutRecalculating) {
    doc.GetChanges().SetDirtyFlags(kDirtyInsurance);  // an insurance-needs run still due
    ClickItem(*dialog, kDeleteButton[0]);
    EXPECT_EQ(boxes, std::vector<std::string>{"Delete item?"});
    EXPECT_EQ(SalaryCount(), 1);
    EXPECT_EQ(dialog->GetRegisterRowCount(0), 0);
    EXPECT_FALSE(dialog->GetRegister(0).IsWindowEnabled());
    // The list that had the focus is disabled, so the focus moves to the New button of the same
    // register.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog->m_hWnd, kNewButton[0]));
    EXPECT_TRUE(doc.GetChanges().GetModified());
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "marked, and not recalculated: the mark stays";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyInsurance)) << "the pending bit is kept";
    EXPECT_EQ(dialog->notices, std::vector<int>{0 * 10 + kRegisterDelete});
}

// The deletion is made in the plan at once and Cancel does not take it back, so the modified flag
// and the recalculation mark must outlive the dialog.
TEST_F(RegisterDetail, CancelAfterADeletionLeavesThePlanModifiedAndMarked) {
    ClickItem(*dialog, kDeleteButton[0]);
    ASSERT_EQ(SalaryCount(), 1);
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarCancelId)));
    EXPECT_FALSE(dialog->m_hWnd && ::IsWindow(dialog->m_hWnd));
    EXPECT_TRUE(doc.GetChanges().GetModified()) << "the plan lost a salary: it never looks saved";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));
}

// Cancel drops the row without checking or storing it. The good new name is there to show that no
// part of the row is written, the bad amount to show that no check runs.
TEST_F(RegisterDetail, CancelWithAnInvalidRowClosesWithoutAMessageOrAStore) {
    ClickCell(*dialog, 0, 0, 1);
    Type(*dialog, 0, 1, "Renamed");
    Type(*dialog, 0, 4, "250,000,000");
    boxes.clear();
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarCancelId)));
    EXPECT_FALSE(dialog->m_hWnd && ::IsWindow(dialog->m_hWnd));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog->stores, 0) << "the row's object keeps its name";
    EXPECT_FALSE(doc.GetChanges().GetModified());
}

TEST_F(RegisterDetail, CancelWithoutAChangeLeavesThePlanAsItWas) {
    // Selecting a cell is not a change. The dialog must close without setting a flag.
    ClickCell(*dialog, 0, 0, 1);
    ClickHeld(::GetDlgItem(dialog->m_hWnd, static_cast<int>(kBarCancelId)));
    EXPECT_FALSE(dialog->m_hWnd && ::IsWindow(dialog->m_hWnd));
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0);
}

// Runs New twice on register 0: first with no detail function, which counts as cancelled, then
// with one that adds a salary.
TEST_F(RegisterDetail, ANewWhoseDialogIsCancelledSendsNoNotice) {
    ClickItem(*dialog, kNewButton[0]);
    EXPECT_EQ(dialog->runs, std::vector<int>{0});
    EXPECT_TRUE(dialog->notices.empty());
    EXPECT_EQ(dialog->GetRegisterRowCount(0), 1);
    EXPECT_FALSE(doc.GetChanges().GetModified());

    // A New that adds the first person's salary lists it and says so.
    dialog->detail = [this](int, CEffGen*) {
        // The first person's owner flags put the new salary in register 0; with the spouse's flags
        // that register would not list it.
        doc.GetIncomeList().Add(
            std::make_unique<CSalary>("Bonus", EffKindsOwnerSelf(), CSDate(2027, 1), CSDate(2030, 12), CCell(5000.0)));
        return IDOK;
    };
    ClickItem(*dialog, kNewButton[0]);
    EXPECT_EQ(dialog->GetRegisterRowCount(0), 2);
    EXPECT_EQ(dialog->GetRegisterCurSel(0), 1) << "the row at the old count";
    // A single notice after two runs of New: the cancelled one added none.
    EXPECT_EQ(dialog->notices, std::vector<int>{0 * 10 + kRegisterNew});
}

}  // namespace fo_reg_dtl_dlg_test
