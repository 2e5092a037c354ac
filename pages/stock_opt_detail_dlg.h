#pragma once
// CStockOptDtlDlg: one grant of employee stock options (template 8340, "%1
// Asset") in two entries: the grant (owner, number of options, option
// price, market value and its growth, exercise date) and the tax on the
// gain at the exercise in the two columns of the first person and the
// spouse. It works on a grant of its own as the special asset's dialog does.

#include <string>

#include "core/growth_rate.h"
#include "core/month_date.h"
#include "pages/asset_edit_dlg.h"
#include "pages/pages_ids.h"

class CStockOpt;

namespace stock_dlg {
enum Panel { kGeneral = 0, kTax };
// Market value, option price paid, gain, taxable gain, taxes.
constexpr int kYourRows[5] = {8353, 8355, 8357, 8359, 8363};
constexpr int kSpouseRows[5] = {8354, 8356, 8358, 8360, 8364};
}  // namespace stock_dlg

class CStockOptDtlDlg : public CAssetEditDlg {
    DECLARE_DYNAMIC(CStockOptDtlDlg)
public:
    // Null: a new grant of the first person, appended to the plan's assets on
    // OK.
    CStockOptDtlDlg(CStockOpt* option, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    void FocusFirstControl() override;
    // An exercise date gone past (a plan reopened later) is refused.
    void OnOK() override;

    void LoadFromObject(bool reload);
    void UpdateTaxText();

    void OnNextPanel() override;
    void OnPrevPanel() override;

private:
    CStockOpt& Option() const;
    void StorePanel();

    std::string m_name;
    int m_owner = 0;
    double m_number = 0;
    double m_optionPrice = 0;
    CSDate m_valueDate;
    double m_marketValue = 0;
    RateSpec m_growth;
    CSDate m_exercise;
    double m_taxSelf = 0;
    double m_taxSpouse = 0;
};
