#pragma once
// CInvestMixDlg: "Investment Mix", the modal dialog the RapidoPlan return
// page opens. The user sets a portfolio's planned return for the period the
// plan is in (before retirement, or after once everyone is retired) and sees
// the suggested mix nearest it with its profile, or a warning picture when
// the rate lies outside the frontier. Every change is stored at once, so
// Done only closes it; the caller reads back the portfolio last chosen.

#include <string>
#include <vector>

#include "core/cell.h"
#include "interview/plan_window.h"
#include "pages/asset_alloc_graph.h"
#include "pages/model/planned_return.h"
#include "pages/pages_ids.h"
#include "toolkit/panels/panel_dialog.h"

class C3DBitmap;
class C3DGauge;
class CInvPort;
class CMoxDoc;

class CInvestMixDlg : public CPanelDlg, public CPlanWindow, public CInvestMixDlgIds {
public:
    static constexpr WORD kPicturePanel = 1530;
    static constexpr WORD kMixPanel = 1531;

    CInvestMixDlg(CMoxDoc& doc, CWnd* parent);
    ~CInvestMixDlg() override;

    void SetPortfolio(CInvPort* portfolio) { m_portfolio = portfolio; }
    CInvPort* GetPortfolio() const { return m_portfolio; }

    ReturnVariant GetVariant() const { return m_variant; }
    CCell GetRate() const { return m_rate; }
    WORD GetPanel() const { return m_panel; }
    const std::string& GetPictureName() const { return m_pictureName; }
    CAssetAllocGphCtl& GetGraph() { return m_graph; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillPortfolioList();
    void OnPortfolioChosen();
    void Refresh();

    CMoxDoc& m_doc;
    CCell m_rate;
    bool m_oneOverallMix;
    ReturnVariant m_variant;
    WORD m_panel = 0;
    CInvPort* m_portfolio = nullptr;
    std::vector<CInvPort*> m_choices;
    CCell m_lowest;
    CCell m_highest;
    CCell m_step{0.005};
    std::string m_pictureName;
    CAssetAllocGphCtl m_graph;
    C3DBitmap* m_picture = nullptr;
    C3DGauge* m_gauge = nullptr;
};
