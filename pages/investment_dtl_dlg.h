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
#include "pages/pages_ids.h"

class CAccount;
class CInvestment;

class CInvestmentDtlDlg : public CDetailDlg, public CInvestmentDtlDlgIds {
public:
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
