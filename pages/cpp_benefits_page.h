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

class CCppBenefits;

class CCppBenDlg : public CBookDlg {
    DECLARE_DYNCREATE(CCppBenDlg)
public:
    static constexpr UINT kTemplate = 8173;
    static constexpr UINT kSpouseTemplate = 8188;
    static constexpr int kEstimateAge = 8185;
    static constexpr int kStatementAge = 8199;
    static constexpr int kYears = 8186;
    static constexpr int kPercent = 8187;
    static constexpr int kPension = 8190;
    static constexpr int kAsOf = 8191;
    static constexpr int kYmpe = 11034;
    static constexpr int kEstimateGroup = 8196;
    static constexpr int kStatementGroup = 8197;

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
