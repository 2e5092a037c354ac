#pragma once
// CAssetDtlDlg: one special asset (template 8048, "%1 Asset") in seven
// entries walked with the bar: who owns it, whether it is owned now or
// bought later and whether it is sold; the purchase of an asset owned now
// with its two loans, or the future purchase with its down payment and
// loan; its income and expense; and for a sold asset the sale, the tax on
// its gain and the proceeds. A kept asset ends at its income and expense.
// Each entry is stored into the dialog's asset when it commits.

#include "pages/purchase_detail_dlg.h"

class CAsset;

constexpr UINT kAssetDetailTemplate = 8048;

namespace asset_dlg {
// The entries.
enum Panel { kGeneral = 0, kOwned, kFuture, kIncomeExpense, kSale, kTax, kProceeds };
// Entry 0.
constexpr int kYou = 8035;
constexpr int kSpouse = 8036;
constexpr int kBoth = 8037;
constexpr int kName = 1223;
constexpr int kCurrent = 1220;
constexpr int kFutureBuy = 1222;
constexpr int kKeep = 1221;
constexpr int kSell = 1224;
// Entry 1.
constexpr int kPurchaseDate = 1229;
constexpr int kPurchaseCost = 1228;
constexpr int kValue = 1233;
constexpr int kValueDate = 1227;
constexpr int kGrowth = 1232;
constexpr int kFirstLoan = 1225;
constexpr int kSecondLoan = 1226;
constexpr int kDeleteFirstLoan = 1230;
constexpr int kDeleteSecondLoan = 1231;
// Entry 2.
constexpr int kFutureDate = 1254;
constexpr int kFutureCost = 1255;
constexpr int kFutureGrowth = 1258;
constexpr int kDownPayment = 1257;
constexpr int kCostSentence = 1261;
constexpr int kLoanSentence = 1260;
constexpr int kLoan = 1259;
constexpr int kDeleteLoan = 1256;
// Entry 3.
constexpr int kIncome = 1214;
constexpr int kDeleteIncome = 1202;
constexpr int kExpense = 1213;
constexpr int kDeleteExpense = 1201;
// Entry 4.
constexpr int kSaleDate = 1234;
constexpr int kCommission = 1236;
constexpr int kPriceSentence = 1235;
constexpr int kCommissionSentence = 1237;
// Entry 5: the rows of the You and Your Spouse columns.
constexpr int kYourRate = 1242;
constexpr int kSpouseRate = 8042;
constexpr int kTaxableLabel = 8409;
constexpr int kYourRows[6] = {1240, 1238, 1241, 1239, 8046, 1243};
constexpr int kSpouseRows[6] = {8038, 8039, 8040, 8041, 8047, 8043};
// Entry 6.
constexpr int kProceedsHeading = 1245;
constexpr int kProceedsRows[5] = {1251, 1252, 1253, 1247, 1250};
constexpr int kFootnote = 1244;
constexpr int kFootnotePositive = 1246;
constexpr int kFootnoteNegative = 1248;
constexpr int kFootnoteNone = 1249;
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
