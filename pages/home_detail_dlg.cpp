#include "pages/home_detail_dlg.h"

#include <cmath>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "pages/asset_pages.h"
#include "pages/model/loan_import.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CHomeDtlDlg, CPurchaseDtlDlg)

using namespace home_dlg;

namespace {

constexpr int kVisiblePartId = 1280;
constexpr int kDisplayFrameId = 1281;
constexpr WORD kFrames[] = {1284, 1285, 1286, 1282, 1287, 1288, 1291, 1283};
constexpr DWORD kHelpIds[] = {0x70112, 0x70113, 0x70114, 0x7011A, 0x70115, 0x70116, 0x70119, 0x7011C};
constexpr DWORD kFirstEntry = MAKELONG(1, 9);
constexpr DWORD kMiddleEntry = MAKELONG(0, 8);
constexpr DWORD kLastEntry = MAKELONG(2, 2);
constexpr DWORD kOfferEntry = MAKELONG(7, 7);
constexpr WORD kDoneState = 2;

constexpr UINT kDefaultName = 6208;
constexpr UINT kMortgageName = 6206;
constexpr UINT kSecondMortgageName = 6209;
constexpr UINT kAddNewText = 6004;
constexpr UINT kEditText = 6131;
constexpr UINT kSecondLoanQuestion = 6890;
constexpr UINT kPriorProceedsText = 6035;
constexpr UINT kCoveredText = 6036;
constexpr UINT kSlowerThanInflation = 6049;
constexpr UINT kImportQuestion = 6213;
constexpr UINT kImportedDateQuestion = 6926;
constexpr double kCommissionStep = 0.005;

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
                                      kMortgage,
                                      kSecondMortgage,
                                      kDeleteMortgage,
                                      kDeleteSecondMortgage,
                                      kFutureMortgage,
                                      kDeleteFutureMortgage,
                                      kCostSentence,
                                      kLoanSentence,
                                      kExpense,
                                      kDeleteExpense,
                                      0,
                                      0,
                                      kGeneral,
                                      kOwned,
                                      kFuture,
                                      kSale,
                                      kSecondLoanQuestion,
                                      &kHomeDateMessages};

std::unique_ptr<CAsset> NewHome() {
    const CSDate today = TodaySDate();
    return std::make_unique<CHome>(ResText(kDefaultName), CFlagSet(), today, CSDate::EndOfPlan(), 0.0, today, 0.0);
}

std::string Money(double amount) { return FormatMoney(amount, 0); }

}  // namespace

CHomeDtlDlg::CHomeDtlDlg(CHome* home, CWnd* parent)
    : CPurchaseDtlDlg(kLayout, kHomeDetailTemplate, parent, home, home ? nullptr : NewHome(),
                      GetDoc() ? &GetDoc()->GetHomeList() : nullptr) {
    LoadFromObject(false);
}

CHome& CHomeDtlDlg::Home() const { return static_cast<CHome&>(*m_asset); }

const PanelFrameRecord* CHomeDtlDlg::GetFrameRecord() {
    static const PanelFrameRecord frames{kDisplayFrameId, kVisiblePartId};
    return &frames;
}

const TabEntry* CHomeDtlDlg::GetPanelTable() {
    static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, kFrames[0], kFirstEntry, kHelpIds[0]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[1], kMiddleEntry, kHelpIds[1]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[2], kMiddleEntry, kHelpIds[2]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[3], kMiddleEntry, kHelpIds[3]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[4], kMiddleEntry, kHelpIds[4]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[5], kMiddleEntry, kHelpIds[5]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[6], kLastEntry, kHelpIds[6]},
                                     {kTabRowIsTab, 0, 0, nullptr, kFrames[7], kOfferEntry, kHelpIds[7]},
                                     {}};
    return table;
}

const ControlClassEntry* CHomeDtlDlg::GetOwnControlClasses() {
    static const ControlClassEntry map[] = {
        {kPriorHomeSentence, RUNTIME_CLASS(C3DTxtReport)},
        {kPropertyTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kEstimate, RUNTIME_CLASS(C3DTxtInstr)},
        {kProceedsRows[2], RUNTIME_CLASS(C3DStatic)},
        {kProceedsRows[4], RUNTIME_CLASS(C3DStatic)},
        {kSummaryText, RUNTIME_CLASS(C3DTxtReport)},
        {kControlMapEnd, nullptr},
    };
    return map;
}

void CHomeDtlDlg::LoadFromObject(bool reload) {
    m_propertyTax = Home().GetPropertyTax().Get();
    CPurchaseDtlDlg::LoadFromObject(reload);
}

BOOL CHomeDtlDlg::OnInitDialog() {
    SaveTextTemplates({kEstimate, kSummaryText, kNextHomeText});
    CPurchaseDtlDlg::OnInitDialog();
    SetSpinStep(kCommission, kCommissionStep);
    StyleTotals({kProceedsRows[2], kProceedsRows[4]});
    SetTitleFromString(IsNew() ? kAddNewText : kEditText);
    ShowGeneralPanel();
    m_modified = 0;
    return FALSE;
}

void CHomeDtlDlg::DoDataExchange(CDataExchange* dx) {
    CPurchaseDtlDlg::DoDataExchange(dx);
    ExchangeFields(dx);
    DDX_Amount(dx, kPropertyTax, m_propertyTax, 0);
    if (!dx->m_bSaveAndValidate) return;
    if (StoreSharedPanel(dx)) {
        // A home with a sale date is sold.
        if (GetCurrentPanel() == kSale) Home().SetDisposition(CAsset::kSold);
    } else if (GetCurrentPanel() == kTaxAndExpense) {
        Home().SetPropertyTax(m_propertyTax);
    } else if (GetCurrentPanel() == kProceeds) {
        UpdateProceedsText();
    }
}

WORD CHomeDtlDlg::GetEntryIndex() {
    if (GetCurrentPanel() == kProceeds) return kDoneState;
    return CPurchaseDtlDlg::GetEntryIndex();
}

void CHomeDtlDlg::OnEntryShown() {
    switch (GetCurrentPanel()) {
    case kOwned: EnableLoanButtons(); break;
    case kFuture:
        EnableLoanButtons();
        FillFutureSentences();
        break;
    case kTaxAndExpense:
        UpdatePropertyTaxText();
        EnableChildButtons();
        break;
    case kProceeds: UpdateProceedsText(); break;
    case kSummary: UpdateSummaryText(); break;
    case kNextHome: FillText(kNextHomeText, SDateDisplayText(m_asset->GetEndDate(), m_doc)); break;
    default: break;
    }
}

void CHomeDtlDlg::FocusFirstControl() {
    static constexpr int kFocus[] = {kName, kPurchaseDate, kFutureDate, kPropertyTax, kSaleDate};
    const int panel = GetCurrentPanel();
    if (panel >= 0 && panel <= kSale) {
        FocusItem(kFocus[panel]);
        return;
    }
    CPurchaseDtlDlg::FocusFirstControl();
}

bool CHomeDtlDlg::ShowsSummary() {
    if (!ValidateDates()) return false;
    ShowPanel(kSummary);
    return true;
}

void CHomeDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE)) return;
    const bool kept = m_asset->IsDisposition(CAsset::kKept);
    switch (GetCurrentPanel()) {
    case kGeneral: ShowPurchasePanel(); break;
    case kFuture:
        if (!LeavesFuturePanel()) return;
        ShowPanel(kTaxAndExpense);
        break;
    case kOwned: ShowPanel(kTaxAndExpense); break;
    case kTaxAndExpense:
        if (kept)
            ShowsSummary();
        else
            ShowPanel(kSale);
        break;
    case kSale:
        if (kept) {
            ShowsSummary();
        } else if (ValidateDates()) {
            ShowPanel(kProceeds);
        }
        break;
    default: break;
    }
}

void CHomeDtlDlg::OnPrevPanel() {
    if (!UpdateData(TRUE)) return;
    switch (GetCurrentPanel()) {
    case kFuture:
        if (!LeavesFuturePanel()) return;
        [[fallthrough]];
    case kOwned:
        ReloadControls();
        ShowGeneralPanel();
        break;
    case kTaxAndExpense: ShowPanel(m_asset->IsFuturePurchase() ? kFuture : kOwned); break;
    case kSale:
    case kSummary: ShowPanel(kTaxAndExpense); break;
    case kProceeds: ShowPanel(kSale); break;
    default: break;
    }
}

void CHomeDtlDlg::OnOK() {
    if (!UpdateData(TRUE) || !ValidateDates()) return;
    if (m_asset->GetStartDate() > m_today && !LeavesFuturePanel()) return;
    m_asset->Normalize();
    if (IsNew()) m_accepted = true;
    CPurchaseDtlDlg::OnOK();
}

void CHomeDtlDlg::OnCancel() {
    // An OK whose last exchange failed may have changed the homes already.
    if (IsNew() && m_accepted) MarkAllHomesDirty();
    CPurchaseDtlDlg::OnCancel();
}

// ---- mortgages

int CHomeDtlDlg::OfferLoanImport(bool first, int anchorId) {
    const bool future = m_asset->IsFuturePurchase();
    const UINT name = first || future ? kMortgageName : kSecondMortgageName;
    const AssetLoanRequest request{FormatTemplate(ResText(name), m_asset->GetName()), EffKindsHomeMortgages(),
                                   m_futureCost, m_downPayment, true};
    const bool created = CreateLoanIfMissing(first, request) != nullptr;
    CLoan* loan = first ? m_asset->GetFirstLoan() : m_asset->GetSecondLoan();
    if (!loan) return IDCANCEL;
    int answer = IDNO;
    if (created && !future && GetOutsideSettings().IsFinanceProgramInstalled())
        answer = MoxMessageBox(kImportQuestion, MB_YESNO | MB_ICONQUESTION, -1);
    if (answer == IDYES) {
        CLoanImport* import = GetLoanImport();
        answer = import && m_doc && import->Run(*m_doc, loan) ? IDOK : IDCANCEL;
        if (answer == IDOK && !m_asset->IsLoanInSync(loan)) {
            const std::string start = SDateDisplayText(loan->GetStartDate(), m_doc);
            if (MoxMessageBoxFmt(kImportedDateQuestion, MB_YESNO | MB_ICONQUESTION, FALSE, start.c_str()) == IDYES)
                m_asset->ResyncLoan(loan);
            else
                answer = IDCANCEL;
        }
    }
    if (answer == IDNO) answer = RunLoanDetail(*loan, created, anchorId);
    if (created && answer != IDOK) m_asset->DeleteLoan(first);
    return answer;
}

// ---- sentences

void CHomeDtlDlg::FillFutureSentences() {
    CPurchaseDtlDlg::FillFutureSentences();
    const CHome& h = Home();
    const CHome* prior = h.FindPriorHome();
    const double proceeds = prior ? prior->GetNetSaleProceeds().Get() : 0.0;
    if (!(proceeds > 0)) {
        SetText(kPriorHomeSentence, ResText(kCoveredText));
        return;
    }
    // The proceeds are in the dollars of the purchase; the share is of the
    // price then, which is today's value grown at the same rate.
    const double today = GrowAmountBetweenDates(h.GetStartDate(), m_today, proceeds, h.GetGrowthRate().GetRate());
    const double percent = std::floor(h.PercentOfValue(today).Get());
    SetText(kPriorHomeSentence,
            FormatTemplate(ResText(kPriorProceedsText), Money(proceeds), FormatAmount(percent, 0, false, false)));
}

void CHomeDtlDlg::UpdatePropertyTaxText() { FillText(kEstimate, Money(Home().GetDefaultPropertyTax().Get())); }

void CHomeDtlDlg::UpdateProceedsText() {
    const CHome& h = Home();
    const double price = h.GetValueAtEnd().Get();
    const double commission = h.GetSellingCosts().Get();
    const double loans = h.GetLoanBalanceAtEnd().Get();
    const double proceeds = price - commission - loans;
    const double rows[5] = {price, commission, price - commission, loans, proceeds};
    for (int i = 0; i < 5; ++i) SetText(kProceedsRows[i], "$" + Money(rows[i]));
    if (!h.IsDisposition(CAsset::kSold)) return;
    const ProceedsFootnote note = ChooseProceedsFootnote(proceeds, kHomeProceedsNote);
    SetText(kFootnote, FormatTemplate(ResText(note.text), Money(note.amount), SDateDisplayText(h.GetEndDate(), m_doc)));
}

void CHomeDtlDlg::UpdateSummaryText() {
    const CHome& h = Home();
    std::string text = FormatTemplate(Template(kSummaryText), Money(h.GetValueInTodaysDollars(h.GetEndDate()).Get()));
    if (h.GetValueToday() > 0.0 && h.GetGrowthRate().GetRate() < DefaultGrowthRate().GetRate())
        text += ResText(kSlowerThanInflation);
    SetText(kSummaryText, text);
}
