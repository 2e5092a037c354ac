#include "pages/stock_opt_detail_dlg.h"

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
#include "plan/stock_opt.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNAMIC(CStockOptDtlDlg, CAssetEditDlg)

using namespace stock_dlg;

namespace {

constexpr int kVisiblePartId = 8366;
constexpr int kDisplayFrameId = 8365;
constexpr DWORD kFirstEntry = MAKELONG(1, 9);
constexpr DWORD kLastEntry = MAKELONG(2, 2);
constexpr UINT kDefaultName = 50201;
constexpr UINT kAddNewText = 6004;
constexpr UINT kEditText = 6131;
constexpr int kOwnerNone = -1;
constexpr double kMostOptions = std::numeric_limits<uint32_t>::max();

std::unique_ptr<CAsset> NewOption() {
    const CSDate today = TodaySDate();
    return std::make_unique<CStockOpt>(ResText(kDefaultName), EffKindsOwnerSelf(),
                                       DefaultExerciseDate(today, CSDate::EndOfPlan()), 0.0, today, 0.0, 0);
}

}  // namespace

CStockOptDtlDlg::CStockOptDtlDlg(CStockOpt* option, CWnd* parent)
    : CAssetEditDlg(kStockOptDetailTemplate, parent, option, option ? nullptr : NewOption(),
                    GetDoc() ? &GetDoc()->GetAssetList() : nullptr) {
    LoadFromObject(false);
}

CStockOpt& CStockOptDtlDlg::Option() const { return static_cast<CStockOpt&>(*m_asset); }

const PanelFrameRecord* CStockOptDtlDlg::GetFrameRecord() {
    static const PanelFrameRecord frames{kDisplayFrameId, kVisiblePartId};
    return &frames;
}

const TabEntry* CStockOptDtlDlg::GetPanelTable() {
    static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, 8341, kFirstEntry, 0xFA4C},
                                     {kTabRowIsTab, 0, 0, nullptr, 8342, kLastEntry, 0xFA5C},
                                     {}};
    return table;
}

const ControlClassEntry* CStockOptDtlDlg::GetControlClassMap() {
    static const ControlClassEntry map[] = {
        {kNumber, RUNTIME_CLASS(C3DUpDownEdit)},
        {kOptionPrice, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kMarketValue, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kValueDate, RUNTIME_CLASS(CSDateCtl)},
        {kGrowth, RUNTIME_CLASS(CRateCtl)},
        {kExercise, RUNTIME_CLASS(CSDateCtl)},
        {kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kYourRows[4], RUNTIME_CLASS(C3DStatic)},
        {kSpouseRows[4], RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    return map;
}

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
    m_owner = owner == EffKindsOwnerSelf() ? 0 : owner == EffKindsOwnerSpouse() ? 1 : kOwnerNone;
    if (reload && m_hWnd) ReloadControls();
}

BOOL CStockOptDtlDlg::OnInitDialog() {
    SaveTextTemplates({kTaxableLabel});
    CAssetEditDlg::OnInitDialog();
    if (auto* number = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kNumber)))) {
        number->SetDecimals(0);
        number->SetRange(0, kMostOptions);
        // The number was shown under the field's own range.
        ReloadControls();
    }
    LoadDateFields({{kValueDate, m_valueDate}, {kExercise, m_exercise}});
    StyleTotals({kYourRows[4], kSpouseRows[4]});
    SetTitleFromString(IsNew() ? kAddNewText : kEditText);
    ::CheckRadioButton(m_hWnd, kYou, kSpouse, m_owner == 0 ? kYou : m_owner == 1 ? kSpouse : 0);
    if (!(m_doc && m_doc->HasSpouse())) EnableItem(kSpouse, false);
    FocusItem(kName);
    m_modified = 0;
    return FALSE;
}

void CStockOptDtlDlg::DoDataExchange(CDataExchange* dx) {
    CAssetEditDlg::DoDataExchange(dx);
    DDX_Radio(dx, kYou, m_owner);
    DDX_Text(dx, kName, m_name);
    DDX_Amount(dx, kNumber, m_number, 0);
    DDX_Amount(dx, kOptionPrice, m_optionPrice, 0);
    DDX_Amount(dx, kMarketValue, m_marketValue, 0);
    DDX_SDate(dx, kValueDate, m_valueDate);
    DDX_Rate(dx, kGrowth, m_growth);
    DDX_SDate(dx, kExercise, m_exercise, FALSE, GetCurrentPanel() != kGeneral);
    DDX_Percent(dx, kYourRate, m_taxSelf, 1);
    DDX_Percent(dx, kSpouseRate, m_taxSpouse, 1);
    if (dx->m_bSaveAndValidate) StorePanel();
}

void CStockOptDtlDlg::StorePanel() {
    CStockOpt& o = Option();
    if (GetCurrentPanel() == kTax) {
        o.SetTaxRateSelf(m_taxSelf);
        o.SetTaxRateSpouse(m_taxSpouse);
        UpdateTaxText();
        return;
    }
    CFlagSet kinds = o.GetKinds();
    kinds.Set(4, m_owner == 0);
    kinds.Set(5, m_owner == 1);
    o.SetKinds(kinds);
    o.SetName(m_name);
    const double number = std::trunc(m_number);
    o.SetNumOptions(static_cast<uint32_t>(number < 0 ? 0 : number > kMostOptions ? kMostOptions : number));
    o.SetOptionPrice(m_optionPrice);
    o.SetGrowthRate(m_growth);
    o.SetMarketValue(m_marketValue);
    o.SetValueDate(m_valueDate);
    o.SetEndDate(m_exercise);
}

void CStockOptDtlDlg::OnEntryShown() {
    if (GetCurrentPanel() == kTax) UpdateTaxText();
}

void CStockOptDtlDlg::FocusFirstControl() { FocusItem(GetCurrentPanel() == kTax ? kYourRate : kName); }

void CStockOptDtlDlg::UpdateTaxText() { FillGainTax(kTaxableLabel, kYourRows, kSpouseRows, false); }

void CStockOptDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_exercise < m_today) {
        MoxMessageBox(kPastSaleMessage, MB_OK, -1);
        return;
    }
    CAssetEditDlg::OnOK();
}

void CStockOptDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE) || GetCurrentPanel() != kGeneral) return;
    LoadFromObject(true);
    ShowPanel(kTax);
}

void CStockOptDtlDlg::OnPrevPanel() {
    if (UpdateData(TRUE) && GetCurrentPanel() == kTax) ShowPanel(kGeneral);
}
