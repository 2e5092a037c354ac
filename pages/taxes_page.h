#pragma once
// CTaxesDlgCan: the Full Plan page "Estimated average tax rate BEFORE
// retirement" (template 8012): each person's average income-tax rate,
// estimated from the regional table by province and income bracket or
// worked out from the tax return's figures, then typed over at will. A
// changed rate carries into the after-retirement record.

#include <string>

#include "interview/book_dlg.h"
#include "pages/model/tax_rate_entry.h"
#include "pages/pages_ids.h"

class CTaxesDlgCan : public CBookDlg, public CTaxesDlgCanIds {
    DECLARE_DYNCREATE(CTaxesDlgCan)
public:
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
