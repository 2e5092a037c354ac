// The toolkit's edits: change notices, Tab, Enter and Esc, editor mode, the
// button edit's button, and the calculator edit's keys and validation.

#include <gtest/gtest.h>

#include <string>

#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/popdown_calc.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// An edit whose text is valid unless it reads "bad".
class PickyEdit : public C3DEdit {
public:
    // The single bad word lets a test switch the edit between valid and invalid just by setting
    // its text. An edit that was never given a text is valid, as an empty string is not "bad".
    BOOL Validate(const std::string& text) override { return text != "bad"; }
};

// The base fixture's constructor has made the pop-downs before parent_ is built, and its
// destructor destroys them after parent_ is gone. Edits declared inside a test go first of all,
// while their parent window still exists.
class EditControls : public EntryFieldTest {
protected:
    // Each edit is 120 pixels wide and 20 high, so fields at x = 10 and x = 150 stand side by side
    // without touching. WS_TABSTOP is what lets Tab find the next field. The id comes back in the
    // notices a test checks, so fields in one test need different ids. A failed assertion here
    // leaves only this helper, not the test that called it.
    template <typename T>
    void Make(T& edit, int id, int x, DWORD style = 0, HWND parent = nullptr) {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | style, RECT{x, 20, x + 120, 40},
                                CWnd::FromHandle(parent ? parent : parent_.m_hWnd), static_cast<UINT>(id)));
    }
    RecordingParent parent_{500, 120};
    RecordedAlerts alerts_;
};

TEST_F(EditControls, TheShownTextSetAgainSendsNoChangeNotice) {
    C3DEdit edit;
    Make(edit, 1, 10);
    edit.SetWindowText("12");
    // The count is kept so that the repeats below, one through SetWindowText and one through
    // C3DM_SETTEXT, can be compared with it. Either of them sending EN_CHANGE again would raise it
    // to 2.
    const int first = parent_.Commands(EN_CHANGE);
    EXPECT_EQ(first, 1);
    edit.SetWindowText("12");
    edit.SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>("12"));
    EXPECT_EQ(parent_.Commands(EN_CHANGE), first);
    edit.SendMessage(C3DM_SETTEXT, 0, 0);
    EXPECT_EQ(edit.GetWindowText(), "") << "null sets an empty text";
    // The 'x' shows whether anything was written at all. With room for one character, the
    // terminator takes the whole buffer and nothing of "abc" fits.
    char buffer[1] = {'x'};
    edit.SetWindowText("abc");
    edit.SendMessage(C3DM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(buffer[0], '\0') << "a buffer of one character holds the empty text";
    EXPECT_EQ(edit.SendMessage(C3DM_ISREADONLY), 0) << "an unknown request answers 0";
}

TEST_F(EditControls, TabMovesTheFocusAndReportsAnInvalidText) {
    PickyEdit first;
    PickyEdit second;
    Make(first, 1, 10);
    Make(second, 2, 150);
    first.SetWindowText("bad");
    first.SetFocus();
    DeliverKey(first.m_hWnd, VK_TAB, "\t");
    ASSERT_EQ(parent_.Of(C3DM_INVALIDKEY).size(), 1u);
    const auto invalid = parent_.Of(C3DM_INVALIDKEY)[0];
    // The low word holds the control id given to Make, so 1 names the first edit as the sender and
    // not the one that now has the focus.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(invalid.wParam)), 1);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(invalid.wParam)), 1) << "the C3DM_ISINVALID answer";
    EXPECT_EQ(GetFocus(), second.m_hWnd) << "the focus moves all the same";
    DeliverKey(second.m_hWnd, VK_TAB, "\t", MK_SHIFT);
    EXPECT_EQ(GetFocus(), first.m_hWnd) << "Shift+Tab goes back";
    // The record was not cleared, so the 1 is still the notice for "bad". The second edit is
    // empty, which PickyEdit accepts.
    EXPECT_EQ(parent_.Of(C3DM_INVALIDKEY).size(), 1u) << "a valid text moves without a notice";
}

TEST_F(EditControls, EnterIsTypedOnlyWithWantReturnAndEscGoesToTheOwner) {
    C3DEdit plain;
    C3DEdit wanting;
    Make(plain, 1, 10);
    Make(wanting, 2, 150, ES_WANTRETURN);
    plain.SetFocus();
    DeliverKey(plain.m_hWnd, VK_RETURN, "\r");
    DeliverKey(plain.m_hWnd, VK_ESCAPE, "\x1b");
    // The keys are posted, not sent, so the parent has seen neither until the queue is pumped.
    // They arrive in the order they were typed.
    PumpMessages();
    const auto keys = parent_.Of(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 2u) << "Enter and Esc are posted to the owner";
    EXPECT_EQ(keys[0].wParam, VK_RETURN);
    EXPECT_EQ(keys[1].wParam, VK_ESCAPE);
    // Without this the two keys of the plain edit would still be in the record and the check for
    // an empty one below would fail.
    parent_.Clear();
    wanting.SetFocus();
    DeliverKey(wanting.m_hWnd, VK_RETURN, "\r");
    PumpMessages();
    EXPECT_TRUE(parent_.Of(WM_KEYDOWN).empty()) << "with ES_WANTRETURN the edit keeps Enter";
}

TEST_F(EditControls, InEditorModeNavigationKeysGoToTheListOrItsOwner) {
    // This recording window stands in for the list. It is a child of parent_, which thereby
    // becomes the list's owner, so the test can tell which of the two received a message. It is
    // declared before the edit and so outlives it.
    RecordingParent list(400, 80, parent_.m_hWnd);
    PickyEdit edit;
    Make(edit, 3, 10, 0, list.m_hWnd);
    // Editor mode is switched on before the edit takes the focus, because the focus notice to the
    // list is part of what is checked.
    edit.SendMessage(C3DM_SETEDITORMODE);
    edit.SetFocus();
    EXPECT_EQ(list.Of(C3DM_EDITORFOCUS).size(), 1u);
    DeliverKey(edit.m_hWnd, VK_DOWN, "");
    PumpMessages();
    ASSERT_EQ(list.Of(C3DM_EDITORKEY).size(), 1u);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(list.Of(C3DM_EDITORKEY)[0].wParam)), VK_DOWN);

    edit.SetWindowText("bad");
    DeliverKey(edit.m_hWnd, VK_DOWN, "");
    PumpMessages();
    EXPECT_EQ(list.Of(C3DM_EDITORKEY).size(), 1u) << "nothing posted for an invalid text";
    ASSERT_EQ(parent_.Of(C3DM_INVALIDKEY).size(), 1u) << "the list's owner hears of it";
    // Here the high word carries the key that was refused, while for the Tab key of an ordinary
    // edit it carries the C3DM_ISINVALID answer.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(parent_.Of(C3DM_INVALIDKEY)[0].wParam)), VK_DOWN);

    // The text is still "bad" at this point, so the second C3DM_EDITORKEY shows that Ctrl+D is
    // passed on without regard to validity.
    DeliverKey(edit.m_hWnd, 'D', "\x04", MK_CONTROL);
    PumpMessages();
    ASSERT_EQ(list.Of(C3DM_EDITORKEY).size(), 2u) << "Ctrl+D goes even when invalid";
    EXPECT_EQ(HIWORD(static_cast<DWORD>(list.Of(C3DM_EDITORKEY)[1].wParam)), 'D');
}

TEST_F(EditControls, TheButtonOfAButtonEditFollowsTheEdit) {
    C3DBtnEdit edit;
    Make(edit, 4, 10);
    // Hiding comes before the first text on purpose: a change of visibility must cope with a
    // button that does not exist yet, and must not make one.
    edit.ShowWindow(SW_HIDE);
    EXPECT_EQ(edit.Button().m_hWnd, nullptr) << "no button before the text is set";
    edit.ShowWindow(SW_SHOW);
    edit.SetWindowText("x");
    ASSERT_NE(edit.Button().m_hWnd, nullptr);
    RECT field;
    RECT button;
    edit.GetWindowRect(&field);
    edit.Button().GetWindowRect(&button);
    EXPECT_EQ(button.left, field.right + 1) << "at the edit's right edge, outside its frame";
    EXPECT_EQ(button.right - button.left, GetSystemMetrics(SM_CXVSCROLL));
    // The button reaches one pixel beyond the edit above and below, so beside this 20-pixel edit
    // it is 22 pixels high.
    EXPECT_EQ(button.top, field.top - 1);
    EXPECT_EQ(button.bottom, field.bottom + 1);

    // The position, the width (120 to 200) and the height (20 to 24) all change at once. Both
    // rectangles are read again because the button is expected to have been placed anew.
    edit.MoveWindow(RECT{50, 60, 250, 84});
    edit.GetWindowRect(&field);
    edit.Button().GetWindowRect(&button);
    EXPECT_EQ(button.left, field.right + 1) << "moved and sized with the edit";
    EXPECT_EQ(button.bottom, field.bottom + 1);
    edit.EnableWindow(FALSE);
    EXPECT_FALSE(edit.Button().IsWindowEnabled());
    edit.EnableWindow(TRUE);
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(edit.Button().IsWindowVisible());
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(edit.Button().IsWindowVisible());

    parent_.Clear();
    // Alt+Down arrives as WM_SYSKEYDOWN. The mouse click that follows may add a command of its
    // own, so the count is checked as at least one. Code 0 is BN_CLICKED, the notification of a
    // pressed button.
    edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0);
    DeliverClick(parent_.m_hWnd, button.right - 3 - 0, 61);
    PumpMessages();
    EXPECT_GE(parent_.Commands(0), 1) << "Alt+Down presses the button: the parent hears of it";
}

// As a member, edit_ is built after the base constructor has made the shared calculator, which a
// calculator edit takes when it is built. It is destroyed before parent_.
class CalcEdit : public EditControls {
protected:
    void SetUp() override {
        EditControls::SetUp();
        Make(edit_, 5, 10);
        edit_.SetDecimals(2);
        edit_.SetWindowText("");
    }
    C3DCalcEdit edit_;
};

TEST_F(CalcEdit, ValidationFormatsAndRefusesAmountsOutOfRange) {
    // The valid field is the answer to C3DM_VALIDATE, and shown is the text left in the edit
    // afterwards. An accepted amount is rewritten with grouping and two decimals, as 1234.5
    // becomes 1,234.50, while a refused text stays as it was typed.
    struct Case {
        const char* text;
        LRESULT valid;
        const char* shown;
    };
    const Case cases[] = {
        {"1234.5", 1, "1,234.50"},         {"", 1, ""},       {"99999999", 1, "99,999,999.00"},
        {"100,000,000", 0, "100,000,000"}, {"12x", 0, "12x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit_.SetWindowText(c.text);
        EXPECT_EQ(edit_.SendMessage(C3DM_VALIDATE), c.valid);
        EXPECT_EQ(edit_.GetWindowText(), c.shown);
    }
    // The empty text passed in the table above because no amount was required. Now it is invalid,
    // and C3DM_ISINVALID answers in the opposite sense to C3DM_VALIDATE: 1 means invalid.
    edit_.m_required = 1;
    edit_.SetWindowText("");
    EXPECT_EQ(edit_.SendMessage(C3DM_ISINVALID), 1);
    edit_.SendMessage(C3DM_SHOWERROR);
    ASSERT_EQ(alerts_.boxes.size(), 1u);
    // The sentence is text 30404, which the base fixture put in the string table, with the
    // formatted limits in place of its two %s.
    EXPECT_EQ(alerts_.boxes[0].text, "Please enter an amount between '0' and '99,999,999.00'.");
    // The record carries the number in and the text out. The edit itself is empty here, so the
    // result can come only from the record's value.
    ValueRecord record{1234.5, ""};
    edit_.SendMessage(C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(record.text, "1,234.50");
}

TEST_F(CalcEdit, KeysTypeAmountsOpenTheCalculatorOrAreRejected) {
    edit_.SetFocus();
    DeliverText(edit_.m_hWnd, "12");
    EXPECT_EQ(edit_.GetWindowText(), "12");
    // The clipboard holds digits the edit would accept, so a paste that did go through would show
    // in the text.
    SetClipboardText("345");
    DeliverKey(edit_.m_hWnd, 'V', "\x16", MK_CONTROL);
    EXPECT_EQ(edit_.GetWindowText(), "12") << "Ctrl+V does nothing";
    DeliverKey(edit_.m_hWnd, 'A', "\x01", MK_CONTROL);
    DeliverText(edit_.m_hWnd, "3");
    EXPECT_EQ(edit_.GetWindowText(), "3") << "Ctrl+A selects the whole text";
    DeliverText(edit_.m_hWnd, "4");

    DeliverText(edit_.m_hWnd, "$");
    EXPECT_EQ(alerts_.beeps.size(), 1u) << "a rejected key beeps";
    EXPECT_EQ(parent_.Commands(kCalcCharRejected), 1);
    // RecordingParent returns this value for the rejected-key command. With -1 the edit stays
    // silent, so the beep count remains at 1, but the "$" is still kept out of the text.
    parent_.rejectAnswer = -1;
    DeliverText(edit_.m_hWnd, "$");
    EXPECT_EQ(alerts_.beeps.size(), 1u) << "unless the parent answers -1";
    EXPECT_EQ(edit_.GetWindowText(), "34");

    // The edit holds "34" from the keys above. The operator is not added to it; the number moves
    // into the calculator's accumulator and the plus waits for the second operand.
    DeliverText(edit_.m_hWnd, "+");
    C3DPopdownCalc* calc = ToolkitGlobals().m_calculator.get();
    ASSERT_TRUE(calc->IsWindowVisible()) << "an operator opens the calculator";
    EXPECT_EQ(calc->m_owner, &edit_);
    EXPECT_EQ(calc->m_pending, kCalcPlus) << "with the addition pending";
    EXPECT_DOUBLE_EQ(calc->m_accumulator, 34);
    // The calculator is closed and the focus returned to the edit, so that its being visible again
    // can be put down to the minus key alone.
    calc->HidePopup();
    edit_.SetFocus();
    DeliverText(edit_.m_hWnd, "-");
    EXPECT_TRUE(calc->IsWindowVisible()) << "a minus sign cannot be typed: it opens the calculator";
    EXPECT_EQ(edit_.GetWindowText().find('-'), std::string::npos);
}

}  // namespace
