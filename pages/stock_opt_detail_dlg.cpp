/*
 * Edits one grant of stock options in two panels that share a working object. LoadFromObject
 * copies the object into the fields, DoDataExchange moves the fields to and from the controls, and
 * on saving StorePanel writes back only the fields of the current panel. The tax panel's figures
 * are worked out after the grant has been stored, so a panel must be saved before the other is
 * shown. OnNextPanel and OnPrevPanel keep that order.
 */
#include "pages/stock_opt_detail_dlg.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/detail_bar.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/stock_opt.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNAMIC(CStockOptDtlDlg, CAssetEditDlg)

namespace {

using namespace stock_opt_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr UINT kOptionDefaultName = 50201;
constexpr int kOwnerNone = -1;
// The largest uint32_t, 4294967295, which a double holds exactly. It serves both as the field's
// upper limit and as the limit applied before storing.
constexpr double kMostOptions = std::numeric_limits<uint32_t>::max();

// A new grant belongs to the first person and starts with zero figures. Without a plan there are
// no events, and the default exercise date is worked out with a null source.
std::unique_ptr<CAsset> NewOption(const CMoxDoc* plan) {
    const CSDate today = TodaySDate();
    const CStrDateA* events = plan != nullptr ? plan->GetEventDateSource() : nullptr;
    return std::make_unique<CStockOpt>(ResText(kOptionDefaultName), EffKindsOwnerSelf(),
                                       DefaultExerciseDate(today, CSDate::EndOfPlan(), events), 0.0, today, 0.0, 0);
}

}  // namespace

CStockOptDtlDlg::CStockOptDtlDlg(CStockOpt* option, CWnd* parent)
    : CAssetEditDlg(kStockOptDetailTemplate, parent, option, option ? nullptr : NewOption(PlanForNewWindow(parent)),
                    PlanForNewWindow(parent) ? &PlanForNewWindow(parent)->GetAssetList() : nullptr) {
    static const ControlClassEntry controls[] = {
        {stock_dlg::kNumber, RUNTIME_CLASS(C3DUpDownEdit)},
        {stock_dlg::kOptionPrice, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {stock_dlg::kMarketValue, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {stock_dlg::kValueDate, RUNTIME_CLASS(CSDateCtl)},
        {stock_dlg::kGrowth, RUNTIME_CLASS(CRateCtl)},
        {stock_dlg::kExercise, RUNTIME_CLASS(CSDateCtl)},
        {stock_dlg::kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {stock_dlg::kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {stock_dlg::kYourRows[4], RUNTIME_CLASS(C3DStatic)},
        {stock_dlg::kSpouseRows[4], RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kOptionDisplayFrame, kOptionVisiblePart};
    static constexpr WORD kEntryFrames[] = {8341, 8342};
    static constexpr DWORD kEntryHelpIds[] = {0xFA4C, 0xFA5C};
    static constexpr auto panels = EntryWalkPanels(kEntryFrames, kEntryHelpIds);
    Describe({.controls = controls, .frames = &frames, .panels = panels.data()});
    // There is no window yet, so this fills only the members. The controls receive them later,
    // when the dialog is initialised.
    LoadFromObject(false);
}

// The cast is unchecked: it relies on the constructor passing either a CStockOpt or the one
// NewOption makes.
CStockOpt& CStockOptDtlDlg::Option() const { return static_cast<CStockOpt&>(*m_asset); }

void CStockOptDtlDlg::LoadFromObject(bool reload) {
    const CStockOpt& o = Option();
    m_name = o.GetName();
    m_number = o.GetNumOptions();
    m_optionPrice = o.GetOptionPrice().Get();
    m_marketValue = o.GetMarketValue().Get();
    m_valueDate = o.GetValueDate();
    m_growth = o.GetGrowthRate();
    m_exercise = o.GetEndDate();
    m_taxSelf = o.GetTaxRateSelf().Get();
    m_taxSpouse = o.GetTaxRateSpouse().Get();
    const CFlagSet owner = o.GetOwnerKinds();
    // An owner set that is exactly neither person's gives -1, and OnInitDialog then checks neither
    // button.
    m_owner = owner == EffKindsOwnerSelf() ? 0 : owner == EffKindsOwnerSpouse() ? 1 : kOwnerNone;
    if (reload && m_hWnd) ReloadControls();
}

BOOL CStockOptDtlDlg::OnInitDialog() {
    // Taken while the label still holds its template, because UpdateTaxText later hands the same
    // label over to be filled.
    SaveTextTemplates(std::array{stock_dlg::kTaxableLabel});
    CAssetEditDlg::OnInitDialog();
    // The lookup gives null if the control has not been attached to its class, and the limits are
    // then skipped.
    if (auto* number =
            dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, stock_dlg::kNumber)))) {
        number->SetDecimals(0);
        number->SetRange(0, kMostOptions);
        // The number was shown under the field's own range.
        ReloadControls();
    }
    LoadDateFields({{stock_dlg::kValueDate, m_valueDate}, {stock_dlg::kExercise, m_exercise}});
    StyleTotals(std::array{stock_dlg::kYourRows[4], stock_dlg::kSpouseRows[4]});
    SetTitleFromString(IsNew() ? kAddNewCaption : kEditCaption);
    ::CheckRadioButton(m_hWnd, stock_dlg::kYou, stock_dlg::kSpouse,
                       m_owner == 0   ? stock_dlg::kYou
                       : m_owner == 1 ? stock_dlg::kSpouse
                                      : 0);
    // With no plan or no spouse the spouse cannot be chosen as owner.
    if (!(m_doc && m_doc->HasSpouse())) EnableItem(stock_dlg::kSpouse, false);
    FocusItem(stock_dlg::kName);
    // Cleared last, so that filling the controls above does not count as a change.
    m_modified = 0;
    return FALSE;
}

void CStockOptDtlDlg::DoDataExchange(CDataExchange* dx) {
    CAssetEditDlg::DoDataExchange(dx);
    DDX_Radio(dx, stock_dlg::kYou, m_owner);
    DDX_Text(dx, stock_dlg::kName, m_name);
    DDX_Amount(dx, stock_dlg::kNumber, m_number, 0);
    DDX_Amount(dx, stock_dlg::kOptionPrice, m_optionPrice, 0);
    DDX_Amount(dx, stock_dlg::kMarketValue, m_marketValue, 0);
    DDX_SDate(dx, stock_dlg::kValueDate, m_valueDate);
    DDX_Rate(dx, stock_dlg::kGrowth, m_growth);
    DDX_SDate(dx, stock_dlg::kExercise, m_exercise, FALSE, GetCurrentPanel() != stock_dlg::kGeneral);
    DDX_Percent(dx, stock_dlg::kYourRate, m_taxSelf, 1);
    DDX_Percent(dx, stock_dlg::kSpouseRate, m_taxSpouse, 1);
    // Comes after all the exchanges, when the members hold what the controls show.
    if (dx->m_bSaveAndValidate) StorePanel();
}

void CStockOptDtlDlg::StorePanel() {
    CStockOpt& o = Option();
    // On the tax panel only the two rates are stored. The text is refreshed afterwards because it
    // depends on them.
    if (GetCurrentPanel() == stock_dlg::kTax) {
        o.SetTaxRateSelf(m_taxSelf);
        o.SetTaxRateSpouse(m_taxSpouse);
        UpdateTaxText();
        return;
    }
    // The kinds are read, changed and set again so that only the owner bits 4 and 5 are touched.
    // With m_owner at -1 both are cleared.
    CFlagSet kinds = o.GetKinds();
    kinds.Set(4, m_owner == 0);
    kinds.Set(5, m_owner == 1);
    o.SetKinds(kinds);
    o.SetName(m_name);
    const double number = std::trunc(m_number);
    // Converting a double outside the range of uint32_t is undefined, so the number is limited
    // first: 12.7 stores 12, -3 stores 0 and 5000000000 stores 4294967295.
    o.SetNumOptions(static_cast<uint32_t>(number < 0 ? 0 : number > kMostOptions ? kMostOptions : number));
    o.SetOptionPrice(m_optionPrice);
    o.SetGrowthRate(m_growth);
    o.SetMarketValue(m_marketValue);
    o.SetValueDate(m_valueDate);
    o.SetEndDate(m_exercise);
}

void CStockOptDtlDlg::OnEntryShown() {
    // The grant may have changed since the tax panel was last seen, so its figures are worked out
    // again on each showing.
    if (GetCurrentPanel() == stock_dlg::kTax) UpdateTaxText();
}

void CStockOptDtlDlg::FocusFirstControl() {
    FocusItem(GetCurrentPanel() == stock_dlg::kTax ? stock_dlg::kYourRate : stock_dlg::kName);
}

void CStockOptDtlDlg::UpdateTaxText() {
    FillGainTax(stock_dlg::kTaxableLabel, stock_dlg::kYourRows, stock_dlg::kSpouseRows, false);
}

void CStockOptDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The check needs the date just read by UpdateData. Returning before the base call leaves the
    // dialog open for another date.
    if (MonthBefore(m_exercise, m_today, GetPlanEvents())) {
        MoxMessageBox(kPastSaleMessage, MB_OK, -1);
        return;
    }
    CAssetEditDlg::OnOK();
}

void CStockOptDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE) || GetCurrentPanel() != stock_dlg::kGeneral) return;
    // The save has stored the grant, and reading it back shows the values as the object holds
    // them, so a count typed as 12.7 becomes 12 before the tax panel appears.
    LoadFromObject(true);
    ShowPanel(stock_dlg::kTax);
}

void CStockOptDtlDlg::OnPrevPanel() {
    // Entries that fail the exchange keep the tax panel in front. A successful save stores its
    // rates first.
    if (UpdateData(TRUE) && GetCurrentPanel() == stock_dlg::kTax) ShowPanel(stock_dlg::kGeneral);
}
