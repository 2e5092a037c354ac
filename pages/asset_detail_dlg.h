#pragma once
// CAssetDtlDlg: one special asset (template 8048, "%1 Asset") in seven
// entries walked with the bar: who owns it, whether it is owned now or
// bought later and whether it is sold; the purchase of an asset owned now
// with its two loans, or the future purchase with its down payment and
// loan; its income and expense; and for a sold asset the sale, the tax on
// its gain and the proceeds. A kept asset ends at its income and expense.
// Each entry is stored into the dialog's asset when it commits.

#include "pages/pages_ids.h"
#include "pages/purchase_detail_dlg.h"

class CAsset;

namespace asset_dlg {
// The entries.
enum Panel { kGeneral = 0, kOwned, kFuture, kIncomeExpense, kSale, kTax, kProceeds };
// Entry 5: the rows of the You and Your Spouse columns.
constexpr int kYourRows[6] = {1240, 1238, 1241, 1239, 8046, 1243};
constexpr int kSpouseRows[6] = {8038, 8039, 8040, 8041, 8047, 8043};
// Entry 6.
constexpr int kProceedsRows[5] = {1251, 1252, 1253, 1247, 1250};
}  // namespace asset_dlg

class CAssetDtlDlg : public CPurchaseDtlDlg {
    DECLARE_DYNAMIC(CAssetDtlDlg)
public:
    // Null: a new asset, appended to the plan's assets on OK.
    CAssetDtlDlg(CAsset* asset, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    void OnOK() override;
    void LoadFromObject(bool reload) override;
    void OnNextPanel() override;

protected:
    // The owner's radios too: the spouse's and both only in a plan with a
    // spouse.
    void CheckGeneralRadios() override;
    // A kept asset's income and expense is its last entry.
    bool EndsWalk(int panel) const override;
    int RunLoanFor(bool first, int anchorId) override;

private:
    void FillSaleSentences();
    void FillProceeds();

    int m_owner = 2;
    double m_taxSelf = 0;
    double m_taxSpouse = 0;
};
