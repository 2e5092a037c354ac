// C3DReport on screen: resizing, keys, the mouse, row selection, vertical
// and horizontal scrolling, bringing a cell into view, and the item buttons.

#include <algorithm>
#include <cstdlib>

#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/report_control.h"

namespace {}  // namespace

// Turns window messages into changes of scroll position and selection. Scroll requests from keys,
// the wheel, the bars and ScrollToCell end in ScrollVertically or ScrollHorizontally, which clamp
// them to m_vMax or m_hMax, move the pixels already drawn and invalidate what has to be painted
// again. Clicks and the up and down keys go through SelectLine, which turns a line into a row and
// tells whether the frame moves. The arithmetic divides by m_lineHeight and m_avgCharWidth, so the
// layout has to have measured the font first.
BOOL C3DReport::Create(const char*, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return C3DPrintableObject::Create(kReportClassName, windowName, style, rect, parent, id);
}

LRESULT C3DReport::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // RegisterReportClass copies the window class of the static control, whose own answer can be
    // HTTRANSPARENT; that would pass the mouse on to the window below and no click would arrive
    // here.
    if (msg == WM_NCHITTEST) return HTCLIENT;
    // The wheel scrolls three lines a notch; an embedded report leaves it to
    // the report around it.
    if (msg == WM_MOUSEWHEEL && !m_embedded) {
        // The high word is signed: -240 gives -2 notches and scrolls six lines down. The division
        // drops fractions, so a movement smaller than one notch scrolls nothing.
        const int notches = static_cast<short>(HIWORD(static_cast<DWORD>(wParam))) / WHEEL_DELTA;
        // Cut off at 0 here because ScrollVertically reads the position as a WORD, where -3 would
        // become 65533 and jump to the end.
        if (notches != 0) ScrollVertically(SB_THUMBPOSITION, std::max(0, m_vPos - 3 * notches));
        return 0;
    }
    return C3DPrintableObject::WindowProc(msg, wParam, lParam);
}

// Without this a dialog would take the arrow keys to move the focus between its controls.
UINT C3DReport::OnGetDlgCode() { return DLGC_WANTARROWS; }

void C3DReport::OnSize(UINT type, int cx, int cy) {
    C3DPrintableObject::OnSize(type, cx, cy);
    if (!m_dataLoaded) return;
    // A caller further up may already hold a DC in m_dc. Just the one fetched here is released and
    // cleared, so that an outer measurement keeps its own.
    const bool ownDC = !m_dc;
    if (ownDC) m_dc = ::GetDC(m_hWnd);
    SizeColumns(TRUE, FALSE);
    // The embedded objects take the width of the rows area as it is now.
    UpdateScrollBars(TRUE);
    // Labels wrapped anew over another width change the rows' lines.
    if (m_displayFlags & kReportWrapLabels) RefillLineMap();
    // Comes after the scroll bars and the wrapped labels, since placement reads both the rows area
    // and the line counts of the rows.
    PlaceEmbedded(nullptr);
    if (ownDC) {
        ::ReleaseDC(m_hWnd, m_dc);
        m_dc = nullptr;
    }
}

void C3DReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_PRIOR: ScrollVertically(SB_PAGEUP, 0); break;
    case VK_NEXT: ScrollVertically(SB_PAGEDOWN, 0); break;
    case VK_END: ScrollVertically(SB_BOTTOM, 0); break;
    case VK_HOME: ScrollVertically(SB_TOP, 0); break;
    // Sideways keys act as the scroll bar's arrows, so that a derived
    // report hears of them as of the bar.
    case VK_LEFT: OnHScroll(SB_LINEUP, 0, nullptr); break;
    case VK_RIGHT: OnHScroll(SB_LINEDOWN, 0, nullptr); break;
    // Up and down jump between selectable rows, and scroll by one line when there is none in that
    // direction.
    case VK_UP: SelectPreviousGroup(); break;
    case VK_DOWN: SelectNextGroup(); break;
    default: C3DPrintableObject::OnKeyDown(key, repeat, flags); break;
    }
}

// Lets the code around the report hand over a message before it is dispatched; TRUE means the
// report has had it and the caller should drop it.
BOOL C3DReport::RouteNavigationKey(const MSG* msg) {
    if (msg && msg->message == WM_MOUSEWHEEL && !m_embedded) {
        ::SendMessage(m_hWnd, msg->message, msg->wParam, msg->lParam);
        return TRUE;
    }
    // The codes from VK_PRIOR to VK_DOWN are consecutive and are just the eight keys that
    // OnKeyDown handles: paging, end, home and the four arrows.
    if (!msg || msg->message != WM_KEYDOWN || msg->wParam < VK_PRIOR || msg->wParam > VK_DOWN) return FALSE;
    // With Ctrl held down the key stays with the caller.
    if (GetKeyState(VK_CONTROL) < 0) return FALSE;
    ::SendMessage(m_hWnd, msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

// m_selectedLine follows the line asked for, while m_selectedRow moves only to a row that carries
// one of the kReportFlagMask bits. A line in a plain row therefore leaves the earlier row selected
// and its frame in place.
void C3DReport::SelectLine(int line, BOOL redraw) {
    if (line < 0 || line >= m_totalLines || line == m_selectedLine) return;
    m_selectedLine = line;
    const int old = m_selectedRow;
    const int row = RowOfLine(line);
    if (row >= 0 && (m_rows[row].kind & kReportFlagMask)) m_selectedRow = row;
    if (m_selectedRow != old && redraw) RedrawSelectionFrames(old, m_selectedRow);
}

void C3DReport::SelectNextGroup() {
    int next = -1;
    if (m_selectedRow >= 0) {
        // The search starts from the selected row; with nothing selected it is skipped and the key
        // just scrolls.
        for (int r = m_selectedRow + 1; r < m_rowCount && next < 0; ++r) {
            if (m_rows[r].kind & kReportFlagMask) next = r;
        }
    }
    if (next < 0) {
        ScrollVertically(SB_LINEDOWN, 0);
        return;
    }
    const int p = LinesBefore(next);
    if (p - m_vPos >= m_visibleLines) {
        ScrollVertically(SB_THUMBPOSITION, p + std::min(m_rows[next].lines, m_visibleLines) - m_visibleLines);
    } else if (p < m_vPos) {
        ScrollVertically(SB_THUMBPOSITION, p);
    }
    // Selected after the scroll, so that the frames are redrawn against the new m_vPos. The row's
    // first line is passed because SelectLine works from lines.
    SelectLine(p, TRUE);
}

void C3DReport::SelectPreviousGroup() {
    int previous = -1;
    if (m_selectedRow >= 0) {
        for (int r = m_selectedRow - 1; r >= 0 && previous < 0; --r) {
            if (m_rows[r].kind & kReportFlagMask) previous = r;
        }
    }
    if (previous < 0) {
        ScrollVertically(SB_LINEUP, 0);
        return;
    }
    const int p = LinesBefore(previous);
    if (p - m_vPos >= m_visibleLines)
        ScrollVertically(SB_THUMBPOSITION, p - m_visibleLines + 1);
    else if (p < m_vPos)
        ScrollVertically(SB_THUMBPOSITION, p);
    SelectLine(p, TRUE);
}

void C3DReport::OnLButtonDown(UINT flags, POINT p) {
    ::SetFocus(m_hWnd);
    if (p.y <= m_headerHeight || p.y >= m_rowsArea.bottom - m_rowsArea.top) return;
    const int line = (p.y - m_headerHeight) / m_lineHeight + m_vPos;
    if (line >= m_totalLines) return;
    const int old = m_selectedRow;
    SelectLine(line, TRUE);
    // A click is reported only when it moved the selection, and after the move, so the handler
    // finds the new row selected. Clicking the selected row again reports nothing.
    if (m_selectedRow != old && m_selectedRow >= 0) {
        const ReportRow& row = m_rows[m_selectedRow];
        OnRowClick(m_hWnd, kRowSelected, flags, MAKELONG(p.x, p.y), ReportRowKind(row), row.object);
    }
}

void C3DReport::OnLButtonDblClk(UINT flags, POINT p) {
    if (m_selectedRow < 0) return;
    if (p.y <= m_headerHeight || p.y >= m_rowsArea.bottom - m_rowsArea.top) return;
    const int line = (p.y - m_headerHeight) / m_lineHeight + m_vPos;
    // The first click of the pair has already gone through OnLButtonDown. If it fell on a row that
    // can't be selected, the selection is still elsewhere and nothing is reported; a line past the
    // end gives -1, which can't match either.
    if (RowOfLine(line) != m_selectedRow) return;
    const ReportRow& row = m_rows[m_selectedRow];
    OnRowClick(m_hWnd, kRowDoubleClicked, flags, MAKELONG(p.x, p.y), ReportRowKind(row), row.object);
}

void C3DReport::OnMouseMove(UINT, POINT p) {
    bool drillDown = false;
    // The mouse may cross the window before the font has been measured, when there is no line
    // height to divide by.
    if (p.y > m_headerHeight && m_lineHeight > 0) {
        const int visible = (p.y - m_headerHeight) / m_lineHeight;
        if (visible < m_visibleLines && visible < static_cast<int>(m_lineMap.size())) {
            const int row = m_lineMap[visible];
            drillDown = row >= 0 && (m_rows[row].kind & kReportDrillDown);
        }
    }
    HCURSOR cursor = drillDown ? LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kZoomCursorId)) : nullptr;
    // The window class has no cursor of its own, so the one set here stays. The arrow also stands
    // in when the zoom cursor can't be loaded.
    SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
}

void C3DReport::OnVScroll(UINT code, UINT pos, CScrollBar*) { ScrollVertically(code, static_cast<int>(pos)); }
// The bar pointer goes unused, which is why OnKeyDown can call this with nullptr.
void C3DReport::OnHScroll(UINT code, UINT pos, CScrollBar*) { ScrollHorizontally(code, static_cast<int>(pos)); }

void C3DReport::ScrollVertically(UINT code, int thumb) {
    // At least one line, so that paging still moves in a window too low for a whole line.
    const int page = std::max(1, (m_rowsArea.bottom - m_rowsArea.top - m_headerHeight) / m_lineHeight);
    int change = 0;
    switch (code) {
    case SB_LINEUP: change = -1; break;
    case SB_LINEDOWN: change = 1; break;
    case SB_PAGEUP: change = -page; break;
    case SB_PAGEDOWN: change = page; break;
    case SB_TOP: change = -m_vPos; break;
    case SB_BOTTOM: change = m_vMax - m_vPos; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: change = static_cast<WORD>(thumb) - m_vPos; break;
    default: break;
    }
    // Each request becomes a difference and is clamped here, so a line down at the end or a thumb
    // value past m_vMax comes to no change and returns before anything is drawn.
    const int next = std::clamp(m_vPos + change, 0, std::max(0, m_vMax));
    change = next - m_vPos;
    if (change == 0) return;
    RECT pending{};
    // The rectangle still waiting to be painted is read before the pixels move and invalidated
    // again at the very end, after UpdateWindow, so that it is drawn once more at the new
    // position.
    const bool hadPending = GetUpdateRect(m_hWnd, &pending, FALSE);
    RECT band{m_rowsArea.left, m_headerHeight, m_rowsArea.right, m_rowsArea.bottom};
    // A centred table stands m_centreOffset to the right of the rows area, and the moving band has
    // to follow it.
    if (m_displayFlags & kReportCentre) OffsetRect(&band, m_centreOffset, 0);
    ScrollWindow(m_hWnd, 0, -change * m_lineHeight, &band, &band);
    m_vPos = next;
    if (!m_embedded && m_vBar->GetSafeHwnd()) {
        // The bar's answer may come back through the window procedure.
        const BOOL guard = m_inUpdateScrollBars;
        // While this is set UpdateScrollBars returns at once. The earlier value is put back
        // instead of 0, so that an outer guard stays in force.
        m_inUpdateScrollBars = 1;
        SetScrollPos(m_vBar->GetSafeHwnd(), SB_CTL, m_vPos, TRUE);
        m_inUpdateScrollBars = guard;
    }
    RefillLineMap();
    RECT exposed = band;
    // The strip laid bare is as high as the distance scrolled. For a band from 40 to 400 and three
    // lines of 16, scrolling down exposes 352 to 400 and scrolling up 40 to 88.
    if (change > 0)
        exposed.top = std::max<LONG>(band.top, band.bottom - change * m_lineHeight);
    else
        exposed.bottom = std::min<LONG>(band.bottom, band.top - change * m_lineHeight);
    PlaceEmbedded(m_hasEmbedded ? &exposed : nullptr);
    ::UpdateWindow(m_hWnd);
    if (hadPending) ::InvalidateRect(m_hWnd, &pending, TRUE);
}

// A position counts columns when m_scrollByColumn is set and average character widths otherwise;
// m_hMax is in the same unit.
void C3DReport::ScrollHorizontally(UINT code, int thumb) {
    int change = 0;
    switch (code) {
    case SB_LINEUP: change = -1; break;
    case SB_LINEDOWN: change = 1; break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
        int page = 0;
        if (m_scrollByColumn) {
            // A page is the number of columns that end inside the rows area, counted from the
            // first one shown.
            for (int c = m_hPos; c < m_columnCount && ColumnLeft(c) + m_columns[c].width <= m_rowsArea.right; ++c)
                ++page;
        } else if (!m_columns.empty()) {
            page = (m_rowsArea.right - m_columns[0].left) / m_avgCharWidth;
        }
        page = std::max(1, page);
        change = code == SB_PAGEUP ? -page : page;
        break;
    }
    case SB_THUMBPOSITION: change = static_cast<WORD>(thumb) - m_hPos; break;
    default: break;  // the thumb only follows while it is dragged
    }
    const int next = std::clamp(m_hPos + change, 0, std::max(0, m_hMax));
    change = next - m_hPos;
    if (change == 0) return;
    RECT pending{};
    const bool hadPending = GetUpdateRect(m_hWnd, &pending, FALSE);
    int dx = -change * m_avgCharWidth;
    if (m_scrollByColumn && !m_columns.empty()) {
        const int last = static_cast<int>(m_columns.size()) - 1;
        // Scrolling by column moves as far as the two left edges are apart: with edges at 100, 180
        // and 300, going from column 0 to 2 gives -200. The last entry of m_columns is the table's
        // end.
        dx = m_columns[std::min(m_hPos, last)].left - m_columns[std::min(next, last)].left;
    }
    m_hPos = next;
    if (m_visibleLines > 0) ScrollBandsSideways(dx);
    for (int r = 0; r < m_rowCount; ++r) {
        if (auto* child = dynamic_cast<C3DReport*>(EmbeddedAt(r))) {
            // Embedded reports have no bars and follow this one, each held to its own range. One
            // that is already there returns without drawing.
            child->ScrollHorizontally(SB_THUMBPOSITION, std::min(m_hPos, child->m_hMax));
        }
    }
    if (!m_embedded && m_hBar->GetSafeHwnd()) SetScrollPos(m_hBar->GetSafeHwnd(), SB_CTL, m_hPos, TRUE);
    if (m_headerWnd && m_headerWnd->GetSafeHwnd()) ::InvalidateRect(m_headerWnd->GetSafeHwnd(), nullptr, TRUE);
    if (hadPending) ::InvalidateRect(m_hWnd, &pending, TRUE);
}

// Moves the pixels of the scrolling part sideways in bands of consecutive
// lines; lines that must be drawn whole are repainted, embedded rows (and
// paragraphs when scrolling by column) stay where they are.
void C3DReport::ScrollBandsSideways(int dx) {
    RECT area = m_rowsArea;
    // Scrolling by column leaves the header columns in place, so the moving part starts where they
    // end.
    if (m_scrollByColumn) area.left = m_headerColumns[m_headerColumnCount].left;
    const int offset = (m_displayFlags & kReportCentre) ? m_centreOffset : 0;
    auto scrollBand = [&](int top, int bottom) {
        if (bottom <= top) return;
        RECT band{area.left + offset, top, area.right + offset, bottom};
        ScrollWindow(m_hWnd, dx, 0, &band, &band);
    };
    auto repaint = [&](int top, int bottom) {
        RECT band{area.left + offset, top, area.right + offset, bottom};
        ::InvalidateRect(m_hWnd, &band, TRUE);
    };
    // The title items placed by the columns and the heading row move too.
    scrollBand(m_hscrollBandTop, m_headerHeight);
    int bandTop = -1;
    for (int i = 0; i < m_visibleLines; ++i) {
        const int y = m_headerHeight + i * m_lineHeight;
        const int row = i < static_cast<int>(m_lineMap.size()) ? m_lineMap[i] : -1;
        const int kind = row >= 0 ? ReportRowKind(m_rows[row]) : kRowBlank;
        const bool whole = kind == kRowSubHeadingWhole || (kind == kRowSubHeading && m_repaintKind2);
        const bool still = kind == kRowEmbedded || (kind == kRowParagraph && m_scrollByColumn);
        if (!whole && !still) {
            if (bandTop < 0) bandTop = y;
            continue;
        }
        // Closes the band above a line that breaks it. With a header of 40, lines of 16 and the
        // fourth of six lines embedded, the bands are 40 to 88 and 104 to 136.
        if (bandTop >= 0) scrollBand(bandTop, y);
        bandTop = -1;
        if (whole) repaint(y, y + m_lineHeight);
    }
    if (bandTop >= 0) scrollBand(bandTop, std::min<int>(area.bottom, m_headerHeight + m_visibleLines * m_lineHeight));
}

void C3DReport::ScrollToCell(int row, int column) {
    if (m_visibleLines <= 0 || m_embedded || m_rowCount <= 0) return;
    row = std::clamp(row, 0, m_rowCount - 1);
    column = std::clamp(column, 0, std::max(0, m_columnCount - 1));
    if (m_vMax > 0) {
        const int above = std::max(0, ((m_rowsArea.bottom - m_rowsArea.top) / 2 - m_headerHeight) / m_lineHeight);
        const int target = std::max(0, LinesBefore(row) + (m_rows[row].lines - 1) / 2 - above);
        ScrollVertically(SB_THUMBPOSITION, target);
    }
    if (m_hMax > 0 && m_columnCount > 0) {
        const int middle = (m_rowsArea.left + m_rowsArea.right) / 2;
        // How far from the middle the column would start if first were the leading column, by the
        // same sum as in ColumnLeft.
        auto distance = [&](int first) {
            return std::abs(m_columns[column].left + m_columns[0].left - m_columns[first].left - middle);
        };
        // Starts with the column itself leading and steps back while that brings it nearer the
        // middle. With edges 100 apart from 100 on and the middle at 300, column 4 ends up with
        // column 2 leading.
        int candidate = std::min(column, m_hMax);
        while (candidate > 0 && distance(candidate - 1) < distance(candidate)) --candidate;
        // Scrolling by character, the column becomes its character position.
        const int position = m_scrollByColumn
                                 ? candidate
                                 : std::min(m_hMax, (m_columns[candidate].left - m_columns[0].left) / m_avgCharWidth);
        ScrollHorizontally(SB_THUMBPOSITION, position);
    }
}

// Item buttons.

void C3DReport::SetSelection(short item) {
    // -1 stands for no choice yet and counts as the first item, so choosing the first item on a
    // fresh report rebuilds nothing.
    if (m_selectedItem == -1) m_selectedItem = GetFirstItem();
    if (item == m_selectedItem) return;
    const short old = static_cast<short>(m_selectedItem);
    m_selectedItem = item;
    // Before CreateReport the choice is merely kept; the first build then reads it.
    if (!m_created) return;
    if (m_hasItemButtons) m_itemButtons.MoveSelection(*this, old, item);
    Rebuild(TRUE, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

BOOL C3DReport::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int first = GetItemButtonId(0);
    // Relies on consecutive button ids. With the default ids, control 100 and three items, the
    // range is 101 to 103, and 102 selects the second item.
    if (m_hasItemButtons && id >= first && id < GetItemButtonId(GetItemCount())) {
        SetSelection(static_cast<short>(id + GetFirstItem() - first));
        // The parent gets the same command once the selection has changed, so it can already ask
        // for the new item.
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, WM_COMMAND, wParam, lParam);
    }
    return FALSE;
}

// The header window.

IMPLEMENT_DYNAMIC(C3DHeaderWnd, CWnd)

void C3DHeaderWnd::OnPaint() {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a report, because they validate the window;
    // otherwise Windows would go on sending WM_PAINT.
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (dc && m_report) m_report->PaintHeaderWindow(dc);
    EndPaint(m_hWnd, &ps);
}

// Reporting the erase as done keeps the default fill away, so the old header stays up until
// OnPaint draws over it.
BOOL C3DHeaderWnd::OnEraseBkgnd(CDC*) { return TRUE; }
