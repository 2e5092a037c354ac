// The toolkit's combo box over the window layer's: the size of its dropped
// list, Esc and Enter while it is down, and the control messages.

#include <gtest/gtest.h>

#include <string>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "toolkit/controls/combo_3d.h"

namespace {

// The combo box is declared after its parent, so it is destroyed first. The helpers work through
// window messages, as a dialog would.
class Combo : public EntryFieldTest {
protected:
    // The rectangle's 180 pixels of height include the dropped list; the closed control keeps the
    // height of its field.
    void Make(int items, DWORD style = CBS_DROPDOWNLIST) {
        ASSERT_TRUE(combo_.Create(WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, RECT{20, 20, 180, 200},
                                  &parent_, 9));
        for (int i = 0; i < items; ++i) {
            const std::string text = "Item " + std::to_string(i);
            combo_.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    int ListHeight() {
        RECT r{};
        combo_.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r.bottom - r.top;
    }
    int ItemHeight() { return static_cast<int>(combo_.SendMessage(CB_GETITEMHEIGHT, 0)); }
    // Takes the focus before opening the list, then handles posted messages and paints, so that a
    // test sees the finished list.
    void Drop() {
        combo_.SetFocus();
        combo_.SendMessage(CB_SHOWDROPDOWN, TRUE);
        PumpMessages();
        UpdateWindow(parent_.m_hWnd);
    }
    int Selection() { return static_cast<int>(combo_.SendMessage(CB_GETCURSEL)); }

    RecordingParent parent_{400, 300};
    C3DCombo combo_;
};

TEST_F(Combo, TheListIsAsHighAsItsItemsOrHalfTheScreen) {
    Make(3);
    Drop();
    EXPECT_TRUE(combo_.SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(ListHeight(), 3 * ItemHeight()) << "3 items give a list 3 items high";
    RECT field;
    combo_.GetWindowRect(&field);
    EXPECT_LT(field.bottom - field.top, 180) << "the combo box keeps the height of its field";
}

TEST_F(Combo, AutomaticSizingOfALongListStopsAtHalfTheScreen) {
    Make(100);
    Drop();
    const int h = ItemHeight();
    // Integer division counts whole items: a 768-pixel screen and 16-pixel items give (48 - 1) / 2
    // - 1 = 22 items at most.
    const int most = (GetSystemMetrics(SM_CYSCREEN) / h - 1) / 2 - 1;
    EXPECT_LE(ListHeight() / h, most);
    EXPECT_GE(ListHeight() / h, most - 1);
    combo_.m_visibleItems = 5;
    // The stored count is set to a value no list can have, and the list is closed and opened again
    // so that it takes the new height.
    combo_.m_itemCount = -1;
    combo_.SendMessage(CB_SHOWDROPDOWN, FALSE);
    Drop();
    EXPECT_EQ(ListHeight(), 5 * h) << "a wanted number of items";
}

TEST_F(Combo, EscRestoresTheSelectionOfTheDropDownMoment) {
    Make(5);
    combo_.SendMessage(CB_SETCURSEL, 1);
    Drop();
    parent_.Clear();
    DeliverKey(combo_.m_hWnd, VK_ESCAPE, "\x1b");
    PumpMessages();
    EXPECT_FALSE(combo_.SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(parent_.Commands(CBN_SELCHANGE), 0) << "unchanged: no selection notice";
    EXPECT_GE(parent_.Commands(CBN_CLOSEUP), 1);

    Drop();
    // Two steps down from item 1 reach item 3; Esc must then undo both and report a single change.
    DeliverKey(combo_.m_hWnd, VK_DOWN, "");
    DeliverKey(combo_.m_hWnd, VK_DOWN, "");
    EXPECT_EQ(Selection(), 3);
    parent_.Clear();
    DeliverKey(combo_.m_hWnd, VK_ESCAPE, "\x1b");
    PumpMessages();
    EXPECT_EQ(Selection(), 1) << "the selection of the drop-down moment is back";
    EXPECT_EQ(parent_.Commands(CBN_SELCHANGE), 1);
}

TEST_F(Combo, EnterWithTheListDownConfirmsAndCloses) {
    Make(5);
    combo_.SendMessage(CB_SETCURSEL, 0);
    Drop();
    DeliverKey(combo_.m_hWnd, VK_DOWN, "");
    // Discards the notices of the arrow key, so that the counts below belong to Enter alone.
    parent_.Clear();
    DeliverKey(combo_.m_hWnd, VK_RETURN, "\r");
    EXPECT_EQ(parent_.Commands(CBN_SELENDOK), 1) << "sent at once";
    // A close-up notice may already have been sent by now; counting before the messages are pumped
    // separates it from the posted one.
    const int closeUps = parent_.Commands(CBN_CLOSEUP);
    PumpMessages();
    EXPECT_EQ(parent_.Commands(CBN_CLOSEUP), closeUps + 1) << "and a close-up posted";
    EXPECT_FALSE(combo_.SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Selection(), 1);
}

TEST_F(Combo, ControlMessagesSelectByTextAndFormatWholeNumbers) {
    Make(4);
    combo_.SendMessage(CB_SETCURSEL, 3);
    combo_.SendMessage(C3DM_SETTEXT, 0, 0);
    EXPECT_EQ(Selection(), 0) << "null selects item 0";
    combo_.SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>("Item 2"));
    EXPECT_EQ(Selection(), 2);
    combo_.SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>("Nothing"));
    EXPECT_EQ(Selection(), -1) << "no match clears the selection";
    char text[16] = {};
    combo_.SendMessage(CB_SETCURSEL, 1);
    combo_.SendMessage(C3DM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Item 1");
    ValueRecord record{41.6, ""};
    // The value is rounded, not cut: 41.6 becomes 42.
    combo_.SendMessage(C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(record.text, "42");
    EXPECT_EQ(combo_.SendMessage(C3DM_VALIDATE), 1);
    // The same message returned 1 while item 1 was selected; with no selection and empty text not
    // allowed, it returns 0.
    combo_.m_allowEmpty = 0;
    combo_.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    EXPECT_EQ(combo_.SendMessage(C3DM_VALIDATE), 0) << "a required text is missing";
}

}  // namespace
