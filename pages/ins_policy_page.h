#pragma once
// CInsPolicyDlg: the Assets page "Life insurance policies" (template 8024),
// a register of the plan's policies: the description, the start and end
// dates and the death benefit typed in place, New and Edit through the
// policy's detail dialog. A plan without a spouse lists only the first
// person's policies.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CInsPolicyDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CInsPolicyDlg)
public:
    CInsPolicyDlg();

    // The spouse's policies are listed only while the plan has a spouse.
    BOOL OnInitDialog() override;

    // A death benefit of 0 or less keeps the row.
    void ExchangeRowData(CDataExchange* pDX) override;
    void FillRow(int row, CEffGen* object) override;
    // The start-date warning, the values, then a premium end past the new
    // end pulled back to it.
    void StoreRow(int row, CEffGen* object) override;
    int RunDetailDialog(CEffGen* object) override;

private:
    // The start-date warning is given once while the page exists.
    bool m_warned = false;
};
