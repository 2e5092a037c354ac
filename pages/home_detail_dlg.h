#pragma once
// CHomeDtlDlg: one home (template 8020, "%1 Home"), the twin of the special
// asset's dialog without owner, income or tax: the purchase of a home owned
// now with its two mortgages, or the future purchase with its down payment
// (which the proceeds of the home sold just before may pay) and mortgage;
// the property tax and the expense; for a sold home the sale and the
// proceeds; for a kept one a summary of its worth at the end of the plan.
// A new mortgage of a home owned now may be imported from the finance
// program when that is installed. The eighth entry (the next home) is laid
// out but no Next or Back leads to it.

#include "pages/purchase_detail_dlg.h"

class CHome;

constexpr UINT kHomeDetailTemplate = 8020;

namespace home_dlg {
enum Panel { kGeneral = 0, kOwned, kFuture, kTaxAndExpense, kSale, kProceeds, kSummary, kNextHome };
constexpr int kName = 1307;
constexpr int kCurrent = 1306;
constexpr int kFutureBuy = 1309;
constexpr int kKeep = 1308;
constexpr int kSell = 1310;
constexpr int kPurchaseDate = 1313;
constexpr int kPurchaseCost = 1314;
constexpr int kValue = 1318;
constexpr int kValueDate = 1319;
constexpr int kGrowth = 1317;
constexpr int kMortgage = 1311;
constexpr int kSecondMortgage = 1312;
constexpr int kDeleteMortgage = 1315;
constexpr int kDeleteSecondMortgage = 1316;
constexpr int kFutureDate = 1320;
constexpr int kFutureCost = 1321;
constexpr int kFutureGrowth = 1324;
constexpr int kDownPayment = 1323;
constexpr int kCostSentence = 1328;
constexpr int kPriorHomeSentence = 1327;
constexpr int kLoanSentence = 1326;
constexpr int kFutureMortgage = 1325;
constexpr int kDeleteFutureMortgage = 1322;
constexpr int kPropertyTax = 1302;
constexpr int kEstimate = 2341;
constexpr int kExpense = 1292;
constexpr int kDeleteExpense = 1278;
constexpr int kSaleDate = 1331;
constexpr int kCommission = 1332;
constexpr int kProceedsRows[5] = {1340, 1341, 1338, 1356, 1357};
constexpr int kFootnote = 1355;
constexpr int kSummaryText = 1362;
constexpr int kNextHomeText = 1303;
}  // namespace home_dlg

class CHomeDtlDlg : public CPurchaseDtlDlg {
    DECLARE_DYNAMIC(CHomeDtlDlg)
public:
    // Null: a new home, appended to the plan's homes on OK.
    CHomeDtlDlg(CHome* home, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    void OnOK() override;
    void LoadFromObject(bool reload) override;
    void OnNextPanel() override;
    // The mortgage's dialog, or first the finance program's import for a new
    // mortgage of a home owned now; a new mortgage not confirmed is removed.
    int OfferLoanImport(bool first, int anchorId);

protected:
    int RunLoanFor(bool first, int anchorId) override { return OfferLoanImport(first, anchorId); }
    // The prior home's proceeds join the down payment's sentences.
    void FillFutureSentences() override;
    // A sold home's proceeds are its last entry.
    bool EndsWalk(int panel) const override { return panel == home_dlg::kProceeds; }

private:
    CHome& Home() const;
    void UpdatePropertyTaxText();
    void UpdateProceedsText();
    void UpdateSummaryText();
    // The date checks, then the summary shown; false when they fail.
    bool ShowsSummary();

    double m_propertyTax = 0;
};
