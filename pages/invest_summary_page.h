#pragma once
// CInvestSummaryDlg: the Full Plan page "Investment Summary" (template
// 3173), every holding the accounts in use hold, one row each with its
// account, asset class and value. A holding may be renamed, moved to another
// account and given a new value here; everything else is entered in the
// accounts. When an account carries the partner's vendor kind, a first
// column marks the holdings of such accounts with an icon. New, Edit and
// Delete stay hidden.

#include <vector>

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CAccount;
class CInvestment;

class CInvestSummaryDlg : public CFORegDlg, public CInvestSummaryDlgIds {
    DECLARE_DYNCREATE(CInvestSummaryDlg)
public:
    static constexpr UINT kVendorIcon = 339;

    CInvestSummaryDlg();
    ~CInvestSummaryDlg() override;

    BOOL OnInitDialog() override;

    BOOL IsListedObject(const CModelObj* object) override;
    void RefillRows() override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    void FillComboColumn(int column) override;
    // A holding moves only between accounts that can hold investments.
    void ValidateColumn(CDataExchange* pDX, int column) override;
    BOOL OnRowEditBegin(HWND control) override;
    void OnReadOnlyCellClick(int row, int column) override;

    bool HasVendorColumn() const { return m_vendor; }
    int AccountColumn() const { return m_accountColumn; }
    int ValueColumn() const { return m_valueColumn; }

private:
    // The account chosen in the account column; null when none is.
    CAccount* ChosenAccount() const;
    // Whether the account carries every bit of the partner's combined set.
    bool IsVendorAccount(const CAccount* account) const;
    void UpdateTotal();

    bool m_vendor = false;
    HICON m_icon = nullptr;
    int m_iconColumn = 0;
    int m_investmentColumn = 1;
    int m_accountColumn = 2;
    int m_classColumn = 3;
    int m_valueColumn = 4;
    // The account of each entry of the account column's list.
    std::vector<CAccount*> m_accounts;
};
