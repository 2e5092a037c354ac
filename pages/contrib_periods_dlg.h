#pragma once
// CContribPeriodsDlg: "Adding Contribution Periods" (template 3164): an
// account's contributions as a list of periods typed into a register, each
// with a start year, an end year and a yearly contribution (an amount, or a
// percentage of salary when the account's contribution is one). It works on
// a copy of the account it is given, whose sources lie with the copy; OK
// gives the account the copy's contents, Cancel leaves it as it was.

#include <memory>

#include "core/cell.h"
#include "interview/model/detail_edit.h"
#include "interview/sl_reg_dtl_dlg.h"
#include "pages/pages_ids.h"

class CAccount;
class CFinObj;

// How the account dialog's working account takes back what the periods or
// limits dialog changed on its copy: values and parts (sources, holdings),
// the account staying the object the account dialog's registers list.
void TakeEditedAccount(CAccount& given, const CAccount& edited);

class CContribPeriodsDlg : public CSLRegDtlDlg, public CContribPeriodsDlgIds {
    DECLARE_DYNAMIC(CContribPeriodsDlg)
public:
    CContribPeriodsDlg(CAccount* account, CWnd* parent);
    ~CContribPeriodsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void FocusFirstControl() override;
    void ExchangeRegisters(CDataExchange* pDX) override;

    BOOL IsListedObject(int n, const CModelObj* object) override;
    void FillRow(int n, int row, CEffGen* object) override;
    void StoreRow(int n, int row, CEffGen* object) override;
    BOOL CreateObjectForRow(int n, int row) override;

    CAccount* GetWorkingAccount() const { return &m_edit.Working(); }
    bool IsAmountMode() const { return m_amountMode; }

private:
    std::string ContributionText(const CFinObj& source) const;

    CCell m_maximum;
    CDetailEdit<CAccount> m_edit;
    bool m_taxDeferred = false;
    bool m_amountMode = true;
};
