#pragma once
// CPurchaseDtlDlg: what the special asset's and the home's dialogs share,
// twins over their own templates: the general entry's name and radios (owned
// now or bought later, kept or sold), the purchase of an asset owned now with
// its first and second loan, the future purchase with its down payment and
// loan, the sale date and commission, the date checks of each entry and the
// buttons of the loans and of the expense (and income).

#include <span>
#include <string>
#include <vector>

#include "core/growth_rate.h"
#include "core/month_date.h"
#include "pages/asset_edit_dlg.h"

// Entries of a dialog's back list (CPurchaseDtlDlg::Walk): none, and the owned
// or the future purchase entry as the asset is bought.
constexpr int kNoEntry = -1;
constexpr int kPurchaseEntry = -2;

class CPurchaseDtlDlg : public CAssetEditDlg {
    DECLARE_DYNAMIC(CPurchaseDtlDlg)
public:
    // The controls, texts and entries of one of the two dialogs.
    struct Layout {
        int name, current, futureBuy, keep, sell;
        int purchaseDate, purchaseCost, value, valueDate, growth;
        int futureDate, futureCost, futureGrowth, downPayment;
        int saleDate, commission;
        int firstLoan, secondLoan, deleteFirstLoan, deleteSecondLoan, futureLoan, deleteFutureLoan;
        int costSentence, loanSentence;
        int expense, deleteExpense, income, deleteIncome;  // income 0: none
        int generalPanel, ownedPanel, futurePanel, salePanel;
        unsigned secondLoanQuestion;
        const AssetDateMessages* dateMessages;
        // The dialog's own texts kept as templates, its totals, and the
        // commission spin's step (0: the spin's own).
        std::span<const int> textTemplates;
        std::span<const int> totals;
        double commissionStep;
    };
    // How the entries are walked, entry by entry from the first.
    struct Walk {
        // The control an entry puts the focus on; later entries focus their
        // first control.
        std::span<const int> focus;
        // The entry Back shows: an entry, kPurchaseEntry or kNoEntry. The
        // purchase entries go back to the general one whatever it says.
        std::span<const int> back;
    };
    CPurchaseDtlDlg(const Layout& layout, const Walk& walk, UINT templateId, CWnd* parent, CAsset* asset,
                    std::unique_ptr<CAsset> created, CAssetA* list);

    // The members from the dialog's asset; reload: the controls from them.
    virtual void LoadFromObject(bool reload);
    // The shared fields' classes, then the dialog's own (its descriptor's).
    const ControlClassEntry* GetControlClassMap() override;
    // The date checks of the entry; the message shown and false on the
    // first that fails.
    bool ValidateDates();
    void ShowGeneralPanel();
    // The entry's control of the layout's focus list.
    void FocusFirstControl() override;
    // Done on an entry that ends the walk (EndsWalk), else the entry's own
    // bar state.
    WORD GetEntryIndex() override;
    // The entry of the layout's back list; a future purchase first asks for
    // its loan.
    void OnPrevPanel() override;

protected:
    // The fields, texts and totals made ready, the title of a new or an edited
    // asset, and the general entry shown.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The shared fields, then the current entry stored by StorePanel.
    void ExchangeFields(CDataExchange* dx);
    // The general, purchase and sale entries into the dialog's asset; false for
    // any other entry.
    bool StoreSharedPanel(CDataExchange* dx);
    [[noreturn]] void FailOn(CDataExchange* dx, int id);
    // The general entry's radios from the members.
    virtual void CheckGeneralRadios();
    // Whether the walk ends at the entry before the last one of the table.
    virtual bool EndsWalk(int panel) const = 0;
    // The loan of the slot in its dialog (or first offered for import).
    virtual int RunLoanFor(bool first, int anchorId) = 0;
    virtual void FillFutureSentences();
    // Leaving the future purchase asks for its loan; false keeps the entry.
    bool LeavesFuturePanel();
    void RunFutureLoan();
    void EnableLoanButtons();
    void EnableChildButtons();
    // Next from the general entry: the future or the owned purchase.
    void ShowPurchasePanel();

    const Layout& m_layout;
    Walk m_walk;
    std::vector<ControlClassEntry> m_controlClasses;
    std::string m_name;
    int m_future = 0;
    int m_sell = 0;
    CSDate m_purchaseDate;
    double m_purchaseCost = 0;
    CSDate m_valueDate;
    double m_value = 0;
    RateSpec m_growth;
    CSDate m_saleDate;
    double m_commission = 0;
    CSDate m_futureDate;
    double m_futureCost = 0;
    double m_downPayment = 100;
    RateSpec m_futureGrowth;
};
