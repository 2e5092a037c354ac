#pragma once
// CSpecIncDtlDlg: the special income dialog (template 8389, "%1 Special
// Income"): a one-time income or a yearly one over whole years, its two tax
// rates, who receives it (you, the spouse or both) and whether it is
// invested in the recipient's taxable portfolio or spent. Without a spouse
// the income is the first person's: the spouse's and the joint choices are
// disabled.

#include "pages/pages_ids.h"
#include "pages/special_detail_dlg.h"

class CSpecialInc;

class CSpecIncDtlDlg : public CSpecialDtlDlg, public CSpecIncDtlDlgIds {
    DECLARE_DYNAMIC(CSpecIncDtlDlg)
public:
    // The plan's income to edit, or null for a new one ("Special income",
    // this month).
    CSpecIncDtlDlg(CSpecialInc* income, CWnd* parent);

    BOOL OnInitDialog() override;

protected:
    void ExchangeOwnFields(CDataExchange* dx) override;
    void StoreAmount(CCell amount, const RateSpec& increase) override;
    void StoreOwnFields() override;
    void UpdateEnabling() override;
    BOOL IsOwnRadio(int id) const override;
    void TakeOver(CFinObj& planItem, const CFinObj& working) override;

private:
    double m_yourRate = 0.0;
    double m_spouseRate = 0.0;
    int m_use = 0;
    int m_recipient = 0;
    bool m_hasSpouse = false;
};
