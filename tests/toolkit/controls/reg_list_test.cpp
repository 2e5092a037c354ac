// The register list with an owner that records every question and answers
// from a script: leaving rows with Tab, Enter and Escape, deleting, clicks on
// read-only columns, the focus column, programmatic cells, the row keys'
// scrolling, the tones, long texts surviving a commit, and its picture.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/reg_list_box.h"
#include "toolkit/controls/style_services.h"

namespace {

// Runs a register list inside a frame whose window procedure stands in for the application: it
// logs each register message and returns a scripted answer. The fixture builds a small ledger, and
// the tests then type, press keys or click and compare three things: what the owner was asked,
// where the focus and current row went, and what the cells hold. Typed text lives in the column
// editors first and reaches the cells by a commit, which the owner can refuse. Rows count from 0
// and columns from 1, except in the focus column and the click report, where columns count from 0.
constexpr int kRow = 20;
constexpr UINT kBeforeId = 10;
constexpr UINT kAfterId = 11;

// The list's parent and owner: records the register questions (1326-1341)
// and answers them from `answers` (1 when not scripted).
class ScriptedOwner : public CWnd {
public:
    // Kept in order of arrival and with repeats, so a test can check the sequence of questions as
    // well as their presence.
    std::vector<UINT> asked;
    std::vector<std::pair<UINT, LPARAM>> details;
    std::map<UINT, LRESULT> answers;

    // Placement notices come whenever the editors are moved onto a row. They are left out here so
    // that expected lists name only the questions a test is about.
    std::vector<UINT> AskedBesidesPlacing() const {
        std::vector<UINT> out;
        for (UINT m : asked) {
            if (m != kRegPlaced && m != kRegPlacedPosted) out.push_back(m);
        }
        return out;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // The test is a plain number range, so it relies on the register messages lying between
        // these two ids. Messages in the range are answered here and never reach CWnd.
        if (msg >= kRegAskDelete && msg <= kRegClickBelow) {
            EXPECT_EQ(wParam, 42u) << "the owner tag";
            asked.push_back(msg);
            details.emplace_back(msg, lParam);
            const auto it = answers.find(msg);
            // The default of 1 means consent, so a test scripts only its refusals, as 0.
            return it == answers.end() ? 1 : it->second;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// A ledger of three columns (an edit, a read-only static, a 65-character
// edit) over three rows and the empty new row, between two tab stops.
class RegList : public testing::Test {
protected:
    void SetUp() override {
        // Subclassing the frame routes the messages that the list sends to its parent into
        // ScriptedOwner::WindowProc.
        ASSERT_TRUE(owner_.SubclassWindow(MakeHostFrame(460, 260)));
        HWND host = owner_.GetSafeHwnd();
        // Tab order follows creation order among siblings, so this button must be created before
        // the list and the other one after it.
        before_ = CreateWindowEx(0, WC_BUTTON, "Before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20, host,
                                 kBeforeId, nullptr, nullptr);
        list_.m_itemHeight = kRow;
        // This value comes back as wParam of each register message, where the owner checks it.
        list_.m_ownerTag = 42;
        list_.m_columnCount = 3;
        // The widths 100, 60 and 160 fix the horizontal positions used by the tests: column 2
        // covers x from 100 up to 160, and column 3 starts at 160.
        list_.SetColumn(1, 100, 100, DT_LEFT, "Item", RUNTIME_CLASS(C3DEdit), EditWndClassName(), ES_AUTOHSCROLL, 0);
        list_.SetColumn(2, 60, 60, DT_CENTER, "Kind", RUNTIME_CLASS(C3DStatic), StaticWndClassName(), 0, 0);
        list_.SetColumn(3, 160, 160, DT_LEFT, "Note", RUNTIME_CLASS(C3DEditLimitText65), EditWndClassName(),
                        ES_AUTOHSCROLL, 0);
        // The height is five rows of 20 plus one pixel of border above and below, so the view
        // holds exactly five rows.
        ASSERT_TRUE(list_.Create(WC_LISTBOX, "",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                     LBS_HASSTRINGS | LBS_NOTIFY,
                                 RECT{10, 60, 300, 60 + 5 * kRow + 2}, &owner_, 100));
        after_ = CreateWindowEx(0, WC_BUTTON, "After", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 220, 60, 20, host,
                                kAfterId, nullptr, nullptr);
        list_.CreateColumnEdits();
        list_.GetColumnObject(3)->SendMessage(kStyleAttachedMessage);
        const char* rows[][3] = {{"Rent", "fixed", "monthly"}, {"Food", "varies", ""}, {"Fuel", "varies", "car"}};
        for (const auto& cells : rows) {
            // Ordinary rows carry 7 as their data, which sets them apart from a new row, whose
            // data is -1.
            const int row = list_.AddRow(7, nullptr);
            for (int c = 0; c < 3; ++c) list_.SetCellText(row, c + 1, cells[c], FALSE);
        }
        list_.AddEmptyRow(FALSE);
        // After this the ledger has rows 0 to 2 with text and row 3 empty, and the editors stand
        // on row 0.
        list_.SetCurrentRow(0);
        PaintNow(host);
        Reset();
    }
    // The frame takes its child windows with it while list_ and owner_ still exist, because
    // TearDown runs before the fixture's members are destroyed.
    void TearDown() override { owner_.DestroyWindow(); }

    void Reset() {
        // Pumping comes first, so that notices still in the queue are recorded and then thrown
        // away; otherwise they would turn up in the next check. The scripted answers are cleared
        // too, so a test must set them after calling this.
        PumpMessages();
        owner_.asked.clear();
        owner_.details.clear();
        owner_.answers.clear();
    }
    HWND Editor(int column) const { return list_.GetColumnObject(column)->GetSafeHwnd(); }
    std::string EditorText(int column) const { return GetWindowTextString(Editor(column)); }
    // Keys go where the focus is, as typed.
    void Key(UINT key, UINT modifiers = 0) {
        DeliverKey(Editor(1), key, "", modifiers);
        PumpMessages();
    }
    void Type(int column, const std::string& text) {
        SetFocus(Editor(column));
        DeliverText(Editor(column), text);
        PumpMessages();
    }

    ScriptedOwner owner_;
    C3DRegListBox list_;
    HWND before_ = nullptr;
    HWND after_ = nullptr;
};

TEST_F(RegList, EditorsStandOverTheCurrentRow) {
    for (int c = 1; c <= 3; ++c) {
        ASSERT_NE(list_.GetColumnObject(c), nullptr);
        // Editor ids run on from kRegEditorFirstId: column 1 has that id itself, column 3 has it
        // plus 2.
        EXPECT_EQ(GetDlgCtrlID(Editor(c)), static_cast<int>(kRegEditorFirstId) + c - 1);
    }
    EXPECT_EQ(list_.GetColumnObject(4), nullptr);
    EXPECT_EQ(EditorText(1), "Rent");
    EXPECT_EQ(EditorText(3), "monthly");
    RECT r;
    GetWindowRect(Editor(2), &r);
    // The count of 2 converts the rectangle as its two corner points, from the screen to the
    // list's client area.
    MapWindowPoints(nullptr, list_.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, list_.ItemArea().left + 100) << "after the first column";
    EXPECT_EQ(r.top, list_.ItemArea().top - 1) << "one pixel above the row";
    EXPECT_EQ(list_.m_placedRow, 0);
    SaveWindowPng(owner_.GetSafeHwnd(), ToolkitTestOutput("register_list.png"));
}

TEST_F(RegList, TabOutOfTheLastColumn) {
    struct Case {
        const char* why;
        bool modify;
        std::map<UINT, LRESULT> answers;
        std::vector<UINT> asked;
        bool leaves;
        bool stillModified;
    };
    // The questions form a chain, and a refusal ends it. Refusing the first one skips the commit
    // but still lets the focus go; refusing the validation also keeps the focus in the column.
    // Only the full chain clears the modified flag.
    const Case cases[] = {
        {"an unmodified row asks only 1329", false, {}, {kRegAskTabCommit}, true, false},
        {"the owner declines the commit: leaves uncommitted",
         true,
         {{kRegAskTabCommit, 0}},
         {kRegAskTabCommit},
         true,
         true},
        {"the commit is refused: stays", true, {{kRegValidate, 0}}, {kRegAskTabCommit, kRegValidate}, false, true},
        {"committed, then leaves", true, {}, {kRegAskTabCommit, kRegValidate, kRegCommitted}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Row 1 is Food, whose Note is empty at first; the x typed into it is what makes the row
        // modified.
        list_.SetCurrentRow(1);
        if (c.modify) Type(3, "x");
        SetFocus(Editor(3));
        // Typing has itself told the owner of a change, which must not count. The answers are set
        // after this call because it clears them.
        Reset();
        owner_.answers = c.answers;
        DeliverKey(Editor(3), VK_TAB, "");
        PumpMessages();
        EXPECT_EQ(owner_.AskedBesidesPlacing(), c.asked);
        EXPECT_EQ(GetFocus(), c.leaves ? after_ : Editor(3));
        EXPECT_EQ(list_.m_rowModified, c.stillModified ? 1 : 0);
        // Two of the cases end with the row still modified. Clearing the flag by hand keeps the
        // next SetCurrentRow from finding an old change.
        list_.m_rowModified = 0;
    }
}

TEST_F(RegList, EnterOnTheLastRowCommitsAndOpensANewRow) {
    // Row 3 is the empty new row below Rent, Food and Fuel.
    list_.SetCurrentRow(3);
    Type(1, "Water");
    Reset();
    Key(VK_RETURN);
    // Enter goes straight to the validation, without the question that Tab asks first.
    EXPECT_EQ(owner_.AskedBesidesPlacing(), (std::vector<UINT>{kRegValidate, kRegCommitted}));
    EXPECT_STREQ(list_.GetCellText(3, 1), "Water");
    // Four rows become five: the filled row stays at index 3 and a fresh empty one follows it at
    // index 4.
    ASSERT_EQ(list_.GetCount(), 5);
    EXPECT_EQ(list_.GetCurSel(), 4) << "the new empty row";
    EXPECT_TRUE(list_.IsRowEmpty(4));
    EXPECT_EQ(list_.GetRowData(4), -1) << "the new-row data";
    EXPECT_EQ(GetFocus(), Editor(1));
}

TEST_F(RegList, EscapeGivesTheStoredTextsBack) {
    // Typing replaces the whole of "Rent" and touches only the editor, so the cell still has the
    // old text for Escape to bring back.
    Type(1, "typed over");
    EXPECT_EQ(EditorText(1), "typed over");
    EXPECT_EQ(list_.m_rowModified, 1);
    Key(VK_ESCAPE);
    EXPECT_EQ(EditorText(1), "Rent");
    EXPECT_EQ(list_.m_rowModified, 0);
    EXPECT_STREQ(list_.GetCellText(0, 1), "Rent");
}

TEST_F(RegList, DeletingRows) {
    SetFocus(Editor(1));
    list_.SetCurrentRow(1);
    Reset();
    Key('D', MK_CONTROL);
    // A deletion asks twice: first whether it may start, then again just before the row goes.
    // Either answer can stop it.
    EXPECT_EQ(owner_.AskedBesidesPlacing(), (std::vector<UINT>{kRegAskDelete, kRegDeleting}));
    // Four rows become three, and Fuel moves up from index 2 to 1, where the selection stays.
    EXPECT_EQ(list_.GetCount(), 3);
    EXPECT_EQ(list_.GetCurSel(), 1);
    EXPECT_EQ(EditorText(1), "Fuel") << "the row that took its index";

    Reset();
    // Only the second question is refused; the first still gets the default consent.
    owner_.answers[kRegDeleting] = 0;
    Key('D', MK_CONTROL);
    EXPECT_EQ(list_.GetCount(), 3) << "the owner kept it";

    while (list_.GetCount() > 1) list_.RemoveRow(0);
    // The rows were removed from the top, so the one left is the empty new row.
    list_.SetCurrentRow(0);
    Reset();
    Key('D', MK_CONTROL);
    EXPECT_EQ(list_.GetCount(), 1) << "the only row stays, even when the owner agrees";
    // The list asks the first question but stops before the second, so an owner that acts on
    // kRegDeleting is not told of a deletion that will not happen.
    EXPECT_EQ(owner_.AskedBesidesPlacing(), (std::vector<UINT>{kRegAskDelete}));
}

TEST_F(RegList, ClickOnAReadOnlyColumnIsReportedAndReachesTheEditor) {
    // The read-only column's editor lets the press through to the list.
    const RECT area = list_.ItemArea();
    // x = 130 falls inside column 2 (100 to 160) and y = 5 inside row 0. The press is sent to the
    // list itself, as if the static had let it through.
    list_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + 130, area.top + 5));
    PumpMessages();
    ASSERT_EQ(owner_.details.size(), 1u);
    EXPECT_EQ(owner_.details[0].first, kRegReadOnlyClick);
    // The low word is the column counted from 0, so 1 is the second column; the high word is the
    // row.
    EXPECT_EQ(owner_.details[0].second, MAKELPARAM(1, 0));

    // A click on another row moves there; below the rows, to the last row.
    Reset();
    // y = 2 x 20 + 5 = 45, which is inside row 2.
    DeliverClick(list_.GetSafeHwnd(), area.left + 20, area.top + 2 * kRow + 5);
    EXPECT_EQ(list_.GetCurSel(), 2);
    list_.m_keepNewRow = 0;
    // The ledger has four rows, so its rows end at 4 x 20 = 80, while the view is 100 high. That
    // leaves a strip below the rows to click on.
    RECT below{area.left, area.top + 4 * kRow, area.left + 20, area.top + 4 * kRow + 5};
    Reset();
    DeliverClick(list_.GetSafeHwnd(), below.left + 5, below.top + 2);
    EXPECT_EQ(owner_.AskedBesidesPlacing(), (std::vector<UINT>{kRegClickBelow}));
}

TEST_F(RegList, AReadOnlyFocusColumnGoesToTheFirstEditableFromTheLeft) {
    // This index counts from 0, so 1 names the read-only Kind column and the focus ends in column
    // 0, which is Editor(1).
    list_.FocusColumn(1);
    EXPECT_EQ(list_.m_focusColumn, 0);
    EXPECT_EQ(GetFocus(), Editor(1));
    // Tab from the first column skips the read-only one.
    DeliverKey(Editor(1), VK_TAB, "");
    PumpMessages();
    EXPECT_EQ(GetFocus(), Editor(3));
    // Arriving from the control before the list starts at the first column,
    // from the one after at the last.
    SetFocus(before_);
    // Focus set on the list window itself is passed on to an editor, and the control that just
    // lost it decides which end is used.
    SetFocus(list_.GetSafeHwnd());
    EXPECT_EQ(GetFocus(), Editor(1));
    SetFocus(after_);
    SetFocus(list_.GetSafeHwnd());
    EXPECT_EQ(GetFocus(), Editor(3));
}

TEST_F(RegList, ProgrammaticCellsNeverTellTheOwnerOfAChange) {
    list_.SetCellText(0, 1, "Mortgage", TRUE);
    list_.SetCellValue(0, 2, 1234.0, TRUE);
    // Brings the editors up to date with the cells, which is why EditorText below shows the new
    // text.
    list_.PlaceColumnEdits();
    PumpMessages();
    EXPECT_EQ(owner_.AskedBesidesPlacing(), std::vector<UINT>{});
    EXPECT_EQ(EditorText(1), "Mortgage");
    EXPECT_STREQ(list_.GetCellText(0, 2), "1234") << "as the column's editor writes numbers";
    // A set flag would make leaving the row run a commit for a change the user never made.
    EXPECT_EQ(list_.m_rowModified, 0);
    // The counter-check: one typed character is reported, so the silence above is not down to the
    // recorder.
    Type(1, "a");
    EXPECT_EQ(owner_.AskedBesidesPlacing(), std::vector<UINT>{kRegValueChanged}) << "typing does";
}

TEST_F(RegList, RowKeysFollowTheTopIndexRules) {
    // 12 rows in a view of 5.
    while (list_.GetCount() < 12) list_.AddEmptyRow(FALSE);
    struct Case {
        const char* why;
        UINT key;
        int row, top;
        int expectedRow, expectedTop;
    };
    // With 12 rows and 5 in view, the top index goes no higher than 7. A page is 4 rows, so one
    // row stays in sight: from row 6 at the top, Page Up goes to 6 - 4 = 2, and the view 2 to 6
    // still shows row 6. From row 6 at the bottom, Page Down makes 6 the top and 10 the current
    // row.
    const Case cases[] = {
        {"up inside the view", VK_UP, 3, 1, 2, 1},
        {"up off the top row", VK_UP, 3, 3, 2, 2},
        {"up at the first row", VK_UP, 0, 0, 0, 0},
        {"down just below the view", VK_DOWN, 5, 1, 6, 2},
        {"down inside the view", VK_DOWN, 2, 1, 3, 1},
        {"down at the last row", VK_DOWN, 11, 7, 11, 7},
        {"page up from the middle: to the top row", VK_PRIOR, 4, 2, 2, 2},
        {"page up from the top row: a page back", VK_PRIOR, 6, 6, 2, 2},
        {"page up near the start", VK_PRIOR, 2, 2, 0, 0},
        {"page down from the middle: to the bottom row", VK_NEXT, 3, 2, 6, 2},
        {"page down from the bottom row: a page on", VK_NEXT, 6, 2, 10, 6},
        {"page down at the last row", VK_NEXT, 11, 7, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Raw list box messages set the start, so the placement checked below comes from
        // HandleKey. The selection goes first because LB_SETCURSEL may scroll the row into view;
        // the top index then has the last word.
        list_.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(c.row));
        list_.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(c.top));
        ASSERT_EQ(list_.GetTopIndex(), c.top);
        EXPECT_TRUE(list_.HandleKey(c.key));
        EXPECT_EQ(list_.GetCurSel(), c.expectedRow);
        EXPECT_EQ(list_.GetTopIndex(), c.expectedTop);
        EXPECT_EQ(list_.m_placedRow, c.expectedRow) << "the editors went along";
    }
}

TEST_F(RegList, TonesOfCommitAndDelete) {
    std::vector<DWORD> heard;
    // The hook holds heard by reference, so the previous hook has to be put back before this test
    // returns.
    ToneHook previous = SetToneHook([&](DWORD frequency, DWORD ms) {
        EXPECT_EQ(ms, 10u);
        heard.push_back(frequency);
    });
    list_.m_beepOnCommit = 1;
    list_.m_beepOnDelete = 1;
    Type(1, "x");
    // Moving off the modified row is what commits it, and the commit is what sounds.
    Key(VK_DOWN);
    EXPECT_EQ(heard, (std::vector<DWORD>{2400, 1800}));
    heard.clear();
    list_.RequestDelete();
    // The same two tones in the opposite order: falling for a commit, rising for a deletion.
    EXPECT_EQ(heard, (std::vector<DWORD>{1800, 2400}));
    SetToneHook(previous);
}

TEST_F(RegList, ALongTextSurvivesTheCommitWhole) {
    const std::string text(65, 'n');
    list_.SetCurrentRow(1);
    // 68 characters are typed; the last three do not fit and are dropped.
    Type(3, text + "cut");
    EXPECT_EQ(EditorText(3), text) << "the edit takes 65 characters";
    Key(VK_DOWN);
    // Comparing with a std::string compares the characters, so a cell cut short during the commit
    // would fail here.
    EXPECT_EQ(list_.GetCellText(1, 3), text);
}

}  // namespace
