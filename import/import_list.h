#pragma once
// CImportList: the import dialogs' list of several columns in which any
// number of rows are marked: a click or the Space bar marks a row or takes
// its mark away, and marked rows show highlighted. The dialog hears of
// every change as a selection change (LBN_SELCHANGE).

#include <vector>

#include "toolkit/controls/multi_col_list_box.h"

struct ImportRow;

class CImportList : public C3DMultiColListBox {
public:
    // Columns from the widths and texts of the template's hidden headings,
    // with their alignments; the first column takes what the others leave of
    // the list's width.
    void SetUpColumns(CWnd& dialog, const std::vector<int>& headingIds, const std::vector<UINT>& aligns);
    // The rows as given, replacing any; the first row current.
    void ShowRows(const std::vector<ImportRow>& rows);
    // The marks as given, one per row.
    void ShowMarks(const std::vector<ImportRow>& rows);
    std::vector<bool> GetMarks() const { return m_marks; }
    void SetMark(int row, bool marked);

    void DrawItem(DRAWITEMSTRUCT* dis) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Toggle(int row);

    std::vector<bool> m_marks;
};
