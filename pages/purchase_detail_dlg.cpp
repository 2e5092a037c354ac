/*
 * Moves an asset's purchase and sale data between the asset, the dialog's members and its
 * controls, one panel at a time. LoadFromObject fills the members from the asset, ExchangeFields
 * moves them to or from the controls, and StoreSharedPanel writes back just the fields of the
 * panel in view. The members must therefore be exchanged before a panel is stored, and loaded
 * again after something else, such as a loan dialog, may have changed the asset. The layout
 * supplies the control and panel numbers, and the walk tells where the focus and Back go.
 */
#include "pages/purchase_detail_dlg.h"

#include <array>

#include "core/format_number.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/model/date_entry.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/page_common.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CPurchaseDtlDlg, CAssetEditDlg)

namespace {

constexpr UINT kWillText = 6846;
constexpr UINT kNeedToText = 6428;
constexpr double kDownPaymentStep = 0.05;

}  // namespace

CPurchaseDtlDlg::CPurchaseDtlDlg(const Layout& layout, const Walk& walk, UINT templateId, CWnd* parent, CAsset* asset,
                                 std::unique_ptr<CAsset> created, CAssetA* list)
    : CAssetEditDlg(templateId, parent, asset, std::move(created), list), m_layout(layout), m_walk(walk) {}

const ControlClassEntry* CPurchaseDtlDlg::GetControlClassMap() {
    // The table is built on the first call and kept in the member, so the pointer returned stays
    // valid for later calls. Its ids come from the layout, which is why it cannot be a static
    // table.
    if (m_controlClasses.empty()) {
        const Layout& l = m_layout;
        m_controlClasses = {
            {l.purchaseDate, RUNTIME_CLASS(CSDateCtl)},
            {l.purchaseCost, RUNTIME_CLASS(C3DCalcEditNoCents)},
            {l.value, RUNTIME_CLASS(C3DCalcEditNoCents)},
            {l.valueDate, RUNTIME_CLASS(CSDateCtl)},
            {l.growth, RUNTIME_CLASS(CRateCtl)},
            {l.futureDate, RUNTIME_CLASS(CSDateCtl)},
            {l.futureCost, RUNTIME_CLASS(C3DCalcEditNoCents)},
            {l.futureGrowth, RUNTIME_CLASS(CRateCtl)},
            {l.downPayment, RUNTIME_CLASS(C3DSpinIntPct)},
            {l.costSentence, RUNTIME_CLASS(C3DTxtReport)},
            {l.loanSentence, RUNTIME_CLASS(C3DTxtReport)},
            {l.saleDate, RUNTIME_CLASS(CSDateCtl)},
            {l.commission, RUNTIME_CLASS(C3DSpinPercent)},
        };
        // The base table is copied without its end mark, since an end mark in the middle would
        // hide the entries after it; a single one closes the joined table.
        if (const ControlClassEntry* own = CAssetEditDlg::GetControlClassMap())
            for (const ControlClassEntry* e = own; e->key != kControlMapEnd; ++e) m_controlClasses.push_back(*e);
        m_controlClasses.push_back({kControlMapEnd, nullptr});
    }
    return m_controlClasses.data();
}

void CPurchaseDtlDlg::LoadFromObject(bool reload) {
    const CAsset& a = *m_asset;
    m_name = a.GetName();
    // The owned and the future panel edit the same start date and growth rate of the asset, so
    // both sets of members start from the same values.
    m_purchaseDate = m_futureDate = a.GetStartDate();
    m_purchaseCost = a.GetPurchasePrice().Get();
    m_value = a.GetValueAmount().Get();
    m_valueDate = a.GetValueDate();
    m_growth = m_futureGrowth = a.GetGrowthRate();
    m_saleDate = a.GetEndDate();
    // The asset holds a percentage and the member a fraction: 6 becomes 0.06 here, and
    // StoreSharedPanel multiplies by 100 again. The down payment member, by contrast, stays a
    // percentage.
    m_commission = a.GetSellingCostPercent().Get() / 100.0;
    m_futureCost = a.GetValueToday().Get();
    m_downPayment = a.GetDownPaymentPercent().Get();
    m_future = a.IsFuturePurchase() ? 1 : 0;
    m_sell = a.IsDisposition(CAsset::kKept) ? 0 : 1;
    // Without a window there are no controls to fill, so only the members are loaded.
    if (reload && m_hWnd) ReloadControls();
}

BOOL CPurchaseDtlDlg::OnInitDialog() {
    // The texts are kept as templates before the base class initialises the dialog and before any
    // sentence is filled in over them.
    SaveTextTemplates(m_layout.textTemplates);
    SaveTextTemplates(std::array{m_layout.costSentence, m_layout.loanSentence});
    CAssetEditDlg::OnInitDialog();
    SetSpinStep(m_layout.downPayment, kDownPaymentStep);
    if (m_layout.commissionStep > 0) SetSpinStep(m_layout.commission, m_layout.commissionStep);
    LoadDateFields({{m_layout.purchaseDate, m_purchaseDate},
                    {m_layout.valueDate, m_valueDate},
                    {m_layout.futureDate, m_futureDate},
                    {m_layout.saleDate, m_saleDate}});
    StyleTotals(m_layout.totals);
    SetTitleFromString(IsNew() ? kAddNewCaption : kEditCaption);
    ShowGeneralPanel();
    // Cleared last, after the fields, title and panel are set up, so the dialog opens as
    // unmodified.
    m_modified = 0;
    // FALSE tells Windows that the focus is already placed, here by ShowGeneralPanel on the name;
    // TRUE would move it to the default control.
    return FALSE;
}

void CPurchaseDtlDlg::ExchangeFields(CDataExchange* dx) {
    const Layout& l = m_layout;
    DDX_Text(dx, l.name, m_name);
    DDX_Radio(dx, l.current, m_future);
    DDX_Radio(dx, l.keep, m_sell);
    DDX_SDate(dx, l.purchaseDate, m_purchaseDate);
    DDX_Amount(dx, l.purchaseCost, m_purchaseCost, 0);
    DDX_Amount(dx, l.value, m_value, 0);
    DDX_SDate(dx, l.valueDate, m_valueDate);
    DDX_Rate(dx, l.growth, m_growth);
    DDX_SDate(dx, l.futureDate, m_futureDate);
    DDX_Amount(dx, l.futureCost, m_futureCost, 0);
    DDX_Rate(dx, l.futureGrowth, m_futureGrowth);
    // The field shows a whole percentage of a fraction.
    double downFraction = m_downPayment / 100.0;
    DDX_Percent(dx, l.downPayment, downFraction, 0);
    // Only a save converts back, 0.2 to 20; filling the controls leaves the member untouched.
    if (dx->m_bSaveAndValidate) m_downPayment = downFraction * 100.0;
    DDX_SDate(dx, l.saleDate, m_saleDate, FALSE, GetCurrentPanel() != l.salePanel);
    DDX_Percent(dx, l.commission, m_commission, 1);
}

// Fail ends the exchange by throwing, so nothing after a call to this method runs. The control
// named by the id is recorded first, as the one the failure is reported on, and is marked as not
// being an edit field.
void CPurchaseDtlDlg::FailOn(CDataExchange* dx, int id) {
    dx->m_hWndLastControl = ::GetDlgItem(m_hWnd, id);
    dx->m_bEditLastControl = false;
    dx->Fail();
}

// Works from the members, so ExchangeFields must have saved the controls into them first. A panel
// that is none of the four stores nothing and returns false, which leaves it to the caller.
bool CPurchaseDtlDlg::StoreSharedPanel(CDataExchange* dx) {
    CAsset& a = *m_asset;
    const int panel = GetCurrentPanel();
    if (panel == m_layout.generalPanel) {
        // A future purchase does not keep a second loan, so the user must agree to lose it. Any
        // answer but Yes puts the member and the radios back to owned now and fails the exchange
        // before the name or another value is stored.
        if (m_future == 1 && a.GetSecondLoan()) {
            if (MoxMessageBox(m_layout.secondLoanQuestion, MB_YESNO | MB_ICONQUESTION, -1) != IDYES) {
                m_future = 0;
                ::CheckRadioButton(m_hWnd, m_layout.current, m_layout.futureBuy, m_layout.current);
                FailOn(dx, m_layout.current);
            }
            a.DeleteLoan(false);
        }
        a.SetName(m_name);
        a.SetFuturePurchase(m_future == 1 ? 1 : 0);
        a.SetDisposition(m_sell == 0 ? CAsset::kKept : CAsset::kSold);
    } else if (panel == m_layout.ownedPanel) {
        // The dates are checked before the first setter, so a refused date leaves the asset
        // unchanged. The two other panels with dates keep the same order.
        if (!ValidateDates()) FailOn(dx, m_layout.purchaseDate);
        a.SetStartDate(m_purchaseDate);
        a.SetPurchasePrice(m_purchaseCost);
        a.SetGrowthRate(m_growth);
        a.SetValueAmount(m_value);
        a.SetValueDate(m_valueDate);
    } else if (panel == m_layout.futurePanel) {
        if (!ValidateDates()) FailOn(dx, m_layout.futureDate);
        a.SetStartDate(m_futureDate);
        a.SetValueToday(m_futureCost);
        a.SetGrowthRate(m_futureGrowth);
        a.SetDownPaymentPercent(m_downPayment, false);
        // Must follow the setters, because the sentences read the start date and price back from
        // the asset.
        FillFutureSentences();
    } else if (panel == m_layout.salePanel) {
        if (!ValidateDates()) FailOn(dx, m_layout.saleDate);
        a.SetEndDate(m_saleDate);
        a.SetSellingCostPercent(m_commission * 100.0);
    } else {
        return false;
    }
    return true;
}

// The purchase date checked is the one being edited on the owned or future panel, and the asset's
// stored start date on any other. The sale date always comes from the member, so a changed
// purchase date is checked together with the sale date held, and a changed sale date with the
// purchase date already stored.
bool CPurchaseDtlDlg::ValidateDates() {
    const int panel = GetCurrentPanel();
    const bool owned = panel == m_layout.ownedPanel;
    const bool future = panel == m_layout.futurePanel;
    const CSDate d = owned ? m_purchaseDate : future ? m_futureDate : m_asset->GetStartDate();
    const AssetDatePanel kind = owned || future               ? AssetDatePanel::Purchase
                                : panel == m_layout.salePanel ? AssetDatePanel::Sale
                                                              : AssetDatePanel::Other;
    const AssetDateRefusal refusal = CheckAssetDates(owned    ? false
                                                     : future ? true
                                                              : m_asset->IsFuturePurchase(),
                                                     d, m_saleDate, m_today, kind, *m_layout.dateMessages,
                                                     m_doc != nullptr ? m_doc->GetEventDateSource() : nullptr);
    // Message number 0 stands for dates that passed.
    if (refusal.message == 0) return true;
    // A refusal may carry fewer than two dates; a missing one becomes empty text, so the message
    // still gets both its arguments.
    const std::string first = refusal.first.IsUnsetOrInvalid() ? "" : SDateDisplayText(refusal.first, m_doc);
    const std::string second = refusal.second.IsUnsetOrInvalid() ? "" : SDateDisplayText(refusal.second, m_doc);
    MoxMessageBoxFmt(refusal.message, MB_OK, FALSE, first.c_str(), second.c_str());
    return false;
}

void CPurchaseDtlDlg::CheckGeneralRadios() {
    ::CheckRadioButton(m_hWnd, m_layout.current, m_layout.futureBuy,
                       m_future == 1 ? m_layout.futureBuy : m_layout.current);
    ::CheckRadioButton(m_hWnd, m_layout.keep, m_layout.sell, m_sell == 1 ? m_layout.sell : m_layout.keep);
}

void CPurchaseDtlDlg::ShowGeneralPanel() {
    CheckGeneralRadios();
    if (GetCurrentPanel() != m_layout.generalPanel) ShowPanel(m_layout.generalPanel);
    FocusItem(m_layout.name);
}

void CPurchaseDtlDlg::FocusFirstControl() {
    const int panel = GetCurrentPanel();
    // A panel beyond the focus list, or a negative one, takes the base class's choice instead.
    if (panel >= 0 && static_cast<size_t>(panel) < m_walk.focus.size()) {
        FocusItem(m_walk.focus[static_cast<size_t>(panel)]);
        return;
    }
    CAssetEditDlg::FocusFirstControl();
}

void CPurchaseDtlDlg::OnPrevPanel() {
    // Going back saves the entry as well, so a failed exchange keeps the user on it.
    if (!UpdateData(TRUE)) return;
    const int panel = GetCurrentPanel();
    if (panel == m_layout.futurePanel && !LeavesFuturePanel()) return;
    if (panel == m_layout.futurePanel || panel == m_layout.ownedPanel) {
        ReloadControls();
        ShowGeneralPanel();
        return;
    }
    if (panel < 0 || static_cast<size_t>(panel) >= m_walk.back.size()) return;
    // The two special values are negative and cannot be mistaken for a panel: -2 picks the future
    // or owned panel by the asset's flag, -1 stays where it is, and others are shown as they are.
    const int previous = m_walk.back[static_cast<size_t>(panel)];
    if (previous == kPurchaseEntry)
        ShowPanel(m_asset->IsFuturePurchase() ? m_layout.futurePanel : m_layout.ownedPanel);
    else if (previous != kNoEntry)
        ShowPanel(previous);
}

WORD CPurchaseDtlDlg::GetEntryIndex() {
    return EndsWalk(GetCurrentPanel()) ? kDoneState : CAssetEditDlg::GetEntryIndex();
}

// The panel is chosen by the asset's own flag, not by the radio's member, so the general entry
// must have been stored first. Loading again also drops member values that were not stored.
void CPurchaseDtlDlg::ShowPurchasePanel() {
    LoadFromObject(true);
    ShowPanel(m_asset->IsFuturePurchase() ? m_layout.futurePanel : m_layout.ownedPanel);
}

void CPurchaseDtlDlg::EnableLoanButtons() {
    EnableItem(m_layout.deleteFirstLoan, m_asset->GetFirstLoan() != nullptr);
    EnableItem(m_layout.deleteSecondLoan, m_asset->GetSecondLoan() != nullptr);
    // The future purchase's loan uses the first loan's slot, so this button follows the same loan
    // as the first one.
    EnableItem(m_layout.deleteFutureLoan, m_asset->GetFirstLoan() != nullptr);
}

void CPurchaseDtlDlg::EnableChildButtons() {
    EnableItem(m_layout.deleteExpense, HasExpense());
    if (m_layout.income) EnableItem(m_layout.deleteIncome, HasIncome());
}

bool CPurchaseDtlDlg::LeavesFuturePanel() {
    return CheckDownPaymentLoan(
        m_downPayment, [this] { RunFutureLoan(); }, [this] { LoadFromObject(true); });
}

// When a loan exists afterwards, the members are loaded again before the sentences are filled,
// since these use the cost and down payment members. Without a loan the members stay, and only the
// sentences are refreshed.
void CPurchaseDtlDlg::RunFutureLoan() {
    RunLoanFor(true, m_layout.futureLoan);
    if (m_asset->GetFirstLoan()) {
        EnableItem(m_layout.deleteFutureLoan, true);
        LoadFromObject(true);
    }
    FillFutureSentences();
}

// Combines the asset's stored date and price with the cost and down payment members, so both must
// be in step when it is called.
void CPurchaseDtlDlg::FillFutureSentences() {
    const CAsset& a = *m_asset;
    FillText(m_layout.costSentence, SDateDisplayText(a.GetStartDate(), m_doc),
             AmountToString(a.GetPurchasePrice().Get()));
    const FuturePurchaseFigures f = FuturePurchase(a, m_futureCost, m_downPayment);
    FillText(m_layout.loanSentence, ResText(f.withLoan ? kWillText : kNeedToText), AmountToString(f.downPayment),
             AmountToString(f.loan));
}

BOOL CPurchaseDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<DWORD>(wParam));
    // Id 0 must not reach the comparisons below: a layout without income has 0 as its income id,
    // and a command with id 0 would match it.
    if (HIWORD(static_cast<DWORD>(wParam)) != BN_CLICKED || id <= 0) return CAssetEditDlg::OnCommand(wParam, lParam);
    const Layout& l = m_layout;
    if (id == l.firstLoan || id == l.secondLoan) {
        // The fields are saved before the loan dialog opens, and a failed save opens nothing.
        if (UpdateData(TRUE)) {
            RunLoanFor(id == l.firstLoan, id);
            EnableLoanButtons();
        }
    } else if (id == l.deleteFirstLoan || id == l.deleteSecondLoan) {
        if (DeleteLoanAsked(id == l.deleteFirstLoan)) {
            EnableItem(id, false);
            // The button just clicked is now disabled and can no longer take keys, so the focus
            // moves to the one that sets up the loan again.
            FocusItem(id == l.deleteFirstLoan ? l.firstLoan : l.secondLoan);
        }
    } else if (id == l.futureLoan) {
        if (UpdateData(TRUE)) RunFutureLoan();
    } else if (id == l.deleteFutureLoan) {
        if (DeleteLoanAsked(true)) {
            EnableItem(id, false);
            // The members are read from the asset after the deletion and before the sentences that
            // are worked out from them.
            LoadFromObject(true);
            FillFutureSentences();
            FocusItem(l.futureLoan);
        }
    } else if (id == l.expense) {
        EnableItem(l.deleteExpense, RunExpenseDialog(l.income != 0, id));
    } else if (id == l.income) {
        EnableItem(l.deleteIncome, RunIncomeDialog(id));
    } else if (id == l.deleteExpense) {
        if (DeleteExpenseAsked()) {
            EnableItem(id, false);
            FocusItem(l.expense);
        }
    } else if (id == l.deleteIncome) {
        if (DeleteIncomeAsked()) {
            EnableItem(id, false);
            FocusItem(l.income);
        }
    } else {
        return CAssetEditDlg::OnCommand(wParam, lParam);
    }
    return TRUE;
}
