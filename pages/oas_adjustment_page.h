#pragma once
// COasBAdjDlg: the Full Plan page "Old Age Security benefits" (template
// 8202): whether, and by what whole percentage, the estimated OAS benefit
// is reduced; one reduction for both people. Beside it a table of what the
// benefit comes to by yearly income, from this year's OAS figures.

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"
#include "pages/reduction_choice.h"

class COasBAdjDlg : public CBookDlg, public COasBAdjDlgIds {
    DECLARE_DYNCREATE(COasBAdjDlg)
public:
    // The table's cells: income band and benefit, row by row.
    static constexpr int kTableRows = 4;

    COasBAdjDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillTable();

    CReductionChoice m_reduction;
};
