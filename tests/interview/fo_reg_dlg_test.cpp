// The register page on the sample couple's salaries (both made to start
// next month; the first person's first in the income list): rows, keys and clicks while
// a row is edited, Delete, New, selecting an object, the commit beep, and
// the in-place controls each column type makes.

#include "interview/fo_reg_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/interview_messages.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_order.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "plan/salary.h"
#include "tests/interview/register_fixture.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

namespace {

// The id goes to SetDetailInfo in the page's constructor and is looked up again by the date order
// test, so the box shown is compared with the text of the same message.
constexpr unsigned kDateOrderMessage = 6683;

// The salaries: description, start, end (no past) and amount, dates in
// order; New counts its runs and adds nothing.
class CSalaryRegisterTestDlg : public CFORegDlg {
public:
    // The columns and the date check are set up here, before the fixture calls Open on the page. A
    // subclass that changes a column type must do so at this stage too.
    explicit CSalaryRegisterTestDlg(CMoxDoc& doc) : CFORegDlg(kRegisterPageTemplate, nullptr) {
        // The flag set decides which incomes get a row. It leaves out the CPP benefits that share
        // the income list, and it holds flag 4, which the Bonus salary of the New test carries, so
        // that salary is listed when added.
        SetRegister(4, kRegisterListId, &doc.GetIncomeList(), CFlagSet::Of({0, 4, 5, 6, 8, 9}),
                    register_sort::kByStart);
        DefineColumn(1, kRegisterHeaderIds[0], 1);
        DefineColumn(2, kRegisterHeaderIds[1], 0x4000);
        // The low bits vary the date column 0x4000: 2 refuses past dates and 1 makes a year
        // column. kTypedCases tries 0x4001 alone and both together as 0x4003.
        DefineColumn(3, kRegisterHeaderIds[2], 0x4002);
        DefineColumn(4, kRegisterHeaderIds[3], 0x20);
        // Column 2 may not be later than column 3. The check spans two cells, so it runs when the
        // row commits and not when one cell is left.
        SetDetailInfo(2, 3, kDateOrderMessage);
    }
    // The cast is unchecked and relies on the flag set letting nothing but salaries into the
    // register. The dates are written in their display form, which the date fields can read back.
    void FillRow(int row, CEffGen* object) override {
        auto* salary = static_cast<CSalary*>(object);
        SetCellText(row, 1, salary->GetName());
        SetCellText(row, 2, SDateDisplayText(salary->GetStartDate(), GetPlan()));
        SetCellText(row, 3, SDateDisplayText(salary->GetEndDate(), GetPlan()));
        SetCellText(row, 4, FormatAmount(salary->GetIndexedAmt()->AmountToday().Value(), 0, true, false));
    }
    // Writes back the name and the amount. Typed dates are checked by the page but not stored in
    // the salary here, so a committed row keeps its place in the order by start.
    void StoreRow(int row, CEffGen* object) override {
        ++stores;
        auto* salary = static_cast<CSalary*>(object);
        salary->SetName(GetCellText(row, 1));
        salary->SetLinkedAmount(GetColumns().GetColumnAmount(4));
    }
    int RunDetailDialog(CEffGen* object) override {
        runs.push_back(object);
        return detail ? detail(object) : 0;
    }
    // Packs both arguments into one number: the tens are the action (0 New, 1 Edit, 2 Delete), the
    // units tell whether something changed. A delete gives 2 * 10 + 1 = 21, a cancelled Edit 1 *
    // 10 + 0 = 10.
    void OnRegisterChanged(int action, BOOL changed) override { notices.push_back(action * 10 + (changed ? 1 : 0)); }

    // Counts the committed rows: 0 after a refused or unmodified row, 1 after one commit.
    int stores = 0;
    std::vector<CEffGen*> runs;
    // What the detail dialog does; none: the user cancels.
    std::function<int(CEffGen*)> detail;
    std::vector<int> notices;
};

// Opens the page over the two salaries with row 1 selected. The tests then type, press keys and
// click as a user would, and read the outcome from the page's records (stores, runs, notices),
// from the message boxes caught in boxes and from the plan's change flags.
class SalaryRegister : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        std::vector<CFinObj*> salaries;
        // The list also holds incomes of other classes, for which the cast gives null; they are
        // skipped.
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i) {
            if (auto* salary = dynamic_cast<CSalary*>(doc.GetIncomeList().GetFinObj(i))) salaries.push_back(salary);
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // pointers unchecked. The page is then still null, which TearDown allows for.
        ASSERT_EQ(salaries.size(), 2u);
        you = salaries[0];
        spouse = salaries[1];
        // Both start next month: equal keys.
        you->SetStartDate(CSDate(2026, 2));
        // With equal start dates the sort key cannot decide, and the rows must keep the order of
        // the income list: row 0 is you, row 1 is spouse. The dates are set before the page is
        // opened, so its first listing uses them.
        spouse->SetStartDate(CSDate(2026, 2));
        page = std::make_unique<CSalaryRegisterTestDlg>(doc);
        Open(*page);
        // Cleared last, after the dates are set and the page is open, so that a flag found later
        // comes from the test's own steps.
        doc.GetChanges().SetModified(false);
        doc.GetChanges().SetDirtyFlags(0);
    }
    // The page points into the plan's income list, so its window and then the page itself go
    // before the base fixture is torn down.
    void TearDown() override {
        if (page && page->m_hWnd) page->DestroyWindow();
        page.reset();
        RegisterTest::TearDown();
    }
    std::string Message(unsigned id) const { return NotebookTest::Message(id); }

    // Both salaries belong to the income list. Once a test has deleted one, its pointer serves as
    // an address to search for and must not be followed.
    CFinObj* you = nullptr;
    CFinObj* spouse = nullptr;
    std::unique_ptr<CSalaryRegisterTestDlg> page;
};

TEST_F(SalaryRegister, ListsTheSalariesByStartEqualDatesInArrayOrder) {
    CFinObjRegCtl& list = page->GetList();
    ASSERT_EQ(list.GetCount(), 2) << "the CPP benefits of the income list are no salaries";
    EXPECT_EQ(page->GetItemObject(0), you);
    EXPECT_EQ(page->GetItemObject(1), spouse);
    EXPECT_EQ(page->GetCellText(1, 1), spouse->GetName());
    EXPECT_EQ(page->GetCurSel(), 0) << "row 1 selected";
    EXPECT_EQ(FocusColumn(*page), 1);
    EXPECT_EQ(::GetWindowTextString(Editor(*page, 1)), you->GetName()) << "the controls stand over row 1";
    SaveWindowPng(page->m_hWnd, Picture("register_page.png"));
}

// Tab from columns 1, 2 and 3 lands on 2, 3 and 4. Leaving a cell checks it, but a row without a
// change is not stored and does not mark the plan.
TEST_F(SalaryRegister, TabThroughAnUnmodifiedRowMovesOnAndCommitsNothing) {
    for (int column = 1; column < 4; ++column) {
        Press(VK_TAB);
        EXPECT_EQ(FocusColumn(*page), column + 1);
    }
    EXPECT_EQ(page->stores, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(doc.GetChanges().GetModified());
}

TEST_F(SalaryRegister, AnAmountOutOfRangeFailsAndKeepsTheFocus) {
    // The range is checked when the cell is left: 250000000 brings up message 6358, the focus
    // stays in column 4 and StoreRow is not called.
    Type(*page, 4, "250000000");
    Press(VK_TAB);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6358)});
    EXPECT_EQ(FocusColumn(*page), 4);
    EXPECT_EQ(page->stores, 0);

    // The refused amount left its message here; without the clear the next check for no box would
    // fail.
    boxes.clear();
    Type(*page, 4, "61000");
    Press(VK_RETURN);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(page->stores, 1) << "Enter commits the row";
    EXPECT_DOUBLE_EQ(you->GetIndexedAmt()->AmountToday().Value(), 61000.0);
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

// 1/2060 is a good date by itself, so Tab moves on to column 3. Enter commits the row, which
// compares start and end, and the failure sends the focus back to column 2.
TEST_F(SalaryRegister, AnEndBeforeTheStartFailsOnTheStartColumn) {
    Type(*page, 2, "1/2060");
    Press(VK_TAB);
    EXPECT_TRUE(boxes.empty()) << "the start column itself is sound";
    Press(VK_RETURN);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(kDateOrderMessage)});
    EXPECT_EQ(FocusColumn(*page), 2);
    EXPECT_EQ(page->GetCurSel(), 0);
    EXPECT_EQ(page->stores, 0);
}

TEST_F(SalaryRegister, AClickOnAnotherRowWhileAColumnIsInvalidIsSwallowed) {
    // The click on row 1 first has to leave this cell. Its text is no date, so the click is
    // dropped, with row 0 still current and the focus in column 2.
    Type(*page, 2, "abc");
    ClickCell(*page, 1, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6357)});
    EXPECT_EQ(page->GetCurSel(), 0);
    EXPECT_EQ(FocusColumn(*page), 2);

    boxes.clear();
    Type(*page, 2, "3/2026");
    ClickCell(*page, 1, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(page->GetCurSel(), 1) << "a sound row commits and the click moves on";
    EXPECT_EQ(page->stores, 1);
}

// Deletes twice. The first time another row moves up to index 0; the second time the list runs
// empty, is disabled and hands the focus to New.
TEST_F(SalaryRegister, DeleteRecalculatesAtOnceAndTheLastDeleteDisablesTheRegister) {
    ASSERT_EQ(page->GetCurSel(), 0);
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_EQ(boxes, std::vector<std::string>{"Delete item?"});
    EXPECT_EQ(doc.GetIncomeList().Find(you), -1);
    EXPECT_EQ(page->GetList().GetCount(), 1);
    EXPECT_EQ(page->GetCurSel(), 0);
    EXPECT_EQ(page->GetItemObject(0), spouse) << "the row that took the index";
    // The recalculation clears its own bit, while the modified flag stays set because the plan
    // still differs from the saved one.
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc)) << "recalculated on the spot";
    EXPECT_TRUE(doc.GetChanges().GetModified());
    EXPECT_EQ(page->notices, std::vector<int>{21});

    boxes.clear();
    // With the warning off the deletion goes ahead unasked, so boxes must stay empty.
    app->GetProgramProfile().SetWarnBeforeDeleting(false);
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_TRUE(boxes.empty()) << "no question with the warning off";
    EXPECT_EQ(page->GetList().GetCount(), 0);
    EXPECT_FALSE(page->GetList().IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(page->m_hWnd, kRegNewButtonId));

    // The list window is disabled by now, yet a click on it must still start New. No detail
    // function is set, so the run is cancelled and the notice is 0 * 10 + 0 = 0.
    ClickList(*page);
    EXPECT_EQ(page->runs, std::vector<CEffGen*>{nullptr}) << "a click on the empty list runs New";
    EXPECT_EQ(page->notices.back(), 0) << "New that added nothing";
}

// The page selects the row whose index was the row count before New, here 2. Bonus stands there
// because its start, 1/2027, sorts after the two salaries of 2/2026.
TEST_F(SalaryRegister, NewShowsTheAddedObjectsRowAndEditRefillsTheRow) {
    page->detail = [this](CEffGen*) {
        auto salary = std::make_unique<CSalary>("Bonus", CFlagSet::Of({4}), CSDate(2027, 1), CSDate(2030, 1), 0.0);
        doc.GetIncomeList().Add(std::move(salary));
        return IDOK;
    };
    ClickButton(*page, kRegNewButtonId);
    ASSERT_EQ(page->GetList().GetCount(), 3);
    EXPECT_EQ(page->GetCellText(2, 1), "Bonus") << "sorted after the earlier starts";
    EXPECT_EQ(page->GetCurSel(), 2) << "the row at the old row count";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyViews));
    EXPECT_EQ(page->notices, std::vector<int>{1});

    // Changes the object behind the page's back, as a real detail dialog does. The cell and the
    // in-place control can show the new name only if the page fills the row again after IDOK.
    page->detail = [](CEffGen* object) {
        object->SetName("Renamed");
        return IDOK;
    };
    // New left row 2 selected, so row 0 has to be chosen first for Edit to run on you.
    ClickCell(*page, 0, 1);
    ClickButton(*page, kRegEditButtonId);
    EXPECT_EQ(page->runs.back(), you);
    EXPECT_EQ(page->GetCellText(0, 1), "Renamed");
    EXPECT_EQ(GetWindowTextString(Editor(*page, 1)), "Renamed") << "the row reselected";
    page->detail = [](CEffGen*) { return IDCANCEL; };
    ClickButton(*page, kRegEditButtonId);
    // In order: New with a change (1), Edit with a change (11), Edit cancelled (10).
    EXPECT_EQ(page->notices, (std::vector<int>{1, 11, 10}));
}

// Index 1 no longer exists after the deletion, so the selection falls back to row 0 instead of
// staying on the deleted index.
TEST_F(SalaryRegister, DeletingTheLastRowSelectsTheNewLastRow) {
    ClickCell(*page, 1, 1);
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_EQ(doc.GetIncomeList().Find(spouse), -1);
    EXPECT_EQ(page->GetCurSel(), 0);
    EXPECT_EQ(page->GetItemObject(0), you);
}

TEST_F(SalaryRegister, ARefusedDeleteChangesNothing) {
    // The reply the question box gets in this test.
    answer = IDNO;
    ClickButton(*page, kRegDeleteButtonId);
    EXPECT_EQ(page->GetList().GetCount(), 2);
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_TRUE(page->notices.empty());
}

// The removal must add its own change bits to those already set. If it overwrote them, the work
// they stand for would be forgotten.
TEST_F(SalaryRegister, RemovingARowKeepsThePendingChangeBits) {
    // With automatic recalculation off, the bits can be read as the removal left them.
    doc.SetAutoRecalc(false);
    doc.GetChanges().SetDirtyFlags(kDirtyInsurance | kDirtySetting);
    page->RemoveRow(1);
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyInsurance)) << "the insurance needs still to compute";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtySetting));
    EXPECT_FALSE(doc.GetChanges().GetMaySwitchToRapidoPlan());
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

// The object travels in lParam. The CPP benefits are in the income list but have no row here, so
// the second message leaves row 1 selected.
TEST_F(SalaryRegister, SelectObjectSelectsItsRowAndIgnoresAnObjectWithoutOne) {
    page->SendMessage(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(spouse));
    EXPECT_EQ(page->GetCurSel(), 1);
    page->SendMessage(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(doc.GetCppBenefitsSelf()));
    EXPECT_EQ(page->GetCurSel(), 1);
}

// The page takes the option over when it is made and opened, so the loop sets the profile first
// and then builds a new page for each case.
TEST_F(SalaryRegister, ACommittedRowBeepsWhenTheOptionIsOn) {
    struct Case {
        bool option;
        std::vector<DWORD> tones;
        const char* why;
    };
    const Case cases[] = {{true, {2400, 1800}, "high then low"}, {false, {}, "silent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        page->DestroyWindow();
        app->GetProgramProfile().SetBeepOnRecord(c.option);
        page = std::make_unique<CSalaryRegisterTestDlg>(doc);
        Open(*page);
        // Drops what was recorded before, so the comparison covers this one commit.
        tones.clear();
        Type(*page, 4, "70000");
        Press(VK_RETURN);
        EXPECT_EQ(tones, c.tones);
    }
    // The last case left the page silent, so the tones that follow prove that the message switched
    // an open page on.
    page->SendMessage(kBeepOnRecordMessage, 1);
    tones.clear();
    Type(*page, 4, "71000");
    Press(VK_RETURN);
    EXPECT_EQ(tones, (std::vector<DWORD>{2400, 1800})) << "the Preferences' new value";
}

// One page of five columns of the given types over the salaries.
class CColumnTypesTestDlg : public CFORegDlg {
public:
    // The parameter is a reference to an array of exactly five, so a list of another length does
    // not compile.
    CColumnTypesTestDlg(CMoxDoc& doc, const uint32_t (&types)[5]) : CFORegDlg(kRegisterPageTemplate, nullptr) {
        SetRegister(5, kRegisterListId, &doc.GetIncomeList(), CFlagSet::Of({0, 4, 5, 6, 8, 9}),
                    register_sort::kByStart);
        // Columns count from 1, the header ids and types from 0.
        for (int c = 0; c < 5; ++c) DefineColumn(c + 1, kRegisterHeaderIds[c], types[c]);
    }
};

// One row of the control test. align is compared with what the list keeps for the column, where 0
// is left.
struct ColumnCase {
    uint32_t type;
    const CRuntimeClass* control;
    UINT align;
    const char* why;
};
const ColumnCase kColumnCases[] = {
    {0x11, RUNTIME_CLASS(C3DEdit), 0, "0x11 is no exact type: a plain left-aligned text"},
    {0x20, RUNTIME_CLASS(C3DEdit), 2, "amount"},
    {0x40, RUNTIME_CLASS(C3DEdit), 2, "1 to limit A"},
    {0x100, RUNTIME_CLASS(C3DEdit), 2, "1 to limit B"},
    {0x200, RUNTIME_CLASS(C3DEdit), 2, "full date"},
    {0x400, RUNTIME_CLASS(C3DCalcEditNoCents), 2, "calculator amount"},
    {0x800, RUNTIME_CLASS(C3DStatic), 2, "display"},
    {0x1000, RUNTIME_CLASS(C3DCombo), 0, "drop-down"},
    {0x2000, RUNTIME_CLASS(CRateCtl), 0, "rate"},
    {0x4001, RUNTIME_CLASS(CSDateCtl), 0, "0x4001 makes a date control"},
    {0x8000, RUNTIME_CLASS(C3DSpinPercent), 2, "spin percent"},
};

TEST_F(RegisterTest, EachColumnTypeMakesItsControl) {
    // Eleven cases at five columns a page make three pages: cases 0 to 4, 5 to 9, and 10 by
    // itself.
    for (size_t first = 0; first < std::size(kColumnCases); first += 5) {
        // Columns without a case stay plain text, type 1; on the third page these are columns 2 to
        // 5.
        uint32_t types[5] = {1, 1, 1, 1, 1};
        for (size_t i = 0; i < 5 && first + i < std::size(kColumnCases); ++i) types[i] = kColumnCases[first + i].type;
        CColumnTypesTestDlg page(doc, types);
        Open(page);
        for (size_t i = 0; i < 5 && first + i < std::size(kColumnCases); ++i) {
            const ColumnCase& c = kColumnCases[first + i];
            SCOPED_TRACE(c.why);
            CWnd* control = page.GetColumnControl(static_cast<int>(i) + 1);
            ASSERT_NE(control, nullptr);
            // IsKindOf also accepts a derived class, so the name of the class found is printed on
            // failure.
            EXPECT_TRUE(control->IsKindOf(c.control)) << control->GetRuntimeClass()->m_lpszClassName;
            // The alignments are indexed from 0, unlike the column numbers passed to
            // GetColumnControl.
            EXPECT_EQ(page.GetList().m_aligns[i], c.align);
        }
        page.DestroyWindow();
    }
}

// What the user sees typing into columns of a few types and tabbing on.
struct TypedCase {
    // A case is either accepted, with shown set and box null, or refused, the other way round; the
    // test branches on box.
    uint32_t type;
    const char* text;
    const char* shown;  // the text afterwards; null when refused
    const char* box;    // the message, or null
    const char* why;
};
// The limits are tried from outside and inside: 0 and 101 fail for 0x40, while 125 passes for
// 0x100. A date is rewritten in its standard form once it is accepted.
const TypedCase kTypedCases[] = {
    {0x40, "0", nullptr, "Please enter an integer between 1 and 100.", "0x40 refuses 0"},
    {0x40, "101", nullptr, "Please enter an integer between 1 and 100.", "and 101"},
    {0x100, "125", "125", nullptr, "0x100 allows 125"},
    {0x200, "2-28-1970", "2/28/1970", nullptr, "a full date normalised"},
    {0x200, "2-30-1970", nullptr, "The date is invalid.", "30 February refused"},
    {0x4003, "2025", nullptr, "The end date cannot be", "last year refused with the page's message"},
    {0x4001, "2010", "2010", nullptr, "a year-only column takes a bare year"},
};

TEST_F(RegisterTest, TypedCellsAreCheckedWhenTheUserMovesOn) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.why);
        const uint32_t types[5] = {c.type, 1, 1, 1, 1};
        CColumnTypesTestDlg page(doc, types);
        Open(page);
        // Opening comes first, so that the boxes counted below come from typing and Tab.
        boxes.clear();
        Type(page, 1, c.text);
        Press(VK_TAB);
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            // rfind from position 0 tests for a prefix, which lets the table give just the
            // beginning of a long message. A refused cell keeps the focus, so column 1 is
            // expected.
            EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
            EXPECT_EQ(FocusColumn(page), 1);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(GetWindowTextString(Editor(page, 1)), c.shown);
            EXPECT_EQ(FocusColumn(page), 2);
        }
        page.DestroyWindow();
    }
}

// Column 2 has type 0x800, whose control is a static text that cannot be typed in. The click is
// answered with message 6085.
TEST_F(RegisterTest, AClickOnADisplayCellTellsToUseEdit) {
    const uint32_t types[5] = {1, 0x800, 1, 1, 1};
    CColumnTypesTestDlg page(doc, types);
    Open(page);
    ClickCell(page, 0, 2);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(6085)});
    page.DestroyWindow();
}

}  // namespace
