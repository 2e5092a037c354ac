#pragma once
// The CPP and EI pages of the Full Plan: CCppBMthdDlg (template 8167), the
// estimate method both people share; CCppBAdjDlg (8175), sharing the
// benefits between spouses and one reduction of both estimates;
// CCppTaxesDlg (8021), CPP contributions and EI premiums explained with
// this year's figures.

#include "interview/book_dlg.h"
#include "pages/reduction_choice.h"

class CCppBMthdDlg : public CBookDlg {
    DECLARE_DYNCREATE(CCppBMthdDlg)
public:
    static constexpr UINT kTemplate = 8167;
    static constexpr int kRoughEstimate = 8183;
    static constexpr int kStatement = 8184;

    CCppBMthdDlg();
    // The spouse takes the first person's method.
    BOOL OnInitDialog() override;

protected:
    // A click sets both people's method at once.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CCppBAdjDlg : public CBookDlg {
    DECLARE_DYNCREATE(CCppBAdjDlg)
public:
    static constexpr UINT kTemplate = 8175;
    static constexpr int kShareYes = 8172;
    static constexpr int kShareNo = 8171;
    static constexpr int kShareQuestion = 8234;
    static constexpr int kReduceYes = 8176;
    static constexpr int kReduceNo = 8177;
    static constexpr int kPercent = 8178;
    static constexpr int kYourStart = 8179;
    static constexpr int kSpouseStart = 8180;
    static constexpr int kYourAmount = 8181;
    static constexpr int kSpouseAmount = 8182;

    CCppBAdjDlg();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillResults();

    int m_share = 1;
    CReductionChoice m_reduction;
    std::string m_amountTemplate;
};

class CCppTaxesDlg : public CBookDlg {
    DECLARE_DYNCREATE(CCppTaxesDlg)
public:
    static constexpr UINT kTemplate = 8021;
    static constexpr int kRates = 11032;
    static constexpr int kEi = 11033;
    static constexpr int kExemption = 11035;
    static constexpr int kEmployeeRate = 11092;
    static constexpr int kSelfEmployedRate = 11093;

    CCppTaxesDlg();
    BOOL OnInitDialog() override;
};
