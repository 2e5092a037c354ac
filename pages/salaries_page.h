#pragma once
// CJobsDlg: the Full Plan page "Salary from employment" (template 3063): the
// register of the people's salaries in the plan's income list (name, start,
// end, today's amount), the salary detail to add or change one.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CJobsDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CJobsDlg)
public:
    CJobsDlg();

    // The people listed follow whether the spouse lives today.
    BOOL OnInitDialog() override;

    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    // A deleted salary rebuilds what its owner's salaries feed.
    void DeleteSelectedRow() override;
    int RunDetailDialog(CEffGen* object) override;
};
