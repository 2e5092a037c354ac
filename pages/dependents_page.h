#pragma once
// CDependentsDlg: the Full Plan page "Your dependent children" (template
// 8227), a register typed into directly over the plan's dependants: a name
// and a birth date a row. Typing a name into the blank row and leaving the
// row makes the dependant at once; a name must be given and be unlike every
// other dependant's.

#include "interview/sl_reg_dlg.h"
#include "pages/pages_ids.h"

class CDependentsDlg : public CSLRegDlg {
    DECLARE_DYNCREATE(CDependentsDlg)
public:
    // The current plan's dependants, a plain text column and a birth date.
    CDependentsDlg();

    // With dependants, the first row is selected.
    BOOL OnInitDialog() override;

    // The name trimmed, given and unlike the other dependants'; a refused
    // name is cleared.
    void ExchangeRowData(CDataExchange* pDX) override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    // A row without a dependant gets a new one, in the plan at once.
    BOOL CreateObjectForRow(int row) override;
};
