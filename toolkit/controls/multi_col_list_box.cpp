/*
 * Draws a platform list box as columns. Each item's data slot holds the address of a RowRecord
 * owned by m_records, which keeps the caller's data, the cell texts and the cell values; Record
 * turns a row number into that record. A resize runs from WindowProc through ShareWidth, which
 * computes m_widths, to LayOut, which fits the window to them and creates or moves the heading
 * labels. Painting reads the same widths. The file-wide g_moving flag keeps LayOut's own resize
 * from starting that chain again.
 */
#include "toolkit/controls/multi_col_list_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(C3DMultiColListBox, C3DListBox)

namespace {

// Set while a list moves itself, so that its own size handling keeps out.
bool g_moving = false;

const char* const kClassCharacters[4] = {
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789",
    "abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
};

std::string& CellTextBuffer() {
    static std::string buffer;
    return buffer;
}

}  // namespace

C3DMultiColListBox::C3DMultiColListBox() {
    std::fill(std::begin(m_charClasses), std::end(m_charClasses), static_cast<unsigned char>(kCharClassPixels));
}

C3DMultiColListBox::~C3DMultiColListBox() {
    if (m_emptyPicture && m_ownsPicture) DeleteObject(m_emptyPicture);
}

C3DMultiColListBox::RowRecord* C3DMultiColListBox::NewRecord(UINT_PTR data) {
    auto record = std::make_unique<RowRecord>();
    record->data = data;
    RowRecord* raw = record.get();
    m_records.emplace(raw, std::move(record));
    return raw;
}

// The lookup in m_records rejects the address of a record already erased while its row is still
// listed, so callers get null, not a dangling pointer.
C3DMultiColListBox::RowRecord* C3DMultiColListBox::Record(int row) {
    if (row < 0 || row >= GetCount()) return nullptr;
    auto* raw = reinterpret_cast<RowRecord*>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row)));
    return m_records.count(raw) ? raw : nullptr;
}

// The record's address takes the place of the caller's data in the platform list. The text goes to
// that list alone; the cells that get drawn are filled through SetCellText. A failed insert drops
// the record again.
int C3DMultiColListBox::InsertRow(int index, UINT_PTR data, const char* text) {
    RowRecord* record = NewRecord(data);
    const int at = C3DListBox::InsertRow(index, reinterpret_cast<UINT_PTR>(record), text);
    if (at < 0) m_records.erase(record);
    return at;
}

int C3DMultiColListBox::AddRow(UINT_PTR data, const char* text) {
    RowRecord* record = NewRecord(data);
    const int at = C3DListBox::AddRow(reinterpret_cast<UINT_PTR>(record), text);
    if (at < 0) m_records.erase(record);
    return at;
}

LONG_PTR C3DMultiColListBox::GetRowData(int row) {
    RowRecord* record = Record(row);
    return record ? static_cast<LONG_PTR>(record->data) : -1;
}

BOOL C3DMultiColListBox::SetRowData(int row, UINT_PTR data) {
    RowRecord* record = Record(row);
    if (!record) return 0;
    record->data = data;
    return 1;
}

// Must run while the row is still in the platform list, since the record's address is read from
// its item data.
void C3DMultiColListBox::OnRemoveRow(int index) {
    if (RowRecord* record = Record(index)) m_records.erase(record);
}

void C3DMultiColListBox::OnDestroyRows() {
    for (int i = 0, n = GetCount(); i < n; ++i) OnRemoveRow(i);
    if (m_emptyPicture && m_ownsPicture) DeleteObject(m_emptyPicture);
    // Cleared so that the destructor does not delete the bitmap a second time.
    m_emptyPicture = nullptr;
}

LONG C3DMultiColListBox::GetCellData(int row, int column) {
    RowRecord* record = Record(row);
    if (!record || column < 1 || column > m_columnCount) return 0;
    return record->values[column - 1];
}

BOOL C3DMultiColListBox::SetCellData(int row, int column, LONG value) {
    RowRecord* record = Record(row);
    if (!record || column < 1 || column > m_columnCount) return 0;
    record->values[column - 1] = value;
    return 1;
}

BOOL C3DMultiColListBox::SetCellText(int row, int column, const char* text, BOOL redraw) {
    RowRecord* record = Record(row);
    BOOL stored = 0;
    if (record && column >= 1 && column <= m_columnCount) {
        // Texts reach only to the highest column written: storing column 3 first makes columns 1
        // and 2 empty strings, while column 4 still reads as null.
        if (record->texts.size() < static_cast<size_t>(column)) record->texts.resize(static_cast<size_t>(column));
        record->texts[static_cast<size_t>(column - 1)] = text ? text : "";
        stored = 1;
    }
    if (redraw) {
        RECT r;
        if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
            InvalidateRect(&r, FALSE);
        UpdateWindow();
    }
    return stored;
}

const char* C3DMultiColListBox::GetCellText(int row, int column) {
    RowRecord* record = Record(row);
    if (!record || column < 1 || column > m_columnCount || record->texts.size() < static_cast<size_t>(column))
        return nullptr;
    // A copy, so the pointer outlives the record, but the next successful call on any list
    // overwrites it.
    CellTextBuffer() = record->texts[static_cast<size_t>(column - 1)];
    return CellTextBuffer().c_str();
}

BOOL C3DMultiColListBox::IsRowEmpty(int row) {
    RowRecord* record = Record(row);
    if (!record) return 0;
    return std::all_of(record->texts.begin(), record->texts.end(), [](const std::string& t) { return t.empty(); });
}

// Here x counts from the first column's left edge. With widths 50 and 30, 49 gives 0, 50 gives 1
// and 80 gives -1.
int C3DMultiColListBox::ColumnFromX(int x) const {
    int right = 0;
    for (int i = 0; i < m_columnCount; ++i) {
        right += m_widths[i];
        if (right > x) return i;
    }
    return -1;
}

// Rounds the mean width of the class's characters in the list's font: ten digits totalling 75
// pixels give 8. The result is cached, so the font at the first measurement decides it. A class
// outside 0 to 3 counts as 1 pixel.
int C3DMultiColListBox::AverageCharWidth(int charClass) {
    if (charClass < 0 || charClass > 3) return 1;
    if (m_averageWidths[charClass] > 0) return m_averageWidths[charClass];
    HDC hdc = ::GetDC(m_hWnd);
    HFONT font = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    const std::string chars = kClassCharacters[charClass];
    int total = 0;
    {
        CSelectedObject selected(hdc, font);
        for (char c : chars) {
            SIZE size{0, 0};
            GetTextExtentPoint32(hdc, &c, 1, &size);
            total += size.cx;
        }
    }
    ::ReleaseDC(m_hWnd, hdc);
    m_averageWidths[charClass] = static_cast<int>(std::lround(static_cast<double>(total) / chars.size()));
    return m_averageWidths[charClass];
}

// A limit in characters becomes (count + 1) * average + 1 pixels: at an average of 8, a minimum of
// 5 gives 49 and a maximum of 10 gives 89. A minimum of 0 stays 0, and a negative maximum means no
// upper limit. The column starts at its minimum until ShareWidth widens it.
BOOL C3DMultiColListBox::SetColumn(int column, int minimum, int maximum, int charClass) {
    if (column < 1 || column > m_columnCount) return 0;
    if (maximum >= 0 && minimum > maximum) return 0;
    const int i = column - 1;
    int minPixels = minimum, maxPixels = maximum;
    if (charClass != kCharClassPixels) {
        if (charClass == kCharClassStored) {
            charClass = m_charClasses[i];
        } else {
            m_charClasses[i] = static_cast<unsigned char>(charClass);
        }
        if (charClass != kCharClassPixels) {
            const int w = AverageCharWidth(charClass);
            minPixels = minimum > 0 ? (minimum + 1) * w + 1 : 0;
            maxPixels = maximum < 0 ? -1 : (maximum + 1) * w + 1;
        }
    }
    m_widths[i] = minPixels;
    m_minWidths[i] = minPixels;
    m_maxWidths[i] = maxPixels;
    return 1;
}

void C3DMultiColListBox::SetColumnAlign(int column, UINT align) {
    if (column >= 1 && column <= m_columnCount) m_aligns[column - 1] = align;
}

BOOL C3DMultiColListBox::SetColumnHeading(int column, const char* text) {
    if (column < 1 || column > m_columnCount) return 0;
    m_headingTexts[column - 1] = text ? text : "";
    if (m_headings[column - 1] && m_headings[column - 1]->GetSafeHwnd())
        m_headings[column - 1]->SetWindowText(m_headingTexts[column - 1].c_str());
    return 1;
}

C3DStatic* C3DMultiColListBox::GetHeading(int column) const {
    if (column < 1 || column > kMaxListColumns) return nullptr;
    return m_headings[column - 1].get();
}

HWND C3DMultiColListBox::HeadingParent() const {
    return m_headingParent ? m_headingParent->GetSafeHwnd() : ::GetParent(m_hWnd);
}

// The column counts from 0 here. The outer labels also cover the list's borders: with the list at
// 10, a border of 1 and widths 50, 30 and 40, the labels span 10 to 62, 62 to 92 and 92 to 133.
RECT C3DMultiColListBox::HeadingRect(int column) const {
    RECT list;
    ::GetWindowRect(m_hWnd, &list);
    if (HWND parent = HeadingParent()) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&list), 2);
    const int border = GetSystemMetrics(SM_CXBORDER);
    int left = list.left;
    for (int i = 0; i < column; ++i) left += m_widths[i] + (i == 0 ? border + 1 : 0);
    int width = m_widths[column];
    if (column == 0) {
        width += border + 1;
    } else if (column == m_columnCount - 1) {
        width += border;
    }
    return RECT{left, list.top - 1 - m_headingHeight, left + width, list.top - 1};
}

void C3DMultiColListBox::PlaceHeadings(BOOL repaint) {
    for (int i = 0; i < m_columnCount; ++i) {
        if (!m_headings[i] || !m_headings[i]->GetSafeHwnd()) continue;
        const RECT r = HeadingRect(i);
        ::MoveWindow(m_headings[i]->GetSafeHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
    }
}

void C3DMultiColListBox::LayOut() {
    {
        // The list's own moves are not resizes to share out.
        const bool wasMoving = std::exchange(g_moving, true);
        // The base settles the height first, so the window rectangle read below carries it into
        // the resize.
        C3DListBox::LayOut();
        int total = 0;
        for (int i = 0; i < m_columnCount; ++i) total += m_widths[i];
        RECT r;
        GetWindowRect(&r);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0,
                       total + 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL), r.bottom - r.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Restored, not cleared, so a nested layout leaves the outer one still guarded.
        g_moving = wasMoving;
    }
    // The first label stands for all: once it exists, later layouts only move the labels.
    if (m_columnCount > 0 && m_headings[0]) {
        PlaceHeadings(TRUE);
        return;
    }
    HWND parent = HeadingParent();
    if (!parent) return;
    const DWORD group = (GetStyle() & WS_GROUP) ? WS_GROUP : 0;
    for (int i = 0; i < m_columnCount; ++i) {
        auto label = std::make_unique<C3DStatic>();
        // Font, colours and styles are copied only here, so they must be set before the first
        // layout; SetColumnHeading can still change the text later.
        label->m_font = m_headingFont;
        label->m_backColor = m_headingBackColor;
        label->m_highlight = m_headingHighlight;
        label->m_shadow = m_headingShadow;
        label->m_textColor = m_headingTextColor;
        label->SetStyle(m_headingFrameStyle, m_headingFormat);
        label->m_palette = m_palette;
        const RECT rect = HeadingRect(i);
        if (!label->Create(StaticWndClassName(), m_headingTexts[i].c_str(), WS_CHILD | WS_VISIBLE | group, rect,
                           CWnd::FromHandle(parent), static_cast<UINT>(-1)))
            continue;
        m_headings[i] = std::move(label);
    }
}

void C3DMultiColListBox::AfterPaint() {
    C3DListBox::AfterPaint();
    const RECT area = ItemArea();
    HDC hdc = ::GetDC(m_hWnd);
    if (m_columnLines) {
        int x = area.left;
        for (int i = 0; i + 1 < m_columnCount; ++i) {
            x += m_widths[i];
            MoveToEx(hdc, x, area.top, nullptr);
            LineTo(hdc, x, area.bottom);
        }
    }
    if (GetCount() == 0 && m_emptyPicture) DrawBitmapFitted(m_emptyPicture, hdc, area, kFitHCenter | kFitVCenter);
    ::ReleaseDC(m_hWnd, hdc);
}

void C3DMultiColListBox::DrawItemBackground(HDC hdc, const RECT& rect, BOOL selected, int row) {
    C3DListBox::DrawItemBackground(hdc, rect, selected, row);
}

void C3DMultiColListBox::DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) {
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    CSelectedPen pen(hdc, selected && !m_checkMode ? m_highlightTextColor : m_textColor);
    const int row = static_cast<int>(dis->itemID);
    int x = rect.left;
    for (int i = 0; i < m_columnCount; ++i) {
        const bool last = i == m_columnCount - 1;
        // Later cells start one pixel further right to clear the column line, and the last
        // stretches to the row's edge: widths 50 and 30 in a row from 0 to 100 give 0 to 50 and 51
        // to 100.
        RECT cell{i == 0 ? x : x + 1, rect.top, last ? rect.right : x + m_widths[i], rect.bottom};
        if (!last && m_columnLines) {
            MoveToEx(hdc, x + m_widths[i], rect.top, nullptr);
            LineTo(hdc, x + m_widths[i], rect.bottom);
        }
        if (i == 0 && m_checkMode) {
            if (selected && CheckIcon()) DrawIcon(hdc, ItemArea().left, rect.top, CheckIcon());
            cell.left += kCheckTextIndent;
        }
        // The text points into the shared buffer, so a DrawCellText override that calls
        // GetCellText changes the text it was given.
        DrawCellText(hdc, GetCellText(row, i + 1), i, cell, GetCellData(row, i + 1));
        x += m_widths[i];
    }
}

void C3DMultiColListBox::DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG) {
    if (!text) return;
    rect.left += 2;
    rect.right -= 2;
    DrawText(hdc, text, -1, &rect, m_aligns[column] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Starts the columns at their minimums and deals out the rest. Take width 201, three minimums of
// 50 and a maximum of 60 on the first column only: 51 remain, and a share of 17 would pass 60, so
// the first takes 10 and stops. The other 41 split into 20 each and one odd pixel, giving 60, 71
// and 70. A first minimum of 0, or one above the width, changes nothing.
void C3DMultiColListBox::ShareWidth(int width) {
    if (m_columnCount == 0 || m_minWidths[0] == 0 || m_minWidths[0] > width) return;
    bool growable[kMaxListColumns] = {};
    int rest = width;
    for (int i = 0; i < m_columnCount; ++i) {
        m_widths[i] = m_minWidths[i];
        rest -= m_minWidths[i];
        growable[i] = m_maxWidths[i] != m_minWidths[i];
    }
    auto countGrowable = [&] { return static_cast<int>(std::count(growable, growable + m_columnCount, true)); };
    // A capped column leaves part of its share to the others, so the share is worked out again.
    // Another pass needs at least one new capping, which bounds the loop.
    while (rest > 0 && countGrowable() > 0) {
        const int share = rest / countGrowable();
        bool capped = false;
        for (int i = 0; i < m_columnCount; ++i) {
            if (!growable[i] || m_maxWidths[i] < 0 || m_widths[i] + share <= m_maxWidths[i]) continue;
            rest -= m_maxWidths[i] - m_widths[i];
            m_widths[i] = m_maxWidths[i];
            growable[i] = false;
            capped = true;
        }
        if (!capped) break;
    }
    if (rest > 0 && countGrowable() > 0) {
        const int n = countGrowable();
        const int share = rest / n;
        // Pixels lost to the integer division go one each to the leftmost growable columns.
        int extra = rest - share * n;
        for (int i = 0; i < m_columnCount; ++i) {
            if (!growable[i]) continue;
            m_widths[i] += share + (extra > 0 ? 1 : 0);
            if (extra > 0) --extra;
        }
    }
    LayOut();
}

LRESULT C3DMultiColListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) {
        const LRESULT result = C3DListBox::WindowProc(msg, wParam, lParam);
        // LayOut's SetWindowPos sends WM_SIZE before it returns; without this test that message
        // would call ShareWidth again and recurse.
        if (!g_moving) {
            const RECT area = ItemArea();
            ShareWidth(area.right - area.left);
        }
        return result;
    }
    return C3DListBox::WindowProc(msg, wParam, lParam);
}
