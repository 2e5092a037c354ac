// The list box control: its LB_ answers, the parent's measuring and drawing
// of owner-drawn items, selection by mouse and keys with its notifications,
// the scroll bar moving the top index, and WM_SETREDRAW holding back repaints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "tests/platform/win/window_test_support.h"

namespace {

constexpr int kListId = 7;
constexpr int kRow = 16;  // item height given with LB_SETITEMHEIGHT

// A 120 x 98 list with a frame and a scroll bar: rows from (1, 1), 6 fit.
class ListBox : public testing::Test {
protected:
    void SetUp() override {
        frame_ = MakeFrame(200, 160);
        // The border takes one pixel at top and bottom, so the inside runs from 1 to 97: 96
        // pixels, or 6 rows of 16. The row counts and positions expected below depend on this
        // height.
        list_ = CreateWindowEx(
            0, WC_LISTBOX, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10,
            120, 98, frame_, kListId, nullptr, nullptr);
        ASSERT_NE(list_, nullptr);
        SendMessage(list_, LB_SETITEMHEIGHT, 0, MAKELPARAM(kRow, 0));
    }
    // The list is a child of the frame, so it is destroyed with it and needs no call of its own.
    void TearDown() override { DestroyWindow(frame_); }

    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string text = "row " + std::to_string(i);
            SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    // The buffer starts zeroed, so a refused LB_GETTEXT reads as an empty string. The message
    // carries no buffer size, so test texts must stay under 64 characters.
    std::string Text(int index) const {
        char buffer[64] = {};
        SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Returns the notification codes in the order they arrived, focus changes included. The low
    // word of wParam is the control's id, which keeps out other children of the frame; the high
    // word is the code.
    std::vector<int> SelectionChanges() const {
        std::vector<int> codes;
        for (const auto& m : RecordedOf(WM_COMMAND)) {
            if (LOWORD(m.wParam) == kListId) codes.push_back(HIWORD(m.wParam));
        }
        return codes;
    }

    HWND frame_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ListBox, KeepsItemsInOrderWithTheirData) {
    Fill(3);
    // Inserting at 1 pushes "row 1" and "row 2" to 2 and 3. An index of -1 appends instead, so
    // "last" lands at 4.
    EXPECT_EQ(SendMessage(list_, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("inserted")), 1);
    EXPECT_EQ(SendMessage(list_, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 4);
    EXPECT_EQ(Text(1), "inserted");
    EXPECT_EQ(Text(4), "last");
    EXPECT_EQ(SendMessage(list_, LB_GETTEXTLEN, 4, 0), 4);
    EXPECT_EQ(SendMessage(list_, LB_SETITEMDATA, 2, 77), TRUE);
    EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 2, 0), 77);
    EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 9, 0), LB_ERR);

    // Item 3 is now "row 2". Deleting item 1 moves it to 2, and deleting item 2 then removes the
    // selected item itself, leaving three items and no selection.
    SendMessage(list_, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(SendMessage(list_, LB_DELETESTRING, 1, 0), 4) << "the count left";
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 2) << "the selection follows its item";
    EXPECT_EQ(SendMessage(list_, LB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), LB_ERR) << "its item is gone";
    EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 5, 0), LB_ERR);
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBox, TheParentMeasuresAndDrawsItsItems) {
    // The fixture's own list was created before this, so the one WM_MEASUREITEM counted below
    // belongs to the second list.
    ClearRecorded();
    HWND other = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 140, 10, 50, 50, frame_,
                                8, nullptr, nullptr);
    // Without LBS_HASSTRINGS the lParam is kept as the item's value and not read as a string
    // pointer, so a plain number can be passed.
    SendMessage(other, LB_ADDSTRING, 0, 42);
    InvalidateRect(other, nullptr, TRUE);
    UpdateWindow(other);
    ASSERT_EQ(RecordedOf(WM_MEASUREITEM).size(), 1u) << "a fixed list measures once, when made";
    EXPECT_EQ(SendMessage(other, LB_GETITEMDATA, 0, 0), 42) << "without strings the item is its data";

    // Eight items are more than the six that fit, so drawing every item would show up in the
    // count. Selecting item 1 keeps the top index at 0, which the row positions below assume.
    Fill(8);
    SendMessage(list_, LB_SETCURSEL, 1, 0);
    ClearRecorded();
    InvalidateRect(list_, nullptr, TRUE);
    UpdateWindow(list_);
    const auto draws = RecordedOf(WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 6u) << "only the rows that fit";
    for (int i = 0; i < 6; ++i) {
        RECT r;
        ASSERT_EQ(SendMessage(list_, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)), TRUE);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.top, 1 + i * kRow);
        EXPECT_EQ(r.right, 120 - 1 - GetSystemMetrics(SM_CXVSCROLL)) << "left of the scroll bar";
    }
    const RECT area = ListBoxItemArea(list_);
    EXPECT_EQ(area.bottom, 97);
}

TEST_F(ListBox, ClicksAndKeysSelectAndNotify) {
    Fill(10);
    ClearRecorded();
    // The y coordinate is 1 + 32 + 3 = 36, inside row 2, which covers 33 to 48.
    DeliverClick(list_, 20, 1 + 2 * kRow + 3);
    EXPECT_EQ(GetFocus(), list_);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 2);
    SendMessage(list_, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(list_, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 9);
    // Six rows fit, so showing item 9 at the bottom puts item 4 at the top.
    EXPECT_EQ(SendMessage(list_, LB_GETTOPINDEX, 0, 0), 4) << "the selection is scrolled into view";
    SendMessage(list_, LB_SETCURSEL, 0, 0);
    SetFocus(frame_);
    // The click brings focus first and then the first change; the down and end keys bring the
    // other two. Moving the focus to the frame gives the last code.
    EXPECT_EQ(SelectionChanges(),
              (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_KILLFOCUS}))
        << "LB_SETCURSEL does not notify";
}

TEST_F(ListBox, TheScrollBarMovesTheTopIndex) {
    Fill(10);
    // The scroll bar is a child window of the list, so its handle goes with WM_VSCROLL and its
    // state is read with SB_CTL.
    HWND bar = GetWindow(list_, GW_CHILD);
    ASSERT_NE(bar, nullptr);
    SendMessage(list_, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(SendMessage(list_, LB_GETTOPINDEX, 0, 0), 1);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPos, 1);
    // The range ends at the last index, 9, with a page of 6, so the furthest top index is 9 - 6 +
    // 1 = 4.
    EXPECT_EQ(info.nMax, 9);
    EXPECT_EQ(info.nPage, 6u);
    RECT r;
    SendMessage(list_, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 1) << "the top row";
    SendMessage(list_, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(SendMessage(list_, LB_GETTOPINDEX, 0, 0), 4) << "not past the last full page";
    // With item 4 on top, y = 19 falls in the second visible row, item 5. The high word of the
    // answer is zero because the point lies inside the list.
    EXPECT_EQ(SendMessage(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 1 + kRow + 2)), 5);
}

TEST_F(ListBox, RedrawOffHoldsRepaintsUntilItComesBack) {
    Fill(3);
    // Painting now empties the update region, so whatever is pending later can come only from the
    // deletion.
    UpdateWindow(list_);
    SendMessage(list_, WM_SETREDRAW, FALSE, 0);
    SendMessage(list_, LB_DELETESTRING, 0, 0);
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(list_, &pending, FALSE)) << "nothing to paint while redrawing is off";
    SendMessage(list_, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(GetUpdateRect(list_, &pending, FALSE)) << "what changed meanwhile is painted";
}

}  // namespace
