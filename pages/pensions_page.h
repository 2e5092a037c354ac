#pragma once
// CRBPensionDlg: the Full Plan page "Pension plans" (template 3094): the
// register of the people's employer and government pensions (name, start
// age, yearly benefit, cost-of-living increase), the pension detail to add
// or change one.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CRBPensionDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CRBPensionDlg)
public:
    CRBPensionDlg();

    // The people listed follow whether the plan has a spouse.
    BOOL OnInitDialog() override;

    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    // New or edited on a pension of its own; the plan takes it only on OK.
    int RunDetailDialog(CEffGen* object) override;
};
