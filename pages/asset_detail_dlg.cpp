#include "pages/asset_detail_dlg.h"

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/asset.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CAssetDtlDlg, CPurchaseDtlDlg)

namespace {

using namespace asset_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr WORD kAssetFrames[] = {1206, 1207, 1212, 1205, 1208, 1209, 1210};
constexpr DWORD kAssetHelpIds[] = {0x70132, 0x70133, 0x70139, 0x7013A, 0x70134, 0x70135, 0x70136};

constexpr UINT kAssetDefaultName = 6652;
constexpr UINT kFirstLoanName = 6057;
constexpr UINT kSecondLoanName = 6060;
constexpr UINT kFutureLoanName = 6059;
constexpr UINT kAssetSecondLoanQuestion = 6891;
constexpr int kOwnerYou = 0;
constexpr int kOwnerSpouse = 1;
constexpr int kOwnerBoth = 2;
constexpr CFlagSet kLoanKinds = CFlagSet::Of({2, 10});

constexpr int kAssetFocus[] = {asset_dlg::kName,   asset_dlg::kPurchaseDate, asset_dlg::kFutureDate,
                               asset_dlg::kIncome, asset_dlg::kSaleDate,     asset_dlg::kYourRate};
// Back from the income and expense, the sale, the tax and the proceeds.
constexpr int kAssetBack[] = {kNoEntry,         kNoEntry,       kNoEntry, kPurchaseEntry, asset_dlg::kIncomeExpense,
                              asset_dlg::kSale, asset_dlg::kTax};

constexpr int kAssetTextTemplates[] = {
    asset_dlg::kPriceSentence,    asset_dlg::kCommissionSentence, asset_dlg::kTaxableLabel, asset_dlg::kProceedsHeading,
    asset_dlg::kFootnotePositive, asset_dlg::kFootnoteNegative,   asset_dlg::kFootnoteNone};
// The commission spin keeps its own step.
constexpr double kAssetCommissionStep = 0;
constexpr int kAssetTotals[] = {asset_dlg::kYourRows[5], asset_dlg::kSpouseRows[5], asset_dlg::kProceedsRows[4]};

const CPurchaseDtlDlg::Layout kAssetLayout{
    asset_dlg::kName,         asset_dlg::kCurrent,       asset_dlg::kFutureBuy,       asset_dlg::kKeep,
    asset_dlg::kSell,         asset_dlg::kPurchaseDate,  asset_dlg::kPurchaseCost,    asset_dlg::kValue,
    asset_dlg::kValueDate,    asset_dlg::kGrowth,        asset_dlg::kFutureDate,      asset_dlg::kFutureCost,
    asset_dlg::kFutureGrowth, asset_dlg::kDownPayment,   asset_dlg::kSaleDate,        asset_dlg::kCommission,
    asset_dlg::kFirstLoan,    asset_dlg::kSecondLoan,    asset_dlg::kDeleteFirstLoan, asset_dlg::kDeleteSecondLoan,
    asset_dlg::kLoan,         asset_dlg::kDeleteLoan,    asset_dlg::kCostSentence,    asset_dlg::kLoanSentence,
    asset_dlg::kExpense,      asset_dlg::kDeleteExpense, asset_dlg::kIncome,          asset_dlg::kDeleteIncome,
    asset_dlg::kGeneral,      asset_dlg::kOwned,         asset_dlg::kFuture,          asset_dlg::kSale,
    kAssetSecondLoanQuestion, &kAssetDateMessages,       kAssetTextTemplates,         kAssetTotals,
    kAssetCommissionStep};

const ControlClassEntry kAssetControls[] = {
    {asset_dlg::kPriceSentence, RUNTIME_CLASS(C3DTxtReport)},
    {asset_dlg::kCommissionSentence, RUNTIME_CLASS(C3DTxtReport)},
    {asset_dlg::kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
    {asset_dlg::kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
    {asset_dlg::kYourRows[5], RUNTIME_CLASS(C3DStatic)},
    {asset_dlg::kSpouseRows[5], RUNTIME_CLASS(C3DStatic)},
    {asset_dlg::kProceedsRows[4], RUNTIME_CLASS(C3DStatic)},
    {kControlMapEnd, nullptr},
};

std::unique_ptr<CAsset> NewAsset(CMoxDoc* doc) {
    const CSDate today = TodaySDate();
    // A plan without a spouse has only the first person to own it.
    const CFlagSet owner = doc && doc->HasSpouse() ? CFlagSet() : EffKindsOwnerSelf();
    auto asset =
        std::make_unique<CAsset>(ResText(kAssetDefaultName), owner, today, CSDate::EndOfPlan(), 0.0, today, 0.0);
    asset->SetKinds(EffKindsAssets() | owner);
    return asset;
}

}  // namespace

CAssetDtlDlg::CAssetDtlDlg(CAsset* asset, CWnd* parent)
    : CPurchaseDtlDlg(kAssetLayout, {kAssetFocus, kAssetBack}, kAssetDetailTemplate, parent, asset,
                      asset ? nullptr : NewAsset(PlanForNewWindow(parent)),
                      PlanForNewWindow(parent) ? &PlanForNewWindow(parent)->GetAssetList() : nullptr) {
    static const PanelFrameRecord frames{kAssetDisplayFrame, kAssetVisiblePart};
    static constexpr auto panels = EntryWalkPanels(kAssetFrames, kAssetHelpIds);
    Describe({.controls = kAssetControls, .frames = &frames, .panels = panels.data()});
    LoadFromObject(false);
}

void CAssetDtlDlg::LoadFromObject(bool reload) {
    const CAsset& a = *m_asset;
    m_taxSelf = a.GetTaxRateSelf().Get();
    m_taxSpouse = a.GetTaxRateSpouse().Get();
    const CFlagSet owner = a.GetOwnerKinds();
    m_owner = owner == EffKindsOwnerSelf() ? kOwnerYou : owner == EffKindsOwnerSpouse() ? kOwnerSpouse : kOwnerBoth;
    CPurchaseDtlDlg::LoadFromObject(reload);
}

void CAssetDtlDlg::DoDataExchange(CDataExchange* dx) {
    CPurchaseDtlDlg::DoDataExchange(dx);
    DDX_Radio(dx, asset_dlg::kYou, m_owner);
    ExchangeFields(dx);
    DDX_Percent(dx, asset_dlg::kYourRate, m_taxSelf, 1);
    DDX_Percent(dx, asset_dlg::kSpouseRate, m_taxSpouse, 1);
    if (!dx->m_bSaveAndValidate) return;
    CAsset& a = *m_asset;
    if (GetCurrentPanel() == asset_dlg::kGeneral) {
        CFlagSet kinds = a.GetKinds();
        kinds.Set(4, m_owner == kOwnerYou);
        kinds.Set(5, m_owner == kOwnerSpouse);
        a.SetKinds(kinds);
    }
    if (StoreSharedPanel(dx)) {
        if (GetCurrentPanel() == asset_dlg::kSale) FillSaleSentences();
    } else if (GetCurrentPanel() == asset_dlg::kTax) {
        a.SetTaxRateSelf(m_taxSelf);
        a.SetTaxRateSpouse(m_taxSpouse);
        FillGainTax(asset_dlg::kTaxableLabel, asset_dlg::kYourRows, asset_dlg::kSpouseRows, true);
    }
}

void CAssetDtlDlg::CheckGeneralRadios() {
    const bool hasSpouse = m_doc && m_doc->HasSpouse();
    EnableItem(asset_dlg::kSpouse, hasSpouse);
    EnableItem(asset_dlg::kBoth, hasSpouse);
    ::CheckRadioButton(m_hWnd, asset_dlg::kYou, asset_dlg::kBoth,
                       m_owner == kOwnerYou      ? asset_dlg::kYou
                       : m_owner == kOwnerSpouse ? asset_dlg::kSpouse
                                                 : asset_dlg::kBoth);
    CPurchaseDtlDlg::CheckGeneralRadios();
}

bool CAssetDtlDlg::EndsWalk(int panel) const {
    return panel == asset_dlg::kIncomeExpense && m_asset->IsDisposition(CAsset::kKept);
}

void CAssetDtlDlg::OnEntryShown() {
    switch (GetCurrentPanel()) {
    case asset_dlg::kOwned: EnableLoanButtons(); break;
    case asset_dlg::kFuture:
        EnableLoanButtons();
        FillFutureSentences();
        break;
    case asset_dlg::kIncomeExpense: EnableChildButtons(); break;
    case asset_dlg::kSale: FillSaleSentences(); break;
    case asset_dlg::kTax:
        FillGainTax(asset_dlg::kTaxableLabel, asset_dlg::kYourRows, asset_dlg::kSpouseRows, true);
        break;
    case asset_dlg::kProceeds: FillProceeds(); break;
    default: break;
    }
}

void CAssetDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE)) return;
    switch (GetCurrentPanel()) {
    case asset_dlg::kGeneral: ShowPurchasePanel(); break;
    case asset_dlg::kFuture:
        if (!LeavesFuturePanel()) return;
        ShowPanel(asset_dlg::kIncomeExpense);
        break;
    case asset_dlg::kOwned: ShowPanel(asset_dlg::kIncomeExpense); break;
    case asset_dlg::kIncomeExpense:
        if (!m_asset->IsDisposition(CAsset::kKept)) ShowPanel(asset_dlg::kSale);
        break;
    case asset_dlg::kSale: ShowPanel(asset_dlg::kTax); break;
    case asset_dlg::kTax: ShowPanel(asset_dlg::kProceeds); break;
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
    FillText(asset_dlg::kPriceSentence, RateString(a.GetGrowthRate()), SDateDisplayText(a.GetEndDate(), m_doc),
             AmountToString(a.GetValueAtEnd().Get()));
    FillText(asset_dlg::kCommissionSentence, AmountToString(a.GetSellingCosts().Get()));
}

void CAssetDtlDlg::FillProceeds() {
    const CAsset& a = *m_asset;
    FillText(asset_dlg::kProceedsHeading, a.GetName());
    const double proceeds = a.GetNetSaleProceeds().Get();
    const double rows[5] = {a.GetValueAtEnd().Get(), a.GetSellingCosts().Get(), a.GetTaxOnSale().Get(),
                            a.GetLoanBalanceAtEnd().Get(), proceeds};
    for (int i = 0; i < 5; ++i) SetText(asset_dlg::kProceedsRows[i], std::string("$").append(AmountToString(rows[i])));
    const ProceedsFootnote note = ChooseProceedsFootnote(proceeds, kAssetProceedsNote);
    SetText(asset_dlg::kFootnote, FormatTemplate(Template(static_cast<int>(note.text)), AmountToString(note.amount),
                                                 SDateDisplayText(a.GetEndDate(), m_doc)));
}
