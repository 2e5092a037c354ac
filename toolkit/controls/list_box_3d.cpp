/*
 * Draws the rows of a list box itself, while the platform control keeps the strings, row data and
 * selection and is reached by messages, so the row methods need a live window. The first WM_PAINT
 * trims the height to whole rows; erasing fills the space below the last row, DrawItem paints each
 * row's background and content, and AfterPaint adds the frame and ruled empty rows. m_itemHeight
 * is used for measuring, layout and these fills, so it must match the row height the control uses.
 */
#include "toolkit/controls/list_box_3d.h"

#include <algorithm>
#include <string>

#include "core/format_number.h"
#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DListBox, CListBox)

C3DListBox::C3DListBox()
    : m_itemHeight(GetSystemFontHeight(1)), m_backColor(GetSysColor(COLOR_WINDOW)),
      m_textColor(GetSysColor(COLOR_WINDOWTEXT)), m_highlightColor(GetSysColor(COLOR_HIGHLIGHT)),
      m_highlightTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT)), m_selectedFont(ToolkitGlobals().GetRoleFont(2)) {}

C3DListBox::~C3DListBox() {
    if (m_checkIcon) DestroyIcon(m_checkIcon);
}

void C3DListBox::PreSubclassWindow() {
    // The platform list may have measured its rows before this object came.
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(m_itemHeight), 0));
}

int C3DListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int C3DListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int C3DListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
RECT C3DListBox::ItemArea() const { return ListBoxItemArea(m_hWnd); }

void C3DListBox::SetRedraw(BOOL on) { SendMessage(WM_SETREDRAW, on ? TRUE : FALSE); }

int C3DListBox::InsertRow(int index, UINT_PTR data, const char* text) {
    const int count = GetCount();
    // Only -1 appends. With three rows, index 3 or more becomes 2, so the new row lands before the
    // last one; in an empty list index 0 becomes -1 and appends. The cast through LONG_PTR below
    // keeps -1 intact in a 64-bit WPARAM.
    if (index != -1 && index >= count) index = count - 1;
    const auto at = static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(static_cast<LONG_PTR>(index)),
                                                 reinterpret_cast<LPARAM>(text ? text : " ")));
    // The control reports a general error and lack of space as different negative numbers; callers
    // see just LB_ERR.
    if (at < 0) return static_cast<int>(LB_ERR);
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
    return at;
}

int C3DListBox::AddRow(UINT_PTR data, const char* text) {
    const auto at = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : " ")));
    if (at < 0) return static_cast<int>(LB_ERR);
    // A sorted list chooses the position itself, so the data must go to the index returned, not to
    // the last row.
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
    return at;
}

LONG_PTR C3DListBox::GetRowData(int index) {
    // A row whose data is itself -1 looks the same to the caller as a bad index.
    if (index < 0 || index >= GetCount()) return -1;
    return SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
}

void C3DListBox::RemoveRow(int index) {
    if (index < 0 || index >= GetCount()) return;
    // The hook runs before the deletion, while an override can still read the row's text and data.
    OnRemoveRow(index);
    SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
}

void C3DListBox::OnRemoveRow(int) {}

void C3DListBox::RemoveAllRows(BOOL redraw) {
    SetRedraw(FALSE);
    // Rows go one at a time instead of by a single reset, so that OnRemoveRow runs for each. The
    // count is taken once, and index 0 is always the next row.
    for (int n = GetCount(); n > 0; --n) RemoveRow(0);
    SetRedraw(TRUE);
    // Without redraw, the caller has to see to the repaint, since turning drawing back on does not
    // invalidate the list.
    if (redraw) {
        InvalidateRect(nullptr, FALSE);
        UpdateWindow();
    }
}

void C3DListBox::SetCurrentRow(int index) {
    if (index >= 0 && index < GetCount()) SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

// Tests the row rectangles, which follow the scroll position and are in client coordinates, so p
// must be too. Gives -1 when no row contains the point.
int C3DListBox::ItemFromPoint(POINT p) {
    int found = -1;
    for (int i = 0, n = GetCount(); i < n; ++i) {
        RECT r;
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        if (PtInRect(&r, p)) found = i;
    }
    return found;
}

BOOL C3DListBox::FormatValue(ValueRecord* record) {
    record->text = FormatDecimals(record->value, 0);
    return 1;
}

void C3DListBox::MeasureItem(MEASUREITEMSTRUCT* mis) { mis->itemHeight = static_cast<UINT>(m_itemHeight); }

void C3DListBox::DrawItem(DRAWITEMSTRUCT* dis) {
    HDC hdc = dis->hDC;
    CPaletteSelection palette(hdc, m_palette, TRUE);
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const BOOL selected = (dis->itemState & ODS_SELECTED) ? 1 : 0;
        DrawItemBackground(hdc, dis->rcItem, selected, static_cast<int>(dis->itemID));
        // In check mode the icon marks a selected row, so its colours stay normal; the selected
        // font is used in either mode.
        SetTextColor(hdc, selected && !m_checkMode ? m_highlightTextColor : m_textColor);
        CSelectedObject font(hdc, selected ? m_selectedFont : nullptr);
        SetBkMode(hdc, TRANSPARENT);
        DrawItemContent(hdc, dis, dis->rcItem);
    } else if ((dis->itemAction & ODA_FOCUS) && m_focusRect) {
        // DrawFocusRect inverts pixels, so the same call shows the rectangle when the focus
        // arrives and removes it when the focus leaves.
        DrawFocusRect(hdc, &dis->rcItem);
    }
}

void C3DListBox::DrawItemBackground(HDC hdc, const RECT& rect, BOOL selected, int) {
    CDrawingObject brush(CreateSolidBrush(selected && !m_checkMode ? m_highlightColor : m_backColor));
    RECT fill = rect;
    if (m_rowLines) {
        // Leaves the lowest pixel row to the line, drawn with the pen hdc already holds: a row
        // from 0 to 16 is filled through 14 and ruled at 15.
        fill.bottom -= 1;
        FillRect(hdc, &fill, brush);
        MoveToEx(hdc, rect.left, rect.bottom - 1, nullptr);
        LineTo(hdc, rect.right, rect.bottom - 1);
    } else {
        FillRect(hdc, &fill, brush);
    }
}

HICON C3DListBox::CheckIcon() {
    // Loaded on first use and then kept. After a failed load the next call tries again, and the
    // row is drawn without its mark.
    if (!m_checkIcon) m_checkIcon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kListCheckIcon));
    return m_checkIcon;
}

void C3DListBox::DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) {
    RECT text = rect;
    text.left += 2;
    if (m_checkMode) {
        if ((dis->itemState & ODS_SELECTED) && CheckIcon()) DrawIcon(hdc, ItemArea().left, rect.top, CheckIcon());
        // Unselected rows are indented too, so the text stays in one column whether or not the
        // mark is shown.
        text.left += kCheckTextIndent;
    }
    const auto length = SendMessage(LB_GETTEXTLEN, dis->itemID);
    // An empty list with the focus can ask for item -1, for which the length is an error code.
    if (length < 0) return;
    // LB_GETTEXT also writes a terminating zero, hence the extra character.
    std::string row(static_cast<size_t>(length) + 1, '\0');
    SendMessage(LB_GETTEXT, dis->itemID, reinterpret_cast<LPARAM>(row.data()));
    DrawText(hdc, row.c_str(), static_cast<int>(length), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void C3DListBox::PaintEmptyArea(HDC hdc) {
    const RECT area = ItemArea();
    // Counts from the first visible row: 10 rows scrolled to row 4 at height 16 cover 96 pixels,
    // and only the space below is filled.
    const int covered = (GetCount() - GetTopIndex()) * m_itemHeight;
    if (area.bottom - area.top <= covered) return;
    RECT rest{area.left, area.top + covered, area.right, area.bottom};
    CDrawingObject brush(CreateSolidBrush(m_backColor));
    FillRect(hdc, &rest, brush);
}

void C3DListBox::LayOut() {
    // Set before the resize, so that a paint brought on by it does not lay out again.
    m_laidOut = 1;
    RECT r;
    GetWindowRect(&r);
    HWND parent = ::GetParent(m_hWnd);
    // GetWindowRect gives screen coordinates, but a child window is positioned in its parent's
    // client coordinates.
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    const int border = GetSystemMetrics(SM_CYBORDER);
    // A height of 100 with borders of 1 and rows of 16 holds 98 / 16 = 6 rows, so the window
    // becomes 98 high.
    const int rows = (r.bottom - r.top - 2 * border) / std::max(1, m_itemHeight);
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, rows * m_itemHeight + 2 * border,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void C3DListBox::AfterPaint() {
    Draw3DControlFrame(m_hWnd, FALSE);
    if (!m_rowLines || m_itemHeight <= 0) return;
    const RECT area = ItemArea();
    const int height = area.bottom - area.top;
    const int count = GetCount();
    // Stops when the rows already fill the area. The added 1 lets an area one pixel short of a
    // whole row count as holding it.
    if (count >= (height + 1) / m_itemHeight) return;
    RECT row{area.left, area.top, area.right, area.top + m_itemHeight};
    if (count > 0) {
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&row));
        // Moves from the last real row to the place just below it; an empty list starts at the top
        // of the area instead.
        OffsetRect(&row, 0, row.bottom - row.top);
    }
    HDC hdc = ::GetDC(m_hWnd);
    {
        // The enclosing block ends the palette selection while hdc is still valid, before it is
        // released.
        CPaletteSelection palette(hdc, m_palette, TRUE);
        // A row that would fit only in part is left unruled.
        while (row.bottom <= area.bottom) {
            DrawItemBackground(hdc, row, FALSE, count - 1);
            OffsetRect(&row, 0, m_itemHeight);
        }
    }
    ::ReleaseDC(m_hWnd, hdc);
}

void C3DListBox::OnDestroyRows() {}

namespace {
bool HasArea(const RECT& r) { return r.right > r.left && r.bottom > r.top; }
}  // namespace

LRESULT C3DListBox::OnScroll(UINT msg, WPARAM wParam, LPARAM lParam) {
    RECT own{0, 0, 0, 0}, parentArea{0, 0, 0, 0};
    HWND parent = ::GetParent(m_hWnd);
    // Read before the control scrolls, because handling the message can change what is waiting to
    // be repainted. If the list had a repaint pending, all of it is invalidated afterwards, and
    // the parent too if it also had one.
    GetUpdateRect(m_hWnd, &own, FALSE);
    if (parent) GetUpdateRect(parent, &parentArea, FALSE);
    const LRESULT result = CListBox::WindowProc(msg, wParam, lParam);
    if (HasArea(own)) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        if (parent && HasArea(parentArea)) ::InvalidateRect(parent, nullptr, FALSE);
    }
    return result;
}

LRESULT C3DListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Runs first, while the rows still exist for an override to read.
    case WM_DESTROY: OnDestroyRows(); return CListBox::WindowProc(msg, wParam, lParam);
    case WM_PAINT: {
        // Must come before the control paints, so that the rows are drawn at the final size.
        if (!m_laidOut) LayOut();
        const LRESULT result = CListBox::WindowProc(msg, wParam, lParam);
        AfterPaint();
        return result;
    }
    // The rows are left untouched here, since DrawItem fills their background; returning 1 tells
    // Windows that the erasing is done.
    case WM_ERASEBKGND: PaintEmptyArea(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_HSCROLL:
    case WM_VSCROLL: return OnScroll(msg, wParam, lParam);
    case C3DM_FORMATVALUE: return FormatValue(reinterpret_cast<ValueRecord*>(lParam));
    default: return CListBox::WindowProc(msg, wParam, lParam);
    }
}
