// The toolkit's lists: rows inserted and removed, the height snapped to whole
// rows, column widths from characters and shared on resizing, the row
// records' cells, and how a multi-column list looks with its headings, grid,
// highlighted row, check mode and empty-list picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/multi_col_list_box.h"

namespace {

constexpr int kRowHeight = 16;
// WS_BORDER takes one pixel on each side, which is the 2 added to heights and widths in the tests
// below. LBS_OWNERDRAWFIXED gives all rows one height, which the snapping to whole rows builds on.
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

// Counts what the tests look for: paints and the rows it was told of.
class CountingList : public C3DListBox {
public:
    // Takes the place of the base class's handler and keeps the indexes in the order they were
    // reported, so a test can see how a removal went about its work.
    void OnRemoveRow(int index) override { removed.push_back(index); }
    int paints = 0;
    std::vector<int> removed;

protected:
    // The paint is counted before the base class handles it, and the message is then passed on so
    // that the list really draws itself.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_PAINT) ++paints;
        return C3DListBox::WindowProc(msg, wParam, lParam);
    }
};

// Lists declared inside a test are gone before TearDown destroys the host window.
class Lists : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.SubclassWindow(MakeHostFrame(420, 300))); }
    void TearDown() override { host_.DestroyWindow(); }

    // The list made with a 16-pixel row at the given place (frame coordinates).
    template <typename List>
    void Make(List& list, const RECT& r) {
        // The row height is set before Create because a fixed owner-drawn list asks for it while
        // the window is being made. Set later, it would come too late for that question.
        list.m_itemHeight = kRowHeight;
        ASSERT_TRUE(list.Create(WC_LISTBOX, "", kListStyle, r, &host_, 100));
    }
    RECT WindowRectInHost(HWND hwnd) const { return RectInWindow(host_.GetSafeHwnd(), hwnd); }

    CWnd host_;
};

TEST_F(Lists, TheFirstPaintSnapsTheHeightToWholeRows) {
    C3DListBox list;
    Make(list, RECT{10, 10, 110, 110});
    EXPECT_FALSE(list.m_laidOut);
    PaintNow(host_.GetSafeHwnd());
    EXPECT_TRUE(list.m_laidOut);
    const RECT r = WindowRectInHost(list.GetSafeHwnd());
    // The list was made 100 pixels high. Less the border that leaves 98, room for six whole rows
    // of 16, so the window shrinks to 96 + 2 = 98. The top stays where it was and only the bottom
    // moves.
    EXPECT_EQ(r.bottom - r.top, 6 * kRowHeight + 2);
    EXPECT_EQ(r.top, 10);
}

TEST_F(Lists, RowsGoInBeforeTheLastAndLeaveWithOneRepaint) {
    CountingList list;
    Make(list, RECT{10, 10, 110, 110});
    // The arguments are the index, the row's data and its text. An index past the end is not
    // refused: in an empty list the row simply becomes row 0.
    EXPECT_EQ(list.InsertRow(5, 1, "into an empty list"), 0);
    EXPECT_EQ(list.AddRow(2, "b"), 1);
    EXPECT_EQ(list.AddRow(3, "c"), 2);
    // With three rows present, index 5 is out of range. The new row takes index 2 and pushes "c"
    // down to 3, whereas -1 below really appends.
    EXPECT_EQ(list.InsertRow(5, 4, "late"), 2) << "before the last row";
    EXPECT_EQ(list.InsertRow(-1, 5, "appended"), 4);
    EXPECT_EQ(list.GetRowData(2), 4);
    // Five rows have the indexes 0 to 4, so 5 is the first without a row and answers -1.
    EXPECT_EQ(list.GetRowData(5), -1);
    EXPECT_EQ(list.InsertRow(0, 6, nullptr), 0);
    char text[8] = {};
    list.SendMessage(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, " ") << "a null text is a blank";

    list.RemoveRow(0);
    // There is no row 9, so this does nothing. The list goes on with the five rows left by the
    // removal before it.
    list.RemoveRow(9);
    PaintNow(host_.GetSafeHwnd());
    // Both records are reset after a paint has brought the list up to date, so they hold only what
    // RemoveAllRows causes.
    list.paints = 0;
    list.removed.clear();
    list.RemoveAllRows(TRUE);
    EXPECT_EQ(list.GetCount(), 0);
    // Five zeros mean that the rows are taken from the top: after each removal the next row has
    // become row 0.
    EXPECT_EQ(list.removed, (std::vector<int>{0, 0, 0, 0, 0}));
    // No paint was asked for since the reset, so the one counted was done by RemoveAllRows(TRUE)
    // itself, once for all five rows and not once per row.
    EXPECT_EQ(list.paints, 1);
    PaintNow(host_.GetSafeHwnd());
    EXPECT_EQ(list.paints, 1) << "nothing left to paint";
}

TEST_F(Lists, ColumnsShareTheWidthBetweenTheirLimits) {
    struct Case {
        const char* why;
        std::vector<int> minimums, maximums;
        int width;
        std::vector<int> expected;
    };
    // In the first case the minimums take 120 of 200 pixels. The 80 left give each column 26 with
    // 2 over, which go to the first two: 67, 67, 66. In the second the first column stops at 50
    // and the other two halve the remaining 150. In the third, 30 and 60 are used up by the limits
    // and the middle column gets 110.
    const Case cases[] = {
        {"the rest shared, the odd pixels from the left", {40, 40, 40}, {-1, -1, -1}, 200, {67, 67, 66}},
        {"a capped column gives the others more", {40, 40, 40}, {50, -1, -1}, 200, {50, 75, 75}},
        {"a fixed column keeps its width", {30, 40, 40}, {30, -1, 60}, 200, {30, 110, 60}},
        {"narrower than the first minimum: nothing changes", {300, 40, 40}, {-1, -1, -1}, 200, {300, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        C3DMultiColListBox list;
        list.m_columnCount = 3;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.SetColumn(i + 1, c.minimums[i], c.maximums[i], kCharClassPixels));
        Make(list, RECT{10, 10, 60, 110});
        // The border and the scroll bar are added on top, so that exactly c.width pixels are left
        // for the columns. It is this change of size that shares out the width.
        list.SetWindowPos(nullptr, 0, 0, c.width + 2 + GetSystemMetrics(SM_CXVSCROLL), 100, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(std::vector<int>(list.m_widths, list.m_widths + 3), c.expected);
        list.DestroyWindow();
    }
}

TEST_F(Lists, SetColumnTurnsCharactersIntoPixels) {
    C3DMultiColListBox list;
    list.m_columnCount = 2;
    list.m_averageWidths[1] = 6;  // the digits average 6 pixels
    // Five digits of 6 pixels are 30, and 7 more are added to make 37. The maximum is worked out
    // alike: 8 * 6 + 7 = 55. Columns count from 1 in the calls but from 0 in the arrays.
    ASSERT_TRUE(list.SetColumn(1, 5, 8, 1));
    EXPECT_EQ(list.m_minWidths[0], 37);
    EXPECT_EQ(list.m_widths[0], 37);
    EXPECT_EQ(list.m_maxWidths[0], 55);
    // The special values 0 and -1 are stored as they are, without the 7 extra pixels that a real
    // character count gets.
    ASSERT_TRUE(list.SetColumn(1, 0, -1, kCharClassStored));
    EXPECT_EQ(list.m_minWidths[0], 0) << "no minimum";
    EXPECT_EQ(list.m_maxWidths[0], -1) << "no maximum";
    EXPECT_EQ(list.m_charClasses[0], 1) << "the stored class was used";
    EXPECT_FALSE(list.SetColumn(2, 9, 8, kCharClassPixels)) << "a minimum above the maximum";
    EXPECT_EQ(list.m_maxWidths[1], 0) << "and nothing changed";
    EXPECT_FALSE(list.SetColumn(3, 1, 2, kCharClassPixels)) << "past the column count";

    list.m_widths[0] = 30;
    list.m_widths[1] = 20;
    // Each column owns its left edge but not its right one: the first covers 0 to 29, the second
    // 30 to 49, and 50 is already past the last.
    const std::pair<int, int> columnAt[] = {{0, 0}, {29, 0}, {30, 1}, {49, 1}, {50, -1}};
    for (const auto& [x, column] : columnAt) EXPECT_EQ(list.ColumnFromX(x), column) << "x = " << x;
}

TEST_F(Lists, RowsKeepTheirCellsInARecordOfTheirOwn) {
    C3DMultiColListBox list;
    list.m_columnCount = 3;
    Make(list, RECT{10, 10, 110, 110});
    const int row = list.AddRow(99, nullptr);
    EXPECT_EQ(list.GetRowData(row), 99) << "the caller's data, not the record";
    // A row without any cells yet answers null. Once the first cell is set, the others read as
    // empty strings, so callers have to expect both.
    EXPECT_EQ(list.GetCellText(row, 1), nullptr);
    EXPECT_TRUE(list.IsRowEmpty(row));
    EXPECT_TRUE(list.SetCellText(row, 3, "third", FALSE));
    EXPECT_STREQ(list.GetCellText(row, 1), "");
    EXPECT_STREQ(list.GetCellText(row, 2), "");
    EXPECT_STREQ(list.GetCellText(row, 3), "third");
    EXPECT_FALSE(list.IsRowEmpty(row));
    // Columns run from 1 to 3 here. Setting a cell at 0 or 4 is refused with FALSE, and reading
    // the data at 4 gives 0.
    EXPECT_FALSE(list.SetCellText(row, 4, "none", FALSE));
    EXPECT_EQ(list.GetCellText(row + 1, 1), nullptr);
    EXPECT_TRUE(list.SetCellData(row, 2, -5));
    EXPECT_EQ(list.GetCellData(row, 2), -5);
    EXPECT_FALSE(list.SetCellData(row, 0, 1));
    EXPECT_EQ(list.GetCellData(row, 4), 0);
    // Replacing the row's data must not be mistaken for replacing the record that holds its cells,
    // so it goes through SetRowData.
    EXPECT_TRUE(list.SetRowData(row, 7));
    EXPECT_EQ(list.GetRowData(row), 7);
    EXPECT_FALSE(list.SetRowData(row + 1, 7));
    list.RemoveRow(row);
    EXPECT_EQ(list.GetRowData(row), -1);
}

// A three-column list under its headings, the second row selected.
class ListPicture : public Lists {
protected:
    void SetUp() override {
        Lists::SetUp();
        list_.m_columnCount = 3;
        const char* headings[] = {"Name", "Amount", "Year"};
        for (int i = 0; i < 3; ++i) {
            // Minimum and maximum are equal, which fixes the widths at 60, 70 and 80 pixels. The
            // pixel positions in the tests below rest on these numbers.
            list_.SetColumn(i + 1, 60 + 10 * i, 60 + 10 * i, kCharClassPixels);
            list_.SetColumnHeading(i + 1, headings[i]);
        }
        list_.SetColumnAlign(2, DT_RIGHT);
        list_.m_highlightColor = RGB(0, 0, 128);
        // The height is already five whole rows plus the border, so the first paint has nothing to
        // snap. The 380 pixels of width are more than the columns need, and the list ends up
        // narrower.
        Make(list_, RECT{20, 40, 400, 40 + 5 * kRowHeight + 2});
    }
    void AddRows() {
        const char* rows[][3] = {{"Salary", "52,000", "2026"}, {"Pension", "18,500", "2031"}};
        for (const auto& cells : rows) {
            const int row = list_.AddRow(0, nullptr);
            for (int c = 0; c < 3; ++c) list_.SetCellText(row, c + 1, cells[c], FALSE);
        }
        // Rows count from 0, so this selects the second one, "Pension".
        list_.SetCurrentRow(1);
    }
    RECT Area() const { return list_.ItemArea(); }

    C3DMultiColListBox list_;
};

TEST_F(ListPicture, HeadingsGridAndTheSelectedRow) {
    AddRows();
    PaintNow(host_.GetSafeHwnd());
    const RECT list = WindowRectInHost(list_.GetSafeHwnd());
    EXPECT_EQ(list.right - list.left, 60 + 70 + 80 + 2 + GetSystemMetrics(SM_CXVSCROLL)) << "as wide as its columns";
    for (int c = 1; c <= 3; ++c) {
        ASSERT_NE(list_.GetHeading(c), nullptr);
        const RECT heading = WindowRectInHost(list_.GetHeading(c)->GetSafeHwnd());
        EXPECT_EQ(heading.bottom, list.top - 1) << "column " << c;
        EXPECT_EQ(heading.bottom - heading.top, 18);
    }
    EXPECT_EQ(WindowRectInHost(list_.GetHeading(1)->GetSafeHwnd()).left, list.left);
    EXPECT_EQ(list_.GetHeading(2)->GetText(), "Amount");

    HWND hwnd = list_.GetSafeHwnd();
    const RECT a = Area();
    // The selected row is the second, one row height below the top of the item area.
    const int selectedTop = a.top + kRowHeight;
    // The point lies in the first column just under the row's top edge, above the letters, so it
    // shows the background and not the text.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, a.left + 40, selectedTop + 1), RGB(0, 0, 128)) << "the highlight";
    EXPECT_EQ(GetWindowPicturePixel(hwnd, a.left + 40, a.top + 1), list_.m_backColor) << "an unselected row";
    EXPECT_EQ(GetWindowPicturePixel(hwnd, a.left + 40, a.top + kRowHeight - 1), RGB(0, 0, 0)) << "the row line";
    // The first column is 60 pixels wide, so its line is at x = 60. The height is inside the fifth
    // row, where the list has no item.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, a.left + 60, a.top + 4 * kRowHeight + 5), RGB(0, 0, 0))
        << "the column line runs under the rows too";
    // Nothing is drawn across the right-aligned amounts: between the row
    // lines no text-coloured run is longer than one figure.
    const struct {
        int top;
        // The selected row's text is white on the highlight, so each row is searched in its own
        // text colour.
        COLORREF ink;
    } amountRows[] = {{a.top, RGB(0, 0, 0)}, {selectedTop, RGB(255, 255, 255)}};
    for (const auto& row : amountRows) {
        // The last pixel line of the row is left out because the grid line there is one long run.
        for (int y = row.top; y < row.top + kRowHeight - 1; ++y) {
            int run = 0, longest = 0;
            // The second column spans 60 to 130. Starting at 61 and ending before 129 keeps the
            // column lines on both sides out of the count.
            for (int x = a.left + 61; x < a.left + 129; ++x) {
                run = GetWindowPicturePixel(hwnd, x, y) == row.ink ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, 7) << "y = " << y;
        }
    }
    SaveWindowPng(host_.GetSafeHwnd(), ToolkitTestOutput("multi_column_list.png"));
}

TEST_F(ListPicture, CheckModeMarksTheSelectedRowWithTheIcon) {
    // Check mode is set before the rows are added and painted, so the first picture is already
    // drawn in it.
    list_.m_checkMode = 1;
    AddRows();
    PaintNow(host_.GetSafeHwnd());
    HWND hwnd = list_.GetSafeHwnd();
    const RECT a = Area();
    const int top = a.top + kRowHeight;
    EXPECT_EQ(GetWindowPicturePixel(hwnd, a.left + 40, top + 1), list_.m_backColor) << "no highlight in check mode";
    // The icon is looked for in the first 16 pixels of the selected row by its green. The same
    // area of the unselected row, one row higher, must have none.
    EXPECT_GT(CountPixels(hwnd, RECT{a.left, top, a.left + 16, top + 15}, RGB(0, 128, 0)), 10) << "the check mark";
    EXPECT_EQ(CountPixels(hwnd, RECT{a.left, a.top, a.left + 16, a.top + 15}, RGB(0, 128, 0)), 0);
    // The text starts 25 pixels further right: nothing dark before it.
    EXPECT_EQ(CountPixels(hwnd, RECT{a.left + 16, top + 2, a.left + 2 + kCheckTextIndent, top + 13}, RGB(0, 0, 0)), 0);
    // The search ends at 59, just before the black column line at 60, which would otherwise be
    // counted as text.
    EXPECT_GT(CountPixels(hwnd, RECT{a.left + 2 + kCheckTextIndent, top + 2, a.left + 59, top + 13}, RGB(0, 0, 0)), 5);
    SaveWindowPng(host_.GetSafeHwnd(), ToolkitTestOutput("check_mode_list.png"));
}

TEST_F(ListPicture, AnEmptyListShowsItsPictureCentred) {
    // Red appears nowhere else in the list, so every red pixel counted belongs to the picture.
    MemoryCanvas picture(20, 12, RGB(255, 0, 0));
    list_.m_emptyPicture = picture.CopyBitmap();
    PaintNow(host_.GetSafeHwnd());
    HWND hwnd = list_.GetSafeHwnd();
    const RECT a = Area();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    EXPECT_EQ(GetWindowPicturePixel(hwnd, cx, cy), RGB(255, 0, 0));
    // Exactly 240 pixels mean that the picture is neither cut off nor stretched, which the single
    // point at the centre could not show.
    EXPECT_EQ(CountPixels(hwnd, a, RGB(255, 0, 0)), 20 * 12) << "whole";
    SaveWindowPng(host_.GetSafeHwnd(), ToolkitTestOutput("empty_list.png"));
    AddRows();
    PaintNow(host_.GetSafeHwnd());
    EXPECT_EQ(CountPixels(hwnd, a, RGB(255, 0, 0)), 0) << "gone once a row exists";
}

}  // namespace
