// C3DReport: construction, creation, the rebuild and its layout steps,
// column sizing, variable rows, the scroll ranges and bars, embedded
// objects, and sorting runs of detail rows.

#include <algorithm>
#include <cctype>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/engines/report_control.h"

// Turns what the virtual operations supply into a laid out table and keeps its geometry current.
// Rebuild leads the way: load the data, measure the font, take counts, titles and rows, size the
// columns, work out the scroll ranges and fill the line map, each step using sizes left by earlier
// ones. Row heights are counted in text lines, and m_lineMap ties the lines on screen to rows.
// Bars, visible area and wrapped rows depend on one another, which UpdateScrollBars settles in two
// passes. On screen m_dc is borrowed just for measuring; a printing rebuild uses the one already
// set.
IMPLEMENT_DYNAMIC(C3DReport, C3DPrintableObject)

const char* const kReportClassName = "OReportClass";

namespace {

constexpr COLORREF kReportBlack = RGB(0, 0, 0);
constexpr COLORREF kReportBlue = RGB(0, 0, 255);
constexpr COLORREF kReportRed = RGB(255, 0, 0);

// Texts compared without regard to case; bytes of multi-byte characters
// compare as they are, so their order stays that of the characters.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Goes through unsigned char because tolower is undefined for the negative values a plain
        // char may hold.
        const auto ux = static_cast<unsigned char>(x), uy = static_cast<unsigned char>(y);
        return (ux < 0x80 ? std::tolower(ux) : ux) < (uy < 0x80 ? std::tolower(uy) : uy);
    });
}

}  // namespace

void RegisterReportClass() {
    WNDCLASS existing;
    // A class that is already registered is left alone, so this can be called before each window
    // is created.
    if (GetClassInfo(AfxGetInstanceHandle(), kReportClassName, &existing)) return;
    WNDCLASS wc;
    // Starting from the static control's class takes over its window procedure and extra bytes;
    // name, owner, style and cursor are then replaced.
    if (!GetClassInfo(nullptr, WC_STATIC, &wc)) return;
    wc.lpszClassName = kReportClassName;
    // CS_DBLCLKS is what makes Windows send the double-click message that OnLButtonDblClk waits
    // for. The class belongs to this module, so the system's global flag is dropped.
    wc.style = (wc.style & ~CS_GLOBALCLASS) | CS_DBLCLKS;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = nullptr;  // the report sets its cursor itself
    RegisterClass(&wc);
}

C3DReport::C3DReport() {
    // The slots are packed. Kinds 1 to 4 use slot kind - 1, kind 5 has none, and kinds 6 to 9 use
    // slot kind - 2; KindColor has to keep to the same mapping.
    m_kindColors[0] = kReportBlack;  // 1
    m_kindColors[1] = kReportBlue;   // 2
    m_kindColors[2] = kReportRed;    // 3
    m_kindColors[3] = kReportBlack;  // 4
    m_kindColors[4] = kReportBlack;  // 6
    m_kindColors[5] = kReportBlue;   // 7
    m_kindColors[6] = kReportRed;    // 8
    m_kindColors[7] = kReportBlack;  // 9
    m_backColor = RGB(255, 255, 255);
    // The bar objects exist from the start but have no windows until CreateReport, which is why
    // their users test GetSafeHwnd and not the pointer.
    m_hBar = std::make_unique<CScrollBar>();
    m_vBar = std::make_unique<CScrollBar>();
    m_sizeBox = std::make_unique<CScrollBar>();
}

C3DReport::~C3DReport() {
    // Rows and the objects they own go while the report's window still exists; the window follows,
    // if its handle is still valid.
    ClearLayout();
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

COLORREF C3DReport::KindColor(int kind) const {
    // On paper each kind prints black, whatever colours are set for the screen.
    if (m_printing) return kReportBlack;
    switch (kind) {
    case 1: return m_kindColors[0];
    case 2: return m_kindColors[1];
    case 3: return m_kindColors[2];
    case 4: return m_kindColors[3];
    case 6: return m_kindColors[4];
    case 7: return m_kindColors[5];
    case 8: return m_kindColors[6];
    case 9: return m_kindColors[7];
    default: return kReportBlack;
    }
}

// Gives null for a row out of range or of another kind, so callers can run it over the whole
// table. The kind is all that vouches for the type behind the void pointer: a row marked as
// embedded must hold a C3DPrintableObject.
C3DPrintableObject* C3DReport::EmbeddedAt(int row) const {
    if (row < 0 || row >= m_rowCount || ReportRowKind(m_rows[row]) != kRowEmbedded) return nullptr;
    return static_cast<C3DPrintableObject*>(m_rows[row].object);
}

void C3DReport::CreateReport(BOOL hasItemButtons, WORD staticStyle, BOOL rebuildNow) {
    // A report printed without a window of its own is created for printing
    // only: no bars and no header window.
    if (m_created || (m_owner && !m_printing) || (!m_hWnd && !m_printing)) return;
    m_hasItemButtons = hasItemButtons;
    if (m_hasItemButtons) {
        // The ids come from the virtual GetItemButtonId, the same source OnCommand uses to
        // recognise them.
        m_itemButtons.Attach(*this, [this](int i) { return GetItemButtonId(static_cast<short>(i)); });
    }
    if (!m_embedded && m_hWnd) {
        SetStyle(staticStyle, DT_NOPREFIX);
        RECT r;
        ::GetClientRect(m_hWnd, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        m_sizeBox->CreateEx(
            0, WC_SCROLLBAR, "",
            WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 0, w,
            h, m_hWnd, 0);
        // Both bars are created hidden and at a provisional size; UpdateScrollBars places them and
        // shows them once a range is known.
        m_vBar->CreateEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_CLIPSIBLINGS | SBS_VERT | SBS_RIGHTALIGN, 0, 0, w, h,
                         m_hWnd, 0);
        m_hBar->CreateEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_CLIPSIBLINGS | SBS_HORZ | SBS_BOTTOMALIGN, 0, 0, w, h,
                         m_hWnd, 0);
        // Created with no height, as the header isn't measured yet; UpdateScrollBars gives it its
        // size.
        m_headerWnd = std::make_unique<C3DHeaderWnd>(this);
        m_headerWnd->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, w, 0, m_hWnd, 0);
    } else {
        SetStyle(m_embedded ? kFrameNone : staticStyle, DT_NOPREFIX);
    }
    m_fontRegular = GetToolkitFont(0);
    m_fontUnderline = GetToolkitFont(1);
    m_fontBold = GetToolkitFont(3);
    m_fontBoldUnderline = GetToolkitFont(4);
    // Has to be set before the rebuild, which gives up early on a report that isn't created.
    m_created = 1;
    if (rebuildNow) Rebuild(TRUE, TRUE);
}

void C3DReport::ClearLayout() {
    // m_dataLoaded is set once a build is complete, so the objects are deleted only for a table
    // that was fully laid out. With m_ownsRowObjects set, each row must hold a null or a CObject
    // of its own.
    if (m_ownsRowObjects && m_dataLoaded) {
        for (int r = 0; r < m_rowCount; ++r) delete static_cast<CObject*>(m_rows[r].object);
    }
    m_rows.clear();
    m_rowCount = 0;
    m_columns.clear();
    m_columnCount = 0;
    m_titleItems.clear();
    m_headingRow = ReportRow{nullptr, kRowBold, 0};
    m_dataLoaded = 0;
    m_hasEmbedded = 0;
    m_cacheRow = -1;
}

void C3DReport::Rebuild(BOOL reset, BOOL redraw) {
    if (m_owner && !m_printing) return;
    // On screen the rebuild borrows a DC and gives it back at each exit; while printing, m_dc has
    // been set beforehand and must outlast this call.
    const bool ownDC = !m_printing && m_hWnd;
    if (ownDC) m_dc = ::GetDC(m_hWnd);

    // The old selection frame goes with the old layout.
    if (m_selectedRow >= 0 && m_dataLoaded && ownDC) RedrawSelectionFrames(m_selectedRow, -1);
    m_selectedLine = m_selectedRow = -1;
    if (reset) ClearLayout();
    if (!m_created) {
        if (ownDC) ::ReleaseDC(m_hWnd, m_dc);
        m_dc = nullptr;
        return;
    }
    CWaitCursor wait;
    // The positions are set to 0 for the layout and put back at the end, cut to the new ranges, so
    // that a rebuild keeps the reader's place where it can.
    const int vPos = m_vPos, hPos = m_hPos;
    std::fill(std::begin(m_kindIndent), std::end(m_kindIndent), 0);
    if (reset) BuildReport(m_dataLoaded);
    MeasureFont();
    m_totalLines = 0;
    m_vPos = m_hPos = 0;
    ComputeRowsArea();

    if (reset) {
        m_rows.assign(static_cast<std::size_t>(std::max(0, GetRowCount())), ReportRow{});
        m_columnCount = std::max(0, GetColumnCount());
        m_headerColumnCount = std::clamp(GetHeaderLineCount(), 1, kReportMaxHeaderColumns);
        // One entry more than there are columns: the left edge of the last one is the right end of
        // the table, and the widths below are taken from neighbouring edges.
        m_columns.assign(static_cast<std::size_t>(m_columnCount) + 1, ReportColumn{});
    }
    m_titleItems.clear();
    m_titleHeight = 0;
    m_headingRow = ReportRow{nullptr, kRowBold, 0};
    MeasureRows(m_dc);
    ComputeHeaderHeight();
    // Worked out a second time because the number of visible lines depends on the header height,
    // which is known only now.
    ComputeRowsArea();

    if (!(m_displayFlags & kReportSizeHeaders)) {
        for (int i = 0; i < m_headerColumnCount; ++i) {
            // Columns that aren't sized by their text get their width from the edges, less a gap
            // of one character: edges 100 and 180 with characters of 8 give 72.
            m_headerColumns[i].width = m_headerColumns[i + 1].left - m_headerColumns[i].left - m_avgCharWidth;
        }
    }
    if (!(m_displayFlags & kReportSizeColumns)) {
        for (int c = 0; c < m_columnCount; ++c)
            m_columns[c].width = m_columns[c + 1].left - m_columns[c].left - m_avgCharWidth;
    }

    if (reset) {
        const int capacity = static_cast<int>(m_rows.size());
        const int used = capacity > 0 ? LayoutRows(m_rows.data(), capacity) : 0;
        // LayoutRows may use fewer rows than were set aside. The clamp also holds off a larger
        // answer: the default returns 30, which becomes 10 when GetRowCount gives 10.
        m_rowCount = std::clamp(used, 0, capacity);
        m_hasEmbedded = std::any_of(m_rows.begin(), m_rows.begin() + m_rowCount,
                                    [](const ReportRow& row) { return ReportRowKind(row) == kRowEmbedded; });
    }
    m_cacheRow = -1;
    PlaceEmbedded(nullptr);
    // Indents come before the sizing, since MeasureCellWidth adds them to the header column's
    // width.
    if (m_displayFlags & kReportIndentByKind) IndentByKind();
    SizeColumns(redraw, TRUE);
    ApplyCentring();
    if (m_printing)
        MeasureVariableRows();
    else
        UpdateScrollBars(redraw);

    m_vPos = std::min(vPos, m_vMax);
    if (!m_embedded && m_vMax > 0 && m_vBar->GetSafeHwnd()) SetScrollPos(m_vBar->GetSafeHwnd(), SB_CTL, m_vPos, TRUE);
    m_hPos = std::min(hPos, m_hMax);
    if (!m_embedded && m_hMax > 0 && m_hBar->GetSafeHwnd()) SetScrollPos(m_hBar->GetSafeHwnd(), SB_CTL, m_hPos, TRUE);
    // The map is filled from the restored m_vPos; the one made during the layout was for position
    // 0.
    RefillLineMap();
    if (reset) {
        // Set before OnReportBuilt, so that an override finds the report loaded.
        m_dataLoaded = 1;
        OnReportBuilt();
        m_layoutInvalid = 0;
    }
    // Placed once more, now that line counts, bars and scroll position are final.
    PlaceEmbedded(nullptr);
    if (ownDC) ::ReleaseDC(m_hWnd, m_dc);
    if (ownDC) m_dc = nullptr;
}

void C3DReport::MeasureFont() {
    if (!m_dc) return;
    TEXTMETRIC tm;
    {
        CSelectedObject font(m_dc, FontForDC(m_fontBold));
        GetTextMetrics(m_dc, &tm);
    }
    m_avgCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    m_maxCharWidth = std::max<int>(1, tm.tmMaxCharWidth);
    // Never below 1, like the character widths, because scrolling and layout divide by them. On
    // screen a line gets one pixel more: a height of 13 without external leading gives 14.
    m_lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading + (m_printing ? 0 : 1));
    m_pixelsPerInchX = GetDeviceCaps(m_dc, LOGPIXELSX);
    m_pixelsPerInchY = GetDeviceCaps(m_dc, LOGPIXELSY);
}

void C3DReport::ComputeRowsArea() {
    if (m_printing || !m_hWnd) return;
    ::GetClientRect(m_hWnd, &m_rowsArea);
    if (!m_embedded && m_frameStyle != kFrameNone) {
        m_rowsArea.left += 2;
        m_rowsArea.top += 2;
        // On a side with a scroll bar the bar's width is taken off further down, so the frame's
        // two pixels are left out there.
        if (m_vMax <= 0) m_rowsArea.right -= 2;
        if (m_hMax <= 0) m_rowsArea.bottom -= 2;
    }
    if (!m_embedded) {
        if (m_vMax > 0) m_rowsArea.right -= GetSystemMetrics(SM_CXVSCROLL);
        if (m_hMax > 0) m_rowsArea.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    // Counts one line more than fit whole, for the one cut off at the bottom. A height of 200 with
    // a header of 40 and lines of 16 gives 176 / 16 = 11.
    m_visibleLines = std::max(0, (m_rowsArea.bottom + m_lineHeight - m_headerHeight - m_rowsArea.top) / m_lineHeight);
    if (m_lineMap.size() < static_cast<std::size_t>(m_visibleLines)) m_lineMap.resize(m_visibleLines);
    // This empties the map, so RefillLineMap has to follow before rows are looked up in it.
    std::fill(m_lineMap.begin(), m_lineMap.end(), -1);
    ApplyCentring();
}

// A narrow table without variable rows stands in the middle: the offset is
// half the room left, and the rows area ends at the table's right end. The
// offset belongs to the area, so it is worked out wherever the area is.
void C3DReport::ApplyCentring() {
    if (m_printing) return;
    m_centreOffset = 0;
    m_centreCut = 0;
    if (!(m_displayFlags & kReportCentre) || m_variableLines > 0 || m_columns.empty()) return;
    const int extra = (m_rowsArea.right - m_rowsArea.left) - m_columns.back().left;
    if (extra <= 0) return;
    m_centreOffset = extra / 2;
    m_centreCut = extra;
    // An area of 500 and a table of 400 give an offset of 50 and cut 100 off the right. With the
    // cut made there is no room left over, so a second call on the same area would reset the
    // offset to 0; ComputeRowsArea has to renew the area first.
    m_rowsArea.right -= extra;
}

void C3DReport::ComputeHeaderHeight() {
    int start = m_titleItems.empty() ? (m_frameStyle == kFrameNone ? 0 : 2) : m_titleItems.back().rect.bottom;
    // Items placed at a rectangle or at the columns don't advance m_titleHeight, so the last item
    // may end above it; the lower of the two counts.
    start = std::max(start, m_titleHeight);
    // A start of 30 and two heading lines of 16 make 62 on screen; print adds a quarter line,
    // giving 66.
    m_headerHeight = start + m_headingRow.lines * m_lineHeight + (m_printing ? m_lineHeight / 4 : 0);
    m_hscrollBandTop = m_headerHeight;
    for (const ReportCell& item : m_titleItems) {
        // From the first item placed by the columns down to the end of the header, the strip has
        // to move along when ScrollBandsSideways shifts the columns.
        if (item.kind == kCellAtColumns) {
            m_hscrollBandTop = item.rect.top;
            break;
        }
    }
    if (m_frameStyle != kFrameNone) m_hscrollBandTop += 2;
}

int C3DReport::AddTextItem(int cellKind, const std::string& text, const RECT& rect, UINT format, COLORREF color,
                           HFONT font) {
    ReportCell item;
    item.kind = cellKind;
    item.text = text;
    item.rect = rect;
    item.format = format;
    item.color = m_printing ? 0 : color;
    item.font = font ? font : GetToolkitFont(4);
    int height = 0;
    if (m_dc) {
        CSelectedObject selected(m_dc, FontForDC(item.font));
        SIZE extent{0, 0};
        // An empty text is measured as a space, so that a blank title line keeps its height.
        GetTextExtentPoint32(m_dc, text.empty() ? " " : text.c_str(), -1, &extent);
        height = extent.cy;
    }
    // The item goes at the running title height, whatever top and bottom the caller gave; left and
    // right are kept.
    item.rect.top = m_titleHeight;
    item.rect.bottom = m_titleHeight + height;
    // An item at a rectangle or at the columns doesn't move the running height on, so the next
    // item starts at the same level beside it.
    if (cellKind != kCellAtRect && cellKind != kCellAtColumns) m_titleHeight = item.rect.bottom;
    m_titleItems.push_back(item);
    return static_cast<int>(m_titleItems.size()) - 1;
}

// Rebuild blanks the heading row just before MeasureRows and reads its line count just after, so
// during a rebuild this has to be called from there.
void C3DReport::SetCellSource(int lines, void* object) { m_headingRow = ReportRow{object, kRowBold, lines}; }

void C3DReport::CopyViewState(const C3DReport& other) {
    m_selectedItem = other.m_selectedItem;
    m_displayFlags = other.m_displayFlags;
    m_indentedHeaderColumn = other.m_indentedHeaderColumn;
}

// Only the flag changes here; the indents are worked out at the next Rebuild.
void C3DReport::SetIndentByKind(BOOL on) {
    if (on)
        m_displayFlags |= kReportIndentByKind;
    else
        m_displayFlags &= ~kReportIndentByKind;
}

// The flag lives in the row, so a rebuild with reset drops it. It can't be set from LayoutRows
// either, because m_rowCount is still 0 then; OnReportBuilt is late enough.
void C3DReport::SetRowDrillDown(int row, BOOL on) {
    if (row < 0 || row >= m_rowCount) return;
    if (on)
        m_rows[row].kind |= kReportDrillDown;
    else
        m_rows[row].kind &= ~kReportDrillDown;
}

void C3DReport::IndentByKind() {
    bool heading = false, subHeading = false;
    for (int r = 0; r < m_rowCount; ++r) {
        const int kind = ReportRowKind(m_rows[r]);
        heading = heading || kind == 3 || kind == 8 || kind == 9;
        subHeading = subHeading || kind == 2 || kind == 7;
    }
    std::fill(std::begin(m_kindIndent), std::end(m_kindIndent), 0);
    const int step = 2 * m_avgCharWidth;
    // Levels follow what the table contains. With characters of 8 and headings present, kinds 2
    // and 7 move in by 16 and kinds 4 to 6 by 32; with subheadings alone, kinds 4 to 6 move by 16.
    if (heading) {
        m_kindIndent[2] = m_kindIndent[7] = step;
        m_kindIndent[4] = m_kindIndent[5] = m_kindIndent[6] = 2 * step;
    } else if (subHeading) {
        m_kindIndent[4] = m_kindIndent[5] = m_kindIndent[6] = step;
    }
}

int C3DReport::MeasureCellWidth(bool header, int column, const ReportRow& row) {
    const int kind = ReportRowKind(row);
    int widest = 0;
    for (int line = 0; line < row.lines; ++line) {
        ReportCell cell;
        // The font is set before the text is asked for, so an override can replace it and the
        // measurement follows.
        cell.font = header || kind == kRowBold ? m_fontBold : m_fontRegular;
        if (header)
            GetHeaderText(kind, row.object, column, line, cell);
        else
            GetCellText(kind, row.object, column, line, cell);
        int width = 0;
        if (header || (m_displayFlags & kReportMeasureWithFont)) {
            if (!cell.text.empty() && m_dc) {
                CSelectedObject font(m_dc, cell.font ? FontForDC(cell.font) : nullptr);
                SIZE extent{0, 0};
                GetTextExtentPoint32(m_dc, cell.text.c_str(), -1, &extent);
                width = extent.cx;
            }
        } else {
            // Unless the flag asks for real measuring, a data cell is estimated from its length:
            // five letters at width 8 give (5 + 3) * 8 = 64. This needs no DC.
            width = (static_cast<int>(cell.text.size()) + 3) * m_avgCharWidth;
        }
        width += cell.rect.left;
        if (header && column == m_indentedHeaderColumn) width += m_kindIndent[kind % kReportKindCount];
        widest = std::max(widest, width);
    }
    if (m_printing) widest += 3 * m_avgCharWidth;
    return widest;
}

// Tells whether a label may spread over the empty columns to its right. SizeColumns leaves such
// rows out of the width, so that one long label doesn't widen the whole column.
bool C3DReport::RunsOn(const ReportRow& row, int column) {
    if (!(m_displayFlags & kReportWrapLabels) || column + 1 >= m_columnCount || !m_dc) return false;
    const int kind = ReportRowKind(row);
    ReportCell cell;
    cell.font = kind == kRowBold ? m_fontBold : m_fontRegular;
    GetCellText(kind, row.object, column, 0, cell);
    if (cell.text.empty()) return false;
    for (int c = column + 1; c < m_columnCount; ++c) {
        ReportCell next;
        // Text in a later column would be overwritten, so the label then has to stay inside its
        // own.
        GetCellText(kind, row.object, c, 0, next);
        if (!next.text.empty()) return false;
    }
    CSelectedObject font(m_dc, FontForDC(cell.font));
    SIZE extent{0, 0};
    GetTextExtentPoint32(m_dc, cell.text.c_str(), -1, &extent);
    return extent.cx > CharWidths(kWrapLabelLeast);
}

void C3DReport::SizeColumns(BOOL redraw, BOOL applyUniform) {
    if (m_columns.empty()) return;
    auto measured = [&](bool header, int column) {
        int widest = m_headingRow.lines > 0 ? MeasureCellWidth(header, column, m_headingRow) : 0;
        for (int r = 0; r < m_rowCount; ++r) {
            const int kind = ReportRowKind(m_rows[r]);
            // Blank rows have no text, and paragraphs and embedded objects take the width they are
            // given, so none of them may set a column's width.
            if (kind == kRowBlank || IsVariable(kind)) continue;
            if (!header && RunsOn(m_rows[r], column)) continue;
            widest = std::max(widest, MeasureCellWidth(header, column, m_rows[r]));
        }
        return widest;
    };
    if (m_displayFlags & kReportSizeHeaders) {
        int x = m_avgCharWidth;
        for (int i = 0; i < m_headerColumnCount; ++i) {
            m_headerColumns[i].width = measured(true, i);
            m_headerColumns[i].left = x;
            x += m_headerColumns[i].width;
        }
        // The entry after the last header column marks where the header columns end; fitting and
        // data placement start from it.
        m_headerColumns[m_headerColumnCount].left = x;
    }
    const bool sized = m_displayFlags & (kReportSizeColumns | kReportUniformColumns);
    const bool uniform = m_displayFlags & kReportUniformColumns;
    int total = 0, widest = 0;
    if (sized) {
        for (int c = 0; c < m_columnCount; ++c) {
            const int width = measured(false, c);
            widest = std::max(widest, width);
            m_columns[c].width = uniform ? widest : width;
            if (!uniform) total += width + m_avgCharWidth;
        }
        if (uniform) total = (widest + m_avgCharWidth) * m_columnCount;
    } else {
        total = m_columns[m_columnCount].left - m_columns[0].left;
        for (int c = 0; c < m_columnCount; ++c) widest = std::max(widest, m_columns[c].width);
    }

    // Fit: a table too wide by less than the indented header column gives
    // that column the excess, so that the columns (or the widest, with its
    // gap before it) end where the rows area does. The area is the whole
    // rows area: a centring worked out from where the columns stood before
    // this sizing takes nothing the table needs.
    if (m_printing)
        MeasureVariableRows();
    else
        UpdateScrollBars(redraw);
    const int headerEnd = m_headerColumns[m_headerColumnCount].left;
    const bool byTotal = m_displayFlags & (m_printing ? kReportFitTotalPrint : kReportFitTotalScreen);
    // Adds back what centring cut off, to compare with the full width of the area.
    const int areaRight = m_rowsArea.right + (m_printing ? 0 : m_centreCut);
    const int overflow = (byTotal ? total : widest + m_avgCharWidth) + headerEnd - areaRight;
    const int indented = std::clamp(m_indentedHeaderColumn, 0, m_headerColumnCount - 1);
    // An excess as large as the column itself can't be taken from it, so nothing is narrowed and
    // the table scrolls. With a total of 500, headers ending at 200 and an area of 640, the excess
    // is 60, and a column of 150 becomes 90.
    int narrowed = overflow > 0 && overflow < m_headerColumns[indented].width ? overflow : 0;
    if (m_displayFlags & kReportWrapLabels) {
        // Labels that wrap: the column is no wider than a readable line, and
        // narrower still, down to a floor, until every data column fits.
        const int width = m_headerColumns[indented].width;
        const int fits = width - std::max(0, total + headerEnd - areaRight);
        // Takes the smallest of present width, fitting width and upper limit, but not less than
        // the floor. Width 300, fitting 220, limit 250 and floor 100 give 220. The inner minimum
        // keeps a column already below the floor from being widened.
        const int target =
            std::max(std::min({width, fits, CharWidths(kWrapLabelMost)}), std::min(width, CharWidths(kWrapLabelLeast)));
        narrowed = width - target;
    }
    if (narrowed > 0) {
        m_headerColumns[indented].width -= narrowed;
        // The later header columns close up, and the end marker with them.
        for (int i = indented + 1; i <= m_headerColumnCount; ++i) m_headerColumns[i].left -= narrowed;
    }

    const int areaEnd = m_headerColumns[m_headerColumnCount].left;
    if (sized) {
        int x = areaEnd + m_avgCharWidth;
        for (int c = 0; c < m_columnCount; ++c) {
            if (uniform && applyUniform) m_columns[c].width = widest;
            m_columns[c].left = x;
            x += m_columns[c].width + m_avgCharWidth;
        }
        m_columns[m_columnCount].left = x;
    } else if (m_displayFlags & kReportSizeHeaders) {
        // Columns placed by the derived report keep their spacing and move as a block, so that the
        // first starts where the header columns end. The shift is taken before the loop changes
        // that first edge.
        const int shift = areaEnd - m_columns[0].left;
        for (ReportColumn& column : m_columns) column.left += shift;
    }
    if (m_displayFlags & kReportWrapLabels) {
        for (int r = 0; r < m_rowCount; ++r) {
            const int kind = ReportRowKind(m_rows[r]);
            // Labels can be counted into lines only now that their column has its final width. The
            // callers then measure the scroll ranges again, which brings m_totalLines up to date.
            if (kind != kRowBlank && !IsVariable(kind)) m_rows[r].lines = LabelLines(r);
        }
        m_cacheRow = -1;
    }
}

// Recounts the whole table and separately the lines of rows whose height depends on the width. A
// nonzero m_variableLines switches centring off.
void C3DReport::MeasureVariableRows() {
    m_variableLines = 0;
    m_totalLines = 0;
    const int width = m_rowsArea.right - m_rowsArea.left;
    for (int r = 0; r < m_rowCount; ++r) {
        ReportRow& row = m_rows[r];
        if (IsMeasured(row)) {
            row.lines = VariableRowLines(r, width);
            m_variableLines += row.lines;
        }
        m_totalLines += row.lines;
    }
    m_cacheRow = -1;
}

int C3DReport::VariableRowLines(int r, int width) {
    const ReportRow& row = m_rows[r];
    // The extra line makes room for the remainder of the division and the margin PlaceEmbedded
    // leaves: 100 pixels in lines of 16 give 7 lines, of which 110 pixels are used.
    if (ReportRowKind(row) == kRowEmbedded)
        return static_cast<C3DPrintableObject*>(row.object)->GetHeightForWidth(width) / m_lineHeight + 1;
    // A paragraph wraps over the rows area, which DrawItem measures it by.
    ReportCell cell;
    cell.kind = kCellWrapped;
    cell.font = m_fontRegular;
    cell.color = KindColor(kRowParagraph);
    // For a paragraph the line argument carries the row's index, which an override of GetCellText
    // has to expect.
    GetCellText(kRowParagraph, row.object, 0, r, cell);
    const RECT area = m_rowsArea;
    // DrawItem wraps by m_rowsArea, so the area takes the width in question for the measurement
    // and is put back after it.
    m_rowsArea.right = m_rowsArea.left + width;
    const int lines = DrawItem(0, cell, TRUE, nullptr);
    m_rowsArea = area;
    return lines;
}

// Answers for a width the report doesn't have yet and leaves the stored line counts alone, so an
// embedding report can ask without upsetting the layout on screen.
int C3DReport::LinesAtWidth(int width) {
    const auto measured = [this](const ReportRow& row) { return IsMeasured(row); };
    if (!m_hWnd || std::none_of(m_rows.begin(), m_rows.begin() + m_rowCount, measured)) return m_totalLines;
    const bool ownDC = !m_dc;
    if (ownDC) m_dc = ::GetDC(m_hWnd);
    int lines = 0;
    for (int r = 0; r < m_rowCount; ++r) lines += IsMeasured(m_rows[r]) ? VariableRowLines(r, width) : m_rows[r].lines;
    if (ownDC) {
        ::ReleaseDC(m_hWnd, m_dc);
        m_dc = nullptr;
    }
    return lines;
}

int C3DReport::ComputeHorizontalRange() {
    const int width = m_rowsArea.right - m_rowsArea.left;
    int range = 0;
    if (m_scrollByColumn) {
        for (const ReportColumn& column : m_columns) {
            // The end marker counts too. With edges at 100, 200, 300, 400 and 500 and a width of
            // 350, two lie beyond, so the range is 2.
            if (column.left > width) ++range;
        }
    } else if (!m_columns.empty()) {
        range = std::max(0, (m_columns.back().left - m_rowsArea.right) / m_avgCharWidth);
    }
    for (int r = 0; r < m_rowCount; ++r) {
        // An embedded report may be wider than this one; its range is taken in so that the one bar
        // reaches its last columns.
        if (auto* child = dynamic_cast<C3DReport*>(EmbeddedAt(r))) range = std::max(range, child->m_hMax);
    }
    m_hMax = range;
    return range;
}

void C3DReport::UpdateScrollBars(BOOL redraw) {
    // Moving and showing the bars sends messages that can lead back here; the flag ends such a
    // nested call.
    if (m_inUpdateScrollBars || !m_hWnd) return;
    m_inUpdateScrollBars = 1;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    MeasureVariableRows();
    // The first pass assumes no bars. A height of 400, a header of 40, lines of 16 and 30 lines in
    // all give 30 - 22 = 8.
    m_vMax = std::max(0, m_totalLines - (client.bottom - client.top - m_headerHeight) / m_lineHeight);
    ComputeHorizontalRange();
    ComputeRowsArea();
    // A bar takes room, so paragraphs may wrap into more lines and fewer lines fit. If a
    // horizontal bar takes 17 pixels in that example, 21 lines fit and the range becomes 9.
    MeasureVariableRows();
    m_vMax = std::max(0, m_totalLines - (m_rowsArea.bottom - m_rowsArea.top - m_headerHeight) / m_lineHeight);
    ComputeHorizontalRange();
    m_hPos = std::min(m_hPos, m_hMax);
    m_vPos = std::min(m_vPos, m_vMax);
    // The second pass may have changed whether a bar is needed, so the area is taken once more
    // from the final ranges.
    ComputeRowsArea();

    if (!m_embedded && m_vBar->GetSafeHwnd()) {
        const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
        const bool vertical = m_vMax > 0, horizontal = m_hMax > 0;
        const HWND vBar = m_vBar->GetSafeHwnd(), hBar = m_hBar->GetSafeHwnd();
        // The range is set before the position, because Windows holds a position to the range in
        // force. When both bars show, each stops short of the corner where the size box goes.
        if (vertical) {
            ::MoveWindow(vBar, client.right - cx, client.top, cx, client.bottom - client.top - (horizontal ? cy : 0),
                         TRUE);
            SetScrollRange(vBar, SB_CTL, 0, m_vMax, FALSE);
            SetScrollPos(vBar, SB_CTL, m_vPos, TRUE);
        }
        ::ShowWindow(vBar, vertical ? SW_SHOWNA : SW_HIDE);
        if (horizontal) {
            ::MoveWindow(hBar, client.left, client.bottom - cy, client.right - client.left - (vertical ? cx : 0), cy,
                         TRUE);
            SetScrollRange(hBar, SB_CTL, 0, m_hMax, FALSE);
            SetScrollPos(hBar, SB_CTL, m_hPos, TRUE);
        }
        ::ShowWindow(hBar, horizontal ? SW_SHOWNA : SW_HIDE);
        ::MoveWindow(m_sizeBox->GetSafeHwnd(), client.right - cx, client.bottom - cy, cx, cy, TRUE);
        ::ShowWindow(m_sizeBox->GetSafeHwnd(), vertical && horizontal ? SW_SHOWNA : SW_HIDE);
    }
    if (m_headerWnd && m_headerWnd->GetSafeHwnd()) {
        ::MoveWindow(m_headerWnd->GetSafeHwnd(), client.left, client.top, client.right - client.left,
                     m_headerHeight + 1, FALSE);
        if (redraw) ::InvalidateRect(m_headerWnd->GetSafeHwnd(), nullptr, TRUE);
    }
    RefillLineMap();
    if (redraw) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    m_inUpdateScrollBars = 0;
}

// A row at or past the end gives the line count of the whole table.
int C3DReport::LinesBefore(int row) const {
    int lines = 0;
    for (int r = 0; r < row && r < m_rowCount; ++r) lines += m_rows[r].lines;
    return lines;
}

// Walks down the rows adding up their lines and remembers where it stopped, so RefillLineMap,
// asking for one line after another, doesn't start over each time. Code that changes line counts
// or the order of rows must set m_cacheRow to -1, or the remembered first line is wrong. A row
// with no lines is passed over.
int C3DReport::RowOfLine(int line) {
    if (line < 0 || line >= m_totalLines) return -1;
    int r = 0, first = 0;
    // Walks on from the last row found when the line lies at or after it.
    if (m_cacheRow >= 0 && m_cacheRow < m_rowCount && line >= m_cacheFirstLine) {
        r = m_cacheRow;
        first = m_cacheFirstLine;
    }
    for (; r < m_rowCount; first += m_rows[r].lines, ++r) {
        if (line < first + m_rows[r].lines) {
            m_cacheRow = r;
            m_cacheFirstLine = first;
            return r;
        }
    }
    return -1;
}

void C3DReport::RefillLineMap() {
    if (m_lineMap.size() < static_cast<std::size_t>(m_visibleLines)) m_lineMap.resize(m_visibleLines);
    for (int i = 0; i < static_cast<int>(m_lineMap.size()); ++i) {
        // Entries beyond the visible lines are kept at -1, because the map grows but isn't cut
        // down when the window shrinks.
        m_lineMap[i] = i < m_visibleLines ? RowOfLine(m_vPos + i) : -1;
    }
}

int C3DReport::ColumnLeft(int column) const {
    if (column < 0 || column >= static_cast<int>(m_columns.size())) return 0;
    if (m_printing) {
        // In print the first column of the strip takes the place of column 0.
        const int first = std::clamp(m_stripFirstColumns[m_printStrip], 0, static_cast<int>(m_columns.size()) - 1);
        return m_columns[column].left + m_columns[0].left - m_columns[first].left;
    }
    if (m_scrollByColumn) {
        const int first = std::clamp(m_hPos, 0, static_cast<int>(m_columns.size()) - 1);
        // The first column shown moves to where column 0 stands. With edges at 100, 180 and 300
        // and m_hPos 1, column 2 lies at 220, while column 0 falls to 20, in among the header
        // columns.
        return m_columns[column].left + m_columns[0].left - m_columns[first].left;
    }
    return m_columns[column].left - m_hPos * m_avgCharWidth;
}

void C3DReport::PlaceEmbedded(const RECT* exposed) {
    if (!m_hasEmbedded || m_printing) return;
    const int lastVisible = m_vPos + m_visibleLines;
    int first = 0;
    for (int r = 0; r < m_rowCount; first += m_rows[r].lines, ++r) {
        C3DPrintableObject* child = EmbeddedAt(r);
        if (!child || !child->GetSafeHwnd()) continue;
        const HWND window = child->GetSafeHwnd();
        const ReportRow& row = m_rows[r];
        // Its own visibility, whether or not the report shows yet: one left
        // shown out of its rows would come up at its old place with the report.
        const bool shown = (child->GetStyle() & WS_VISIBLE) != 0;
        // Hidden when wholly below the view or above it. The header's height in lines is allowed
        // for at the top, so a row isn't hidden while it may still be sliding out behind the
        // header.
        if (first > lastVisible || first + row.lines + m_headerHeight / m_lineHeight < m_vPos) {
            if (shown) child->ShowPrintable(FALSE);
            continue;
        }
        // Leaves a pixel free above and below. Two lines down, with a header of 40 and lines of
        // 16, a row of seven lines covers 72 to 184 and its object 73 to 183.
        const int top = m_headerHeight + (first - m_vPos) * m_lineHeight + 1;
        const int bottom = top + row.lines * m_lineHeight - 2;
        const int left = m_rowsArea.left + child->GetLeftInset() * m_avgCharWidth;
        const int right = m_rowsArea.right - child->GetRightInset() * m_avgCharWidth;
        if (!shown) child->ShowPrintable(TRUE);
        // Behind the header and the scroll bars, which cover a row scrolled
        // partly out of the rows area; drawn whole at its new place, since
        // scrolling moved only the part of it inside the rows area.
        if (!(child->GetStyle() & WS_CLIPSIBLINGS)) child->ModifyStyle(0, WS_CLIPSIBLINGS);
        ::SetWindowPos(window, HWND_BOTTOM, left, top, right - left, bottom - top, SWP_NOACTIVATE);
    }
    // What a moved embedded object uncovered is drawn again with the rows
    // the scrolling exposed.
    if (exposed) ::InvalidateRect(m_hWnd, exposed, TRUE);
}

void C3DReport::SortRowRuns(int headerColumn, int line) {
    auto textOf = [&](const ReportRow& row) {
        ReportCell cell;
        cell.font = m_fontBold;
        GetHeaderText(ReportRowKind(row), row.object, headerColumn, line, cell);
        return cell.text;
    };
    auto sortRun = [&](int begin, int end) {
        if (end - begin < 2) return;
        // The texts are fetched once, since each costs a virtual call, and are exchanged together
        // with the rows so that the two stay paired.
        std::vector<std::string> texts;
        for (int r = begin; r < end; ++r) texts.push_back(textOf(m_rows[r]));
        // Exchanges at once, so equal texts never change places.
        for (int i = begin; i < end; ++i) {
            for (int j = i + 1; j < end; ++j) {
                if (LessIgnoringCase(texts[j - begin], texts[i - begin])) {
                    std::swap(m_rows[i], m_rows[j]);
                    std::swap(texts[i - begin], texts[j - begin]);
                }
            }
        }
    };
    int runStart = -1;
    for (int r = 0; r < m_rowCount; ++r) {
        // A row marked as the end of a run closes it without being sorted itself: of four detail
        // rows with the last one marked, the first three change places.
        const bool inRun = ReportRowKind(m_rows[r]) == kRowDetailLine && !(m_rows[r].kind & kReportEndOfRun);
        if (inRun) {
            if (runStart < 0) runStart = r;
            continue;
        }
        if (runStart >= 0) sortRun(runStart, r);
        runStart = -1;
    }
    // A run that reaches the last row ends with the table.
    if (runStart >= 0) sortRun(runStart, m_rowCount);
    // The rows have moved, so the remembered line no longer belongs to the remembered row.
    m_cacheRow = -1;
}

void C3DReport::PropagateValue(BOOL value) {
    // Rebuild with reset clears this again for the report it runs on; embedded reports get the
    // value here, down through their own embedded ones.
    m_layoutInvalid = value;
    for (int r = 0; r < m_rowCount; ++r) {
        if (auto* child = dynamic_cast<C3DReport*>(EmbeddedAt(r))) child->PropagateValue(value);
    }
}

CScrollBar* C3DReport::GetScrollBarCtrl(int bar) const {
    if (bar == SB_VERT) return m_vBar.get();
    if (bar == SB_HORZ) return m_hBar.get();
    return nullptr;
}

void C3DReport::SetOwner(void* owner) {
    // A report with an owner neither creates nor rebuilds itself on screen. Embedded objects get
    // the same owner, so the whole tree stops together.
    m_owner = owner;
    for (int r = 0; r < m_rowCount; ++r) {
        if (C3DPrintableObject* child = EmbeddedAt(r)) child->SetOwner(owner);
    }
}

int C3DReport::GetHeightForWidth(int width) {
    // On screen, as tall as its lines over that width: the report that
    // embeds this one places it at that width, where its paragraphs may wrap
    // into more lines than over the width its window has now.
    if (!m_printing) return LinesAtWidth(width) * m_lineHeight + m_headerHeight;
    const int strips = static_cast<int>(m_stripFirstColumns.size());
    const int heading = std::max(1, m_headingRow.lines + 1);
    // Each strip after the first repeats the ordinary rows and the heading, while variable rows
    // count once. With 50 lines, 10 of them variable, a heading of 2 and three strips: (40 + 2) *
    // 2 + 50 + 2 = 136 lines.
    return ((m_totalLines - m_variableLines + heading) * (strips - 1) + m_totalLines + heading) * m_lineHeight +
           m_headerHeight;
}

void C3DReport::ShowPrintable(BOOL show) {
    C3DPrintableObject::ShowPrintable(show);
    for (int r = 0; r < m_rowCount; ++r) {
        if (C3DPrintableObject* child = EmbeddedAt(r)) child->ShowPrintable(show);
    }
}

BOOL C3DReport::AcceptsCommand(UINT id) { return id == 57634; }

// The virtual operations' defaults.
int C3DReport::LayoutRows(ReportRow*, int) { return 30; }
// An override adds its titles, the heading row and any fixed column edges here: Rebuild has just
// emptied the titles and reads all of these right after.
void C3DReport::MeasureRows(HDC) {}
// This is room to be filled, not a promise; LayoutRows says how many rows it really used.
int C3DReport::GetRowCount() { return 30; }
int C3DReport::GetColumnCount() { return 5; }
int C3DReport::GetHeaderLineCount() { return 1; }
void C3DReport::GetHeaderText(int, void*, int, int, ReportCell&) {}
// Asked several times for the same cell in one layout, by RunsOn and MeasureCellWidth among
// others, so an override should give the same answer each time.
void C3DReport::GetCellText(int, void*, int, int, ReportCell&) {}
// Runs at each reset before the row and column counts are asked for, so those may depend on what
// it loads.
void C3DReport::BuildReport(BOOL) {}
void C3DReport::OnReportBuilt() {}
BOOL C3DReport::BeforeDrawHeaderCell(HDC, int, void*, int, int, ReportCell&) { return 1; }
void C3DReport::AfterDrawHeaderCell(HDC, int, void*, int, int, ReportCell&) {}
BOOL C3DReport::BeforeDrawCell(HDC, int, void*, int, int, ReportCell&) { return 1; }
void C3DReport::AfterDrawCell(HDC, int, void*, int, int, ReportCell&) {}
// Ids run on from the control's own: control 100 gives 101 for item 0. OnCommand turns an id back
// into an item by subtraction, so an override has to keep them consecutive.
int C3DReport::GetItemButtonId(short item) { return (m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0) + item + 1; }
LRESULT C3DReport::OnRowClick(HWND, int, UINT, LPARAM, int, void*) { return 0; }
int C3DReport::GetCoverPageCount() { return 0; }
BOOL C3DReport::DrawCoverPage(CDC*, CPrintInfo*) { return 1; }
