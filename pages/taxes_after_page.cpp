/*
 * Lets the user edit each person's average tax rate in retirement, beside the rate before it and
 * the year of retirement. The rates are read from a freshly recalculated plan into two members,
 * shown through DoDataExchange and handed to StoreRetirementRates when the page is saved.
 */
#include "pages/taxes_after_page.h"

#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/model/tax_rate_entry.h"
#include "plan/info.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_auto_subclass.h"
#include "tax/tax_info.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CTaxesP3Dlg, CBookDlg)

CTaxesP3Dlg::CTaxesP3Dlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kYourBefore, RUNTIME_CLASS(C3DTxtReport)},
        {kSpouseBefore, RUNTIME_CLASS(C3DTxtReport)},
        {kYourYear, RUNTIME_CLASS(C3DTxtInfo)},
        {kSpouseYear, RUNTIME_CLASS(C3DTxtInfo)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CTaxesP3Dlg::OnInitDialog() {
    // The rates the projection charges: the plan brought up to date first,
    // as a recalculation may settle a record's rate.
    CMoxDoc* doc = GetPlan();
    // The members must be set before the base class initialises the page, so that its first
    // exchange shows these rates instead of zeros.
    if (doc) {
        doc->Recalc(nullptr, false, false);
        m_yourRate = doc->GetTaxInfo(true, TaxPeriod::InRetirement).GetAverageRate().Value();
        m_spouseRate = doc->GetTaxInfo(false, TaxPeriod::InRetirement).GetAverageRate().Value();
    }
    CBookDlg::OnInitDialog();
    // Without a plan the texts stay unfilled, and TRUE leaves the focus to the system.
    if (!doc) return TRUE;
    // A control's current text is its template and is replaced by the result, so each one can be
    // filled only once. A missing control is skipped.
    const auto fill = [&](int id, const std::string& value) {
        if (CWnd* text = GetDlgItem(id)) text->SetWindowText(FormatTemplate(text->GetWindowText(), value).c_str());
    };
    const CInfo& info = doc->GetInfo();
    fill(kYourYear, std::to_string(info.GetYourRetireDate().GetYear()));
    fill(kYourBefore, TaxRatePercentText(doc->GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetAverageRate()));
    if (doc->HasSpouse()) {
        fill(kSpouseYear, std::to_string(info.GetSpouseRetireDate().GetYear()));
        fill(kSpouseBefore, TaxRatePercentText(doc->GetTaxInfo(false, TaxPeriod::BeforeRetirement).GetAverageRate()));
    } else {
        // Hiding does not take the spouse's rate out of DoDataExchange: the value loaded above is
        // still shown in the hidden field and read back on saving.
        for (int id : {kSpouseRate, kSpouseBefore, kSpouseYear, 8135, 8141})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    }
    ::SetFocus(::GetDlgItem(m_hWnd, kYourRate));
    return FALSE;
}

void CTaxesP3Dlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Percent(dx, kYourRate, m_yourRate, 0);
    DDX_Percent(dx, kSpouseRate, m_spouseRate, 0);
    // Filling the controls ends here. Only a save reaches the plan.
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) StoreRetirementRates(*doc, m_yourRate, m_spouseRate);
}
