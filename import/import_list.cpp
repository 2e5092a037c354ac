/*
 * Keeps its own record of marked rows, one flag per list row, apart from the list box's single
 * current row. Clicks and the Space bar meet in Toggle, which flips a flag and then tells the
 * parent, while ShowRows, ShowMarks and SetMark change flags without telling it, so the dialog can
 * push marks in without being called back. Drawing reads the flags alone to decide the highlight.
 * Columns have to be set up before rows are shown.
 */
#include "import/import_list.h"

#include "import/model/import_dialog_model.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/toolkit_globals.h"

void CImportList::SetUpColumns(CWnd& dialog, const std::vector<int>& headingIds, const std::vector<UINT>& aligns) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ToolkitGlobals().GetRoleFont(1)));
    m_columnCount = static_cast<int>(headingIds.size());
    std::vector<int> widths;
    for (const int id : headingIds) {
        RECT r{};
        // A heading missing from the template leaves the rectangle at zero, so its column gets
        // width 0 and the later columns keep their places.
        if (HWND heading = ::GetDlgItem(dialog.m_hWnd, id)) ::GetWindowRect(heading, &r);
        widths.push_back(r.right - r.left);
    }
    // The list keeps the template's width: the list lays itself out to its
    // columns, and a list grown past its panel's frame is not moved into
    // view with the panel.
    RECT list{};
    GetWindowRect(&list);
    int rest = list.right - list.left - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL);
    for (size_t i = 1; i < widths.size(); ++i) rest -= widths[i];
    // With a list 400 wide, borders of 1, a scroll bar of 17 and one other column of 80, the first
    // column gets 400 - 2 - 17 - 80 = 301. When nothing is left over it keeps its heading's width.
    if (!widths.empty() && rest > 0) widths[0] = rest;
    for (int column = 1; column <= m_columnCount; ++column) {
        const auto i = static_cast<size_t>(column - 1);
        SetColumn(column, widths[i], column == 1 ? -1 : widths[i], kCharClassPixels);
        if (HWND heading = ::GetDlgItem(dialog.m_hWnd, headingIds[i]))
            SetColumnHeading(column, ::GetWindowTextString(heading).c_str());
        // The alignments are indexed unchecked, so the caller must pass at least one for each
        // heading.
        SetColumnAlign(column, aligns[i]);
    }
}

void CImportList::ShowRows(const std::vector<ImportRow>& rows) {
    RemoveAllRows(FALSE);
    m_marks.assign(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = AddRow(static_cast<UINT_PTR>(rows[i].item), nullptr);
        for (size_t c = 0; c < rows[i].cells.size(); ++c)
            SetCellText(row, static_cast<int>(c) + 1, rows[i].cells[c].c_str(), FALSE);
        // Flags go by position in the given rows and are read back by list index when drawing, so
        // rows must be appended in the order given.
        m_marks[i] = rows[i].selected;
    }
    if (!rows.empty()) SetCurrentRow(0);
    Invalidate(TRUE);
}

void CImportList::ShowMarks(const std::vector<ImportRow>& rows) {
    m_marks.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) m_marks[i] = rows[i].selected;
    Invalidate(FALSE);
}

void CImportList::SetMark(int row, bool marked) {
    if (row < 0 || row >= static_cast<int>(m_marks.size())) return;
    m_marks[static_cast<size_t>(row)] = marked;
    Invalidate(FALSE);
}

void CImportList::Toggle(int row) {
    if (row < 0 || row >= static_cast<int>(m_marks.size())) return;
    SetMark(row, !m_marks[static_cast<size_t>(row)]);
    // Sent only after the flag has changed, and synchronously, so a parent that calls GetMarks
    // while handling it reads the new state.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CImportList::DrawItem(DRAWITEMSTRUCT* dis) {
    // A row shows highlighted when it is marked, whichever row is current.
    DRAWITEMSTRUCT marked = *dis;
    const auto row = static_cast<size_t>(dis->itemID);
    // An item number of -1, which Windows sends for an empty list, becomes a huge index here and
    // counts as unmarked.
    const bool on = row < m_marks.size() && m_marks[row];
    marked.itemState = on ? (dis->itemState | ODS_SELECTED) : (dis->itemState & ~static_cast<UINT>(ODS_SELECTED));
    C3DMultiColListBox::DrawItem(&marked);
}

LRESULT CImportList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && wParam == VK_SPACE) {
        Toggle(GetCurSel());
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        // The base handles the press first, then the row under the pointer is flipped; a point
        // that gives no valid row is ignored by Toggle.
        const LRESULT result = C3DMultiColListBox::WindowProc(msg, wParam, lParam);
        Toggle(ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return result;
    }
    return C3DMultiColListBox::WindowProc(msg, wParam, lParam);
}
