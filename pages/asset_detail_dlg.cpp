#include "pages/asset_detail_dlg.h"

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "plan/asset.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CAssetDtlDlg, CPurchaseDtlDlg)

using namespace asset_dlg;

namespace {

constexpr int kVisiblePartId = 1203;
constexpr int kDisplayFrameId = 1204;
constexpr WORD kFrames[] = {1206, 1207, 1212, 1205, 1208, 1209, 1210};
constexpr DWORD kHelpIds[] = {0x70132, 0x70133, 0x70139, 0x7013A, 0x70134, 0x70135, 0x70136};
constexpr DWORD kFirstEntry = MAKELONG(1, 9);
constexpr DWORD kMiddleEntry = MAKELONG(0, 8);
constexpr DWORD kLastEntry = MAKELONG(2, 2);
constexpr WORD kDoneState = 2;

constexpr UINT kDefaultName = 6652;
constexpr UINT kFirstLoanName = 6057;
constexpr UINT kSecondLoanName = 6060;
constexpr UINT kFutureLoanName = 6059;
constexpr UINT kAddNewText = 6004;
constexpr UINT kEditText = 6131;
constexpr UINT kSecondLoanQuestion = 6891;
constexpr int kOwnerYou = 0;
constexpr int kOwnerSpouse = 1;
constexpr int kOwnerBoth = 2;
constexpr CFlagSet kLoanKinds = CFlagSet::Of({2, 10});

const CPurchaseDtlDlg::Layout kLayout{kName,
                                      kCurrent,
                                      kFutureBuy,
                                      kKeep,
                                      kSell,
                                      kPurchaseDate,
                                      kPurchaseCost,
                                      kValue,
                                      kValueDate,
                                      kGrowth,
                                      kFutureDate,
                                      kFutureCost,
                                      kFutureGrowth,
                                      kDownPayment,
                                      kSaleDate,
                                      kCommission,
                                      kFirstLoan,
                                      kSecondLoan,
                                      kDeleteFirstLoan,
                                      kDeleteSecondLoan,
                                      kLoan,
                                      kDeleteLoan,
                                      kCostSentence,
                                      kLoanSentence,
                                      kExpense,
                                      kDeleteExpense,
                                      kIncome,
                                      kDeleteIncome,
                                      kGeneral,
                                      kOwned,
                                      kFuture,
                                      kSale,
                                      kSecondLoanQuestion,
                                      &kAssetDateMessages};

std::unique_ptr<CAsset> NewAsset(CMoxDoc* doc) {
    const CSDate today = TodaySDate();
    // A plan without a spouse has only the first person to own it.
    const CFlagSet owner = doc && doc->HasSpouse() ? CFlagSet() : EffKindsOwnerSelf();
    auto asset = std::make_unique<CAsset>(ResText(kDefaultName), owner, today, CSDate::EndOfPlan(), 0.0, today, 0.0);
    asset->SetKinds(EffKindsAssets() | owner);
    return asset;
}

std::string Money(double amount) { return FormatMoney(amount, 0); }

}  // namespace

CAssetDtlDlg::CAssetDtlDlg(CAsset* asset, CWnd* parent)
    : CPurchaseDtlDlg(kLayout, kAssetDetailTemplate, parent, asset, asset ? nullptr : NewAsset(GetDoc()),
                      GetDoc() ? &GetDoc()->GetAssetList() : nullptr) {
    LoadFromObject(false);
}

const PanelFrameRecord* CAssetDtlDlg::GetFrameRecord() {
    static const PanelFrameRecord frames{kDisplayFrameId, kVisiblePartId};
    return &frames;
}

const TabEntry* CAssetDtlDlg::GetPanelTable() {
    static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, kFrames[0], kFirstEntry, kHelpIds[0]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[1], kMiddleEntry, kHelpIds[1]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[2], kMiddleEntry, kHelpIds[2]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[3], kMiddleEntry, kHelpIds[3]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[4], kMiddleEntry, kHelpIds[4]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[5], kMiddleEntry, kHelpIds[5]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[6], kLastEntry, kHelpIds[6]},
                                     {}};
    return table;
}

const ControlClassEntry* CAssetDtlDlg::GetOwnControlClasses() {
    static const ControlClassEntry map[] = {
        {kPriceSentence, RUNTIME_CLASS(C3DTxtReport)}, {kCommissionSentence, RUNTIME_CLASS(C3DTxtReport)},
        {kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)}, {kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kYourRows[5], RUNTIME_CLASS(C3DStatic)},      {kSpouseRows[5], RUNTIME_CLASS(C3DStatic)},
        {kProceedsRows[4], RUNTIME_CLASS(C3DStatic)},  {kControlMapEnd, nullptr},
    };
    return map;
}

void CAssetDtlDlg::LoadFromObject(bool reload) {
    const CAsset& a = *m_asset;
    m_taxSelf = a.GetTaxRateSelf().Get();
    m_taxSpouse = a.GetTaxRateSpouse().Get();
    const CFlagSet owner = a.GetOwnerKinds();
    m_owner = owner == EffKindsOwnerSelf() ? kOwnerYou : owner == EffKindsOwnerSpouse() ? kOwnerSpouse : kOwnerBoth;
    CPurchaseDtlDlg::LoadFromObject(reload);
}

BOOL CAssetDtlDlg::OnInitDialog() {
    SaveTextTemplates({kPriceSentence, kCommissionSentence, kTaxableLabel, kProceedsHeading, kFootnotePositive,
                       kFootnoteNegative, kFootnoteNone});
    CPurchaseDtlDlg::OnInitDialog();
    StyleTotals({kYourRows[5], kSpouseRows[5], kProceedsRows[4]});
    SetTitleFromString(IsNew() ? kAddNewText : kEditText);
    ShowGeneralPanel();
    if (!(m_doc && m_doc->HasSpouse())) {
        EnableItem(kSpouse, false);
        EnableItem(kBoth, false);
    }
    m_modified = 0;
    return FALSE;
}

void CAssetDtlDlg::DoDataExchange(CDataExchange* dx) {
    CPurchaseDtlDlg::DoDataExchange(dx);
    DDX_Radio(dx, kYou, m_owner);
    ExchangeFields(dx);
    DDX_Percent(dx, kYourRate, m_taxSelf, 1);
    DDX_Percent(dx, kSpouseRate, m_taxSpouse, 1);
    if (!dx->m_bSaveAndValidate) return;
    CAsset& a = *m_asset;
    if (GetCurrentPanel() == kGeneral) {
        CFlagSet kinds = a.GetKinds();
        kinds.Set(4, m_owner == kOwnerYou);
        kinds.Set(5, m_owner == kOwnerSpouse);
        a.SetKinds(kinds);
    }
    if (StoreSharedPanel(dx)) {
        if (GetCurrentPanel() == kSale) FillSaleSentences();
    } else if (GetCurrentPanel() == kTax) {
        a.SetTaxRateSelf(m_taxSelf);
        a.SetTaxRateSpouse(m_taxSpouse);
        FillGainTax(kTaxableLabel, kYourRows, kSpouseRows, true);
    }
}

void CAssetDtlDlg::CheckGeneralRadios() {
    ::CheckRadioButton(m_hWnd, kYou, kBoth, m_owner == kOwnerYou ? kYou : m_owner == kOwnerSpouse ? kSpouse : kBoth);
    CPurchaseDtlDlg::CheckGeneralRadios();
}

WORD CAssetDtlDlg::GetEntryIndex() {
    if (GetCurrentPanel() == kIncomeExpense && m_asset->IsDisposition(CAsset::kKept)) return kDoneState;
    return CPurchaseDtlDlg::GetEntryIndex();
}

void CAssetDtlDlg::OnEntryShown() {
    switch (GetCurrentPanel()) {
    case kOwned: EnableLoanButtons(); break;
    case kFuture:
        EnableLoanButtons();
        FillFutureSentences();
        break;
    case kIncomeExpense: EnableChildButtons(); break;
    case kSale: FillSaleSentences(); break;
    case kTax: FillGainTax(kTaxableLabel, kYourRows, kSpouseRows, true); break;
    case kProceeds: FillProceeds(); break;
    default: break;
    }
}

void CAssetDtlDlg::FocusFirstControl() {
    static constexpr int kFocus[] = {kName, kPurchaseDate, kFutureDate, kIncome, kSaleDate, kYourRate};
    const int panel = GetCurrentPanel();
    if (panel >= 0 && panel < kProceeds) {
        FocusItem(kFocus[panel]);
        return;
    }
    CPurchaseDtlDlg::FocusFirstControl();
}

void CAssetDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE)) return;
    switch (GetCurrentPanel()) {
    case kGeneral: ShowPurchasePanel(); break;
    case kFuture:
        if (!LeavesFuturePanel()) return;
        ShowPanel(kIncomeExpense);
        break;
    case kOwned: ShowPanel(kIncomeExpense); break;
    case kIncomeExpense:
        if (!m_asset->IsDisposition(CAsset::kKept)) ShowPanel(kSale);
        break;
    case kSale: ShowPanel(kTax); break;
    case kTax: ShowPanel(kProceeds); break;
    default: break;
    }
}

void CAssetDtlDlg::OnPrevPanel() {
    if (!UpdateData(TRUE)) return;
    switch (GetCurrentPanel()) {
    case kFuture:
        if (!LeavesFuturePanel()) return;
        [[fallthrough]];
    case kOwned:
        ReloadControls();
        ShowGeneralPanel();
        break;
    case kIncomeExpense: ShowPanel(m_asset->IsFuturePurchase() ? kFuture : kOwned); break;
    case kSale: ShowPanel(kIncomeExpense); break;
    case kTax: ShowPanel(kSale); break;
    case kProceeds: ShowPanel(kTax); break;
    default: break;
    }
}

void CAssetDtlDlg::OnOK() {
    if (!UpdateData(TRUE) || !ValidateDates()) return;
    if (m_asset->IsFuturePurchase() && !LeavesFuturePanel()) return;
    CPurchaseDtlDlg::OnOK();
}

int CAssetDtlDlg::RunLoanFor(bool first, int anchorId) {
    const UINT name = m_asset->IsFuturePurchase() ? kFutureLoanName : first ? kFirstLoanName : kSecondLoanName;
    return RunLoanDialog(first, anchorId,
                         {FormatTemplate(ResText(name), m_asset->GetName()), kLoanKinds | m_asset->GetOwnerKinds(),
                          m_futureCost, m_downPayment, false});
}

// ---- sentences and figures

void CAssetDtlDlg::FillSaleSentences() {
    const CAsset& a = *m_asset;
    FillText(kPriceSentence, RateString(a.GetGrowthRate()), SDateDisplayText(a.GetEndDate(), m_doc),
             Money(a.GetValueAtEnd().Get()));
    FillText(kCommissionSentence, Money(a.GetSellingCosts().Get()));
}

void CAssetDtlDlg::FillProceeds() {
    const CAsset& a = *m_asset;
    FillText(kProceedsHeading, a.GetName());
    const double proceeds = a.GetNetSaleProceeds().Get();
    const double rows[5] = {a.GetValueAtEnd().Get(), a.GetSellingCosts().Get(), a.GetTaxOnSale().Get(),
                            a.GetLoanBalanceAtEnd().Get(), proceeds};
    for (int i = 0; i < 5; ++i) SetText(kProceedsRows[i], "$" + Money(rows[i]));
    const ProceedsFootnote note = ChooseProceedsFootnote(proceeds, kAssetProceedsNote);
    SetText(kFootnote, FormatTemplate(Template(static_cast<int>(note.text)), Money(note.amount),
                                      SDateDisplayText(a.GetEndDate(), m_doc)));
}
