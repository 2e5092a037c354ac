#pragma once
// CRPRetDlg: the RapidoPlan page "What's a reasonable rate of return?"
// (template 8222). It sets the planned return of the period the plan is in
// (after retirement once everyone is retired, else before) for the chosen
// portfolio, or for every portfolio with one overall mix, shows it on the
// risk gauge and opens Investment Mix for suggested strategies.

#include <vector>

#include "core/cell.h"
#include "interview/book_dlg.h"
#include "pages/model/planned_return.h"
#include "pages/pages_ids.h"

class C3DGauge;
class CInvPort;
class CMoxDoc;

class CRPRetDlg : public CBookDlg, public CRPRetDlgIds {
    DECLARE_DYNCREATE(CRPRetDlg)
public:
    static constexpr WORD kPortfolioPanel = 2237;
    static constexpr WORD kOneMixPanel = 2238;

    CRPRetDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The plan changed: the rate read again, the portfolio choice by the
    // plan's mix setting.
    void RefreshPage(int, int, LPARAM) override;

    ReturnVariant GetVariant() const { return m_variant; }
    CInvPort* GetPortfolio() const { return m_portfolio; }
    CCell GetRate() const { return m_rate; }
    WORD GetPanel() const { return m_panel; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPortfolioChoice();
    void FillPortfolioList();
    void OnPortfolioChosen();
    void OnInvestmentMix();
    void ReadRate();
    void MoveGauge();

    CCell m_rate;
    bool m_oneOverallMix = false;
    ReturnVariant m_variant = ReturnVariant::Before;
    CInvPort* m_portfolio = nullptr;
    CCell m_lowest;
    CCell m_highest;
    CCell m_step{0.005};
    WORD m_panel = 0;
    std::vector<CInvPort*> m_choices;
    C3DGauge* m_gauge = nullptr;
};
