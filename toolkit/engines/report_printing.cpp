// C3DReport's printing: the layout at printer resolution, column strips for
// a table wider than the page, pagination into the page table, the pages
// with their header block and footer, embedded children that print as a
// block or continue the page sequence themselves, and the return to the
// screen layout.
//
// Coordinates on a page are relative to the corner inside the left and top
// margins; the outermost report moves the viewport origin there.

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/typed_values.h"
#include "platform/base/clock.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/report_control.h"

namespace {

constexpr int kPrintMargin = 847;  // hundredths of a millimetre

}  // namespace

void C3DReport::AddPageRecord(int page, int strip, int row, int line) {
    if (m_pages.size() == m_pages.capacity()) m_pages.reserve(m_pages.capacity() + 10);
    m_pages.push_back(ReportPageRecord{page, strip, row, line});
}

void C3DReport::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (!dc || !info) return;
    m_dc = dc->m_hDC;
    m_printDC = dc;
    m_printInfo = info;
    m_printing = 1;
    LoadReportPrintFonts(m_dc);

    const int oldWidth = m_avgCharWidth, oldHeight = m_lineHeight;
    MeasureFont();
    if (m_owner && (oldWidth != m_avgCharWidth || oldHeight != m_lineHeight)) m_layoutInvalid = 1;

    m_printMargins = ComputePrintMargins(dc, kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin);
    m_printWidth = GetDeviceCaps(m_dc, HORZRES) - m_printMargins.left - m_printMargins.right;
    m_printBottom = GetDeviceCaps(m_dc, VERTRES) - m_printMargins.bottom - m_printMargins.top;
    m_rowsArea = RECT{0, 0, m_printWidth, m_printBottom};
    m_centreOffset = 0;
    m_printStrip = 0;
    m_stripFirstColumns.assign(1, 0);

    // The screen's scroll position does not apply to paper.
    const int vPos = m_vPos, hPos = m_hPos;
    m_vPos = m_hPos = 0;
    if (!m_created) {
        CreateReport(FALSE, kFrameNone, FALSE);
        Rebuild(TRUE, FALSE);
    } else if (!m_owner || m_layoutInvalid) {
        Rebuild(m_layoutInvalid || !m_dataLoaded, FALSE);
    } else {
        MeasureVariableRows();
    }
    m_vPos = m_hPos = 0;
    m_savedVPos = vPos;
    // After the layout: a report created just now has measured its fonts
    // only there.
    m_footerHeight = m_lineHeight + m_lineHeight / 2;
    m_savedHPos = hPos;
    if (m_displayFlags & kReportCentre && m_variableLines == 0 && !m_columns.empty()) {
        const int extra = m_printWidth - m_columns.back().left;
        if (extra > 0) m_centreOffset = extra / 2;
    }

    int h = m_headerHeight;
    if (!m_embedded) {
        m_cursor = new ReportPageCursor{GetCoverPageCount() + 1, m_headerHeight, m_printBottom - m_footerHeight, 0};
        info->m_lpUserData = m_cursor;
    } else {
        m_cursor = static_cast<ReportPageCursor*>(info->m_lpUserData);
        if (!m_cursor) return;
        h = m_cursor->headerHeight + m_headerHeight;
    }
    m_linesPerPage = std::max(1, (m_printBottom - h - m_footerHeight) / m_lineHeight);

    // Strips: a column that would end past the page's width starts one.
    for (int c = 0; c < m_columnCount; ++c) {
        const int first = m_stripFirstColumns.back();
        const int right = m_columns[c].left + m_columns[0].left - m_columns[first].left + m_columns[c].width;
        if (c > first && right > m_printWidth) m_stripFirstColumns.push_back(c);
    }
    const int strips = static_cast<int>(m_stripFirstColumns.size());
    const int heading = std::max(1, m_headingRow.lines);
    m_pages.clear();
    m_pages.reserve(static_cast<std::size_t>(
        ((strips - 1) * (m_totalLines - m_variableLines + heading) + m_totalLines + heading) / m_linesPerPage + 3));

    // An embedded report's title goes to the next page with its first rows
    // when they do not fit in the rest of this one.
    if (m_embedded && m_cursor->y > m_cursor->headerHeight) {
        int lead = 0, first = 0;
        while (first < m_rowCount && ReportRowKind(m_rows[first]) == kRowBlank) lead += m_rows[first++].lines;
        const int need = m_headerHeight + lead * m_lineHeight + (first < m_rowCount ? KeptHeight(first, 0, h) : 0);
        if (m_cursor->y + need > m_cursor->bottomLimit) {
            ++m_cursor->page;
            m_cursor->y = m_cursor->headerHeight;
        }
    }
    m_cursor->y += m_headerHeight;
    AddPageRecord(m_cursor->page, 0, 0, 1);
    int lastPage = m_cursor->page;
    for (int s = 0; s < strips; ++s) PaginateStrip(s, h, lastPage);
    AddPageRecord(0, 0, -1, 0);
    if (!m_embedded) {
        info->SetMaxPage(static_cast<UINT>(lastPage));
        info->m_nCurPage = 1;
    }
}

// One strip's rows into pages. A row that does not fit in the rest of a
// page moves whole to the next one and is counted there whole, so the pages
// hold what pagination counted; only a row taller than a page breaks inside.
void C3DReport::PaginateStrip(int strip, int h, int& lastPage) {
    ReportPageCursor& cursor = *m_cursor;
    auto newPage = [&](int stripIndex, int row, int line) {
        ++cursor.page;
        AddPageRecord(cursor.page, stripIndex, row, line);
        cursor.y = h;
    };
    const int heading = std::max(1, m_headingRow.lines);
    if (m_stripFirstColumns.size() > 1) {
        const int lines = strip == 0 ? m_totalLines + heading : m_totalLines - m_variableLines + heading;
        const int rows = lines - heading;
        if (lines < m_linesPerPage && cursor.y + rows * m_lineHeight > cursor.bottomLimit) newPage(strip, 0, 1);
    }
    for (int r = 0; r < m_rowCount; ++r) {
        const ReportRow& row = m_rows[r];
        const int kind = ReportRowKind(row);
        if (strip > 0 && IsVariable(kind)) continue;
        C3DPrintableObject* child = EmbeddedAt(r);
        if (kind == kRowEmbedded && child && child->PrintsAsBlock()) {
            if (cursor.y + row.lines * m_lineHeight > cursor.bottomLimit && cursor.y > h) newPage(0, r, 1);
            child->OnBeginPrinting(m_printDC, m_printInfo);
            cursor.y += row.lines * m_lineHeight;
        } else if (kind == kRowEmbedded && child) {
            // A page the child begins repeats this report's headers above its own.
            const int page = cursor.page;
            const int enclosing = cursor.headerHeight;
            cursor.headerHeight = h;
            child->OnBeginPrinting(m_printDC, m_printInfo);
            cursor.headerHeight = enclosing;
            if (cursor.page != page) AddPageRecord(page + 1, 0, r, 1);
        } else {
            // A heading goes to the next page with what it heads, and a table
            // that fits on a page is not split (KeptHeight).
            const int needed = KeptHeight(r, strip, h);
            if (cursor.y + needed > cursor.bottomLimit && cursor.y > h) newPage(strip, r, 1);
            for (int line = 0; line < row.lines; ++line) {
                if (cursor.y + m_lineHeight > cursor.bottomLimit && cursor.y > h) newPage(strip, r, line + 1);
                cursor.y += m_lineHeight;
            }
        }
        if (kind != kRowBlank) lastPage = cursor.page;
    }
    if (strip + 1 < static_cast<int>(m_stripFirstColumns.size())) {
        cursor.y += m_lineHeight;
        if (m_headingRow.lines > 0) cursor.y += m_headingRow.lines * m_lineHeight;
    }
}

BOOL C3DReport::KeepsWithNext(int row) { return IsHeading(ReportRowKind(m_rows[row])); }

// A row of a table: neither blank, nor text, nor embedded, nor a heading.
bool C3DReport::IsTableRow(int row) {
    const int kind = ReportRowKind(m_rows[row]);
    return kind != kRowBlank && !IsVariable(kind) && !KeepsWithNext(row);
}

// The rows from this one to the next blank, text or embedded row.
int C3DReport::TableHeight(int first) {
    int lines = 0;
    for (int r = first; r < m_rowCount; ++r) {
        const int kind = ReportRowKind(m_rows[r]);
        if (kind == kRowBlank || IsVariable(kind)) break;
        lines += m_rows[r].lines;
    }
    return lines * m_lineHeight;
}

// How much of the page a row needs below it, itself included, so that it
// does not stand parted from what belongs with it:
// - a heading (and the headings and blank rows under it) keeps its lead
//   text and the whole table it leads to, when all of that fits on a page;
//   otherwise the first row it heads;
// - the first row of a table keeps the whole table when it fits on a page;
// - any other row needs its own lines.
// A row after which a report that pages itself follows counts none of it.
int C3DReport::KeptHeight(int first, int strip, int pageTop) {
    const int room = m_cursor ? m_cursor->bottomLimit - pageTop : 0;
    const auto skipped = [&](int r) { return strip > 0 && IsVariable(ReportRowKind(m_rows[r])); };
    const auto height = [&](int r) {
        C3DPrintableObject* child = EmbeddedAt(r);
        if (child && !child->PrintsAsBlock()) return 0;
        return m_rows[r].lines * m_lineHeight;
    };
    const int own = m_rows[first].lines * m_lineHeight;
    if (IsTableRow(first)) {
        const bool starts = first == 0 || !IsTableRow(first - 1);
        const int table = starts ? TableHeight(first) : own;
        return table <= room ? table : own;
    }
    if (!KeepsWithNext(first)) return own;
    // The headings and the blank rows under them.
    int r = first, chain = 0;
    for (; r < m_rowCount; ++r) {
        if (skipped(r)) continue;
        if (!KeepsWithNext(r) && ReportRowKind(m_rows[r]) != kRowBlank) break;
        chain += height(r);
    }
    if (r >= m_rowCount) return chain;
    const int withFirst = chain + height(r);
    int whole = withFirst;
    if (IsTableRow(r)) {
        whole = chain + TableHeight(r);
    } else if (ReportRowKind(m_rows[r]) == kRowParagraph) {
        // The lead text, then a table's own headings and its rows.
        int t = r, lead = chain;
        for (; t < m_rowCount; ++t) {
            if (skipped(t)) continue;
            const int kind = ReportRowKind(m_rows[t]);
            if (kind != kRowBlank && (kind != kRowParagraph || KeepsWithNext(t))) break;
            lead += height(t);
        }
        for (; t < m_rowCount && KeepsWithNext(t) && !IsVariable(ReportRowKind(m_rows[t])); ++t) lead += height(t);
        if (t < m_rowCount && IsTableRow(t)) whole = lead + TableHeight(t);
    }
    if (whole <= room) return whole;
    return withFirst <= room ? withFirst : own;
}

void C3DReport::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!dc || !info || !m_printing) return;
    m_dc = dc->m_hDC;
    if (static_cast<int>(info->m_nCurPage) <= GetCoverPageCount()) {
        DrawCoverPage(dc, info);
        return;
    }
    CSelectedObject font(m_dc, FontForDC(m_fontRegular));
    if (m_hasAssignedRect)
        PrintIntoAssignedRect(info);
    else
        PrintOwnPage(info);
}

// Printed as a block inside a parent report or on a shared page: the header
// and then the rows from the first, as far as the rectangle reaches.
void C3DReport::PrintIntoAssignedRect(CPrintInfo* info) {
    RECT r = m_assignedRect;
    r.bottom = info->m_rectDraw.bottom;
    int offset = 0;
    if ((m_displayFlags & kReportCentre) && !m_columns.empty() && r.right - r.left > m_columns.back().left)
        offset = (r.right - r.left - m_columns.back().left) / 2;
    POINT origin{0, 0};
    GetViewportOrgEx(m_dc, &origin);
    SetViewportOrgEx(m_dc, origin.x + r.left + offset, origin.y + r.top, nullptr);
    const int height = r.bottom - r.top;
    DrawHeaderBlock(m_dc, 0);
    int y = m_headerHeight + 1;
    for (int row = 0; row < m_rowCount && y < height; ++row) y += DrawRow(y, row, 0, FALSE) * m_lineHeight;
    SetViewportOrgEx(m_dc, origin.x, origin.y, nullptr);
}

void C3DReport::PrintOwnPage(CPrintInfo* info) {
    ReportPageCursor* cursor = m_cursor;
    if (!cursor) return;
    const int page = static_cast<int>(info->m_nCurPage);
    POINT origin{0, 0};
    GetViewportOrgEx(m_dc, &origin);
    if (!m_embedded) {
        SetViewportOrgEx(m_dc, m_printMargins.left, m_printMargins.top, nullptr);
        cursor->y = 0;
    }
    // A narrow table stands centred on its page; its title, footer and page
    // number stand where every other page has them.
    const int tableShift = m_embedded ? 0 : m_centreOffset;
    // The page's record: the last one that does not begin after it.
    int k = -1;
    for (int i = 0; i < static_cast<int>(m_pages.size()) && m_pages[i].row >= 0; ++i) {
        if (m_pages[i].page <= page) k = i;
    }
    if (k < 0) {
        // An embedded report that begins on a later page: nothing of the
        // report it stands in follows it on this one.
        if (m_embedded)
            cursor->y = cursor->bottomLimit;
        else
            SetViewportOrgEx(m_dc, origin.x, origin.y, nullptr);
        return;
    }
    const ReportPageRecord rec = m_pages[k];
    const ReportPageRecord* next = m_pages[k + 1].row >= 0 ? &m_pages[k + 1] : nullptr;
    m_printStrip = rec.strip;

    const int saved = SaveDC(m_dc);
    RECT clip;
    GetClipBox(m_dc, &clip);
    const bool wholeChildPage = next && next->strip == rec.strip && next->row == rec.row && next->line == rec.line;
    if (!wholeChildPage && clip.top < cursor->y + m_headerHeight) DrawHeaderBlock(m_dc, cursor->y, tableShift);
    cursor->y += m_headerHeight;
    if (!m_embedded && clip.bottom > m_printBottom - m_footerHeight) DrawPageFooter(page);
    const int bottom = m_printBottom - m_footerHeight;
    IntersectClipRect(m_dc, 0, cursor->y, m_printWidth, bottom);
    if (tableShift != 0) SetViewportOrgEx(m_dc, m_printMargins.left + tableShift, m_printMargins.top, nullptr);
    GetClipBox(m_dc, &clip);
    const int limit = std::min(cursor->bottomLimit, static_cast<int>(clip.bottom));

    const int strips = static_cast<int>(m_stripFirstColumns.size());
    int s = rec.strip, r = rec.row, line = rec.line - 1;
    // A strip that begins the page has its heading row in the header block;
    // one that follows another on the page draws it below a blank line.
    bool stripStart = false;
    while (cursor->y < limit && s < strips) {
        if (r >= m_rowCount) {
            if (s + 1 >= strips) break;
            m_printStrip = ++s;
            r = line = 0;
            cursor->y += m_lineHeight;
            stripStart = true;
            continue;
        }
        const ReportRow& row = m_rows[r];
        const int kind = ReportRowKind(row);
        if (s > 0 && IsVariable(kind)) {
            ++r;
            continue;
        }
        C3DPrintableObject* child = EmbeddedAt(r);
        // A child that paginates itself goes on from this page to the next;
        // any other row the next page begins at is left to it.
        const bool continuesChild = kind == kRowEmbedded && child && !child->PrintsAsBlock();
        int end = -1;
        if (next && next->strip == s && next->row == r && !continuesChild) {
            // The next page begins here, or inside a row taller than a page.
            if (next->line - 1 <= line) {
                cursor->y = limit;
                break;
            }
            end = next->line - 1;
        }
        if (stripStart && m_headingRow.lines > 0) {
            if (cursor->y + m_headingRow.lines * m_lineHeight > clip.top) DrawRow(cursor->y, -1, 0, FALSE);
            cursor->y += m_headingRow.lines * m_lineHeight;
        }
        stripStart = false;
        if (kind == kRowEmbedded && child && child->PrintsAsBlock()) {
            const int rowBottom = cursor->y + (row.lines - line) * m_lineHeight;
            // One taller than a page is cut at the page's bottom.
            const bool pageTop = r == rec.row && s == rec.strip;
            if (rowBottom <= bottom || pageTop) {
                child->m_hasAssignedRect = 1;
                child->m_assignedRect = RECT{0, cursor->y, m_printWidth, rowBottom};
                child->OnPrint(m_printDC, info);
            }
            cursor->y = rowBottom;
        } else if (kind == kRowEmbedded && child) {
            child->OnPrint(m_printDC, info);
        } else {
            const int lines = (end < 0 ? row.lines : end) - line;
            if (cursor->y + lines * m_lineHeight > clip.top) DrawRow(cursor->y, r, line, FALSE, end);
            cursor->y += lines * m_lineHeight;
            if (end >= 0) {
                cursor->y = limit;
                break;
            }
        }
        ++r;
        line = 0;
    }
    RestoreDC(m_dc, saved);
    if (!m_embedded) SetViewportOrgEx(m_dc, origin.x, origin.y, nullptr);
}

// A line across the page above the footer, the date at the left in the
// regional settings' order (MM/DD/YY by default) and the page number at the
// right.
void C3DReport::DrawPageFooter(int page) {
    const int y = m_printBottom + m_lineHeight / 4 - m_footerHeight;
    MoveToEx(m_dc, 0, y, nullptr);
    LineTo(m_dc, m_printWidth, y);
    const LocalTime today = GetLocalTime();
    const std::string date = ShowShortDayDate(today.year, today.month, today.day);
    char number[32];
    std::snprintf(number, sizeof number, "Page %d", page);
    const COLORREF oldColor = SetTextColor(m_dc, RGB(0, 0, 0));
    const int oldMode = SetBkMode(m_dc, TRANSPARENT);
    TextOut(m_dc, 0, y + m_lineHeight / 4, date.c_str(), static_cast<int>(date.size()));
    SIZE extent{0, 0};
    GetTextExtentPoint32(m_dc, number, -1, &extent);
    TextOut(m_dc, m_printWidth - extent.cx, y + m_lineHeight / 4, number, -1);
    SetBkMode(m_dc, oldMode);
    SetTextColor(m_dc, oldColor);
}

void C3DReport::OnEndPrinting(CDC*, CPrintInfo* info) {
    m_printing = 0;
    m_dc = nullptr;
    m_printDC = nullptr;
    m_stripFirstColumns.assign(1, 0);
    m_printStrip = 0;
    m_pages.clear();
    m_pages.shrink_to_fit();
    for (HFONT font : m_printerFonts) DeleteObject(font);
    m_printerFonts.clear();
    for (int r = 0; r < m_rowCount; ++r) {
        C3DPrintableObject* child = EmbeddedAt(r);
        if (!child) continue;
        child->OnEndPrinting(nullptr, info);
        child->m_hasAssignedRect = 0;
    }
    m_vPos = m_savedVPos;
    m_hPos = m_savedHPos;
    if (!m_owner && m_hWnd) Rebuild(FALSE, FALSE);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (!m_embedded && m_cursor) {
        if (info && info->m_lpUserData == m_cursor) info->m_lpUserData = nullptr;
        delete m_cursor;
    }
    m_cursor = nullptr;
    m_printInfo = nullptr;
}
