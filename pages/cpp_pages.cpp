#include "pages/cpp_pages.h"

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "pages/model/cpp_entry.h"
#include "pages/model/economy_entry.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "tax/cpp_benefits.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNCREATE(CCppBMthdDlg, CBookDlg)
IMPLEMENT_DYNCREATE(CCppBAdjDlg, CBookDlg)
IMPLEMENT_DYNCREATE(CCppTaxesDlg, CBookDlg)

namespace {

void FillTemplate(HWND page, int id, const std::string& value) {
    if (CWnd* text = CWnd::FromHandle(::GetDlgItem(page, id)))
        text->SetWindowText(FormatTemplate(text->GetWindowText(), value).c_str());
}

}  // namespace

// ---- the method

CCppBMthdDlg::CCppBMthdDlg() : CBookDlg(kTemplate, nullptr) { Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)}); }

BOOL CCppBMthdDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    CMoxDoc* doc = GetPlan();
    const CCppBenefits* own = doc ? doc->GetCppBenefitsSelf() : nullptr;
    const uint32_t method = own ? own->GetMethod() : 1;
    if (doc) StoreCppMethod(*doc, method);
    ::CheckDlgButton(m_hWnd, kRoughEstimate, method != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kStatement, method != 0 ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

BOOL CCppBMthdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kRoughEstimate || LOWORD(wParam) == kStatement))
        if (CMoxDoc* doc = GetPlan()) StoreCppMethod(*doc, LOWORD(wParam) == kRoughEstimate ? 1 : 0);
    return CBookDlg::OnCommand(wParam, lParam);
}

// ---- the adjustment

CCppBAdjDlg::CCppBAdjDlg()
    : CBookDlg(kTemplate, nullptr),
      m_reduction(this, {kReduceYes, kReduceNo, kPercent}, GetPlan() ? CppReductionPercent(*GetPlan()) : 0.0) {
    static const ControlClassEntry controls[] = {
        {kPercent, RUNTIME_CLASS(C3DSpinIntPct)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    const CMoxDoc* doc = GetPlan();
    const CCppBenefits* own = doc ? doc->GetCppBenefitsSelf() : nullptr;
    if (own) m_share = own->GetShareFlag() ? 0 : 1;
}

BOOL CCppBAdjDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (CWnd* amount = GetDlgItem(kYourAmount)) m_amountTemplate = amount->GetWindowText();
    const CMoxDoc* doc = GetPlan();
    if (doc && doc->GetCppBenefitsSelf())
        FillTemplate(m_hWnd, kYourStart,
                     ShowMonthDate(doc->GetCppBenefitsSelf()->GetStartDate(), &doc->GetEventDates()));
    if (doc && doc->HasSpouse() && doc->GetCppBenefitsSpouse()) {
        FillTemplate(m_hWnd, kSpouseStart,
                     ShowMonthDate(doc->GetCppBenefitsSpouse()->GetStartDate(), &doc->GetEventDates()));
    } else {
        for (int id : {kShareQuestion, kShareYes, kShareNo}) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
        for (int id : {kSpouseStart, kSpouseAmount}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    }
    FillResults();
    m_reduction.Show();
    m_reduction.Focus();
    return FALSE;
}

void CCppBAdjDlg::FillResults() {
    const CMoxDoc* doc = GetPlan();
    if (!doc) return;
    for (const auto& [id, benefits] :
         {std::pair{kYourAmount, doc->GetCppBenefitsSelf()}, std::pair{kSpouseAmount, doc->GetCppBenefitsSpouse()}})
        if (benefits)
            ::SetDlgItemText(
                m_hWnd, id,
                FormatTemplate(m_amountTemplate, AmountToString(benefits->ReducedPensionInTodaysDollars().Get()))
                    .c_str());
}

void CCppBAdjDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Radio(dx, kShareYes, m_share);
    m_reduction.Exchange(dx);
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) StoreCppAdjustment(*doc, m_reduction.GetPercent(), m_share == 0);
    FillResults();
}

BOOL CCppBAdjDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    m_reduction.OnCommand(wParam);
    return CBookDlg::OnCommand(wParam, lParam);
}

// ---- the explanation

CCppTaxesDlg::CCppTaxesDlg() : CBookDlg(kTemplate, nullptr) { Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)}); }

BOOL CCppTaxesDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    for (const auto& [id, fill] :
         {std::pair{kExemption, &FillCppExemptionText}, std::pair{kRates, &FillCppRatesText},
          std::pair{kEmployeeRate, &FillEmployeeCppRateText},
          std::pair{kSelfEmployedRate, &FillSelfEmployedCppRateText}, std::pair{kEi, &FillEiText}})
        if (CWnd* text = GetDlgItem(id)) text->SetWindowText(fill(text->GetWindowText()).c_str());
    return TRUE;
}
