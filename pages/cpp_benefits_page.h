#pragma once
// CCppBenDlg: the Full Plan pages "Rough estimate of your CPP benefits"
// (template 8173) and "... of your spouse's CPP benefits" (8188): the
// figures of the method both people share, the rough estimate's (start
// age, years of work, percent of the maximum earnings, first set from this
// year's salaries) or the statement of contribution's (start age, pension,
// its date), with the pension they give.

#include "core/cell.h"
#include "core/month_date.h"
#include "interview/book_dlg.h"
#include "pages/pages_ids.h"

class CCppBenefits;

class CCppBenDlg : public CBookDlg, public CCppBenDlgIds {
    DECLARE_DYNCREATE(CCppBenDlg)
public:
    CCppBenDlg();

    BOOL CreateSieve(CWnd* parent) override {
        return Create(IsFirstPersonPage() ? kTemplate : kSpouseTemplate, parent);
    }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillResults();
    bool RoughEstimate() const;

    CCppBenefits* m_benefits = nullptr;
    double m_statementAmount = 0;
    CSDate m_asOf;
    double m_years = 0;
    double m_percent = 0;
    int16_t m_startAge = 0;
    std::string m_startTemplate;
    std::string m_amountTemplate;
};
