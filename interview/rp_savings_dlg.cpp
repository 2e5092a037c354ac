#include "interview/rp_savings_dlg.h"

#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNCREATE(CRPSavDlg, CRapidoPlanDlg)

namespace {

// The column headers: the tax-deferred block's and the taxable block's.
constexpr int kHeaders[] = {2124, 2122, 2070, 2071};
constexpr int kHeaderFont = 4;
constexpr double kPercentStep = 0.005;

UINT TemplateOfPlan(const CMoxDoc* doc) {
    return doc && doc->HasSpouse() ? kRapidoSavingsCoupleTemplate : kRapidoSavingsTemplate;
}

}  // namespace

CRPSavDlg::CRPSavDlg() : CRapidoPlanDlg(TemplateOfPlan(PlanOfWindowBeingMade())) {
    static const ControlClassEntry controls[] = {
        {kYourValue, RUNTIME_CLASS(C3DCalcEditNoCents)},    {kSpouseValue, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kTaxableValue, RUNTIME_CLASS(C3DCalcEditNoCents)}, {kTaxableAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kYourPercent, RUNTIME_CLASS(C3DSpinPercent)},      {kSpousePercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kTaxablePercent, RUNTIME_CLASS(C3DSpinPercent)},   {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
    if (!GetPlan()) return;
    m_accounts = FindRapidoAccounts(Doc(), HasSpouse());
    m_values = LoadRapidoSavings(m_accounts);
    m_mode = static_cast<int>(m_values.taxableMode);
}

BOOL CRPSavDlg::OnInitDialog() {
    CRapidoPlanDlg::OnInitDialog();
    SetUpSpin(kYourPercent, ContributionUpperBound(m_accounts.yours));
    if (HasSpouse()) SetUpSpin(kSpousePercent, ContributionUpperBound(m_accounts.spouse));
    SetUpSpin(kTaxablePercent, 1.0);
    for (int id : kHeaders) {
        if (auto* header = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id)))) {
            header->m_font = GetToolkitFont(kHeaderFont);
            header->m_ownsFont = 0;
            header->Invalidate();
        }
    }
    EnableTaxableFields();
    return TRUE;
}

void CRPSavDlg::SetUpSpin(int id, CCell upper) {
    auto* spin = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id)));
    if (!spin) return;
    spin->SetRange(0.0, upper.Get());
    spin->SetStep(kPercentStep);
}

void CRPSavDlg::EnableTaxableFields() {
    ::EnableWindow(::GetDlgItem(m_hWnd, kTaxablePercent), m_mode == kTaxableByPercent);
    ::EnableWindow(::GetDlgItem(m_hWnd, kTaxableAmount), m_mode == kTaxableByAmount);
}

BOOL CRPSavDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    if (HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED && (id == kByPercent || id == kByAmount)) {
        m_mode = id == kByPercent ? kTaxableByPercent : kTaxableByAmount;
        EnableTaxableFields();
        FocusField(id == kByPercent ? kTaxablePercent : kTaxableAmount);
    }
    return CRapidoPlanDlg::OnCommand(wParam, lParam);
}

void CRPSavDlg::DoDataExchange(CDataExchange* dx) {
    ExchangePercent(dx, kYourPercent, m_values.yourPercent, 1);
    ExchangeAmount(dx, kYourValue, m_values.yourValue);
    DDX_Radio(dx, kByPercent, m_mode);
    ExchangeAmount(dx, kTaxableAmount, m_values.taxableAmount);
    ExchangePercent(dx, kTaxablePercent, m_values.taxablePercent, 1);
    ExchangeAmount(dx, kTaxableValue, m_values.taxableValue);
    if (HasSpouse()) {
        ExchangePercent(dx, kSpousePercent, m_values.spousePercent, 1);
        ExchangeAmount(dx, kSpouseValue, m_values.spouseValue);
    }
    if (!dx->m_bSaveAndValidate) return;
    m_values.taxableMode = m_mode == kTaxableByAmount ? kTaxableByAmount : kTaxableByPercent;
    StoreRapidoSavings(Doc(), m_accounts, m_values);
}

LRESULT CRPSavDlg::OnSelectObject(WPARAM, LPARAM lParam) {
    const auto* object = reinterpret_cast<const CObject*>(lParam);
    if (!object) return 1;
    const auto sourceOf = [](const CAccount* account) -> const CObject* {
        return account ? account->GetLatestSource() : nullptr;
    };
    const auto investmentOf = [](const CAccount* account) -> const CObject* {
        return account ? account->FindInvestment() : nullptr;
    };
    if (object == investmentOf(m_accounts.yours)) FocusField(kYourValue);
    if (object == sourceOf(m_accounts.yours)) FocusField(kYourPercent);
    if (HasSpouse() && object == investmentOf(m_accounts.spouse)) FocusField(kSpouseValue);
    if (HasSpouse() && object == sourceOf(m_accounts.spouse)) FocusField(kSpousePercent);
    if (object == investmentOf(m_accounts.taxable)) FocusField(kTaxableValue);
    if (object == sourceOf(m_accounts.taxable))
        FocusField(m_mode == kTaxableByAmount ? kTaxableAmount : kTaxablePercent);
    return 1;
}
