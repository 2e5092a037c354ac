#pragma once
// CLiabilityDlg: the Full Plan page "Loans and special mortgages" (template
// 8052): a register of every loan of the plan, the mortgages and asset
// loans of homes and special assets among them. The description, start,
// length and balance are edited in place; the type is shown only. New and
// Edit open the loan's detail dialog, which the plan's loans take a new loan
// from, and an edited loan its values, only on OK; Import runs the finance
// program's loan import, offered only when that program is installed.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CLoan;

class CLiabilityDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CLiabilityDlg)
public:
    CLiabilityDlg();

    BOOL OnInitDialog() override;
    // A plan update with a hint rebuilds the rows.
    void RefreshPage(int sender, int hint, LPARAM hintObject) override;

    // Every loan of the plan gets a row but a loan of the spouse's home or
    // asset while the plan has no spouse.
    BOOL UsesKindFilter() override { return FALSE; }
    BOOL IsListedObject(const CModelObj* object) override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    void ExchangeRowData(CDataExchange* pDX) override;
    void ValidateColumn(CDataExchange* pDX, int column) override;
    void DeleteSelectedRow() override;
    int RunDetailDialog(CEffGen* object) override;
    void OnImport() override;
    void OnReadOnlyCellClick(int row, int column) override;

private:
    CLoan* SelectedLoan();
    // Rows again; with rows the first selected, else the register disabled.
    void RebuildRows();
};
