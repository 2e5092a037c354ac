#pragma once
// CSpecExpDtlDlg: the special expense dialog (template 3108, "%1 Special
// Expense"): a one-time expense or a yearly one over whole years, with the
// sentence of its total in today's dollars (or that it lies in the past).

#include "pages/special_detail_dlg.h"

class CSpecialExp;

constexpr UINT kSpecialExpenseDetailTemplate = 3108;

class CSpecExpDtlDlg : public CSpecialDtlDlg {
    DECLARE_DYNAMIC(CSpecExpDtlDlg)
public:
    static constexpr int kName = 1800;
    static constexpr int kAmount = 1806;
    static constexpr int kIncrease = 1807;
    static constexpr int kYears = 1808;
    static constexpr int kStart = 1813;
    static constexpr int kOneTime = 1811;
    static constexpr int kMultiple = 1810;
    static constexpr int kTotal = 1814;
    static constexpr int kAmountLabel = 1797;
    static constexpr int kTodaysDollarsNote = 1799;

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
