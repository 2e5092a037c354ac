#pragma once
// CEducationExpDlg: the Full Plan register page "Education expenses"
// (template 8320) over the dependants' education expenses: the description,
// the years (1 to 12) and a year's cost less the help, New and Edit through
// the education dialog; without dependants there is no student, and the
// page says where to enter them.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CEducationExpDlg : public CFORegDlg, public CEducationExpDlgIds {
    DECLARE_DYNCREATE(CEducationExpDlg)
public:
    static constexpr unsigned kNoChildren = 50244;
    static constexpr unsigned kYearsOutOfRange = 6153;

    CEducationExpDlg();

    int RunDetailDialog(CEffGen* object) override;
    void ValidateColumn(CDataExchange* pDX, int column) override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
};
