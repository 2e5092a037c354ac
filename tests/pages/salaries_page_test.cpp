// The salaries page on the sample couple (Avery's salary of 95,000 to
// retirement, Jordan's of 70,000): the rows and the wording by the people
// listed, the detail's default names and ends for its owner, the date
// order, Delete telling the plan, Cancel leaving it alone, the pictures and
// a round trip through a saved plan.

#include "pages/salaries_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "pages/salary_detail_dlg.h"
#include "plan/salary.h"
#include "tax/cpp_benefits.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace salaries_page_test {

using Detail = CSalaryDtlDlg;

// Drives the salaries page and its detail dialog with typed text, keys and clicks, then checks
// both the page's rows and the salaries in the plan. Each test opens the page first, because the
// New, Edit and Delete buttons belong to it. RunDialog presses one of those buttons and runs the
// lambda on the open dialog, which has to end with Done or Cancel. Checks on what the plan kept
// follow once the dialog is gone. Messages collect in boxes, and answer holds the reply to a
// question. Salaries() reads the plan's income list afresh on each call, so its pointers should
// not be kept across a delete or a load.
class SalariesPage : public IncomesPagesTest {
protected:
    CJobsDlg* OpenJobs() { return static_cast<CJobsDlg*>(Open(RUNTIME_CLASS(CJobsDlg), 0)); }
    std::vector<CSalary*> Salaries() {
        std::vector<CSalary*> salaries;
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i)
            if (auto* salary = dynamic_cast<CSalary*>(doc.GetIncomeList().GetFinObj(i))) salaries.push_back(salary);
        return salaries;
    }
    // Needs at least one salary, since back() on an empty vector is undefined. Tests use it right
    // after Done, relying on a new salary standing last in the income list.
    CSalary* Last() { return Salaries().back(); }
};

TEST_F(SalariesPage, ListsBothPeoplesSalariesInTheTwoPeoplesWording) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 2);
    // Cells are addressed by row and column: column 1 holds the name, 3 the end and 4 the amount.
    EXPECT_EQ(Cell(*page, 0, 1), "Avery's salary");
    EXPECT_EQ(Cell(*page, 0, 4), "95,000");
    EXPECT_EQ(Cell(*page, 1, 4), "70,000");
    EXPECT_EQ(Cell(*page, 0, 3), "2056 You Retire");
    EXPECT_EQ(Text(kJobsStatementId),
              "Enter the salary you and your spouse receive as employees, or the income from self-employment.");
    SaveWindowPng(page->m_hWnd, Picture("3063.png"));
    // The salary's in-place field stands white over the first row.
    EXPECT_EQ(PagePixel(page->m_hWnd, page->GetColumnControl(4)->m_hWnd, 4), 0xFFFFFFu);
}

TEST_F(SalariesPage, WithTheSpouseDeadOnlyTheUsersSalariesShow) {
    // Born in 1950 and dead at 70 puts the death in 2020, before the sample's salaries start in
    // 2026. It is set before the page opens, so the rows and wording are built for one person.
    doc.GetInfo().SetSpouseBirthDate("1/1950");
    doc.GetInfo().SetSpouseDeathAge(70);
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetList().GetCount(), 1);
    EXPECT_EQ(Cell(*page, 0, 1), "Avery's salary");
    EXPECT_EQ(Text(kJobsStatementId),
              "Enter the salary you receive as an employee, or the income from self-employment.");
}

TEST_F(SalariesPage, NewSalariesTakeTheNextFreeDefaultName) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    // The sample's own salary has no number, so the first pass is offered 1. Done adds that
    // salary, which makes 2 the next free name.
    for (const char* expected : {"Avery's salary 1", "Avery's salary 2"}) {
        RunDialog<Detail>(kRegNewButtonId, [&](Detail& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), "Add New Salary");
            EXPECT_EQ(TextIn(Detail::kName), expected);
            EXPECT_EQ(TextIn(Detail::kEnd), "2056 You Retire");
            EXPECT_TRUE(EnabledIn(Detail::kSpouse));
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), Detail::kYou);
            if (std::string(expected).back() == '1') SaveDialog("8003.png", Detail::kName);
            TypeIn(Detail::kGross, "40000");
            Done();
        });
        EXPECT_FALSE(ModalOpen());
        EXPECT_EQ(Last()->GetName(), expected);
    }
    EXPECT_EQ(page->GetList().GetCount(), 4);
    EXPECT_DOUBLE_EQ(Last()->GetIndexedAmt()->AmountToday().Value(), 40000.0);
    // Set beside the two kind checks in the next test, 4 becomes 5 when the spouse owns the
    // salary, and 8 becomes 9 when it is self-employment.
    EXPECT_EQ(Last()->GetKinds(), CFlagSet::Of({0, 4, 6, 8}));
    EXPECT_TRUE(Last()->GetCppPaid());
}

TEST_F(SalariesPage, TheSpouseButtonMovesTheDefaultNameAndEndButNotATypedName) {
    ASSERT_NE(OpenJobs(), nullptr);
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        ClickIn(Detail::kSpouse);
        EXPECT_EQ(TextIn(Detail::kName), "Jordan's salary 1");
        EXPECT_EQ(TextIn(Detail::kEnd), "2056 Sps Retire");
        Done();
    });
    EXPECT_EQ(Last()->GetName(), "Jordan's salary 1");
    // Both people retire in 2056, so the year could not tell whose retirement the end follows; the
    // raw value is compared with the spouse's event.
    EXPECT_EQ(Last()->GetEndDate().GetRaw(), CSDate::SpouseRetire().GetRaw());
    EXPECT_EQ(Last()->GetKinds(), CFlagSet::Of({0, 5, 6, 8}));

    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        // The name is typed before the owner changes, otherwise the click would only swap one
        // default name for another.
        TypeIn(Detail::kName, "Consulting");
        ClickIn(Detail::kSpouse);
        EXPECT_EQ(TextIn(Detail::kName), "Consulting");
        // Nothing here clicks the EI box: choosing self-employment must clear it by itself.
        ClickIn(Detail::kSelfEmployed);
        EXPECT_FALSE(::IsDlgButtonChecked(modal, Detail::kEiPaid));
        Done();
    });
    EXPECT_EQ(Last()->GetName(), "Consulting");
    EXPECT_EQ(Last()->GetKinds(), CFlagSet::Of({0, 5, 6, 9}));
    EXPECT_FALSE(Last()->GetEiPaid());
}

TEST_F(SalariesPage, AStartAfterTheEndFailsAtOkAndInTheRow) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    const size_t before = Salaries().size();
    RunDialog<Detail>(kRegNewButtonId, [&](Detail&) {
        // The end still has its default in 2056, so a start in 2060 falls after it.
        TypeIn(Detail::kStart, "1/2060");
        Done();
        EXPECT_EQ(boxes.back(), Message(6683));
        EXPECT_TRUE(ModalOpen()) << "the dialog stays";
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), Detail::kStart);
        Cancel();
    });
    EXPECT_EQ(Salaries().size(), before) << "Cancel on New adds nothing";

    // The dialog's refusal left its message here, and the check below expects exactly one, from
    // the row.
    boxes.clear();
    ::SetFocus(page->GetColumnControl(2)->m_hWnd);
    ::SendMessage(page->GetColumnControl(2)->m_hWnd, EM_SETSEL, 0, -1);
    // The whole text was selected just above, so this key empties the field and the new date
    // replaces the old one.
    DeliverKey(page->GetColumnControl(2)->m_hWnd, VK_DELETE, "");
    DeliverText(page->GetColumnControl(2)->m_hWnd, "1/2060");
    PumpMessages();
    DeliverKey(::GetFocus(), VK_RETURN, "");
    PumpMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6683)});
    EXPECT_EQ(Salaries()[0]->GetStartDate(), CSDate(2026, 1));
}

TEST_F(SalariesPage, DeletingASalaryRebuildsWhatItsSalariesFeedARefusedOneNothing) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    // With automatic recalculation off, a rebuild flag raised by Delete is still there to be read.
    doc.SetAutoRecalc(false);
    CCppBenefits* cpp = doc.GetCppBenefitsSelf();
    // Starting from cleared flags, a rebuild flag seen later can only come from the steps below.
    cpp->ClearFlags(CEffGen::kAllFlags);
    answer = IDNO;
    Click(kRegDeleteButtonId);
    EXPECT_EQ(Salaries().size(), 2u);
    EXPECT_FALSE(cpp->TestFlagBit(CEffGen::kFlagRebuild));

    answer = IDYES;
    Click(kRegDeleteButtonId);
    EXPECT_EQ(Salaries().size(), 1u);
    EXPECT_EQ(page->GetList().GetCount(), 1);
    EXPECT_TRUE(cpp->TestFlagBit(CEffGen::kFlagRebuild)) << "the salary's owner heard of it";
}

TEST_F(SalariesPage, CancelOnEditLeavesThePlansBytes) {
    ASSERT_NE(OpenJobs(), nullptr);
    // Comparing the whole saved plan catches a change to any stored field, not just to the two
    // typed over below.
    const std::vector<uint8_t> before = SaveBytes();
    RunDialog<Detail>(kRegEditButtonId, [&](Detail& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Edit Salary");
        EXPECT_FALSE(EnabledIn(Detail::kSpouse)) << "the owner stays in edit";
        TypeIn(Detail::kName, "Changed");
        TypeIn(Detail::kGross, "1");
        Cancel();
    });
    EXPECT_EQ(Salaries()[0]->GetName(), "Avery's salary");
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SalariesPage, EditedValuesSurviveASavedPlanAndTabbingChangesNothing) {
    CJobsDlg* page = OpenJobs();
    ASSERT_NE(page, nullptr);
    const std::vector<uint8_t> untouched = SaveBytes();
    // The focused control is looked up again on each pass, because Tab moves the focus.
    for (int i = 0; i < 4; ++i) Press(::GetDlgCtrlID(::GetFocus()), VK_TAB);
    // The page is left before the bytes are compared, so anything written on leaving would show
    // too.
    LeavePage();
    EXPECT_EQ(SaveBytes(), untouched) << "tabbing through without typing";

    page = OpenJobs();
    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        TypeIn(Detail::kName, "Engineering");
        TypeIn(Detail::kGross, "99000");
        TypeIn(Detail::kRate, "3");
        TypeIn(Detail::kEnd, "6/2050");
        // The box starts ticked, so this click clears it; the last dialog checks that it stayed
        // clear after loading.
        ClickIn(Detail::kCppPaid);
        Done();
    });
    EXPECT_EQ(Cell(*page, 0, 1), "Engineering");
    const std::vector<uint8_t> saved = SaveBytes();
    // The page closes before the plan under it is replaced, and opens again to build its rows from
    // the loaded values.
    LeavePage();
    LoadBytes(saved);
    page = OpenJobs();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cell(*page, 0, 1), "Engineering");
    EXPECT_EQ(Cell(*page, 0, 3), "6/2050");
    EXPECT_EQ(Cell(*page, 0, 4), "99,000");
    RunDialog<Detail>(kRegEditButtonId, [&](Detail&) {
        EXPECT_EQ(TextIn(Detail::kRate), "3.0% per year");
        EXPECT_FALSE(::IsDlgButtonChecked(modal, Detail::kCppPaid));
        Cancel();
    });
}

}  // namespace salaries_page_test
