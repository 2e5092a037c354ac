// C3DReport: layout (indentation, centring, fitting, variable rows, sorting),
// drawing (underlines, colours, the selection frame, sideways scrolling,
// embedded rows) and input (selection, keys, scrolling, row events).

#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/report_control.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "tests/toolkit/engines/report_test_support.h"

namespace {

// Or'd into a row's kind word beside the kind in the low bits. A click on a row without it changes
// no selection and raises no event.
constexpr int kSelectable = 0x100;

// Each test holds its SampleReport as a local, which is destructed before TearDown runs. The
// fixture therefore keeps the host frames by handle and destroys them itself, after the reports
// and before the base class cleans up.
class Report : public GraphEngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first. The report class must be registered before the first Show,
        // because SampleReport creates its window by that class name.
        GraphEngineTest::SetUp();
        RegisterReportClass();
    }
    void TearDown() override {
        for (HWND frame : frames_) DestroyWindow(frame);
        GraphEngineTest::TearDown();
    }
    // The first painting happens here, so the drawn list is filled already when this returns. A
    // test that looks at drawn cells calls Repaint first, to have the cells of one painting only.
    void Show(SampleReport& report, int width, int height) {
        report.Show(width, height);
        frames_.push_back(report.frame);
        PaintNow(report.frame);
    }
    // Repaints the report now and forgets what was drawn before.
    void Repaint(SampleReport& report) {
        // The drawing hooks only append. Without this, CellsOf would return the cells of earlier
        // paintings too, with the positions and fonts they had then.
        report.drawn.clear();
        InvalidateRect(report.GetSafeHwnd(), nullptr, TRUE);
        PaintNow(report.frame);
    }
    // Pixels are stored line by line, so (x, y) is at (y - top) * width + (x - left). Two pictures
    // compare equal only if their rectangles have the same size; SelectionFrameIsErasedExactly
    // also indexes into one by this rule.
    static std::vector<COLORREF> Picture(HWND hwnd, const RECT& r) {
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) pixels.push_back(GetWindowPicturePixel(hwnd, x, y));
        }
        return pixels;
    }
    // The message is sent, not posted, so its effects can be checked as soon as this returns. The
    // y is in client coordinates; tests pass RowTop(row) + 2 to be just inside a row.
    static void Click(SampleReport& report, int y, UINT msg = WM_LBUTTONDOWN) {
        SendMessage(report.GetSafeHwnd(), msg, 0, MAKELPARAM(40, y));
    }
    static void Key(SampleReport& report, UINT key) { SendMessage(report.GetSafeHwnd(), WM_KEYDOWN, key, 0); }
    // Detail rows with one amount each.
    static void AddDetails(SampleReport& report, int count, int kindWord = kRowDetailLine | kSelectable) {
        for (int i = 0; i < count; ++i)
            report.Add(kindWord, "Detail " + std::to_string(i), "", {std::to_string(i * 100)});
    }

    // Frames of the reports shown by the running test, in the order of their Show calls.
    std::vector<HWND> frames_;
};

TEST_F(Report, IndentsHeaderTextsByKind) {
    struct Case {
        std::vector<int> kinds;
        int indent2, indent6;  // in average character widths, from the kind-3 (or kind-2) text
        const char* why;
    };
    const Case cases[] = {
        {{3, 2, 6}, 2, 4, "under a heading: sub-headings by two, details by four"},
        {{2, 6}, 0, 2, "without a heading: sub-headings not, details by two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SampleReport report;
        for (int kind : c.kinds) report.Add(kind, "Kind " + std::to_string(kind), "", {"1"});
        Show(report, 500, 300);
        Repaint(report);
        // Left edge of the row's first label as it was drawn, or -1 if none was, which then fails
        // the comparisons below.
        auto leftOf = [&](int row) {
            for (const DrawnCell& d : report.CellsOf(*report.samples[row])) {
                if (d.header && d.column == 0) return static_cast<int>(d.rect.left);
            }
            return -1;
        };
        const int base = report.m_headerColumns[0].left;
        // Index of the kind-2 row: 1 when a kind-3 heading stands before it, else 0. The kind-6
        // row follows it in both cases.
        const int sub = c.kinds[0] == 3 ? 1 : 0;
        EXPECT_EQ(leftOf(sub) - base, c.indent2 * report.m_avgCharWidth);
        EXPECT_EQ(leftOf(sub + 1) - base, c.indent6 * report.m_avgCharWidth);
    }
}

TEST_F(Report, NarrowTableIsCentredUnlessItHasVariableRows) {
    SampleReport narrow;
    narrow.Add(3, "Total", "", {"1", "2"});
    Show(narrow, 600, 200);
    // The left of the last column entry serves as the table's width before centring.
    const int table = narrow.m_columns.back().left;
    EXPECT_GT(narrow.m_centreOffset, 0);
    // The frame takes two pixels on each side, hence the 4. A table 300 wide in this window gives
    // (600 - 4 - 300) / 2 = 148; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(narrow.m_centreOffset, (600 - 4 - table) / 2, 1);
    EXPECT_FALSE(IsWindowVisible(narrow.GetScrollBarCtrl(SB_HORZ)->GetSafeHwnd()));
    // Drawn at the offset: the first data text is right-aligned in its column.
    Repaint(narrow);
    EXPECT_GT(CountPixels(narrow.GetSafeHwnd(), RECT{table, 20, table + narrow.m_centreOffset, 190}, RGB(0, 0, 255)) +
                  CountPixels(narrow.GetSafeHwnd(), RECT{narrow.m_centreOffset, 20, table + narrow.m_centreOffset, 190},
                              RGB(255, 0, 0)),
              0);

    SampleReport withParagraph;
    withParagraph.Add(3, "Total", "", {"1", "2"});
    withParagraph.AddParagraph("A paragraph keeps the table at the left.");
    Show(withParagraph, 600, 200);
    EXPECT_EQ(withParagraph.m_centreOffset, 0);
}

TEST_F(Report, OverflowSmallerThanTheIndentedColumnNarrowsIt) {
    SampleReport report;
    report.Add(3, "A rather long heading text", "", {"123456"});
    report.Add(6 | kSelectable, "Detail", "", {"42"});
    Show(report, 700, 200);
    // Taken before the window shrinks, since the new layout overwrites the columns.
    const int natural = report.m_headerColumns[0].width;
    const int second = report.m_headerColumns[1].left;
    int widest = 0;
    for (int c = 0; c < report.m_columnCount; ++c) widest = std::max(widest, report.m_columns[c].width);
    // Fitting by the widest data column: an area 10 pixels too narrow for
    // it, the gap before it and the labels.
    const int area = widest + report.m_avgCharWidth + report.m_headerColumns[report.m_headerColumnCount].left - 10;
    // The two extra pixels are the frame's right edge, so that the rows area ends exactly at the
    // computed value. The assertion below checks this before anything relies on it.
    SetWindowPos(report.GetSafeHwnd(), nullptr, 0, 0, area + 2, 200, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(report.m_rowsArea.right, area);
    // The first label column gives up all ten missing pixels; what stands to its right keeps its
    // width and moves left by ten.
    EXPECT_EQ(report.m_headerColumns[0].width, natural - 10);
    EXPECT_EQ(report.m_headerColumns[1].left, second - 10);
    EXPECT_EQ(report.m_columns[0].left + report.m_columns[0].width, area) << "the column ends with the area";
}

TEST_F(Report, ATableTooWideForItsWindowFitsAtItsFirstLayout) {
    // No paragraph: the table would be centred were it narrower.
    SampleReport report;
    // This text alone sets the width of the labels, so that labels and values together do not fit
    // in 420 pixels.
    report.Add(3, "A heading as long as a sentence of the assumptions report", "", {"123456"});
    report.Add(6 | kSelectable, "Detail", "", {"42"});
    Show(report, 420, 200);
    EXPECT_EQ(report.m_centreOffset, 0);
    const ReportColumn& first = report.m_columns[0];
    EXPECT_LE(first.left + first.width, report.m_rowsArea.right) << "in view at once, not after a resize";
    EXPECT_GT(first.left, report.m_headerColumns[0].left) << "beside the labels";
}

TEST_F(Report, VariableRowsTakeTheLinesTheyNeed) {
    SampleReport report;
    report.Add(3, "Heading", "", {"1"});
    report.AddParagraph("");
    report.AddParagraph("A paragraph that is long enough to wrap over more than one line in a narrow report window.");
    report.AddGraph();
    report.Add(6 | kSelectable, "After", "", {"2"});
    Show(report, 300, 400);
    EXPECT_EQ(report.m_rows[1].lines, 0) << "an empty paragraph takes no line";
    EXPECT_GT(report.m_rows[2].lines, 1);
    const int graphLines = report.m_rows[3].lines;
    // The division drops the remainder and the added line makes up for it: a graph 150 high with
    // lines of 16 gets 150 / 16 + 1 = 10 lines. An exact multiple gets a spare line too, 160
    // giving 11, which leaves room for the pixel kept free above and below the graph.
    EXPECT_EQ(
        graphLines,
        report.graph->GetHeightForWidth(report.m_rowsArea.right - report.m_rowsArea.left) / report.m_lineHeight + 1);
    // The ones are the heading and the detail row. The empty paragraph adds nothing to either
    // total.
    EXPECT_EQ(report.m_totalLines, 1 + report.m_rows[2].lines + graphLines + 1);
    EXPECT_EQ(report.m_variableLines, report.m_rows[2].lines + graphLines);
}

// A report embedded in another is given the height it answers for the width
// it will be placed at, before it is: its paragraphs count the lines they
// wrap into over that width, not over the width its window has now.
TEST_F(Report, HeightForAWidthCountsTheParagraphsLinesOverThatWidth) {
    SampleReport report;
    // Set before Show, so that the report is already marked as embedded when it is created and
    // first laid out.
    report.m_embedded = 1;
    report.Add(3, "Heading", "", {"1"});
    report.AddParagraph("A paragraph that is long enough to wrap over more than one line in a narrow report window.");
    report.Add(6, "After", "", {"2"});
    Show(report, 600, 400);
    // Lines times line height plus the header, read from the current layout. It is a lambda
    // because it is evaluated again after the question and after the resize.
    const auto ownHeight = [&] { return report.m_totalLines * report.m_lineHeight + report.m_headerHeight; };
    const int wide = ownHeight();
    EXPECT_EQ(report.GetHeightForWidth(600), wide) << "at the width it has";
    const int narrow = report.GetHeightForWidth(200);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(ownHeight(), wide) << "asking changes nothing";
    SetWindowPos(report.GetSafeHwnd(), nullptr, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ownHeight(), narrow) << "the height it takes once placed at that width";
}

TEST_F(Report, WithoutRowsOnlyTheHeaderShows) {
    SampleReport report;
    AddDetails(report, 5);
    // GetRowCount still answers 5 while LayoutRows answers 0. The count that LayoutRows returns is
    // the one that must end up in m_rowCount.
    report.rowsLaidOut = 0;
    Show(report, 700, 200);
    EXPECT_EQ(report.m_rowCount, 0);
    EXPECT_EQ(report.m_totalLines, 0);
    // Just below the header, where the first row would be if there were one.
    Click(report, report.m_headerHeight + 3);
    EXPECT_EQ(report.m_selectedRow, -1);
    EXPECT_TRUE(report.events.empty());
    EXPECT_FALSE(IsWindowVisible(report.GetScrollBarCtrl(SB_VERT)->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(report.GetScrollBarCtrl(SB_HORZ)->GetSafeHwnd()));
    // The heading row is there; below it, only the background.
    EXPECT_GT(CountPixels(report.GetSafeHwnd(), RECT{0, 0, 700, report.m_headerHeight}, RGB(0, 0, 0)), 0);
    // Every pixel in the rectangle must be white. It leaves out the two-pixel frame, giving 698 -
    // 2 = 696 columns, and starts two pixels below the header because the header window is one
    // pixel taller than m_headerHeight.
    EXPECT_EQ(CountPixels(report.GetSafeHwnd(), RECT{2, report.m_headerHeight + 2, 698, 198}, RGB(255, 255, 255)),
              696 * (198 - report.m_headerHeight - 2));
}

TEST_F(Report, SortsRunsOfDetailRows) {
    struct Case {
        std::vector<std::pair<int, const char*>> rows;
        std::vector<const char*> sorted;
        const char* why;
    };
    // In the first case b and a change places, z ends the run by its kind, and c keeps its place
    // by its flag, so d, c and a are not sorted together. In the last, a changes places with the
    // first x while X stays between them, giving a, X, x: the sort need not keep equal texts in
    // their order.
    const Case cases[] = {
        {{{6, "b"}, {6, "a"}, {9, "z"}, {6, "d"}, {6 | 0x400, "c"}, {6, "a"}},
         {"a", "b", "z", "d", "c", "a"},
         "a run ends at another kind or at flag 0x400"},
        {{{9, "z"}, {6, "b"}, {6, "C"}, {6, "a"}}, {"z", "a", "b", "C"}, "a run reaching the last row, case ignored"},
        {{{6, "x"}, {6, "X"}, {6, "a"}}, {"a", "X", "x"}, "equal texts are not exchanged with each other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SampleReport report;
        for (const auto& [kind, text] : c.rows) report.Add(kind, text);
        Show(report, 400, 300);
        report.SortRowRuns(0, 0);
        std::vector<std::string> order;
        // Sorting rearranges m_rows and leaves the samples in the order of their adding, so the
        // result is read through the row objects. The cast holds because no embedded graph is
        // among these rows.
        for (int r = 0; r < report.m_rowCount; ++r)
            order.push_back(static_cast<SampleRow*>(report.m_rows[r].object)->header[0]);
        EXPECT_EQ(order, std::vector<std::string>(c.sorted.begin(), c.sorted.end()));
    }
}

TEST_F(Report, DetailBeforeATotalIsUnderlinedInItsDataCellsOnly) {
    SampleReport report;
    SampleRow& detail = report.Add(6 | kSelectable, "Detail", "", {"100", "200"}, 2);
    SampleRow& total = report.Add(9, "Total", "", {"300", "400"});
    Show(report, 600, 300);
    Repaint(report);
    for (const DrawnCell& d : report.CellsOf(detail)) {
        if (d.header) {
            EXPECT_EQ(d.font, report.m_fontBold) << "header cells are never underlined";
        } else {
            EXPECT_EQ(d.font, d.line == 1 ? report.m_fontUnderline : report.m_fontRegular)
                << "the last line's data cells";
        }
    }
    for (const DrawnCell& d : report.CellsOf(total)) {
        if (!d.header) {
            EXPECT_EQ(d.font, report.m_fontRegular) << "nothing greater follows";
        }
    }
    // The heading row is drawn from a SampleRow of its own, so its cells are recorded and found
    // like those of any other row.
    for (const DrawnCell& d : report.CellsOf(report.heading)) {
        if (!d.header) {
            EXPECT_EQ(d.font, report.m_fontBoldUnderline) << "the heading row";
        }
    }
    // A column without the underline flag keeps the plain font.
    report.m_columns[1].underline = 0;
    Repaint(report);
    for (const DrawnCell& d : report.CellsOf(detail)) {
        if (!d.header && d.line == 1) {
            EXPECT_EQ(d.font, d.column == 1 ? report.m_fontRegular : report.m_fontUnderline);
        }
    }
}

TEST_F(Report, LastHeaderTextRunsOnToTheFirstDataText) {
    SampleReport report;
    SampleRow& row = report.Add(6 | kSelectable, "A", "A header text far longer than its column", {"", "5"});
    report.Add(6 | kSelectable, "B", "x", {"1", "2"});
    // Taken out before Show, so that the first layout already works without kReportSizeHeaders and
    // the long text remains longer than its column.
    report.SetDisplayFlags(0x2F & ~kReportSizeHeaders);
    Show(report, 700, 300);
    Repaint(report);
    int dataLeft = -1, headerRight = -1;
    for (const DrawnCell& d : report.CellsOf(row)) {
        if (d.header && d.column == 1) headerRight = d.rect.right;
    }
    // Column 0 is empty; the first data text is in column 1, right-aligned.
    SIZE extent;
    HDC dc = GetDC(report.GetSafeHwnd());
    {
        // The text has to be measured in the font the data cell is drawn with, or the expected
        // edge would be off. The inner scope ends the selection before the DC is released.
        const CSelectedObject font(dc, report.m_fontRegular);
        GetTextExtentPoint32(dc, "5", 1, &extent);
    }
    ReleaseDC(report.GetSafeHwnd(), dc);
    // Right-aligned text starts at the column's right edge less its own width. For a column at 200
    // that is 60 wide and a text of 6, that is 254; with characters of 6 the label must then end
    // at 248.
    dataLeft = report.m_columns[1].left + report.m_columns[1].width - extent.cx;
    EXPECT_EQ(headerRight, dataLeft - report.m_avgCharWidth);
}

// Labels that wrap: the label column is no wider than a readable line, a
// longer label takes more lines of its row, and a row's long last text runs on over the empty columns after it
// rather than widening its column. Copy gives each label once, whole.
TEST_F(Report, WrappedLabelsTakeMoreLinesAndALongLastTextRunsOn) {
    SampleReport report;
    const std::string label = "A label of the assumptions report far longer than the column the values leave to it";
    const std::string note = "20.0 % of the first 2,500 contributed each year";
    SampleRow& longRow = report.Add(6 | kSelectable, "", label, {"1", "2"});
    report.Add(6 | kSelectable, "", "Short", {"3", "4"});
    // Only the first data cell has text, so the columns after it are free for the note to run
    // over.
    SampleRow& noteRow = report.Add(6 | kSelectable, "", "Grant", {note});
    // The labels of this test are in header column 1 and column 0 is empty, so column 1 is made
    // the indented one. This and the flags are set before the first layout.
    report.SetIndentedHeaderColumn(1);
    report.SetDisplayFlags(0x2F | kReportWrapLabels);
    Show(report, 700, 300);
    Repaint(report);
    EXPECT_LE(report.m_headerColumns[1].width, report.CharWidths(kWrapLabelMost));
    ASSERT_GT(report.m_rows[0].lines, 1);
    EXPECT_EQ(report.m_rows[1].lines, 1);
    // The 2 stands for the one-line rows "Short" and "Grant".
    EXPECT_EQ(report.m_totalLines, report.m_rows[0].lines + 2);
    std::vector<int> labelLines;
    for (const DrawnCell& d : report.CellsOf(longRow))
        if (d.header && d.column == 1) labelLines.push_back(d.line);
    // One label cell is drawn for each line of the row, so the label fills the height it was
    // given.
    EXPECT_EQ(static_cast<int>(labelLines.size()), report.m_rows[0].lines);

    HDC dc = GetDC(report.GetSafeHwnd());
    SIZE extent{};
    {
        const CSelectedObject font(dc, report.m_fontRegular);
        GetTextExtentPoint32(dc, note.c_str(), static_cast<int>(note.size()), &extent);
    }
    ReleaseDC(report.GetSafeHwnd(), dc);
    EXPECT_LT(report.m_columns[0].width, extent.cx) << "the long last text sizes no column";
    const ReportColumn& last = report.m_columns[report.m_columnCount - 1];
    for (const DrawnCell& d : report.CellsOf(noteRow))
        if (!d.header && d.column == 0) {
            EXPECT_EQ(d.rect.right, last.left + last.width) << "it runs on to the table's end";
        }
    const std::string copied = report.CopyText();
    EXPECT_NE(copied.find(label), std::string::npos);
    // The first and the last occurrence are the same one, so the label is there once. A label
    // copied in its wrapped pieces would not be found at all.
    EXPECT_EQ(copied.find(label), copied.rfind(label));
}

TEST_F(Report, RowsWithoutFlagsCannotBeSelected) {
    SampleReport report;
    report.Add(3, "Heading", "", {"1"});
    report.Add(6 | kSelectable, "Detail", "", {"2"});
    report.Add(6, "Plain", "", {"3"});
    Show(report, 400, 300);
    Click(report, report.RowTop(1) + 2);
    EXPECT_EQ(report.m_selectedRow, 1);
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].event, kRowSelected);
    Click(report, report.RowTop(2) + 2);
    EXPECT_EQ(report.m_selectedRow, 1) << "the previous selection stays";
    Click(report, report.RowTop(0) + 2);
    EXPECT_EQ(report.events.size(), 1u) << "no event";

    // Row 1 is still selected from the first click, and a double click on it adds exactly one
    // event.
    Click(report, report.RowTop(1) + 2, WM_LBUTTONDBLCLK);
    ASSERT_EQ(report.events.size(), 2u);
    EXPECT_EQ(report.events[1].event, kRowDoubleClicked);
    EXPECT_EQ(report.events[1].row, report.samples[1].get());
    // Row 1 remains selected, yet a double click elsewhere must not be reported for it.
    Click(report, report.RowTop(2) + 2, WM_LBUTTONDBLCLK);
    EXPECT_EQ(report.events.size(), 2u) << "not on the selected row";
}

TEST_F(Report, ArrowKeysMoveBetweenSelectableRowsAndScroll) {
    SampleReport report;
    AddDetails(report, 30);
    // Changed before Show, because the layout copies the kinds into the report's rows.
    report.kinds[29] = kRowDetailLine;  // the last row cannot be selected
    Show(report, 400, 200);
    // Leaves room to scroll, so that the steps of one line below are not swallowed by the limit.
    ASSERT_GT(report.m_vMax, 3);
    Key(report, VK_DOWN);
    EXPECT_EQ(report.m_vPos, 1) << "nothing selected: one line down";
    Key(report, VK_UP);
    EXPECT_EQ(report.m_vPos, 0) << "nothing selected: one line up";
    Click(report, report.RowTop(2) + 2);
    Key(report, VK_DOWN);
    EXPECT_EQ(report.m_selectedRow, 3);
    // Brings the last rows into view so that row 28 can be clicked. RowTop counts from the scroll
    // position, so it must be asked after the scrolling.
    Key(report, VK_END);
    EXPECT_EQ(report.m_vPos, report.m_vMax);
    Click(report, report.RowTop(28) + 2);
    ASSERT_EQ(report.m_selectedRow, 28);
    // Scrolls to the top and leaves the selection on row 28, now out of view.
    Key(report, VK_HOME);
    const int before = report.m_vPos;
    // Row 29 is not selectable, so there is no row to move to. The key scrolls from the present
    // position instead of jumping back to the selected row.
    Key(report, VK_DOWN);
    EXPECT_EQ(report.m_selectedRow, 28) << "the last selectable row";
    EXPECT_EQ(report.m_vPos, before + 1) << "scrolls one line";
}

TEST_F(Report, ScrollRequests) {
    SampleReport report;
    AddDetails(report, 60);
    // Five long texts in two of the rows make the table wider than the window, which gives the
    // horizontal bar a range to scroll.
    for (SampleRow* row : {report.samples[0].get(), report.samples[1].get()}) {
        for (int c = 0; c < 5; ++c) row->cells[c] = "A long amount text " + std::to_string(c);
    }
    Show(report, 300, 200);
    ASSERT_GT(report.m_hMax, 0);
    const HWND hwnd = report.GetSafeHwnd();
    // The low word is the scroll code and the high word the thumb position. Horizontal positions
    // count columns, vertical ones lines.
    SendMessage(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1), 0);
    EXPECT_EQ(report.m_hPos, 0) << "tracking the horizontal thumb does not scroll";
    SendMessage(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(report.m_hPos, 1);
    SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), 0);
    EXPECT_EQ(report.m_vPos, 4) << "tracking the vertical thumb scrolls";
    SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9999), 0);
    EXPECT_EQ(report.m_vPos, report.m_vMax) << "clamped";
    SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(99, 0), 0);
    EXPECT_EQ(report.m_vPos, report.m_vMax) << "an unknown code changes nothing";
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(report.GetScrollBarCtrl(SB_VERT)->GetSafeHwnd(), SB_CTL, &info);
    EXPECT_EQ(info.nPos, report.m_vPos);
}

TEST_F(Report, PageDownMovesByTheLinesBelowTheHeader) {
    SampleReport report;
    AddDetails(report, 60);
    Show(report, 700, 300);
    // Without a horizontal bar, the whole height below the header belongs to the rows, as the
    // heights computed below assume.
    ASSERT_EQ(report.m_hMax, 0);
    const int lh = report.m_lineHeight;
    struct Case {
        int lines;
        int moved;
        const char* why;
    };
    const Case cases[] = {{10, 10, "ten lines"}, {0, 1, "too short for a line"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The 4 is the frame, top and bottom. The extra half line must not count: ten and a half
        // lines page by 10. In the second case only the half line is left, no whole one, and the
        // page key must still move by 1.
        SetWindowPos(report.GetSafeHwnd(), nullptr, 0, 0, 700, 4 + report.m_headerHeight + c.lines * lh + lh / 2,
                     SWP_NOMOVE | SWP_NOZORDER);
        // Undoes the scrolling of the previous case, so that m_vPos equals the distance moved.
        Key(report, VK_HOME);
        Key(report, VK_NEXT);
        EXPECT_EQ(report.m_vPos, c.moved);
    }
}

TEST_F(Report, NavigationKeysAreRoutedToTheReport) {
    SampleReport report;
    AddDetails(report, 60);
    Show(report, 400, 200);
    // The virtual key codes from VK_PRIOR to VK_DOWN are consecutive: the paging keys, End, Home
    // and the four arrows. The messages name the frame as their window, not the report.
    for (UINT key = VK_PRIOR; key <= VK_DOWN; ++key) {
        MSG msg{};
        msg.hwnd = report.frame;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(report.RouteNavigationKey(&msg)) << key;
    }
    // The loop has left the report at some scroll position. Starting from the top, a position
    // above 0 can only come from the routed key.
    Key(report, VK_HOME);
    MSG down{};
    down.hwnd = report.frame;
    down.message = WM_KEYDOWN;
    down.wParam = VK_NEXT;
    report.RouteNavigationKey(&down);
    EXPECT_GT(report.m_vPos, 0) << "the key reached the report";
    MSG tab{};
    tab.hwnd = report.frame;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_FALSE(report.RouteNavigationKey(&tab));
    MSG up{};
    up.hwnd = report.frame;
    up.message = WM_KEYUP;
    up.wParam = VK_NEXT;
    EXPECT_FALSE(report.RouteNavigationKey(&up));
}

TEST_F(Report, ScrollToCellCentresItsRow) {
    SampleReport report;
    AddDetails(report, 80);
    Show(report, 400, 300);
    report.ScrollToCell(50, 0);
    // Rows can stand at whole lines only, so the row may miss the middle by up to one line.
    const int middle = (report.m_rowsArea.top + report.m_rowsArea.bottom) / 2;
    EXPECT_LE(std::abs(report.RowTop(50) - middle), report.m_lineHeight);
    // There are 80 rows; an index beyond them is treated as the last row rather than refused.
    report.ScrollToCell(500, 0);
    EXPECT_EQ(report.m_vPos, report.m_vMax) << "the row is held to the last";
}

TEST_F(Report, PictureOfTitlesHeadingKindsAndAnEmbeddedGraph) {
    SampleReport report;
    report.Add(3, "Income", "", {"1,000", "2,000"});
    report.Add(2, "Salaries", "", {"900", "1,800"});
    report.Add(6 | kSelectable, "Pat", "", {"900", "1,800"});
    report.AddGraph();
    report.Add(9, "Total", "", {"1,000", "2,000"});
    Show(report, 520, 420);
    PaintNow(report.frame);
    const HWND hwnd = report.GetSafeHwnd();
    EXPECT_TRUE(SaveWindowPng(report.frame, ToolkitTestOutput("report.png")));

    // The centred title in navy, the heading row black, its underline a
    // black run under the year texts.
    EXPECT_GT(CountPixels(hwnd, RECT{100, 0, 420, report.m_titleItems[0].rect.bottom + 2}, RGB(0, 0, 128)), 20);
    // The heading row is the last line of the header, below the titles.
    const int headingTop = report.m_headerHeight - report.m_lineHeight;
    int longestRun = 0;
    for (int y = headingTop; y < report.m_headerHeight + 2; ++y) {
        int run = 0;
        for (int x = report.m_columns[0].left; x < report.m_columns[0].left + report.m_columns[0].width; ++x) {
            // Counts black pixels side by side and starts again at any other colour. Strokes of
            // letters give short runs only, so a run of 20 must be the underline.
            run = GetWindowPicturePixel(hwnd, x, y) == RGB(0, 0, 0) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, 20) << "the heading row is underlined";
    // Kind colours in the header texts.
    const int left = report.m_headerColumns[0].left;
    const int right = report.m_headerColumns[1].left;
    EXPECT_GT(CountPixels(hwnd, RECT{left, report.RowTop(0), right, report.RowTop(1)}, RGB(255, 0, 0)), 10);
    EXPECT_GT(CountPixels(hwnd, RECT{left, report.RowTop(1), right, report.RowTop(2)}, RGB(0, 0, 255)), 10);
    EXPECT_GT(CountPixels(hwnd, RECT{left, report.RowTop(2), right, report.RowTop(3)}, RGB(0, 0, 0)), 10);
    // The graph one pixel inside its rows.
    RECT graphRect, reportRect;
    GetWindowRect(report.graph->GetSafeHwnd(), &graphRect);
    GetWindowRect(hwnd, &reportRect);
    EXPECT_TRUE(IsWindowVisible(report.graph->GetSafeHwnd()));
    // Window rectangles are compared with RowTop, which is in client coordinates. This works
    // because the report's client area starts at its window's corner, with the frame painted
    // inside it.
    EXPECT_EQ(graphRect.top - reportRect.top, report.RowTop(3) + 1);
    EXPECT_EQ(graphRect.bottom - reportRect.top, report.RowTop(4) - 1);
    // An embedded window is indented by three average characters from the left of the rows area.
    EXPECT_EQ(graphRect.left - reportRect.left, report.m_rowsArea.left + 3 * report.m_avgCharWidth);
}

TEST_F(Report, HeaderWindowStaysAboveTheScrolledRows) {
    SampleReport report;
    AddDetails(report, 40);
    Show(report, 400, 200);
    const HWND hwnd = report.GetSafeHwnd();
    const HWND header = report.m_headerWnd->GetSafeHwnd();
    for (int i = 0; i < 5; ++i) SendMessage(hwnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // Makes sure that each request moved one line; the checks on row 5 below depend on exactly
    // five.
    ASSERT_EQ(report.m_vPos, 5);
    Repaint(report);
    EXPECT_TRUE(SaveWindowPng(report.frame, ToolkitTestOutput("report_header_window.png")));

    RECT headerRect, reportRect;
    GetWindowRect(header, &headerRect);
    GetWindowRect(hwnd, &reportRect);
    EXPECT_EQ(headerRect.top, reportRect.top);
    EXPECT_EQ(headerRect.bottom - headerRect.top, report.m_headerHeight + 1);
    // The header window shows the navy title and the heading row's texts.
    EXPECT_GT(CountPixels(header, RECT{0, 0, 400, report.m_titleItems[0].rect.bottom}, RGB(0, 0, 128)), 20);
    EXPECT_GT(CountPixels(header, RECT{0, report.m_headerHeight - report.m_lineHeight, 400, report.m_headerHeight},
                          RGB(0, 0, 0)),
              20);
    // Right below it, the sixth row: the first five scrolled away under it.
    const std::vector<DrawnCell> sixth = report.CellsOf(*report.samples[5]);
    ASSERT_FALSE(sixth.empty());
    // With five lines scrolled away, row 5 starts at m_headerHeight + (5 - 5) * m_lineHeight,
    // right at the header's lower edge.
    EXPECT_EQ(sixth.front().rect.top, report.m_headerHeight);
    EXPECT_GT(CountPixels(hwnd, RECT{0, report.m_headerHeight + 2, 200, report.m_headerHeight + report.m_lineHeight},
                          RGB(0, 0, 0)),
              10);
}

TEST_F(Report, SelectionFrameIsErasedExactly) {
    SampleReport report;
    AddDetails(report, 8);
    Show(report, 400, 300);
    const HWND hwnd = report.GetSafeHwnd();
    // From the header down to two pixels below the last row, so that a frame reaching past its row
    // would still be in the picture.
    const RECT rows{0, report.m_headerHeight, 400, report.RowTop(8) + 2};
    const std::vector<COLORREF> before = Picture(hwnd, rows);
    Click(report, report.RowTop(2) + 2);
    PaintNow(report.frame);
    const std::vector<COLORREF> selected = Picture(hwnd, rows);
    EXPECT_NE(selected, before) << "the frame is drawn";
    // The frame's top line: inverted white is black.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, 100, report.RowTop(2)), RGB(0, 0, 0));
    EXPECT_TRUE(SaveWindowPng(report.frame, ToolkitTestOutput("report_selection.png")));
    Click(report, report.RowTop(5) + 2);
    PaintNow(report.frame);
    const RECT oldRow{0, report.RowTop(2), 400, report.RowTop(3)};
    // The old row in the coordinates of the first picture, which begins at the header's lower
    // edge. With a header of 60 and lines of 16, row 2 is at 92 in the window and at 32 in the
    // picture, where its first pixel has index 32 * 400 = 12800.
    const RECT oldRowInRows{0, report.RowTop(2) - report.m_headerHeight, 400, report.RowTop(3) - report.m_headerHeight};
    std::vector<COLORREF> expected;
    for (int y = oldRowInRows.top; y < oldRowInRows.bottom; ++y) {
        for (int x = 0; x < 400; ++x) expected.push_back(before[static_cast<std::size_t>(y) * 400 + x]);
    }
    EXPECT_EQ(Picture(hwnd, oldRow), expected) << "the old frame's pixels are as before";
}

TEST_F(Report, ScrollingByOneColumnMovesThePixelsAFullRepaintWouldDraw) {
    SampleReport report;
    for (int i = 0; i < 12; ++i) {
        // The bar binds tighter than the conditional, so rows 0, 4 and 8 are plain kind 7 and the
        // others are kind 6 with the selectable flag.
        report.Add(i % 4 == 0 ? 7 : 6 | kSelectable, "Row " + std::to_string(i), "",
                   {"Alpha " + std::to_string(i), "Beta", "Gamma " + std::to_string(i), "Delta", "Epsilon"});
    }
    Show(report, 330, 300);
    ASSERT_GT(report.m_hMax, 0);
    const int firstLeft = report.m_columns[0].left;
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this scrolls right by one column.
    SendMessage(report.GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_EQ(report.m_hPos, 1);
    report.drawn.clear();
    // Paints only what the scrolling itself left invalid. Invalidating everything here would hide
    // wrongly moved pixels, since the comparison below is with a full repaint.
    PaintNow(report.frame);
    EXPECT_TRUE(SaveWindowPng(report.frame, ToolkitTestOutput("report_scrolled.png")));
    const RECT client{0, 0, 330, report.m_rowsArea.bottom};
    const std::vector<COLORREF> scrolled = Picture(report.GetSafeHwnd(), client);
    Repaint(report);
    EXPECT_EQ(Picture(report.GetSafeHwnd(), client), scrolled);
    for (const DrawnCell& d : report.drawn) {
        if (!d.header && d.column == 1) {
            EXPECT_EQ(d.rect.left, firstLeft) << "column 1 stands where column 0 stood";
        }
    }
}

}  // namespace
