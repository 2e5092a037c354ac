#pragma once
// CInvestmentDtlDlg: the detail dialog of one investment holding (template
// 3113, "%1 Investment"), one entry: its name, whether it is a mutual fund,
// its symbol, value and value date, the amount paid (asked only where the
// portfolio holding it counts a cost) and its asset class with the class's
// explanation. It edits a working holding: a new one joins the plan's
// investments, an edited one takes the working holding's fields, only on
// OK. Opened without an account by the current investments page (a new
// holding goes to the joint taxable portfolio) and with its account by the
// account's investments register (a new holding goes to the account's
// target portfolio and is held by the account).

#include <string>

#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "interview/model/detail_edit.h"

class CAccount;
class CInvestment;

constexpr UINT kInvestmentDtlTemplate = 3113;

class CInvestmentDtlDlg : public CDetailDlg {
public:
    static constexpr int kName = 1846;
    static constexpr int kMutualFundYes = 2455;
    static constexpr int kMutualFundNo = 2370;
    static constexpr int kSymbol = 1869;
    static constexpr int kLookupSymbol = 1859;
    static constexpr int kValue = 1854;
    static constexpr int kValueDate = 1842;
    static constexpr int kPaidQuestion = 2374;
    static constexpr int kPaid = 1855;
    static constexpr int kAssetClass = 1844;
    static constexpr int kAboutAssetClasses = 1838;
    static constexpr int kExplanation = 1839;

    // holding null: a new holding, held by the account when one is given.
    CInvestmentDtlDlg(CInvestment* holding, CAccount* account, CWnd* parent);
    ~CInvestmentDtlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Only a successful exchange hands the holding to the plan.
    void OnOK() override;

    const CInvestment& GetWorkingHolding() const { return m_edit.Working(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool IsNew() const { return m_edit.IsNew(); }
    void LoadHolding();
    void StoreHolding();
    // The amount paid's question, the class selected in the list and its
    // explanation.
    void UpdateTexts();
    void OnAboutAssetClasses();

    CDetailEdit<CInvestment> m_edit;
    std::string m_name;
    int m_mutualFund = 0;
    std::string m_symbol;
    std::string m_className;
    double m_value = 0;
    CSDate m_valueDate;
    double m_paid = 0;
};
