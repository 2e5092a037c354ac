// The shared pop-downs: the calculator working on its calculator edit, the
// calendar working on a date field, and the hook that keeps the owner's frame
// looking active while one of them is open.

#include <gtest/gtest.h>

#include <string>

#include "core/format_amount.h"
#include "core/format_packed_date.h"
#include "platform/base/clock.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/popdown_calc.h"
#include "toolkit/controls/popdown_calendar.h"
#include "toolkit/controls/subclass_chain.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// Drives the two shared pop-downs with simulated keys and clicks and checks what ends up in the
// text of the field that owns them. Both pop-downs are borrowed from ToolkitGlobals(), while each
// fixture builds its own owner field on a recording parent. The calculator is opened through the
// field, by a typed operator or its button; the calendar is given its owner by hand and then
// shown. Closing work can arrive as posted messages, so the queue is pumped before the text,
// visibility or focus is checked.
class Calculator : public EntryFieldTest {
protected:
    void SetUp() override {
        EntryFieldTest::SetUp();
        calc_ = ToolkitGlobals().m_calculator.get();
        ASSERT_NE(calc_, nullptr);
        ASSERT_TRUE(
            edit_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 20, 160, 42}, &parent_, 5));
    }
    // Types into the calculator (its keys) and lets posted commands run.
    void Keys(const std::string& keys) {
        // A key such as Enter, = or % can close the calculator, so visibility is tested before
        // every character and the rest of the string is dropped once it has hidden.
        for (char c : keys) {
            if (!calc_->IsWindowVisible()) return;
            if (c == '\r')
                DeliverKey(calc_->m_hWnd, VK_RETURN, "\r");
            else if (c == '\x1b')
                DeliverKey(calc_->m_hWnd, VK_ESCAPE, "\x1b");
            else if (c == '%')
                DeliverClick(calc_->Key(kCalcPercent)->m_hWnd, 4, 4);  // no key types it
            else
                DeliverText(calc_->m_hWnd, std::string(1, c));
            // Posted commands must have run before the next visibility test, or a key would go to
            // a calculator that is about to close.
            PumpMessages();
        }
    }
    // Opens the calculator from the edit with an operator typed there.
    void Start(const char* text, const char* op) {
        // The text has to be in place before the operator is typed, since it becomes the left
        // operand. A failed ASSERT in this helper returns from the helper only, and the calling
        // test goes on.
        edit_.SetWindowText(text);
        edit_.SetFocus();
        DeliverText(edit_.m_hWnd, op);
        ASSERT_TRUE(calc_->IsWindowVisible());
    }

    // Members are destroyed in reverse order, so the edit goes before the parent that it was
    // created on.
    RecordingParent parent_{400, 300};
    RecordedAlerts alerts_;
    C3DCalcEdit edit_;
    // Borrowed from the globals' smart pointer; the fixture must not delete it.
    C3DPopdownCalc* calc_ = nullptr;
};

TEST_F(Calculator, OperatorsWorkOnTheOwnersValueAndCloseWithTheResult) {
    struct Case {
        const char* start;
        const char* op;
        const char* keys;
        int decimals;
        double result;
        unsigned message;  // the box shown, 0 for none
        const char* why;
    };
    // All rows run on the same field and calculator, so each has to end with the calculator
    // closed. The two error rows expect 0 in the field as well as a box: 5 - 10 gives -5, which is
    // refused, and the field shows 0 instead.
    const Case cases[] = {
        {"100", "+", "10\r", 0, 110, 0, "100 + 10, Enter"},
        {"100", "+", "10%", 2, 1.1, 0, "the percentage key takes (100 + 10) x 0.01 and closes"},
        {"5", "/", "0=", 0, 0, 30405, "division by zero"},
        {"5", "-", "10\r", 0, 0, 30404, "a result below the owner's range"},
        {"6", "*", "7=", 0, 42, 0, "times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        alerts_.boxes.clear();
        edit_.SetDecimals(c.decimals);
        Start(c.start, c.op);
        Keys(c.keys);
        PumpMessages();
        EXPECT_FALSE(calc_->IsWindowVisible());
        // No row expects a negative result, so a text that does not parse leaves -1 here and fails
        // the comparison.
        double shown = -1;
        const ParsedAmount parsed = ParseAmount(edit_.GetWindowText());
        if (parsed) shown = parsed.value;
        EXPECT_DOUBLE_EQ(shown, c.result) << edit_.GetWindowText();
        // Must be an ASSERT: the help id below is read from boxes[0], which does not exist when no
        // box was shown.
        ASSERT_EQ(alerts_.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(alerts_.boxes[0].helpId, c.message);
        }
    }
}

TEST_F(Calculator, TheDisplayTakesThirteenCharactersAndTheOwnersDecimals) {
    edit_.SetWindowText("0");
    edit_.OnButton();
    ASSERT_TRUE(calc_->IsWindowVisible());
    // The owner's own text serves as the display: fourteen digits are typed here and the field is
    // read while the calculator is still open.
    Keys("12345678901234");
    EXPECT_EQ(edit_.GetWindowText(), "1234567890123") << "a fourteenth digit is ignored";
    // Clears the full display first; otherwise the thirteen digits already there would leave no
    // room for the next number.
    Keys("c");
    edit_.SetDecimals(2);
    Keys("1.23456");
    EXPECT_EQ(edit_.GetWindowText(), "1.2345") << "four decimals at least, a fifth is ignored";
    Keys("\x1b");
    PumpMessages();
    // The text on opening was "0", so neither the long number nor 1.2345 survives the cancel.
    EXPECT_EQ(edit_.GetWindowText(), "0") << "Esc puts back the owner's text";
    EXPECT_FALSE(calc_->IsWindowVisible());
}

TEST_F(Calculator, MemoryKeysKeepAValue) {
    Start("25", "+");
    Keys("m");    // store the display: 25
    // The 7 makes the recall visible: r has to replace it, since appending would give 725.
    Keys("c7r");  // clear, then recall over the 7
    EXPECT_EQ(edit_.GetWindowText(), "25");
    Keys("\r");
    PumpMessages();
    // The result is 25 and not 50, so the 25 that opened the calculator is not added again after
    // the clear.
    EXPECT_EQ(edit_.GetWindowText(), "25");
}

TEST_F(Calculator, TheOwnersFrameKeepsItsActiveLookUntilTheCalculatorHides) {
    edit_.SetWindowText("1");
    edit_.SetFocus();
    // Messages recorded while the field was set up are dropped, so the check below sees only those
    // that opening the calculator causes.
    parent_.Clear();
    edit_.OnButton();
    ASSERT_TRUE(calc_->IsWindowVisible());
    // The activation really moves to the calculator. Windows would normally send the old frame
    // WM_NCACTIVATE at this point, which is why the empty record below proves that the hook is at
    // work.
    EXPECT_EQ(GetActiveWindow(), calc_->m_hWnd);
    EXPECT_TRUE(parent_.Of(WM_NCACTIVATE).empty()) << "the hook swallowed the frame's inactive look";
    EXPECT_EQ(C3DPopdownChild::HookedWindowCount(), 1);
    EXPECT_TRUE(SubclassChainHasRow(parent_.m_hWnd));
    Keys("\r");
    PumpMessages();
    EXPECT_FALSE(calc_->IsWindowVisible());
    // The hook must come off with the hiding; a row left in the chain would go on filtering the
    // frame's messages with no pop-down open.
    EXPECT_EQ(C3DPopdownChild::HookedWindowCount(), 0);
    EXPECT_FALSE(SubclassChainHasRow(parent_.m_hWnd)) << "no hook remains";
    EXPECT_EQ(GetActiveWindow(), parent_.m_hWnd);
    EXPECT_EQ(GetFocus(), edit_.m_hWnd) << "the focus is back in the field";
}

TEST_F(Calculator, AClickOnTheOwnersButtonClosesInsteadOfReopening) {
    edit_.SetWindowText("1");
    edit_.OnButton();
    ASSERT_TRUE(calc_->IsWindowVisible());
    RECT button;
    edit_.Button().GetWindowRect(&button);
    // GetWindowRect gives screen coordinates, but the mouse helpers are given the parent's client
    // coordinates, so the point is converted first.
    POINT p{button.left + 4, button.top + 4};
    ScreenToClient(parent_.m_hWnd, &p);
    // This press does two things: it takes the click away from the open calculator, which closes
    // it, and it lands on the button, which would open it again. The skip-open flag cancels the
    // second.
    DeliverMouseDown(parent_.m_hWnd, p.x, p.y);
    DeliverMouseUp(parent_.m_hWnd, p.x, p.y);
    PumpMessages();
    EXPECT_FALSE(calc_->IsWindowVisible());
    // The flag must be back at 0 here, or the next genuine press would be swallowed too.
    EXPECT_EQ(edit_.m_skipOpen, 0) << "the press used the skip-open flag up";
    DeliverMouseDown(parent_.m_hWnd, p.x, p.y);
    DeliverMouseUp(parent_.m_hWnd, p.x, p.y);
    PumpMessages();
    EXPECT_TRUE(calc_->IsWindowVisible()) << "the next press opens it";
}

class Calendar : public EntryFieldTest {
protected:
    void SetUp() override {
        EntryFieldTest::SetUp();
        cal_ = ToolkitGlobals().m_calendar.get();
        ASSERT_NE(cal_, nullptr);
        ASSERT_TRUE(field_.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{20, 20, 160, 42}, &parent_, 6));
    }
    // The text and the owner must both be set before Show, which takes the starting date from the
    // field.
    void Open(const char* text) {
        field_.SetWindowText(text);
        cal_->m_owner = &field_;
        cal_->Show();
        ASSERT_TRUE(cal_->IsWindowVisible());
    }
    static PackedDate Day(int y, int m, int d) { return PackedDate::Make(y, m, d); }

    // Today is pinned to June 15, 2005, so the rows that expect today hold whenever the tests run.
    ScopedFixedTime clock_{LocalTime{2005, 6, 15}};
    RecordingParent parent_{400, 300};
    C3DBtnEdit field_;
    C3DPopdownCalndr* cal_ = nullptr;
};

TEST_F(Calendar, OpensOnTheFieldsDateOrTodayAndWritesBack) {
    Open("");
    EXPECT_EQ(cal_->m_selected, Day(2005, 6, 15)) << "an empty field opens on today";
    // Opening already writes the date into the empty field, so Escape has something to undo.
    EXPECT_EQ(field_.GetWindowText(), "06/15'05");
    DeliverKey(cal_->m_hWnd, VK_ESCAPE, "\x1b");
    PumpMessages();
    EXPECT_FALSE(cal_->IsWindowVisible());
    EXPECT_EQ(field_.GetWindowText(), "") << "Cancel puts the text back";

    Open("03/01/99");
    // The separator carries the century: 1999 is written with a slash before 99, while 2005 is
    // written with an apostrophe before 05.
    EXPECT_EQ(cal_->m_selected, Day(1999, 3, 1));
    DeliverKey(cal_->m_hWnd, VK_RIGHT, "");
    DeliverKey(cal_->m_hWnd, VK_RETURN, "\r");
    PumpMessages();
    EXPECT_EQ(field_.GetWindowText(), "03/02/99") << "OK writes the selection";
}

TEST_F(Calendar, KeysAndButtonsMoveTheSelection) {
    // A row sets exactly one of key, ch and command and leaves the others 0; the loop sends the
    // first that is not 0.
    struct Case {
        PackedDate from;
        UINT key;  // a virtual key, or 0 for the character
        char ch;
        UINT command;  // a button, or 0
        PackedDate to;
        const char* why;
    };
    // Down from January 28 gives day 35, less January's 31 days: February 4. The '%' row works
    // because its character code, 0x25, equals VK_LEFT. Page Up and the previous-month button
    // differ on purpose: one lands on the first of the month, the other on its last day.
    const Case cases[] = {
        {Day(2005, 1, 31), VK_RIGHT, 0, 0, Day(2005, 2, 1), "Right past the month's end"},
        {Day(2005, 1, 28), VK_DOWN, 0, 0, Day(2005, 2, 4), "Down into the next month"},
        {Day(2005, 3, 1), VK_LEFT, 0, 0, Day(2005, 2, 28), "Left into February"},
        {Day(2004, 3, 1), VK_LEFT, 0, 0, Day(2004, 2, 29), "Left into a leap February"},
        {Day(2005, 3, 10), VK_UP, 0, 0, Day(2005, 3, 3), "Up a week"},
        {Day(2005, 3, 10), VK_NEXT, 0, 0, Day(2005, 4, 1), "Page Down: the next month's first"},
        {Day(2005, 3, 10), VK_PRIOR, 0, 0, Day(2005, 2, 1), "Page Up: the previous month's first"},
        {Day(2005, 3, 10), 0, 'T', 0, Day(2005, 6, 15), "T: today"},
        {Day(2005, 3, 10), 0, '+', 0, Day(2005, 3, 11), "+: the next day"},
        {Day(2005, 3, 10), 0, '%', 0, Day(2005, 3, 9), "a character with Left's code moves too"},
        {Day(2005, 3, 15), 0, 0, kCalendarPrevMonth, Day(2005, 2, 28), "button 101: the previous month's last day"},
        {Day(2004, 3, 15), 0, 0, kCalendarPrevMonth, Day(2004, 2, 29), "in a leap year"},
        {Day(2005, 3, 15), 0, 0, kCalendarNextMonth, Day(2005, 4, 1), "button 102: the next month's first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The starting date travels through the field's text. Should formatting fail, the empty
        // text would open the calendar on today and the row would fail on its result.
        Open(FormatPackedDate(c.from).value_or("").c_str());
        if (c.key)
            DeliverKey(cal_->m_hWnd, c.key, "");
        else if (c.ch)
            DeliverText(cal_->m_hWnd, std::string(1, c.ch));
        else
            cal_->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(cal_->m_selected, c.to);
        // Closes the calendar so that the next row's Show starts again from the field's new text.
        cal_->HidePopup();
    }
}

TEST_F(Calendar, AMonthReachingCell35HasSixWeekRows) {
    Open("07/04'05");  // July 2005 starts on a Friday: its 31st is cell 35
    EXPECT_EQ(cal_->m_firstCell, 5);
    // Cells count from 0 with Sunday first: the 1st is cell 5, so the 31st is 5 + 30 = 35. With
    // seven cells a row, 35 is the first cell of the sixth row.
    EXPECT_EQ(cal_->m_lastCell, 35);
    EXPECT_EQ(cal_->m_weekRows, 6);
    cal_->HidePopup();
    Open("06/01'05");  // June 2005 starts on a Wednesday: its 30th is cell 32
    // The 1st is cell 3 and the 30th is 3 + 29 = 32, which is still in the fifth row (cells 28 to
    // 34).
    EXPECT_EQ(cal_->m_weekRows, 5);
}

TEST_F(Calendar, AClickedDaySelectsAndCloses) {
    Open("06/01'05");
    // The 20th is cell 3 + 19 = 22 in this month. Clicking the middle of its rectangle keeps the
    // test clear of the cell's borders.
    const RECT cell = cal_->CellRect(cal_->CellOfDay(20));
    DeliverMouseDown(cal_->m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    DeliverMouseUp(cal_->m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    PumpMessages();
    EXPECT_FALSE(cal_->IsWindowVisible());
    EXPECT_EQ(field_.GetWindowText(), "06/20'05");
}

}  // namespace
