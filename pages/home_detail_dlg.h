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

#include "pages/pages_ids.h"
#include "pages/purchase_detail_dlg.h"

class CHome;

namespace home_dlg {
enum Panel { kGeneral = 0, kOwned, kFuture, kTaxAndExpense, kSale, kProceeds, kSummary, kNextHome };
constexpr int kProceedsRows[5] = {1340, 1341, 1338, 1356, 1357};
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
