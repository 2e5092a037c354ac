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
#include "pages/loan_import.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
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

namespace {

using namespace home_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr WORD kHomeFrames[] = {1284, 1285, 1286, 1282, 1287, 1288, 1291, 1283};
constexpr DWORD kHomeHelpIds[] = {0x70112, 0x70113, 0x70114, 0x7011A, 0x70115, 0x70116, 0x70119, 0x7011C};
constexpr DWORD kOfferEntry = MAKELONG(7, 7);

constexpr UINT kHomeDefaultName = 6208;
constexpr UINT kMortgageName = 6206;
constexpr UINT kSecondMortgageName = 6209;
constexpr UINT kHomeSecondLoanQuestion = 6890;
constexpr UINT kPriorProceedsText = 6035;
constexpr UINT kCoveredText = 6036;
constexpr UINT kSlowerThanInflation = 6049;
constexpr UINT kImportQuestion = 6213;
constexpr UINT kImportedDateQuestion = 6926;
constexpr double kCommissionStep = 0.005;

constexpr int kHomeFocus[] = {home_dlg::kName, home_dlg::kPurchaseDate, home_dlg::kFutureDate, home_dlg::kPropertyTax,
                              home_dlg::kSaleDate};
// Back from the tax and expense, the sale, the proceeds and the summary.
constexpr int kHomeBack[] = {
    kNoEntry, kNoEntry, kNoEntry, kPurchaseEntry, home_dlg::kTaxAndExpense, home_dlg::kSale, home_dlg::kTaxAndExpense};

constexpr int kHomeTextTemplates[] = {home_dlg::kEstimate, home_dlg::kSummaryText, home_dlg::kNextHomeText};
constexpr int kHomeTotals[] = {home_dlg::kProceedsRows[2], home_dlg::kProceedsRows[4]};

const CPurchaseDtlDlg::Layout kHomeLayout{home_dlg::kName,
                                          home_dlg::kCurrent,
                                          home_dlg::kFutureBuy,
                                          home_dlg::kKeep,
                                          home_dlg::kSell,
                                          home_dlg::kPurchaseDate,
                                          home_dlg::kPurchaseCost,
                                          home_dlg::kValue,
                                          home_dlg::kValueDate,
                                          home_dlg::kGrowth,
                                          home_dlg::kFutureDate,
                                          home_dlg::kFutureCost,
                                          home_dlg::kFutureGrowth,
                                          home_dlg::kDownPayment,
                                          home_dlg::kSaleDate,
                                          home_dlg::kCommission,
                                          home_dlg::kMortgage,
                                          home_dlg::kSecondMortgage,
                                          home_dlg::kDeleteMortgage,
                                          home_dlg::kDeleteSecondMortgage,
                                          home_dlg::kFutureMortgage,
                                          home_dlg::kDeleteFutureMortgage,
                                          home_dlg::kCostSentence,
                                          home_dlg::kLoanSentence,
                                          home_dlg::kExpense,
                                          home_dlg::kDeleteExpense,
                                          0,
                                          0,
                                          home_dlg::kGeneral,
                                          home_dlg::kOwned,
                                          home_dlg::kFuture,
                                          home_dlg::kSale,
                                          kHomeSecondLoanQuestion,
                                          &kHomeDateMessages,
                                          kHomeTextTemplates,
                                          kHomeTotals,
                                          kCommissionStep};

const ControlClassEntry kHomeControls[] = {
    {home_dlg::kPriorHomeSentence, RUNTIME_CLASS(C3DTxtReport)},
    {home_dlg::kPropertyTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
    {home_dlg::kEstimate, RUNTIME_CLASS(C3DTxtInstr)},
    {home_dlg::kProceedsRows[2], RUNTIME_CLASS(C3DStatic)},
    {home_dlg::kProceedsRows[4], RUNTIME_CLASS(C3DStatic)},
    {home_dlg::kSummaryText, RUNTIME_CLASS(C3DTxtReport)},
    {kControlMapEnd, nullptr},
};

std::unique_ptr<CAsset> NewHome() {
    const CSDate today = TodaySDate();
    return std::make_unique<CHome>(ResText(kHomeDefaultName), CFlagSet(), today, CSDate::EndOfPlan(), 0.0, today, 0.0);
}

}  // namespace

CHomeDtlDlg::CHomeDtlDlg(CHome* home, CWnd* parent)
    : CPurchaseDtlDlg(kHomeLayout, {kHomeFocus, kHomeBack}, kHomeDetailTemplate, parent, home,
                      home ? nullptr : NewHome(),
                      PlanForNewWindow(parent) ? &PlanForNewWindow(parent)->GetHomeList() : nullptr) {
    static const PanelFrameRecord frames{kHomeDisplayFrame, kHomeVisiblePart};
    // The offer entry stands after the walk's last one, outside the walk.
    static constexpr auto panels = [] {
        auto table = EntryWalkPanels(kHomeFrames, kHomeHelpIds);
        table[6].value = kLastEntryBar;
        table[7].value = kOfferEntry;
        return table;
    }();
    Describe({.controls = kHomeControls, .frames = &frames, .panels = panels.data()});
    LoadFromObject(false);
}

CHome& CHomeDtlDlg::Home() const { return static_cast<CHome&>(*m_asset); }

void CHomeDtlDlg::LoadFromObject(bool reload) {
    m_propertyTax = Home().GetPropertyTax().Get();
    CPurchaseDtlDlg::LoadFromObject(reload);
}

void CHomeDtlDlg::DoDataExchange(CDataExchange* dx) {
    CPurchaseDtlDlg::DoDataExchange(dx);
    ExchangeFields(dx);
    DDX_Amount(dx, home_dlg::kPropertyTax, m_propertyTax, 0);
    if (!dx->m_bSaveAndValidate) return;
    if (StoreSharedPanel(dx)) {
        // A home with a sale date is sold.
        if (GetCurrentPanel() == home_dlg::kSale) Home().SetDisposition(CAsset::kSold);
    } else if (GetCurrentPanel() == home_dlg::kTaxAndExpense) {
        Home().SetPropertyTax(m_propertyTax);
    } else if (GetCurrentPanel() == home_dlg::kProceeds) {
        UpdateProceedsText();
    }
}

void CHomeDtlDlg::OnEntryShown() {
    switch (GetCurrentPanel()) {
    case home_dlg::kOwned: EnableLoanButtons(); break;
    case home_dlg::kFuture:
        EnableLoanButtons();
        FillFutureSentences();
        break;
    case home_dlg::kTaxAndExpense:
        UpdatePropertyTaxText();
        EnableChildButtons();
        break;
    case home_dlg::kProceeds: UpdateProceedsText(); break;
    case home_dlg::kSummary: UpdateSummaryText(); break;
    case home_dlg::kNextHome: FillText(home_dlg::kNextHomeText, SDateDisplayText(m_asset->GetEndDate(), m_doc)); break;
    default: break;
    }
}

bool CHomeDtlDlg::ShowsSummary() {
    if (!ValidateDates()) return false;
    ShowPanel(home_dlg::kSummary);
    return true;
}

void CHomeDtlDlg::OnNextPanel() {
    if (!UpdateData(TRUE)) return;
    const bool kept = m_asset->IsDisposition(CAsset::kKept);
    switch (GetCurrentPanel()) {
    case home_dlg::kGeneral: ShowPurchasePanel(); break;
    case home_dlg::kFuture:
        if (!LeavesFuturePanel()) return;
        ShowPanel(home_dlg::kTaxAndExpense);
        break;
    case home_dlg::kOwned: ShowPanel(home_dlg::kTaxAndExpense); break;
    case home_dlg::kTaxAndExpense:
        if (kept)
            ShowsSummary();
        else
            ShowPanel(home_dlg::kSale);
        break;
    case home_dlg::kSale:
        if (kept) {
            ShowsSummary();
        } else if (ValidateDates()) {
            ShowPanel(home_dlg::kProceeds);
        }
        break;
    default: break;
    }
}

void CHomeDtlDlg::OnOK() {
    if (!UpdateData(TRUE) || !ValidateDates()) return;
    if (MonthBefore(m_today, m_asset->GetStartDate(), GetPlanEvents()) && !LeavesFuturePanel()) return;
    m_asset->Normalize();
    CPurchaseDtlDlg::OnOK();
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
        answer =
            import && m_doc && import->Run(*m_doc, loan, this, ControlScreenRect(*this, anchorId)) ? IDOK : IDCANCEL;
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
        SetText(home_dlg::kPriorHomeSentence, ResText(kCoveredText));
        return;
    }
    // The proceeds are in the dollars of the purchase; the share is of the
    // price then, which is today's value grown at the same rate.
    const double today = GrowAmountBetweenDates(h.GetStartDate(), m_today, proceeds, h.GetGrowthRate().GetRate());
    const double percent = std::floor(h.PercentOfValue(today).Get());
    SetText(home_dlg::kPriorHomeSentence, FormatTemplate(ResText(kPriorProceedsText), AmountToString(proceeds),
                                                         FormatAmount(percent, 0, false, false)));
}

void CHomeDtlDlg::UpdatePropertyTaxText() {
    FillText(home_dlg::kEstimate, AmountToString(Home().GetDefaultPropertyTax().Get()));
}

void CHomeDtlDlg::UpdateProceedsText() {
    const CHome& h = Home();
    const double price = h.GetValueAtEnd().Get();
    const double commission = h.GetSellingCosts().Get();
    const double loans = h.GetLoanBalanceAtEnd().Get();
    const double proceeds = price - commission - loans;
    const double rows[5] = {price, commission, price - commission, loans, proceeds};
    for (int i = 0; i < 5; ++i) SetText(home_dlg::kProceedsRows[i], std::string("$").append(AmountToString(rows[i])));
    if (!h.IsDisposition(CAsset::kSold)) return;
    const ProceedsFootnote note = ChooseProceedsFootnote(proceeds, kHomeProceedsNote);
    SetText(home_dlg::kFootnote,
            FormatTemplate(ResText(note.text), AmountToString(note.amount), SDateDisplayText(h.GetEndDate(), m_doc)));
}

void CHomeDtlDlg::UpdateSummaryText() {
    const CHome& h = Home();
    std::string text = FormatTemplate(Template(home_dlg::kSummaryText),
                                      AmountToString(h.GetValueInTodaysDollars(h.GetEndDate()).Get()));
    if (h.GetValueToday() > 0.0 && h.GetGrowthRate().GetRate() < DefaultGrowthRate().GetRate())
        text += ResText(kSlowerThanInflation);
    SetText(home_dlg::kSummaryText, text);
}
