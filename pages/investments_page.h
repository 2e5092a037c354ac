#pragma once
// CInvestmentsDlg: the page "Current investment portfolios - taxable and
// tax-deferred" (template 3112). The household's current investments, either
// roughly, four amounts held by the plan's three estimate holdings (each
// person's tax-deferred investments, the taxable ones and their cost), or
// item by item, a register of the plan's holdings with their portfolio,
// asset class and value, edited in place or in the holding's detail dialog
// and imported from the finance program. Only older plans carry the
// estimate holdings: without them the page lists the holdings and the rough
// choice is disabled. No page table lists the page; the results' drill-down
// opens it.

#include "pages/model/investment_figures.h"
#include "pages/pages_ids.h"
#include "pages/rough_itemized_page.h"

class CInvestmentsDlg : public CRoughItemizedPage<CFORegDlg>, public CInvestmentsDlgIds {
    DECLARE_DYNCREATE(CInvestmentsDlg)
public:
    static constexpr unsigned kReplaceRoughQuestion = 6615;

    // Rough when all three estimate holdings are in use, else itemized.
    CInvestmentsDlg();

    BOOL CreateSieve(CWnd* parent) override { return Create(kInvestmentsTemplate, parent); }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A plan update lists the holdings again and shows their sums; the
    // rough amounts change only through the user's switch.
    void RefreshPage(int sender, int hint, LPARAM hintObject) override;

    void OnNew() override;
    void OnEdit() override;
    void DeleteSelectedRow() override;
    void OnImport() override;
    void OnRowCommitted() override;
    int RunDetailDialog(CEffGen* object) override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    void FillComboColumn(int column) override;
    void RefillRows() override;

    const RoughInvestments& GetRough() const { return m_rough; }
    const RoughInvestments& GetItemizedSums() const { return m_sums; }

private:
    // Only the user's switch offers to replace the rough amounts by the sums.
    void EnterRough(bool userSwitched) override;
    void EnterItemized() override;
    void OnRoughImport() override { RunImport(kRoughImportButtonId); }
    // An empty register has no row to commit.
    bool CommitsForSwitch() override { return !m_list.IsWindowEnabled() || CommitRow(); }
    // The rows again; the register disabled and New focused without any,
    // else the first row selected.
    void RebuildRows();
    void UpdateTotal();
    void RunImport(int buttonId);
    // Portfolios rebuilt, views marked, the total shown again.
    void PlanChanged();
    void ShowRoughAmounts();

    RoughInvestments m_rough;
    RoughInvestments m_sums;
};
