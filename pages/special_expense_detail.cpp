#include "pages/special_expense_detail.h"

#include <memory>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/model/special_items.h"
#include "pages/page_common.h"
#include "plan/special_exp.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CSpecExpDtlDlg, CSpecialDtlDlg)

namespace {
constexpr SpecialDetailLayout kSpecialExpenseLayout{kSpecialExpenseDetailTemplate,
                                                    1803,
                                                    1801,
                                                    1802,
                                                    0x70161,
                                                    CSpecExpDtlDlg::kName,
                                                    CSpecExpDtlDlg::kAmount,
                                                    CSpecExpDtlDlg::kIncrease,
                                                    CSpecExpDtlDlg::kYears,
                                                    CSpecExpDtlDlg::kStart,
                                                    CSpecExpDtlDlg::kOneTime,
                                                    CSpecExpDtlDlg::kMultiple,
                                                    CSpecExpDtlDlg::kAmountLabel,
                                                    1815,
                                                    1798,
                                                    6651,
                                                    6653};
}  // namespace

CSpecExpDtlDlg::CSpecExpDtlDlg(CSpecialExp* expense, CWnd* parent)
    : CSpecialDtlDlg(kSpecialExpenseLayout, expense, PlanExpenses(PlanForNewWindow(parent)), parent) {
    static const ControlClassEntry controls[] = {
        {kStart, RUNTIME_CLASS(CSDateCtl)},           {kYears, RUNTIME_CLASS(C3DSpinYears)},
        {kAmount, RUNTIME_CLASS(C3DCalcEditNoCents)}, {kIncrease, RUNTIME_CLASS(CRateCtl)},
        {kTotal, RUNTIME_CLASS(C3DTxtReport)},        {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
    if (CMoxDoc* doc = GetPlan(); doc && !expense)
        m_edit = CDetailEdit<CFinObj>(std::make_unique<CSpecialExp>(
            ResText(kSpecialExpenseLayout.defaultName), m_thisMonth, doc->GetRetirementGoal(), nullptr, 0.0));
}

void CSpecExpDtlDlg::StoreAmount(CCell amount, const RateSpec& increase) {
    m_edit.Working().GetCappedAmt()->SetToday(amount, increase, 0.0, 0.0);
}

void CSpecExpDtlDlg::StoreOwnFields() { ShowTotal(); }

void CSpecExpDtlDlg::UpdateEnabling() {
    CSpecialDtlDlg::UpdateEnabling();
    ShowControl(kTotal, IsMultipleYears());
    ShowTotal();
}

void CSpecExpDtlDlg::ShowTotal() {
    CMoxDoc* doc = GetPlan();
    if (!m_hWnd || !m_edit || !doc) return;
    if (m_totalTemplate.empty()) m_totalTemplate = ControlText(kTotal);
    const std::string sentence =
        SpecialExpenseTotalSentence(static_cast<CSpecialExp&>(m_edit.Working()), *doc, m_totalTemplate, m_thisMonth);
    if (CWnd* total = GetDlgItem(kTotal)) total->SetWindowText(sentence.c_str());
}

void CSpecExpDtlDlg::TakeOver(CFinObj& planItem, const CFinObj& working) {
    static_cast<CSpecialExp&>(planItem) = static_cast<const CSpecialExp&>(working);
}
