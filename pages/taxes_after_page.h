#pragma once
// CTaxesP3Dlg: the Full Plan page "Estimated average tax rate AFTER
// retirement" (template 8139): each person's average rate from the
// retirement date on, beside the rate before it and the year it takes
// effect.

#include "interview/book_dlg.h"

class CTaxesP3Dlg : public CBookDlg {
    DECLARE_DYNCREATE(CTaxesP3Dlg)
public:
    static constexpr UINT kTemplate = 8139;
    static constexpr int kYourRate = 1989;
    static constexpr int kSpouseRate = 8137;
    static constexpr int kYourBefore = 1988;
    static constexpr int kSpouseBefore = 8010;
    static constexpr int kYourYear = 2190;
    static constexpr int kSpouseYear = 8138;

    CTaxesP3Dlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    double m_yourRate = 0;
    double m_spouseRate = 0;
};
