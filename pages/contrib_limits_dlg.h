#pragma once
// CContribLimitsDlg: "Tax-Deferred Savings Limit" (template 8081): the legal
// limits of one tax-deferred account's contributions, one section by the
// account's plan type: an RESP's yearly and lifetime limits (shown only),
// or the combined percent-of-salary and dollar limits of an RPP or DPSP,
// which the user may change but not below the planned contribution or the
// employer's share. It changes the account it is given (the caller's copy)
// at OK.

#include "core/cell.h"
#include "interview/detail_dlg.h"
#include "pages/pages_ids.h"

class CAccount;

class CContribLimitsDlg : public CDetailDlg, public CContribLimitsDlgIds {
public:
    // The sections, in the table's order.
    enum Section { kRespSection = 0, kRppSection = 1, kDpspSection = 2 };

    CContribLimitsDlg(CAccount* account, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The section shown; -1 for an account with none.
    int GetSection() const { return m_section; }

private:
    bool HasCombinedLimits() const;
    void LoadValues();

    CAccount* m_account;
    double m_dollarLimit = 0.0;
    double m_percentLimit = 0.0;
    double m_plannedContribution = 0.0;
    double m_employerShare = 0.0;
    bool m_dollarForm = false;
    bool m_firstExchange = false;
    int m_section = -1;
    int m_percentId = kRppPercent;
    int m_dollarId = kRppDollars;
};
