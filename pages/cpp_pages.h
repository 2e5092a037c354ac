#pragma once
// The CPP and EI pages of the Full Plan: CCppBMthdDlg (template 8167), the
// estimate method both people share; CCppBAdjDlg (8175), sharing the
// benefits between spouses and one reduction of both estimates;
// CCppTaxesDlg (8021), CPP contributions and EI premiums explained with
// this year's figures.

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"
#include "pages/reduction_choice.h"

class CCppBMthdDlg : public CBookDlg, public CCppBMthdDlgIds {
    DECLARE_DYNCREATE(CCppBMthdDlg)
public:
    CCppBMthdDlg();
    // The spouse takes the first person's method.
    BOOL OnInitDialog() override;

protected:
    // A click sets both people's method at once.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CCppBAdjDlg : public CBookDlg, public CCppBAdjDlgIds {
    DECLARE_DYNCREATE(CCppBAdjDlg)
public:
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

class CCppTaxesDlg : public CBookDlg, public CCppTaxesDlgIds {
    DECLARE_DYNCREATE(CCppTaxesDlg)
public:
    CCppTaxesDlg();
    BOOL OnInitDialog() override;
};
