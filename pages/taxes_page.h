#pragma once
// CTaxesDlgCan: the Full Plan page "Estimated average tax rate BEFORE
// retirement" (template 8012): each person's average income-tax rate,
// estimated from the regional table by province and income bracket or
// worked out from the tax return's figures, then typed over at will. A
// changed rate carries into the after-retirement record.

#include <string>

#include "interview/book_dlg.h"
#include "pages/model/tax_rate_entry.h"

class CTaxesDlgCan : public CBookDlg {
    DECLARE_DYNCREATE(CTaxesDlgCan)
public:
    static constexpr UINT kTemplate = 8012;
    static constexpr int kEstimate = 8120;
    static constexpr int kReturns = 8121;
    static constexpr int kProvince = 8110;
    static constexpr int kYourBracket = 8105;
    static constexpr int kSpouseBracket = 8101;
    static constexpr int kStatement = 8116;
    static constexpr int kYourIncome = 8103;
    static constexpr int kSpouseIncome = 8118;
    static constexpr int kYourTax = 8099;
    static constexpr int kSpouseTax = 8123;
    static constexpr int kYourQuebecTax = 8113;
    static constexpr int kSpouseQuebecTax = 8125;
    static constexpr int kYourRate = 8109;
    static constexpr int kSpouseRate = 8111;
    static constexpr int kEnterAmounts = 11041;
    static constexpr int kEstimatePanel = 8107;
    static constexpr int kReturnsPanel = 8108;

    CTaxesDlgCan();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMethodPanel(int method);
    void FillLists();
    void FillStatement();
    // One person's three figures, each checked as it is read.
    void ExchangeReturn(CDataExchange* dx, TaxPersonEntry& person, int income, int tax, int quebecTax);
    int Selected(int list) const;

    TaxRateEntry m_entry;
    std::string m_statementTemplate;
};
