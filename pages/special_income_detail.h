#pragma once
// CSpecIncDtlDlg: the special income dialog (template 8389, "%1 Special
// Income"): a one-time income or a yearly one over whole years, its two tax
// rates, who receives it (you, the spouse or both) and whether it is
// invested in the recipient's taxable portfolio or spent. Without a spouse
// the income is the first person's: the spouse's and the joint choices are
// disabled.

#include "pages/special_detail_dlg.h"

class CSpecialInc;

constexpr UINT kSpecialIncomeDetailTemplate = 8389;

class CSpecIncDtlDlg : public CSpecialDtlDlg {
    DECLARE_DYNAMIC(CSpecIncDtlDlg)
public:
    static constexpr int kName = 1819;
    static constexpr int kAmount = 1823;
    static constexpr int kIncrease = 1824;
    static constexpr int kYears = 1825;
    static constexpr int kStart = 1831;
    static constexpr int kOneTime = 1829;
    static constexpr int kMultiple = 1828;
    static constexpr int kAmountLabel = 1817;
    static constexpr int kYourTaxRate = 1832;
    static constexpr int kSpouseTaxRate = 8393;
    static constexpr int kInvest = 1826;
    static constexpr int kSpend = 1830;
    static constexpr int kForYou = 8390;
    static constexpr int kForSpouse = 8391;
    static constexpr int kForBoth = 8392;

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
