#pragma once
// CLivingExpDlg: the Full Plan page "Annual living expenses" (template
// 8053). The household states its living expenses either roughly, two
// yearly amounts before and after retirement held by the plan's two rough
// living-expense objects, beside what this year's projection leaves for
// them; or item by item, in a register typed into directly over the plan's
// living-expense items, with their yearly averages before and after
// retirement. The radios switch the plan between the two; each mode can
// import from the finance program when it is installed.

#include <map>
#include <string>

#include "core/cell.h"
#include "interview/sl_reg_dlg.h"
#include "pages/pages_ids.h"
#include "pages/rough_itemized_page.h"

class CLivingExpDlg : public CRoughItemizedPage<CSLRegDlg>, public CLivingExpDlgIds {
    DECLARE_DYNCREATE(CLivingExpDlg)
public:
    static constexpr unsigned kReplaceRoughQuestion = 6370;

    // Rough when both rough objects are in use, else itemized.
    CLivingExpDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    // A row without an item gets a new one at once: this month to the End
    // of Plan, no amount.
    BOOL CreateObjectForRow(int row) override;
    void DeleteSelectedRow() override;
    void OnRowCommitted() override;
    void OnImport() override;
    // The rough objects never get a row.
    BOOL OnAcceptObject(CEffGen* object) override;

    CCell GetAverageBefore() const { return m_averageBefore; }
    CCell GetAverageAfter() const { return m_averageAfter; }

private:
    void LoadRough();
    void StoreRough();
    void ShowSummary();
    void ShowAverages();
    // Offers the itemized averages as the rough amounts when they differ.
    void EnterRough(bool userSwitched) override;
    void EnterItemized() override;
    void OnModeClicked() override { UpdateImportButton(); }
    void UpdateImportButton();
    void RefillItemized();
    void OnRoughImport() override;
    // Runs the installed import dialog from the button; true on OK, the
    // zero items deleted.
    bool RunImport(int buttonId);
    void SetRoughAmounts(CCell before, CCell after);

    CCell m_roughBefore;
    CCell m_roughAfter;
    CCell m_averageBefore;
    CCell m_averageAfter;
    // The texts the summary and the averages fill, as the template gives them.
    std::map<int, std::string> m_templates;
};
