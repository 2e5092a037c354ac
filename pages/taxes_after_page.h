#pragma once
// CTaxesP3Dlg: the Full Plan page "Estimated average tax rate AFTER
// retirement" (template 8139): each person's average rate from the
// retirement date on, beside the rate before it and the year it takes
// effect.

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"

class CTaxesP3Dlg : public CBookDlg, public CTaxesP3DlgIds {
    DECLARE_DYNCREATE(CTaxesP3Dlg)
public:
    CTaxesP3Dlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    double m_yourRate = 0;
    double m_spouseRate = 0;
};
