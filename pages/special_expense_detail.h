#pragma once
// CSpecExpDtlDlg: the special expense dialog (template 3108, "%1 Special
// Expense"): a one-time expense or a yearly one over whole years, with the
// sentence of its total in today's dollars (or that it lies in the past).

#include "pages/pages_ids.h"
#include "pages/special_detail_dlg.h"

class CSpecialExp;

class CSpecExpDtlDlg : public CSpecialDtlDlg, public CSpecExpDtlDlgIds {
    DECLARE_DYNAMIC(CSpecExpDtlDlg)
public:
    // The plan's expense to edit, or null for a new one ("Special expense",
    // this month, for the retirement goal).
    CSpecExpDtlDlg(CSpecialExp* expense, CWnd* parent);

protected:
    void ExchangeOwnFields(CDataExchange*) override {}
    void StoreAmount(CCell amount, const RateSpec& increase) override;
    void StoreOwnFields() override;
    void UpdateEnabling() override;
    BOOL IsOwnRadio(int) const override { return FALSE; }
    void TakeOver(CFinObj& planItem, const CFinObj& working) override;

private:
    void ShowTotal();

    // The sentence's template, read from its control before the first fill.
    std::string m_totalTemplate;
};
