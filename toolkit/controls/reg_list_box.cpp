/*
 * Edits a multi-column list in place: one editor control per column stands over the selected row,
 * while the other rows are only drawn. PlaceColumnEdits loads the row's cells into the editors,
 * their change notices set m_rowModified, and CommitRow lets the owner validate before it copies
 * the texts back. Keys, clicks and selection changes lead to SelectRow, which settles the row
 * being left before it places the editors on the new one. m_placedRow is the row the editors
 * belong to, m_targetRow the one being moved to. Columns are set with SetColumn first, then
 * CreateColumnEdits makes the editors.
 */
#include "toolkit/controls/reg_list_box.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/format_number.h"
#include "platform/base/scoped_value.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/sound.h"

IMPLEMENT_DYNCREATE(C3DRegListBox, C3DMultiColListBox)

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// GetKeyState sets the high bit while a key is down, which makes the result negative.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

C3DRegListBox::C3DRegListBox() {
    m_itemHeight = GetSystemFontHeight(2);
    m_columnCount = 1;
    m_headingTexts[0] = "Caption";
    m_minWidths[0] = m_widths[0] = 0;
    m_maxWidths[0] = -1;
    m_backColor = kLightGrey;
    // The highlight has the background's colour, so the selected row gets no bar of its own behind
    // the editors.
    m_highlightColor = kLightGrey;
    m_highlightTextColor = RGB(0, 0, 0);
    m_focusRect = 0;
}

C3DRegListBox::~C3DRegListBox() = default;

// Columns count from 1 here and from 0 in the arrays and in Editor. Nothing is created yet: the
// editor class, window class and style are kept for CreateColumnEdits, so later changes to them do
// not reach editors already made. A null editorClass gives a column without an editor.
BOOL C3DRegListBox::SetColumn(int column, int minimum, int maximum, UINT align, const char* heading,
                              const CRuntimeClass* editorClass, const char* editorWindowClass, DWORD editorStyle,
                              int widthReduction) {
    if (column < 1 || column > kMaxListColumns) return 0;
    m_columnCount = std::max(m_columnCount, column);
    if (!C3DMultiColListBox::SetColumn(column, minimum, maximum, kCharClassPixels)) return 0;
    SetColumnAlign(column, align);
    SetColumnHeading(column, heading);
    const int i = column - 1;
    m_editorClasses[i] = editorClass;
    m_editorWindowClasses[i] = editorWindowClass ? editorWindowClass : "";
    m_editorStyles[i] = editorStyle;
    m_widthReductions[i] = widthReduction;
    return 1;
}

// The list keeps ownership of the object; ReleaseColumnObject is the way to take it over.
CWnd* C3DRegListBox::GetColumnObject(int column) const {
    if (column < 1 || column > m_columnCount) return nullptr;
    return m_editors[column - 1].get();
}

// The caller owns the object afterwards. The column's slot is empty from then on, and the list
// treats it as a column without an editor.
std::unique_ptr<CWnd> C3DRegListBox::ReleaseColumnObject(int column) {
    if (column < 1 || column > m_columnCount) return nullptr;
    return std::move(m_editors[column - 1]);
}

// Takes a column counted from 0. Null covers a column out of range, one without an editor and one
// whose editor has no window, so callers need a single test.
HWND C3DRegListBox::Editor(int column) const {
    if (column < 0 || column >= m_columnCount || !m_editors[column]) return nullptr;
    return m_editors[column]->GetSafeHwnd();
}

int C3DRegListBox::EditorIndex(HWND hwnd) const {
    for (int i = 0; i < m_columnCount; ++i) {
        if (hwnd && Editor(i) == hwnd) return i;
    }
    return -1;
}

// A column without an editor counts as not read-only, so the searches for a writable column can
// stop on it.
bool C3DRegListBox::IsReadOnly(int column) {
    HWND editor = Editor(column);
    return editor && ::SendMessage(editor, C3DM_ISREADONLY, 0, 0) != 0;
}

// The tag goes along as wParam. With no one to ask the answer is 0, which the callers that ask for
// leave take as a refusal.
LRESULT C3DRegListBox::AskOwner(UINT msg, LPARAM lParam) {
    CWnd* owner = GetOwner();
    HWND target = owner ? owner->GetSafeHwnd() : ::GetParent(m_hWnd);
    return target ? ::SendMessage(target, msg, m_ownerTag, lParam) : 0;
}

// Counts whole rows: an area of 100 pixels with rows of 16 gives 6. It is at least 1, so the
// paging arithmetic works in a very small window too.
int C3DRegListBox::VisibleRows() {
    const RECT area = ItemArea();
    return std::max(1, static_cast<int>(area.bottom - area.top) / std::max(1, m_itemHeight));
}

// Callers may compute a negative top: row 2 as the last of 6 visible rows gives 2 - 6 + 1 = -3,
// which becomes 0.
void C3DRegListBox::SetTopIndex(int top) { SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, top))); }

// ---- editors

void C3DRegListBox::CreateColumnEdits() {
    // The widths must be settled before the editors are sized from them. PlaceColumnEdits later
    // moves the editors without resizing, so these widths last until RelayoutEdits.
    LayOut();
    int x = 0;
    for (int c = 0; c < m_columnCount; ++c) {
        const bool edge = c == 0 || c == m_columnCount - 1;
        const int width = m_widths[c] + (edge ? 2 : 1) - m_widthReductions[c];
        const RECT area = ItemArea();
        CreateColumnEdit(RECT{area.left + x, area.top - 1, area.left + x + width, area.top + m_itemHeight}, c);
        x += m_widths[c] + 1;
    }
    // Creating and setting up editors may have raised change notices; the row starts out
    // unmodified all the same.
    m_rowModified = 0;
    m_busy = 0;
}

// A class that is not a window, or a window that cannot be created, leaves the column without an
// editor; the rest of the list works on. The control id carries the column number, which
// MoveToNextColumn takes out again.
void C3DRegListBox::CreateColumnEdit(const RECT& rect, int column) {
    if (!m_editorClasses[column]) return;
    CObject* object = m_editorClasses[column]->CreateObject();
    auto* editor = dynamic_cast<CWnd*>(object);
    if (!editor) {
        delete object;
        return;
    }
    m_editors[column].reset(editor);
    const char* windowClass = m_editorWindowClasses[column].empty() ? nullptr : m_editorWindowClasses[column].c_str();
    if (!editor->CreateEx(0, windowClass, "", m_editorStyles[column] | WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                          kRegEditorFirstId + static_cast<UINT>(column))) {
        m_editors[column].reset();
        return;
    }
    editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_selectedFont), TRUE);
    editor->SendMessage(C3DM_SETEDITORMODE);
}

void C3DRegListBox::ShowColumnEdits(BOOL show) {
    for (int c = 0; c < m_columnCount; ++c) {
        if (HWND editor = Editor(c)) ::ShowWindow(editor, show ? SW_SHOW : SW_HIDE);
    }
}

// Loads the selected row's cells into the editors and moves them over it. Whatever was typed and
// not committed is lost, which is how Escape undoes an edit. Without a selected row the editors
// stay hidden.
void C3DRegListBox::PlaceColumnEdits() {
    ShowColumnEdits(FALSE);
    const int row = GetCurSel();
    RECT rowRect{0, 0, 0, 0};
    if (row < 0 || SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rowRect)) == LB_ERR)
        return;
    const RECT area = ItemArea();
    HWND clicked = nullptr;
    int x = 0;
    for (int c = 0; c < m_columnCount; ++c) {
        HWND editor = Editor(c);
        if (editor) {
            {
                // Setting an editor's text can raise C3DM_VALUECHANGED; unsuppressed, that would
                // mark a freshly loaded row as modified.
                const ScopedValue<BOOL> quiet(m_noticesSuppressed, 1);
                const char* text = GetCellText(row, c + 1);
                const std::string copy = text ? text : "";
                ::SendMessage(editor, C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
            }
            RECT r;
            ::GetWindowRect(editor, &r);
            const int left = area.left + (c == 0 ? -1 : x);
            ::SetWindowPos(editor, nullptr, left, rowRect.top - 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Finds the editor under the last mouse click, which the owner receives with
            // kRegPlaced.
            const int clickX = m_lastClick.x;
            if (clickX >= left && clickX < left + (r.right - r.left)) clicked = editor;
        }
        x += m_widths[c];
    }
    m_placedRow = row;
    m_rowModified = 0;
    CWnd* owner = GetOwner();
    HWND target = owner ? owner->GetSafeHwnd() : ::GetParent(m_hWnd);
    // The owner is told twice: the sent notice comes while the editors are still hidden, so it can
    // adjust them unseen, and the posted one arrives after the placing is done.
    if (target) ::PostMessage(target, kRegPlacedPosted, m_ownerTag, 0);
    AskOwner(kRegPlaced, reinterpret_cast<LPARAM>(clicked));
    ShowColumnEdits(TRUE);
    // If the view did not scroll, redrawing the selected row is enough. The flag holds for one
    // placing only and is cleared below.
    if (m_viewUnscrolled) {
        ::InvalidateRect(m_hWnd, &rowRect, TRUE);
    } else {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    m_viewUnscrolled = 0;
    FocusColumn(m_focusColumn);
}

// Gives the focus to the column's editor. From a read-only last column it searches backwards, from
// any other read-only column forwards from the first: with four columns and only the last one
// read-only, asking for 3 gives 2. If all are read-only the focus stays where it is and column 0
// is remembered.
void C3DRegListBox::FocusColumn(int column) {
    if (column < 0 || column >= m_columnCount) return;
    m_focusColumn = column;
    if (IsReadOnly(m_focusColumn)) {
        int found = -1;
        if (m_focusColumn == m_columnCount - 1) {
            for (int c = m_columnCount - 1; c >= 0 && found < 0; --c) found = IsReadOnly(c) ? -1 : c;
        } else {
            for (int c = 0; c < m_columnCount && found < 0; ++c) found = IsReadOnly(c) ? -1 : c;
        }
        if (found < 0) {
            m_focusColumn = 0;
            return;
        }
        m_focusColumn = found;
    }
    HWND editor = Editor(m_focusColumn);
    if (editor && ::IsWindowEnabled(editor)) ::SetFocus(editor);
}

// Adapts the editors' left edges and widths to new column widths, keeping their height and
// vertical place. It does nothing more than place the headings while column 0 has no editor.
void C3DRegListBox::RelayoutEdits() {
    PlaceHeadings(TRUE);
    if (!Editor(0)) return;
    const RECT area = ItemArea();
    int x = 0;
    for (int c = 0; c < m_columnCount; ++c) {
        if (HWND editor = Editor(c)) {
            RECT r;
            ::GetWindowRect(editor, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            const int width = m_widths[c] + (c == m_columnCount - 1 ? 2 : 1) - m_widthReductions[c];
            const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (width == r.right - r.left ? SWP_NOSIZE : 0);
            ::SetWindowPos(editor, nullptr, area.left + x, r.top, width, r.bottom - r.top, flags);
        }
        x += m_widths[c];
    }
}

// ---- rows

BOOL C3DRegListBox::ValidateRow() { return AskOwner(kRegValidate) != 0; }

// Settles a modified row before leaving it. With force, or the owner's consent, the row is
// committed, and a failed commit returns 0 with the selection not moved here. Without consent the
// changes are dropped, since PlaceColumnEdits reloads the editors.
BOOL C3DRegListBox::SelectRow(int row, BOOL force) {
    m_targetRow = row;
    if (m_rowModified) {
        const BOOL commit = force || AskOwner(kRegAskCommit) != 0;
        // CommitRow may append a row and select it, which changes m_targetRow; the code below
        // therefore uses the member and not the parameter. With 5 rows, leaving a filled row 4
        // downwards adds row 5, and the selection ends there.
        if (commit && !CommitRow(m_targetRow >= GetCount() - 1)) return 0;
    }
    SetRedraw(FALSE);
    if (GetCurSel() != m_targetRow) SendMessage(LB_SETCURSEL, static_cast<WPARAM>(m_targetRow));
    SetRedraw(TRUE);
    PlaceColumnEdits();
    return 1;
}

// Rows outside the list are ignored, so callers may pass one step past either end.
void C3DRegListBox::SetCurrentRow(int row) {
    if (row < 0 || row >= GetCount()) return;
    const int visible = VisibleRows();
    const int top = GetTopIndex();
    SetRedraw(FALSE);
    if (row < top || row >= top + visible) {
        // Makes the row the last visible one: row 12 with 6 visible rows gives top 7, showing 7 to
        // 12.
        SetTopIndex(row - visible + 1);
    } else if (top + visible > GetCount() && GetCount() > visible) {
        SetTopIndex(top + 1);
    }
    m_viewUnscrolled = GetTopIndex() == top;
    // The commit was refused and the row stays, so the view goes back to where it was.
    if (!SelectRow(row, FALSE)) SetTopIndex(top);
    SetRedraw(TRUE);
}

std::string C3DRegListBox::EditorText(int column) {
    HWND editor = Editor(column);
    if (!editor) return std::string();
    // Editors answer with at most the buffer less its terminator: a text that
    // fills the buffer may be longer, so ask again with more room.
    for (size_t size = 64;; size *= 2) {
        std::vector<char> buffer(size, '\0');
        ::SendMessage(editor, C3DM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()));
        // The search stops at the buffer's end even if the editor wrote no terminator. With 64
        // bytes a text of 62 characters is accepted and one of 63 is asked for again with 128;
        // growth stops at 1 << 20 bytes.
        const size_t length = strnlen(buffer.data(), size);
        if (length + 1 < size || size >= (1u << 20)) return std::string(buffer.data(), std::min(length, size - 1));
    }
}

// An unmodified row counts as committed. A refused validation returns 0 before any cell is
// touched, so the texts stay in the editors and the row stays modified. The texts go to
// m_placedRow, because the list's selection may have moved on already.
BOOL C3DRegListBox::CommitRow(BOOL selectAppended) {
    if (!m_rowModified) return 1;
    if (!ValidateRow()) return 0;
    if (m_beepOnCommit) PlayRecordTones();
    for (int c = 0; c < m_columnCount; ++c) {
        if (Editor(c)) SetCellText(m_placedRow, c + 1, EditorText(c).c_str(), FALSE);
    }
    // Cleared before the new row is added: selecting that row runs SelectRow, which would commit
    // this one a second time.
    m_rowModified = 0;
    AskOwner(kRegCommitted);
    // An empty last row committed needs no new row after it.
    if (m_keepNewRow && m_placedRow == GetCount() - 1 && !IsRowEmpty(m_placedRow)) AddEmptyRow(selectAppended);
    return 1;
}

// A negative index from AddRow means no row was added, and nothing is selected.
void C3DRegListBox::AddEmptyRow(BOOL select) {
    const int row = AddRow(m_newRowData, nullptr);
    if (row < 0) return;
    for (int c = 1; c <= m_columnCount; ++c) SetCellText(row, c, "", FALSE);
    if (select) SetCurrentRow(row);
}

void C3DRegListBox::RequestDelete() {
    if (AskOwner(kRegAskDelete)) DeleteRow();
}

// The last remaining row is never removed. The owner is asked here as well, after the consent
// RequestDelete needs, and can still stop the removal.
void C3DRegListBox::DeleteRow() {
    if (GetCount() <= 1) return;
    if (m_beepOnDelete) {
        PlayBeep(1800, 10);
        PlayBeep(2400, 10);
    }
    if (!AskOwner(kRegDeleting)) return;
    const int row = GetCurSel();
    if (row < 0) return;
    m_placedRow = m_targetRow = row;
    SetRedraw(FALSE);
    RemoveRow(row);
    SetRedraw(TRUE);
    // The edits belonged to the removed row. Left set, the flag would make SetCurrentRow commit
    // them into the row that took its index.
    m_rowModified = 0;
    m_focusColumn = GetColumnAfterRowChange(FALSE);
    // The row that took the index; after the last row, the new last row.
    SetCurrentRow(std::min(row, GetCount() - 1));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Moves to the last row. m_placedRow is set first, so pending changes are committed to the row
// selected until now. In an empty list the last index is -1, which SetCurrentRow ignores.
void C3DRegListBox::BeginEditSelection() {
    m_placedRow = GetCurSel();
    m_targetRow = GetCount() - 1;
    m_focusColumn = GetColumnAfterRowChange(FALSE);
    SetCurrentRow(GetCount() - 1);
}

// A new row is entered at its first column going forward and at its last going back.
int C3DRegListBox::GetColumnAfterRowChange(BOOL backwards) { return backwards ? m_columnCount - 1 : 0; }

BOOL C3DRegListBox::SetCellText(int row, int column, const char* text, BOOL redraw) {
    const ScopedValue<BOOL> quiet(m_noticesSuppressed, 1);
    return C3DMultiColListBox::SetCellText(row, column, text, redraw);
}

// The column's editor formats the number, so the cell reads as the editor would show it. Without
// an editor, or when it answers 0, the number is written with 0 decimals.
void C3DRegListBox::SetCellValue(int row, int column, double number, BOOL redraw) {
    const ScopedValue<BOOL> quiet(m_noticesSuppressed, 1);
    ValueRecord record;
    record.value = number;
    HWND editor = Editor(column - 1);
    if (!editor || !::SendMessage(editor, C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&record)))
        record.text = FormatDecimals(number, 0);
    SetCellText(row, column, record.text.c_str(), redraw);
}

// ---- drawing

void C3DRegListBox::PaintRowBackground(HDC hdc, const RECT& rect, BOOL skip) {
    if (!skip) DrawItemBackground(hdc, rect, FALSE, -1);
}

void C3DRegListBox::PaintEmptyArea(HDC hdc) { C3DMultiColListBox::PaintEmptyArea(hdc); }

void C3DRegListBox::DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) {
    // The editors stand over the selected row.
    if (dis->itemState & ODS_SELECTED) return;
    C3DMultiColListBox::DrawItemContent(hdc, dis, rect);
}

// The editor draws its column's cells in the other rows too, so they match its own display. The
// record lives on the stack and is valid only during the send.
void C3DRegListBox::DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG value) {
    HWND editor = Editor(column);
    if (!editor) {
        C3DMultiColListBox::DrawCellText(hdc, text, column, rect, value);
        return;
    }
    CellRecord record;
    record.hdc = hdc;
    record.rect = rect;
    record.format = m_aligns[column];
    record.rowValue = value;
    record.text = text ? text : "";
    ::SendMessage(editor, C3DM_DRAWCELL, 0, reinterpret_cast<LPARAM>(&record));
}

// ---- keys

void C3DRegListBox::MoveToNextColumn(UINT editorId, BOOL byEnter) {
    // Steps to the next column that can be written to, or the previous one with Shift held. Past
    // the end, Tab leaves the list and Enter goes on to the neighbouring row.
    const int column = static_cast<int>(editorId) - static_cast<int>(kRegEditorFirstId);
    const bool back = KeyDown(VK_SHIFT);
    const int step = back ? -1 : 1;
    int next = column + step;
    while (next >= 0 && next < m_columnCount && IsReadOnly(next)) next += step;
    if (next >= 0 && next < m_columnCount) {
        FocusColumn(next);
        return;
    }
    if (!byEnter) {
        // Tab leaves the list, unless the owner wanted a commit that failed.
        if (AskOwner(kRegAskTabCommit) && !CommitRow(FALSE)) return;
        // The list itself is the starting point, not the editor, so the focus goes to the dialog's
        // next or previous control.
        HWND dialog = ::GetParent(m_hWnd);
        if (HWND to = dialog ? GetNextDlgTabItem(dialog, m_hWnd, back ? TRUE : FALSE) : nullptr) ::SetFocus(to);
        return;
    }
    const int row = GetCurSel();
    if (m_rowModified) {
        m_placedRow = row;
        if (CommitRow(TRUE)) {
            m_focusColumn = GetColumnAfterRowChange(back);
            // If the commit appended a row, this is the new row's index and it is already
            // selected. Otherwise it is the neighbour, and a step past either end is ignored.
            SetCurrentRow(row + step);
        }
    } else {
        SetCurrentRow(row + step);
    }
    next = back ? m_columnCount - 1 : 0;
    while (next >= 0 && next < m_columnCount && IsReadOnly(next)) next += step;
    FocusColumn(next);
}

// Returns 0 for keys it does not use, which WindowProc then hands to the base list. With Ctrl held
// only D and Enter are taken.
BOOL C3DRegListBox::HandleKey(UINT key) {
    const bool ctrl = KeyDown(VK_CONTROL);
    if (ctrl) {
        if (key == 'D' || key == 'd') {
            RequestDelete();
            return 1;
        }
        if (key != VK_RETURN) return 0;
    }
    bool byEnter = false;
    if (key == VK_RETURN) {
        // Enter moves like Down, or like Up with Shift, but commits without asking the owner.
        key = KeyDown(VK_SHIFT) ? VK_UP : VK_DOWN;
        byEnter = true;
    }
    if (key == VK_ESCAPE) {
        PlaceColumnEdits();
        return 1;
    }
    if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) return 0;
    const int current = GetCurSel();
    const int top = GetTopIndex();
    const int count = GetCount();
    const int visible = VisibleRows();
    int row = current;
    int newTop = top;
    SetRedraw(FALSE);
    // A commit during the move has to write to the row being left.
    m_placedRow = current;
    switch (key) {
    case VK_UP:
        row = std::max(current - 1, 0);
        if (row < top)
            newTop = row;
        else if (row >= top + visible)
            newTop = row - visible + 1;
        break;
    case VK_DOWN:
        // A step just below the view scrolls by one row. If the selection had been scrolled
        // further out of sight, the view jumps to the new row, or to the last full page near the
        // end.
        row = std::min(current + 1, count - 1);
        if (row < top)
            newTop = row;
        else if (row == top + visible)
            newTop = top + 1;
        else if (row > top + visible)
            newTop = row + visible <= count ? row : count - visible;
        break;
    case VK_PRIOR:
        if (current == 0) break;
        if (current < top || current >= top + visible || current == top) {
            // Pages overlap by one row: from top 10 with 6 visible rows the new top is 10 + 1 - 6
            // = 5, showing 5 to 10.
            newTop = std::max(top + 1 - visible, 0);
            row = newTop;
        } else {
            row = top;
        }
        break;
    case VK_NEXT:
        if (current == count - 1) break;
        if (current < top || current >= top + visible || current == top + visible - 1) {
            // The bottom row becomes the top one: from top 10 with 6 visible rows the new top is
            // 15 and the selection 20, or the last row if that comes first.
            newTop = top + visible - 1;
            if (newTop >= count) newTop = count - visible + 1;
        }
        row = std::min(newTop + visible - 1, count - 1);
        break;
    default: break;
    }
    // Scrolled before the selection, because PlaceColumnEdits puts the editors where the row
    // stands at that moment.
    SetTopIndex(newTop);
    m_viewUnscrolled = GetTopIndex() == top;
    // On the last row Enter keeps the same index, yet a kept new row may be added after it, so the
    // first column is chosen there as well.
    if (byEnter && !ctrl && (row != current || m_keepNewRow)) m_focusColumn = GetColumnAfterRowChange(FALSE);
    SetRedraw(TRUE);
    if (!SelectRow(row, byEnter ? TRUE : FALSE)) SetTopIndex(top);
    return 1;
}

// The posted message carries the editor's id in the low word and the key in the high word.
void C3DRegListBox::OnEditorKey(WPARAM wParam) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const UINT key = HIWORD(static_cast<DWORD>(wParam));
    // An editor forwards D only while Ctrl is held, which may be let go by
    // the time the posted key arrives.
    if (key == 'D' || key == 'd') {
        RequestDelete();
        return;
    }
    // Ctrl combinations skip the column moves below, so Ctrl+Tab does not change the column.
    if (KeyDown(VK_CONTROL)) {
        HandleKey(key);
        return;
    }
    switch (key) {
    case VK_TAB: MoveToNextColumn(id, FALSE); break;
    case VK_RETURN:
        if (m_enterMovesAcross) {
            MoveToNextColumn(id, TRUE);
        } else {
            HandleKey(VK_RETURN);
        }
        break;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_F1: HandleKey(key); break;
    default: break;
    }
}

// ---- mouse, focus, scrolling

void C3DRegListBox::OnMouse(LPARAM lParam, WPARAM wParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int column = ColumnFromX(p.x - ItemArea().left);
    m_lastClick = p;
    // Remembered before the row changes, so PlaceColumnEdits gives the focus to the clicked
    // column.
    m_focusColumn = column;
    const int current = GetCurSel();
    RECT rowRect{0, 0, 0, 0};
    if (current >= 0 &&
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&rowRect)) != LB_ERR &&
        PtInRect(&rowRect, p)) {
        // The click hit the row already selected: it goes on to the column's editor, and the owner
        // hears of it if that column is read-only.
        if (column >= 0) {
            if (IsReadOnly(column))
                AskOwner(kRegReadOnlyClick, MAKELPARAM(static_cast<WORD>(column), static_cast<WORD>(current)));
            if (HWND editor = Editor(column)) ::SendMessage(editor, WM_LBUTTONDOWN, wParam, lParam);
        }
        return;
    }
    const int row = ItemFromPoint(p);
    if (row >= 0) {
        SelectRow(row, FALSE);
    } else if (m_keepNewRow && GetCount() > 0) {
        // With a kept new row, a click below the rows goes to the last row; otherwise the owner
        // decides what it means.
        SelectRow(GetCount() - 1, FALSE);
    } else {
        AskOwner(kRegClickBelow);
    }
}

// Tabbing in from the control before the list starts at the first column, coming back from the one
// after it at the last. Any other arrival returns to the remembered column, and focus coming from
// one of the editors is left alone.
void C3DRegListBox::OnFocus(HWND from) {
    HWND dialog = ::GetParent(m_hWnd);
    HWND before = dialog ? GetNextDlgTabItem(dialog, m_hWnd, TRUE) : nullptr;
    HWND after = dialog ? GetNextDlgTabItem(dialog, m_hWnd, FALSE) : nullptr;
    if (EditorIndex(from) >= 0) return;
    if (from && from == before) {
        FocusColumn(0);
    } else if (from && from == after) {
        FocusColumn(m_columnCount - 1);
    } else {
        FocusColumn(m_focusColumn);
    }
}

void C3DRegListBox::OnScroll(UINT msg, WPARAM wParam, LPARAM lParam) {
    ShowColumnEdits(FALSE);
    C3DMultiColListBox::WindowProc(msg, wParam, lParam);
    // Uses the new top index, so the base has to scroll first. With rows of 16, row 8 under top 5
    // gives 3 * 16 - 1 = 47 below the area's top; a row scrolled out takes the editors out of view
    // with it.
    const int y = ItemArea().top + (GetCurSel() - GetTopIndex()) * m_itemHeight - 1;
    for (int c = 0; c < m_columnCount; ++c) {
        HWND editor = Editor(c);
        if (!editor) continue;
        RECT r;
        ::GetWindowRect(editor, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ::SetWindowPos(editor, nullptr, r.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowColumnEdits(TRUE);
}

BOOL C3DRegListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == LBN_SELCHANGE) {
        const int current = GetCurSel();
        // SelectRow sets m_targetRow before it changes the selection, so its own changes are not
        // handled again here.
        if (current != m_targetRow && !m_busy) SelectRow(current, FALSE);
    }
    return C3DMultiColListBox::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT C3DRegListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
        if (HandleKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_COMMAND:
        if (EditorIndex(reinterpret_cast<HWND>(lParam)) >= 0) {
            ::SendMessage(reinterpret_cast<HWND>(lParam), C3DM_REFLECTCOMMAND, wParam, lParam);
            const UINT id = LOWORD(static_cast<DWORD>(wParam));
            // Ids below m_columnCount are raised by one, giving the parent a column counted from
            // 1; others pass unchanged. The command is posted, so the parent gets it after the
            // editor has handled its own.
            const WPARAM posted = static_cast<int>(id) >= m_columnCount
                                      ? wParam
                                      : MAKEWPARAM(static_cast<WORD>(id + 1), HIWORD(static_cast<DWORD>(wParam)));
            if (HWND parent = ::GetParent(m_hWnd)) ::PostMessage(parent, WM_COMMAND, posted, lParam);
        }
        break;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: OnScroll(msg, wParam, lParam); return 0;
    case C3DM_EDITORKEY: OnEditorKey(wParam); return 0;
    case C3DM_VALUECHANGED:
        // The owner has the last word: if it answers 0 the row stays unmodified, and leaving it
        // commits nothing.
        if (!m_noticesSuppressed && AskOwner(kRegValueChanged, reinterpret_cast<LPARAM>(::GetFocus())))
            m_rowModified = 1;
        return 0;
    case C3DM_EDITORFOCUS: {
        const int column = EditorIndex(reinterpret_cast<HWND>(wParam));
        // An editor can take the focus without FocusColumn, as on a direct click, so the
        // remembered column follows it here.
        if (column >= 0) m_focusColumn = column;
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnMouse(lParam, wParam); return 0;
    case WM_SETFOCUS: OnFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_SIZE: {
        // The base handles the new size before the editors are fitted to the columns.
        const LRESULT result = C3DMultiColListBox::WindowProc(msg, wParam, lParam);
        RelayoutEdits();
        return result;
    }
    default: break;
    }
    return C3DMultiColListBox::WindowProc(msg, wParam, lParam);
}
