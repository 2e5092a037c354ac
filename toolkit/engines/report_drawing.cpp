// C3DReport's drawing: the paint, the body, the header block with its title
// items and heading row, the rows with their data and row-header cells, one
// cell with the report's own word wrap, the selection frame, and the child
// windows after a paint. Every routine draws on m_dc.

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/report_control.h"

namespace {

constexpr unsigned kNoLinesTextId = 30520;

// The comparisons are strict, so rectangles that only share an edge do not intersect: one ending
// at 10 and one starting at 10 give false.
bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Selects a font and a text colour for one scope (a null font leaves the
// current one).
class CellLook {
public:
    // The setters return the previous colour and mode, which the destructor puts back.
    CellLook(HDC dc, HFONT font, COLORREF color)
        : m_dc(dc), m_font(dc, font), m_oldColor(SetTextColor(dc, color)), m_oldMode(SetBkMode(dc, TRANSPARENT)) {}
    ~CellLook() {
        SetBkMode(m_dc, m_oldMode);
        SetTextColor(m_dc, m_oldColor);
    }
    // A copy would restore the old colour and mode a second time, at the end of the wrong scope.
    CellLook(const CellLook&) = delete;
    CellLook& operator=(const CellLook&) = delete;

private:
    HDC m_dc;
    CSelectedObject m_font;
    COLORREF m_oldColor;
    int m_oldMode;
};

}  // namespace

// Draw runs first in every case; the body follows only when data is loaded and no printing is
// under way. The body's routines take their device context from m_dc, so it has to be set before
// DrawBody and cleared before the paint context ends.
void C3DReport::Paint() {
    CPaintDC paint(m_hWnd);
    if (!paint.GetSafeHdc()) return;
    Draw(paint.GetSafeHdc());
    if (!m_dataLoaded || m_printing) return;
    m_dc = paint.GetSafeHdc();
    if (m_displayFlags & kReportCentre) SetViewportOrgEx(m_dc, m_centreOffset, 0, nullptr);
    // The clip rectangle is given in logical coordinates, so it must come after the origin is
    // moved: on a centred table it then shifts along with the rows.
    IntersectClipRect(m_dc, m_rowsArea.left, m_rowsArea.top, m_rowsArea.right, m_rowsArea.bottom);
    DrawBody();
    SetViewportOrgEx(m_dc, 0, 0, nullptr);
    if (!m_embedded) RefreshChildren(paint.m_ps.rcPaint);
    // DrawItem, DrawSelectionFrame and LabelLines test m_dc for null, so clearing it keeps them
    // off a context that is about to end.
    m_dc = nullptr;
}

// The clip box decides what is drawn. Without a header window the header block is painted here,
// and the top of the band is then moved to the header's foot so that DrawRows starts at the first
// line on view.
void C3DReport::DrawBody() {
    RECT clip;
    GetClipBox(m_dc, &clip);
    if (clip.top < m_headerHeight && !m_headerWnd) {
        DrawHeaderBlock(m_dc, 0);
        clip.top = m_headerHeight;
    }
    // A report with no lines shows a message in place of rows, red on screen and black on paper.
    // An empty message text draws nothing.
    if (m_totalLines == 0) {
        const std::string text = ToolkitString(kNoLinesTextId);
        if (text.empty()) return;
        CellLook look(m_dc, FontForDC(m_fontUnderline), m_printing ? RGB(0, 0, 0) : RGB(255, 0, 0));
        TextOut(m_dc, 2 * m_avgCharWidth, 5, text.c_str(), -1);
        return;
    }
    DrawRows(clip.top, clip.bottom);
}

// Works on any context by swapping it into m_dc and restoring the old one at the end. The yOffset
// moves the whole block down, while tableShift moves only the items at columns and the heading row
// sideways; the other title items stay where they are.
void C3DReport::DrawHeaderBlock(HDC dc, int yOffset, int tableShift) {
    const HDC saved = m_dc;
    m_dc = dc;
    RECT clip;
    GetClipBox(dc, &clip);
    // How far the first column now stands from its resting place. With the column at rest at 100
    // and scrolled to 70 the shift is -30: an item at 120 lands at 90, left of the resting edge,
    // and is dropped, while one at 150 lands at 120 and may be drawn.
    const int shift = m_columns.empty() ? 0 : ColumnLeft(0) - m_columns[0].left;
    for (ReportCell& item : m_titleItems) {
        // DrawItem reads the item's own rectangle, so it is moved in place. Without putting the
        // kept one back, the offsets would add up from one paint to the next.
        const RECT kept = item.rect;
        OffsetRect(&item.rect, 0, yOffset);
        bool draw = true;
        if (item.kind == kCellAtColumns) {
            OffsetRect(&item.rect, shift, 0);
            draw = !m_columns.empty() && item.rect.left >= m_columns[0].left && Intersects(item.rect, clip) &&
                   (!m_printing || item.rect.right <= m_printWidth);
            // Applied after the tests above, which compare positions in the table's own unshifted
            // coordinates.
            OffsetRect(&item.rect, tableShift, 0);
        }
        if (draw) DrawItem(0, item, FALSE, nullptr);
        item.rect = kept;
    }
    // DrawRow works out its horizontal positions from the columns, so the table shift has to go in
    // through the viewport origin. The heading sits at the foot of the block: a header 100 high
    // with two heading lines of 16 starts them at 68.
    if (m_headingRow.lines > 0) {
        POINT origin{0, 0};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + tableShift, origin.y, nullptr);
        DrawRow(m_headerHeight - m_headingRow.lines * m_lineHeight + yOffset, -1, 0, FALSE);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }
    m_dc = saved;
}

// Draws the header block on the header window's own context; DrawBody leaves the block out when
// that window exists.
void C3DReport::PaintHeaderWindow(HDC dc) {
    // While printing the layout is the printer's: the strip stays blank.
    if (m_printing) {
        RECT r;
        ::GetClientRect(m_headerWnd->GetSafeHwnd(), &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return;
    }
    Draw(dc);
    if (!m_dataLoaded) return;
    // The strip stands over a centred table as the rows do, so that each
    // heading line keeps to its column.
    if (m_displayFlags & kReportCentre) SetViewportOrgEx(dc, m_centreOffset, 0, nullptr);
    DrawHeaderBlock(dc, m_frameStyle == kFrameNone ? 0 : 2);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

void C3DReport::DrawRows(int top, int bottom) {
    const int first = std::max(0, m_vPos + (top - m_headerHeight) / m_lineHeight);
    if (first >= m_totalLines) return;
    int row = RowOfLine(first);
    if (row < 0) return;
    // The first row may begin above the band; this is the line inside it to start from. The loop
    // resets it to 0 for the rows that follow.
    int line = first - LinesBefore(row);
    int y = m_headerHeight + (first - m_vPos) * m_lineHeight;
    // The limit lies one line height below the band, so a line touching its bottom edge is not
    // missed.
    for (; row < m_rowCount && y < bottom + m_lineHeight; ++row, line = 0) {
        if (m_rows[row].lines <= line) continue;
        y += DrawRow(y, row, line, row == m_selectedRow) * m_lineHeight;
    }
}

// Draws a row from firstLine up to endLine, or to its last line when endLine is negative, and
// returns how many lines the caller has to move down. A negative rowIndex stands for the heading
// row. Data cells come before header cells on each line because the last label needs to know where
// the first text beside it starts.
int C3DReport::DrawRow(int y, int rowIndex, int firstLine, BOOL withSelection, int endLine) {
    const ReportRow& row = rowIndex < 0 ? m_headingRow : m_rows[rowIndex];
    const int kind = ReportRowKind(row);
    if (kind == kRowBlank) return 1;
    // Nothing is drawn for an embedded row, but its remaining lines are still counted so that the
    // rows below keep their place.
    if (kind == kRowEmbedded) return row.lines - firstLine;
    if (kind == kRowParagraph) {
        // The derived class fills the paragraph over the kind's font and
        // colour, as when its lines were measured.
        ReportCell cell;
        cell.kind = kCellWrapped;
        cell.font = m_fontRegular;
        cell.color = KindColor(kRowParagraph);
        cell.format = 0;
        GetCellText(kRowParagraph, row.object, 0, 0, cell);
        // Set again because the fill may have changed it, and DrawItem chooses the side edges and
        // the word wrap by kind.
        cell.kind = kCellWrapped;
        // The paragraph's own top, above y by the lines already scrolled past.
        cell.rect.left = m_kindIndent[kRowParagraph];
        // The paragraph is laid out whole each time and WrapText leaves out what lies above the
        // header. With y and header height at 40, lines of 16 and three lines scrolled past, the
        // top is 40 - 48 = -8: lines at -8, 8 and 24 are skipped and the fourth is drawn at 40.
        cell.rect.top = y - firstLine * m_lineHeight;
        cell.rect.bottom = cell.rect.top + row.lines * m_lineHeight;
        DrawItem(0, cell, FALSE, nullptr);
        return row.lines - firstLine;
    }

    RECT clip;
    GetClipBox(m_dc, &clip);
    const bool nextIsGreater = rowIndex >= 0 && rowIndex + 1 < m_rowCount && ReportRowKind(m_rows[rowIndex + 1]) > kind;
    // When scrolling by column, m_hPos is a column index and is clamped into range; the inner max
    // keeps the upper bound at 0 for a report without columns. Otherwise, on screen, the loop
    // starts at column 0 and the clip tests skip what is out of view.
    const int firstColumn = m_printing         ? m_stripFirstColumns[m_printStrip]
                            : m_scrollByColumn ? std::clamp(m_hPos, 0, std::max(0, m_columnCount - 1))
                                               : 0;
    // On paper a strip's columns end where the next strip's begin: a column
    // that would pass the page's edge prints in the next strip, not cut here.
    const int strips = static_cast<int>(m_stripFirstColumns.size());
    const int lastColumn =
        m_printing && m_printStrip + 1 < strips ? m_stripFirstColumns[m_printStrip + 1] : m_columnCount;
    const int end = endLine < 0 ? row.lines : std::min(endLine, row.lines);
    int line = firstLine;
    for (; line < end; ++line, y += m_lineHeight) {
        // Data cells first: the header text of the line may run on to them.
        int firstTextLeft = -1;
        const bool lastLine = line == row.lines - 1;
        for (int c = firstColumn; c < lastColumn; ++c) {
            const ReportColumn& column = m_columns[c];
            const int left = ColumnLeft(c);
            if (left + column.width < clip.left) continue;
            // Stopping here relies on the columns standing in rising order from left to right.
            if (left > clip.right) break;
            // The heading row is underlined on its last line in each column. Another row is
            // underlined there only before a row of greater kind, and only in columns that ask for
            // it.
            const bool underline = lastLine && (rowIndex < 0 || (nextIsGreater && column.underline));
            ReportCell cell;
            cell.kind = kCellAtRect;
            cell.rect = RECT{left, y, left + column.width, y + m_lineHeight};
            cell.font = kind == kRowBold ? (underline ? m_fontBoldUnderline : m_fontBold)
                                         : (underline ? m_fontUnderline : m_fontRegular);
            cell.color = KindColor(kind);
            cell.format = column.format;
            GetCellText(kind, row.object, c, line, cell);
            // A row's long last text runs on from its column's left over the
            // empty columns after it; the columns were sized without it.
            if (rowIndex >= 0 && line == 0 && RunsOn(row, c)) {
                const int last = lastColumn - 1;
                cell.rect.right = std::max<LONG>(cell.rect.right, ColumnLeft(last) + m_columns[last].width);
                // Right or centre alignment would place the text within the widened rectangle,
                // away from its own column.
                cell.format &= ~static_cast<UINT>(DT_RIGHT | DT_CENTER);
            }
            // A refusal skips both the drawing and the matching call after it, and the cell then
            // does not count as text beside the label.
            if (!BeforeDrawCell(m_dc, kind, row.object, c, line, cell)) continue;
            RECT textRect{};
            DrawItem(0, cell, FALSE, &textRect);
            // The measured text edge is used, not the column's: a right-aligned number may start
            // well inside its column, and the label can use that room.
            if (firstTextLeft < 0 && !cell.text.empty()) firstTextLeft = textRect.left;
            AfterDrawCell(m_dc, kind, row.object, c, line, cell);
        }
        for (int k = 0; k < m_headerColumnCount; ++k) {
            const ReportHeaderColumn& header = m_headerColumns[k];
            const int indent = k == m_indentedHeaderColumn ? m_kindIndent[kind % kReportKindCount] : 0;
            ReportCell cell;
            cell.kind = kCellAtRect;
            // When scrolling is not by column, m_hPos counts average character widths and the
            // header columns move with it. When scrolling by column, and on paper, they stand
            // still.
            cell.rect.left = header.left + indent - (m_scrollByColumn || m_printing ? 0 : m_hPos * m_avgCharWidth);
            // The indent moves the left edge only: a column at 10, 100 wide with an indent of 20,
            // runs from 30 to 110.
            cell.rect.right = cell.rect.left + header.width - indent;
            cell.rect.top = y;
            cell.rect.bottom = y + m_lineHeight;
            cell.font = m_fontBold;
            cell.color = KindColor(kind);
            cell.format = 0;
            const bool wrapped = (m_displayFlags & kReportWrapLabels) && k == m_headerColumnCount - 1 && rowIndex >= 0;
            GetHeaderText(kind, row.object, k, wrapped ? 0 : line, cell);
            if (wrapped && row.lines > 1) cell.text = LabelLine(cell, cell.rect.right - cell.rect.left, line);
            // The last label runs on to the first text beside it. On paper,
            // where nothing scrolls beneath it, a label with no text beside
            // it (a heading) runs on over the row's columns: a header column
            // narrowed to fit the page cuts no label that has room.
            if (k == m_headerColumnCount - 1 && !(cell.format & DT_RIGHT)) {
                int runTo = cell.rect.right;
                if (firstTextLeft >= 0)
                    runTo = firstTextLeft - m_avgCharWidth;
                else if (m_printing && lastColumn > firstColumn)
                    runTo = ColumnLeft(lastColumn - 1) + m_columns[lastColumn - 1].width;
                // The label never gets less than its own column. With its right edge at 110 and
                // characters 7 wide, text starting at 180 lets it run to 173, while text starting
                // at 112 would give 105 and the edge stays at 110.
                cell.rect.right = std::max<LONG>(cell.rect.right, runTo);
            }
            if (!BeforeDrawHeaderCell(m_dc, kind, row.object, k, line, cell)) continue;
            DrawItem(0, cell, FALSE, nullptr);
            AfterDrawHeaderCell(m_dc, kind, row.object, k, line, cell);
        }
    }
    // The frame inverts the pixels beneath it, so it has to come after the cells.
    if (withSelection) DrawSelectionFrame(rowIndex);
    return line - firstLine;
}

// Draws a cell, measures it, or both, and returns its number of lines. With measureOnly nothing is
// drawn; a non-null out receives the rectangle the text takes up. Without a device context, or
// when a cell to be drawn lies outside the clip box, it returns 0 and leaves out untouched. The
// cell's own rectangle is not changed.
int C3DReport::DrawItem(int yOffset, ReportCell& cell, BOOL measureOnly, RECT* out) {
    if (!m_dc) return 0;
    RECT r = cell.rect;
    // These two kinds take their side edges from the rows area, whatever the cell's rectangle
    // says; only its top and bottom count. A wrapped cell also gets the paragraph indent, the
    // pixel scroll and a margin of 2 on each side if there is room.
    if (cell.kind == kCellTitleLine || cell.kind == kCellWrapped) {
        const int indent = cell.kind == kCellWrapped ? m_kindIndent[kRowParagraph] : 0;
        const int scrolled = (cell.kind == kCellWrapped && !m_scrollByColumn) ? m_hPos * m_avgCharWidth : 0;
        r.left = m_rowsArea.left + indent - scrolled;
        r.right = m_rowsArea.right - scrolled;
        if (cell.kind == kCellWrapped && m_rowsArea.right - m_rowsArea.left > 4) {
            r.left += 2;
            r.right -= 2;
        }
    }
    if (measureOnly) r.bottom = r.top;
    if (yOffset > 0) OffsetRect(&r, 0, yOffset);
    if (!measureOnly) {
        RECT clip;
        GetClipBox(m_dc, &clip);
        if (!Intersects(r, clip)) return 0;
    }
    CellLook look(m_dc, FontForDC(cell.font), m_printing ? RGB(0, 0, 0) : cell.color);
    // DT_NOPREFIX keeps an ampersand in the data as a plain character instead of an underline
    // mark. Wrapping is decided from the combined format, so a cell of another kind that carries
    // DT_WORDBREAK wraps too.
    const UINT format = cell.format | (cell.kind == kCellWrapped ? DT_NOPREFIX | DT_WORDBREAK
                                                                 : DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    const bool wrapped = format & DT_WORDBREAK;
    auto draw = [&](RECT target) {
        if (wrapped) return WrapText(cell, target, format, false);
        ::DrawText(m_dc, cell.text.c_str(), -1, &target, format);
        return 1;
    };
    // With nobody asking for the measurements, the separate measuring pass is skipped.
    if (!out && !measureOnly) return draw(r);

    RECT computed = r;
    int lines;
    if (wrapped) {
        lines = WrapText(cell, r, format, true);
        computed.bottom = computed.top + lines * m_lineHeight;
    } else {
        ::DrawText(m_dc, cell.text.c_str(), -1, &computed, format | DT_CALCRECT);
        lines = 1;
    }
    // Measuring leaves the rectangle at the left edge, so it is moved to where the text is drawn:
    // text 60 wide in a cell of 100 moves by 40 when right-aligned and by 20 when centred. Wrapped
    // text keeps the full width, so its slack is 0.
    const int slack = (r.right - r.left) - (computed.right - computed.left);
    if (format & DT_RIGHT)
        OffsetRect(&computed, slack, 0);
    else if (format & DT_CENTER)
        OffsetRect(&computed, slack / 2, 0);
    if (out) *out = computed;
    if (!measureOnly) lines = draw(r);
    return lines;
}

// Lines are filled word by word while they fit; a word wider than the
// rectangle stands alone on its line. Lines above the header are not drawn.
std::vector<C3DReport::WrappedLine> C3DReport::SplitLines(const std::string& text, int width) {
    std::vector<WrappedLine> lines;
    if (text.empty() || width <= 0) return lines;
    auto extent = [&](std::size_t from, std::size_t to) {
        SIZE size{0, 0};
        GetTextExtentPoint32(m_dc, text.c_str() + from, static_cast<int>(to - from), &size);
        return static_cast<int>(size.cx);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        std::size_t end = start;
        std::size_t p = start;
        while (true) {
            std::size_t q = p;
            while (q < text.size() && text[q] != ' ' && text[q] != '\n') ++q;
            // The test needs something already accepted on the line. This lets a first word that
            // is too wide through, and without it such a word would never be consumed and the
            // outer loop would not end.
            if (q > p && end > start && extent(start, q) > width) break;
            end = q;
            if (q < text.size() && text[q] == ' ') {
                p = q + 1;
                continue;
            }
            break;
        }
        // Trailing blanks are left out of the shown range and its width, so they do not push
        // right-aligned or centred text aside. The next line still continues from end.
        std::size_t shown = end;
        while (shown > start && text[shown - 1] == ' ') --shown;
        lines.push_back(WrappedLine{start, shown, extent(start, shown)});
        pos = end;
        while (pos < text.size() && text[pos] == ' ') ++pos;
        // Just one line feed is taken per line, so two in a row leave an empty line between the
        // texts, while one at the very end adds none.
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

// Measuring and drawing share the same split, so the count returned is the number of lines drawing
// works through. Lines above the header are passed over but still advance y, which keeps the later
// ones in place.
int C3DReport::WrapText(const ReportCell& cell, const RECT& r, UINT format, bool measureOnly) {
    const std::string& text = cell.text;
    const int width = r.right - r.left;
    const std::vector<WrappedLine> lines = SplitLines(text, width);
    int y = r.top;
    for (const WrappedLine& line : lines) {
        if (!measureOnly && y >= m_headerHeight) {
            int x = r.left;
            if (format & DT_RIGHT)
                x = std::max<int>(r.left, r.right - line.width);
            else if (format & DT_CENTER)
                x = std::max<int>(r.left, r.left + (width - line.width) / 2);
            TextOut(m_dc, x, y, text.c_str() + line.start, static_cast<int>(line.end - line.start));
        }
        y += m_lineHeight;
    }
    return static_cast<int>(lines.size());
}

// A line past the label's last gives an empty string, so a row taller than its label shows blanks
// below it.
std::string C3DReport::LabelLine(const ReportCell& cell, int width, int line) {
    CSelectedObject font(m_dc, FontForDC(cell.font));
    const std::vector<WrappedLine> lines = SplitLines(cell.text, width);
    if (line < 0 || line >= static_cast<int>(lines.size())) return std::string();
    return cell.text.substr(lines[line].start, lines[line].end - lines[line].start);
}

// Counts the lines the last header column's label needs, with a minimum of 1. At least one header
// column must exist, since k indexes the last. Without a device context nothing can be measured
// and the row keeps its present count.
int C3DReport::LabelLines(int row) {
    const ReportRow& r = m_rows[row];
    if (!m_dc) return r.lines;
    const int kind = ReportRowKind(r);
    const int k = m_headerColumnCount - 1;
    const int indent = k == m_indentedHeaderColumn ? m_kindIndent[kind % kReportKindCount] : 0;
    // The cell as drawing fills it: the derived class may indent it.
    ReportCell cell;
    // The scroll position is left out because only the width matters here, and it must equal the
    // width DrawRow passes to LabelLine or the count and the drawn lines would differ.
    cell.rect.left = m_headerColumns[k].left + indent;
    cell.rect.right = cell.rect.left + m_headerColumns[k].width - indent;
    cell.font = m_fontBold;
    GetHeaderText(kind, r.object, k, 0, cell);
    if (cell.text.empty() || (cell.format & DT_RIGHT)) return 1;
    // A label with nothing beside it (a heading) runs on over the columns.
    bool besideText = false;
    // Asks for the first line of each column and stops at the first that has text.
    for (int c = 0; c < m_columnCount && !besideText; ++c) {
        ReportCell data;
        GetCellText(kind, r.object, c, 0, data);
        besideText = !data.text.empty();
    }
    if (!besideText) return 1;
    CSelectedObject font(m_dc, FontForDC(cell.font));
    return std::max<int>(1, static_cast<int>(SplitLines(cell.text, cell.rect.right - cell.rect.left).size()));
}

void C3DReport::DrawSelectionFrame(int row) {
    if (m_printing || row < 0 || row >= m_rowCount || !m_dc) return;
    const int first = LinesBefore(row);
    const int last = first + m_rows[row].lines - 1;
    if (m_rows[row].lines <= 0 || last < m_vPos) return;
    const int top = m_headerHeight + (first - m_vPos) * m_lineHeight;
    const int bottom = m_headerHeight + (last + 1 - m_vPos) * m_lineHeight - 1;
    const int left = m_rowsArea.left + 1;
    const int right = m_rowsArea.right - 1;
    const int oldMix = SetROP2(m_dc, R2_NOTXORPEN);
    // A row whose first line is scrolled away gets no top line; its sides then begin at the
    // header's foot.
    const bool topLine = first >= m_vPos && top >= m_headerHeight;
    if (topLine) {
        MoveToEx(m_dc, left, top, nullptr);
        LineTo(m_dc, right, top);
    }
    MoveToEx(m_dc, left, bottom, nullptr);
    LineTo(m_dc, right, bottom);
    // The sides run between the two lines, so no pixel is inverted twice.
    const int sideTop = topLine ? top + 1 : std::max(top, m_headerHeight);
    if (m_headerColumnCount > 0 || m_hPos > 0) {
        MoveToEx(m_dc, left, sideTop, nullptr);
        LineTo(m_dc, left, bottom);
    }
    // The right side appears only when there is nothing further to scroll to on the right.
    if (m_hMax == 0 || m_hPos == m_hMax) {
        // LineTo leaves out its end point, so the horizontal lines finish at right - 1, which is
        // where this side belongs. For the same reason it stops just above the bottom line.
        MoveToEx(m_dc, right - 1, sideTop, nullptr);
        LineTo(m_dc, right - 1, bottom);
    }
    SetROP2(m_dc, oldMix);
}

// Moves the frame without repainting any cells: the first call inverts the old frame away, the
// second puts the new one in. This works only while the scroll position and row layout are those
// the old frame was drawn with. A row of -1 is ignored, so either step can be left out.
void C3DReport::RedrawSelectionFrames(int eraseRow, int drawRow) {
    if (!m_hWnd || m_printing) return;
    const HDC saved = m_dc;
    m_dc = ::GetDC(m_hWnd);
    if (m_displayFlags & kReportCentre) SetViewportOrgEx(m_dc, m_centreOffset, 0, nullptr);
    // The clip starts at the header's foot, so inverting cannot touch the header.
    IntersectClipRect(m_dc, m_rowsArea.left, m_headerHeight, m_rowsArea.right, m_rowsArea.bottom);
    DrawSelectionFrame(eraseRow);
    DrawSelectionFrame(drawRow);
    ::ReleaseDC(m_hWnd, m_dc);
    m_dc = saved;
}

namespace {

// Above and below the painted band the child keeps what it shows; inside
// it, the child paints again, and so do its own children.
void RefreshChild(HWND child, const RECT& paintedInParent) {
    RECT placed;
    ::GetWindowRect(child, &placed);
    POINT origin{placed.left, placed.top};
    ::ScreenToClient(::GetParent(child), &origin);
    RECT inside = paintedInParent;
    OffsetRect(&inside, -origin.x, -origin.y);
    RECT client;
    ::GetClientRect(child, &client);
    RECT above{client.left, client.top, client.right, std::max(client.top, inside.top)};
    RECT below{client.left, std::min(client.bottom, inside.bottom), client.right, client.bottom};
    RedrawWindow(child, &above, nullptr, RDW_VALIDATE);
    RedrawWindow(child, &below, nullptr, RDW_VALIDATE);
    ::InvalidateRect(child, &inside, TRUE);
    for (HWND grandchild = ::GetWindow(child, GW_CHILD); grandchild;
         grandchild = ::GetWindow(grandchild, GW_HWNDNEXT)) {
        // At this level inside is already in the coordinates of the grandchild's parent, as the
        // next call expects.
        if (::IsWindowVisible(grandchild)) RefreshChild(grandchild, inside);
    }
}

}  // namespace

// Passes the painted band on to the embedded windows. The header window, the scroll bars and the
// size box are the report's own and are left out, as are hidden children. Both bars and the size
// box must exist by the time a report with embedded windows is painted.
void C3DReport::RefreshChildren(const RECT& painted) {
    if (!m_hasEmbedded) return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        if (m_headerWnd && child == m_headerWnd->GetSafeHwnd()) continue;
        if (child == m_hBar->GetSafeHwnd() || child == m_vBar->GetSafeHwnd() || child == m_sizeBox->GetSafeHwnd())
            continue;
        RefreshChild(child, painted);
    }
}
