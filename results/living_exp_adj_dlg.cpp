#include "results/living_exp_adj_dlg.h"

#include <climits>

#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "results/model/summary_pages.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

namespace {

// A share outside 0-200 % gets the framework's range message on its field,
// which the exchange's failure leaves focused for correction.
void CheckShare(CDataExchange* dx, double fraction) {
    const UINT outside = IsLivingExpenseShare(fraction) ? 0 : UINT_MAX;
    DDV_MinMaxUInt(dx, outside, 0, kLivingExpenseSharePercentMax);
}

}  // namespace

CLivingExpAdjDlg::CLivingExpAdjDlg(CMoxDoc& plan, CWnd* parent)
    : CPanelDlg(kTemplate, parent), m_plan(plan), m_survivor(plan.GetSurvivorExpenseFactor().Get()),
      m_retirement(plan.GetRetirementExpenseFactor().Get()) {
    static const ControlClassEntry controls[] = {
        {kSurvivorEdit, RUNTIME_CLASS(C3DSpinIntPct)},
        {kRetirementEdit, RUNTIME_CLASS(C3DSpinIntPct)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CLivingExpAdjDlg::OnInitDialog() {
    // The spin's range before the first exchange writes the value in its form.
    const BOOL answer = CPanelDlg::OnInitDialog();
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kRetirementEdit))) {
        spin->SetRange(0.0, kLivingExpenseShareMax);
        spin->SetStep(kLivingExpenseShareStep);
    }
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kSurvivorEdit))) spin->GetSpinButton();
    if (!m_plan.HasSpouse()) ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorEdit), FALSE);
    return answer;
}

void CLivingExpAdjDlg::DoDataExchange(CDataExchange* dx) {
    CPanelDlg::DoDataExchange(dx);
    DDX_Percent(dx, kSurvivorEdit, m_survivor, 0);
    CheckShare(dx, m_survivor);
    DDX_Percent(dx, kRetirementEdit, m_retirement, 0);
    CheckShare(dx, m_retirement);
}

void CLivingExpAdjDlg::OnOK() {
    // Every field is checked, changed or not, before anything is stored.
    m_modified = 1;
    if (!UpdateData(TRUE)) return;
    m_plan.GetSettings().SetSurvivorExpenseFactor(m_survivor);
    m_plan.GetSettings().SetRetirementExpenseFactor(m_retirement);
    EndDialog(IDOK);
}
