#include "import/import_list.h"

#include "import/model/import_dialog_model.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/toolkit_globals.h"

void CImportList::SetUpColumns(CWnd& dialog, const std::vector<int>& headingIds, const std::vector<UINT>& aligns) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ToolkitGlobals().GetRoleFont(1)));
    m_columnCount = static_cast<int>(headingIds.size());
    for (int column = 1; column <= m_columnCount; ++column) {
        HWND heading = ::GetDlgItem(dialog.m_hWnd, headingIds[static_cast<size_t>(column - 1)]);
        RECT r{};
        if (heading) ::GetWindowRect(heading, &r);
        const int width = r.right - r.left;
        SetColumn(column, width, column == 1 ? -1 : width, kCharClassPixels);
        if (heading) SetColumnHeading(column, ::GetWindowTextString(heading).c_str());
        SetColumnAlign(column, aligns[static_cast<size_t>(column - 1)]);
    }
}

void CImportList::ShowRows(const std::vector<ImportRow>& rows) {
    RemoveAllRows(FALSE);
    m_marks.assign(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = AddRow(static_cast<UINT_PTR>(rows[i].item), nullptr);
        for (size_t c = 0; c < rows[i].cells.size(); ++c)
            SetCellText(row, static_cast<int>(c) + 1, rows[i].cells[c].c_str(), FALSE);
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
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CImportList::DrawItem(DRAWITEMSTRUCT* dis) {
    // A row shows highlighted when it is marked, whichever row is current.
    DRAWITEMSTRUCT marked = *dis;
    const auto row = static_cast<size_t>(dis->itemID);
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
        const LRESULT result = C3DMultiColListBox::WindowProc(msg, wParam, lParam);
        Toggle(ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return result;
    }
    return C3DMultiColListBox::WindowProc(msg, wParam, lParam);
}
