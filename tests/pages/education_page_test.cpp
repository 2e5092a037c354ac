// The education expenses page and dialog on the sample couple: no student
// without dependants, the start from the student's birth year, the years'
// limits in the list, the description that follows the student, aid above
// the cost, the years still to pay; Cancel leaving the plan's bytes; the page
// and the dialog's five entries saved for review.

#include "pages/education_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pages/education_detail.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "tests/pages/detail_page_fixture.h"
#include "toolkit/panels/control_bar.h"

namespace education_page_test {

// Drives the education list page and its modeless detail dialog against one shared plan document,
// then checks the text on screen, the message boxes collected in boxes and the plan itself. A test
// first adds the children, and where needed an expense, then opens the page or the dialog, since
// the dialog picks its first student from the plan as it opens. Edits made in the dialog stay in a
// working expense while GoToEntry() moves between entries 0 to 4; Done adds a new expense to the
// plan, while Cancel leaves the plan as it was. Byte snapshots from SaveBytes() show whether a
// step changed the plan.
class EducationPage : public DetailPageTest {
protected:
    // The page pointer is dropped before the base teardown runs, so Register() returns null from
    // then on and not a page that may be gone.
    void TearDown() override {
        page = nullptr;
        DetailPageTest::TearDown();
    }
    CFORegDlg* Register() override { return page; }
    // The cast is unchecked and relies on the runtime class passed to Open(); a null result stays
    // null, which the tests assert on.
    CEducationExpDlg* OpenPage() {
        page = static_cast<CEducationExpDlg*>(Open(RUNTIME_CLASS(CEducationExpDlg), 0));
        return page;
    }
    void AddChild(const char* name, const char* born) {
        doc.GetDependents().Add(std::make_unique<CDependent>(name, born));
    }
    // The document owns the expense. The raw pointer is taken before the move, because the
    // unique_ptr is null afterwards, and it is good only as long as the entry stays in the array.
    CCollegeExp* AddEducation(const std::string& name, CSDate start, uint16_t years) {
        auto expense = std::make_unique<CCollegeExp>(name, start, doc.GetRetirementGoal(), nullptr, 0.0);
        expense->SetDuration(years);
        CCollegeExp* added = expense.get();
        doc.GetExpenseArray().Add(std::move(expense));
        return added;
    }
    // Hides the base template of the same name and keeps the typed pointer that the base's
    // CDetailDlg pointer can't give. A null expense opens the dialog on a new one. Opening again
    // replaces the earlier dialog object, so pointers to that one must not be kept.
    CEducationDtlDlg* OpenDialog(CCollegeExp* expense) {
        education = DetailPageTest::OpenDialog<CEducationDtlDlg, CCollegeExp>(expense, kEducationDetailTemplate);
        return education;
    }
    // Picks the student by the full text of the list entry. CB_SETCURSEL sends no notification by
    // itself, so CBN_SELCHANGE is sent by hand; without it the dialog would not learn of the
    // choice and the description would stay. A name not in the list gives -1, which clears the
    // selection.
    void Choose(const std::string& student) {
        HWND combo = DlgItem(CEducationDtlDlg::kStudent);
        const LRESULT index = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(student.c_str()));
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CEducationDtlDlg::kStudent, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo));
        PumpMessages();
    }
    void ClickBar(UINT id) {
        ClickHeld(DlgItem(static_cast<int>(id)));
        PumpMessages();
    }

    CEducationExpDlg* page = nullptr;
    // The same object as the base's dialog, not owned here.
    CEducationDtlDlg* education = nullptr;
};

TEST_F(EducationPage, WithoutDependantsNewAndEditOnlyTellWhereToEnterThem) {
    while (doc.GetDependents().GetSize() > 0) doc.GetDependents().RemoveAt(0);
    // Edit needs a row to act on, so one expense exists although no child does.
    AddEducation("Old plan", CSDate(2030, 1), 4);
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_EQ(Rows(), 1);
    const int expenses = doc.GetExpenseArray().GetSize();
    Click(kRegNewButtonId);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(CEducationExpDlg::kNoChildren)});
    // Messages pile up in boxes, so it is emptied before the second click; otherwise the
    // comparison would find two.
    boxes.clear();
    ClickRow(0);
    Click(kRegEditButtonId);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(CEducationExpDlg::kNoChildren)});
    EXPECT_EQ(doc.GetExpenseArray().GetSize(), expenses);
}

TEST_F(EducationPage, YearsInTheListLieWithinOneToTwelve) {
    AddChild("Robin", "3/14/2010");
    AddEducation("University", CSDate(2028, 1), 4);
    ASSERT_NE(OpenPage(), nullptr);
    ClickRow(FindRow("University"));
    // The two values lie just outside 1 and 12. Column 2 of the list holds the years, and Tab
    // commits the cell.
    for (const char* years : {"0", "13"}) {
        boxes.clear();
        TypeIn(2, years);
        Key(VK_TAB);
        EXPECT_EQ(boxes, std::vector<std::string>{Message(CEducationExpDlg::kYearsOutOfRange)}) << years;
    }
    boxes.clear();
    TypeIn(2, "5");
    Key(VK_TAB);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EducationPage, TheStartFollowsTheStudentAndTheDescriptionFollowsItsStudent) {
    AddChild("Robin", "3/14/2010");
    AddChild("Sky", "8/1/2012");
    OpenDialog(nullptr);
    EXPECT_EQ(DlgText(CEducationDtlDlg::kDescription), "Education Expense for Robin") << "the first child chosen";
    Choose("Sky");
    EXPECT_EQ(DlgText(CEducationDtlDlg::kDescription), "Education Expense for Sky");
    Choose("Robin");
    DlgType(CEducationDtlDlg::kAge, "18");
    DlgType(CEducationDtlDlg::kYears, "4");
    // Moving on takes the typed age and years into the working expense, which is read next. Birth
    // in 2010 plus age 18 gives January 2028, and four years end in December 2031, not in January
    // 2032.
    ASSERT_TRUE(education->NextPanel());
    EXPECT_EQ(education->GetWorkingExpense()->GetStartDate().Resolve(doc.GetEventDateSource()), CSDate(2028, 1));
    EXPECT_EQ(education->GetWorkingExpense()->GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2031, 12));

    dialog->DestroyWindow();
    OpenDialog(nullptr);
    DlgType(CEducationDtlDlg::kDescription, "Robin's college");
    Choose("Sky");
    EXPECT_EQ(DlgText(CEducationDtlDlg::kDescription), "Robin's college") << "a typed description stays";
}

TEST_F(EducationPage, AidAboveTheCostIsNotedAndSaved) {
    AddChild("Robin", "3/14/2010");
    const int before = doc.GetExpenseArray().GetSize();
    OpenDialog(nullptr);
    DlgType(CEducationDtlDlg::kAge, "18");
    ASSERT_TRUE(dialog->GoToEntry(1));
    DlgType(CEducationDtlDlg::kTuition, "5000");
    ASSERT_TRUE(dialog->GoToEntry(2));
    DlgType(CEducationDtlDlg::kAid, "20000");
    // Entry 4 is the last one, from which Done is clicked. The cost is 5,000 against aid of
    // 20,000.
    ASSERT_TRUE(dialog->GoToEntry(4));
    ClickBar(kBarDoneId);
    // The message is searched for among the boxes, so others may appear beside it.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), Message(6195)), boxes.end());
    EXPECT_FALSE(DlgOpen());
    ASSERT_EQ(doc.GetExpenseArray().GetSize(), before + 1);
    // The new expense is appended, so the old count is its index. Its student was never chosen by
    // hand: the first child, preselected on opening, is what gets stored.
    const auto* added = dynamic_cast<CCollegeExp*>(doc.GetExpenseArray().GetAt(before));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetFinancialAidValue(), 20000.0);
    EXPECT_EQ(added->GetStudentName(), "Robin");
}

TEST_F(EducationPage, BegunTwoYearsAgoTheTotalCountsTheYearsLeft) {
    AddChild("Robin", "3/14/2006");
    // Four years from 2024 run to 2027. With 2026 as the current year two remain, so the total is
    // 2 * 10,000; the zero rate keeps growth out of the sum.
    CCollegeExp* expense = AddEducation("University", CSDate(2024, 1), 4);
    expense->SetStudentName("Robin");
    expense->SetTuition(10000.0, RateSpec::FixedThousandths(0));
    OpenDialog(expense);
    ASSERT_TRUE(dialog->GoToEntry(4));
    EXPECT_EQ(DlgText(CEducationDtlDlg::kOneYear[0]), "$10,000");
    EXPECT_EQ(DlgText(CEducationDtlDlg::kAllYears[0]), "$20,000") << "2026 and 2027";
}

TEST_F(EducationPage, CancelLeavesThePlansBytes) {
    AddChild("Robin", "3/14/2010");
    CCollegeExp* expense = AddEducation("University", CSDate(2028, 1), 4);
    expense->SetStudentName("Robin");
    // Taken after the student is set, so a difference later can come only from the dialog. Fields
    // are then changed on two entries, which also covers the move between them.
    const std::vector<uint8_t> before = SaveBytes();
    OpenDialog(expense);
    DlgType(CEducationDtlDlg::kYears, "2");
    ASSERT_TRUE(dialog->GoToEntry(1));
    DlgType(CEducationDtlDlg::kTuition, "9000");
    ClickBar(kBarCancelId);
    EXPECT_FALSE(DlgOpen());
    EXPECT_TRUE(SaveBytes() == before);
}

TEST_F(EducationPage, ADialogsExpenseSurvivesASavedPlanAndTabbingChangesNothing) {
    AddChild("Robin", "3/14/2010");
    OpenDialog(nullptr);
    DlgType(CEducationDtlDlg::kYears, "3");
    ASSERT_TRUE(dialog->GoToEntry(1));
    DlgType(CEducationDtlDlg::kTuition, "7000");
    ASSERT_TRUE(dialog->GoToEntry(4));
    ClickBar(kBarDoneId);
    ASSERT_FALSE(DlgOpen());
    LoadBytes(SaveBytes());

    ASSERT_NE(OpenPage(), nullptr);
    // Taken with the page already open, so the comparison covers just the tabbing and the leaving.
    const std::vector<uint8_t> before = SaveBytes();
    for (int i = 0; i < 6; ++i) Key(VK_TAB);
    LeavePage();
    EXPECT_TRUE(SaveBytes() == before) << "tabbing through changed the plan file";
    ASSERT_NE(OpenPage(), nullptr);
    const int row = FindRow("Education Expense for Robin");
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->GetCellText(row, 2), "3");
    EXPECT_EQ(page->GetCellText(row, 3), "7,000");
    // The dialog is opened on the expense object behind the row, read from the reloaded plan;
    // pointers from before LoadBytes() are not used.
    OpenDialog(static_cast<CCollegeExp*>(page->GetItemObject(row)));
    EXPECT_EQ(DlgText(CEducationDtlDlg::kYears), "3");
}

TEST_F(EducationPage, PageAndEntriesSavedForReview) {
    AddChild("Robin", "3/14/2010");
    CCollegeExp* expense = AddEducation("Education Expense for Robin", CSDate(2028, 1), 4);
    expense->SetStudentName("Robin");
    expense->SetTuition(8000.0, RateSpec::FixedThousandths(30));
    expense->SetRoomAndBoard(6000.0, RateSpec::FixedThousandths(30));
    ASSERT_NE(OpenPage(), nullptr);
    PaintNow(page->m_hWnd);
    EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture("8320.png")));
    const int row = FindRow("Education Expense for Robin");
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->GetCellText(row, 2), "4");
    LeavePage();

    OpenDialog(expense);
    // The loop ends on entry 4, so the summary is showing when its controls are measured below.
    for (int entry = 0; entry < 5; ++entry) {
        ASSERT_TRUE(dialog->GoToEntry(entry));
        PaintNow(dialog->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture("8322_" + std::to_string(entry) + ".png")));
    }
    RECT total{};
    ::GetWindowRect(DlgItem(CEducationDtlDlg::kOneYear[4]), &total);
    RECT whole{};
    ::GetWindowRect(dialog->m_hWnd, &whole);
    // Both rectangles are in screen coordinates, so their right edges compare directly.
    EXPECT_LT(total.right, whole.right) << "the summary moved into the frame";
    // 8,000 for tuition plus 6,000 for room and board; the one-year figure is the plain sum
    // despite the non-zero rates.
    EXPECT_EQ(DlgText(CEducationDtlDlg::kOneYear[4]), "$14,000");
}

}  // namespace education_page_test
