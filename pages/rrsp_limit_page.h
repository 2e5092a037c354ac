#pragma once
// CRrspLimDlg and CRrspLimDlgS: the Full Plan pages "Your RRSP Limit"
// (template 8011) and "Your Spouse's RRSP Limit" (8158): this year's RRSP
// deduction limit copied from the notice of assessment, or estimated from
// the previous year's limit, earned income and pension adjustment. The
// spouse's page of a plan without a spouse shows its fields disabled.

#include "interview/book_dlg.h"
#include "pages/model/rrsp_limit_entry.h"
#include "pages/pages_ids.h"

class CRrspLimDlg : public CBookDlg, public CRrspLimDlgIds {
    DECLARE_DYNCREATE(CRrspLimDlg)
public:
    CRrspLimDlg() : CRrspLimDlg(true) {}

    BOOL CreateSieve(CWnd* parent) override { return Create(m_firstPerson ? kTemplate : kSpouseTemplate, parent); }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    explicit CRrspLimDlg(bool firstPerson);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMethodPanel(int method);
    void FillEstimateStatement();

    bool m_firstPerson;
    RrspLimitEntry m_entry;
    double m_maximum = 0;
    std::string m_statementTemplate;
};

class CRrspLimDlgS : public CRrspLimDlg {
    DECLARE_DYNCREATE(CRrspLimDlgS)
public:
    CRrspLimDlgS() : CRrspLimDlg(false) {}
    // Without a spouse every field is disabled.
    BOOL OnInitDialog() override;
};
