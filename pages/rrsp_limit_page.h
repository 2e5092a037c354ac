#pragma once
// CRrspLimDlg and CRrspLimDlgS: the Full Plan pages "Your RRSP Limit"
// (template 8011) and "Your Spouse's RRSP Limit" (8158): this year's RRSP
// deduction limit copied from the notice of assessment, or estimated from
// the previous year's limit, earned income and pension adjustment. The
// spouse's page of a plan without a spouse shows its fields disabled.

#include "interview/book_dlg.h"
#include "pages/model/rrsp_limit_entry.h"

class CRrspLimDlg : public CBookDlg {
    DECLARE_DYNCREATE(CRrspLimDlg)
public:
    static constexpr UINT kTemplate = 8011;
    static constexpr UINT kSpouseTemplate = 8158;
    static constexpr int kNotice = 8143;
    static constexpr int kEstimate = 8144;
    static constexpr int kPreviousLimit = 8147;
    static constexpr int kEarnedIncome = 8150;
    static constexpr int kPensionAdjustment = 8151;
    static constexpr int kEstimateStatement = 8153;
    static constexpr int kNoticeLimit = 8157;
    static constexpr int kMaximumStatement = 11027;
    static constexpr int kNoticePanel = 8154;
    static constexpr int kEstimatePanel = 8155;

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
