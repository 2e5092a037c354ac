#include "pages/living_expenses_page.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/living_estimate.h"
#include "interview/model/register_columns.h"
#include "pages/living_expense_import.h"
#include "pages/model/living_expense_figures.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/expense.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CLivingExpDlg, CSLRegDlg)

namespace {

constexpr uint32_t kFutureMonthDateColumn = 0x4002;
constexpr int kLivingNameColumn = 1;
constexpr int kLivingStartColumn = 2;
constexpr int kLivingEndColumn = 3;
constexpr int kLivingAmountColumn = 4;
using namespace living_expenses_page_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr RoughItemizedLayout kLivingSwitch{CLivingExpDlg::kRoughRadio,
                                            CLivingExpDlg::kItemizedRadio,
                                            CLivingExpDlg::kItemizedPanel,
                                            CLivingExpDlg::kRoughPanel,
                                            {kLivingDisplayFrame, kLivingVisibleFrame}};
constexpr int kSortByName = 0;
constexpr COLORREF kAverageText = RGB(255, 255, 255);
constexpr COLORREF kAverageBack = RGB(128, 128, 128);

}  // namespace

CLivingExpDlg::CLivingExpDlg() : CRoughItemizedPage(kLivingExpensesTemplate, kLivingSwitch) {
    static const ControlClassEntry controls[] = {
        {kRoughBefore, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRoughAfter, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kAverageBefore, RUNTIME_CLASS(C3DStatic)},
        {kAverageAfter, RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    CMoxDoc* doc = GetPlan();
    SetRegister(4, kListId, doc ? &doc->GetExpenseArray() : nullptr, EffKindsLivingExpenses(), kSortByName);
    DefineColumn(kLivingNameColumn, 1555, kTextColumn);
    DefineColumn(kLivingStartColumn, 1556, register_column::kDate);
    DefineColumn(kLivingEndColumn, 1557, kFutureMonthDateColumn);
    DefineColumn(kLivingAmountColumn, 1554, register_column::kCalcAmount);
    SetDetailInfo(kLivingStartColumn, kLivingEndColumn, kDateOrderMessage);
    StartIn(doc && doc->RoughEstimatesInUse());
    if (doc) LoadRough();
}

void CLivingExpDlg::LoadRough() {
    // The amounts as held: a field shows at most 99,999,999 and writes back
    // only what the user typed over.
    m_roughBefore = LivingAmountToday(GetPlan()->GetLivingExpenses());
    m_roughAfter = LivingAmountToday(GetPlan()->GetLivingExpensesAfter());
}

void CLivingExpDlg::StoreRough() {
    StoreLivingAmount(GetPlan()->GetLivingExpenses(), m_roughBefore);
    StoreLivingAmount(GetPlan()->GetLivingExpensesAfter(), m_roughAfter);
}

void CLivingExpDlg::SetRoughAmounts(CCell before, CCell after) {
    m_roughBefore = CappedRoughAmount(before);
    m_roughAfter = CappedRoughAmount(after);
    StoreRough();
    LoadRough();
    CDataExchange dx(this, FALSE);
    m_fields.ExchangeAmount(&dx, kRoughBefore, m_roughBefore);
    m_fields.ExchangeAmount(&dx, kRoughAfter, m_roughAfter);
}

BOOL CLivingExpDlg::OnInitDialog() {
    CSLRegDlg::OnInitDialog();
    for (int id : {kAverageBefore, kAverageAfter}) {
        if (auto* average = dynamic_cast<C3DStatic*>(GetDlgItem(id))) {
            average->m_textColor = kAverageText;
            average->m_backColor = kAverageBack;
        }
    }
    for (int id : {kAverageBefore, kAverageAfter, kIncome, kTaxes, kSavings, kPayments, kEstimate})
        m_templates[id] = m_fields.FieldText(id);
    if (GetPlan()) ShowSummary();
    EnterInitialMode();
    UpdateImportButton();
    FitImportSentence(m_hWnd);
    return FALSE;
}

void CLivingExpDlg::DoDataExchange(CDataExchange* pDX) {
    CSLRegDlg::DoDataExchange(pDX);
    m_fields.ExchangeAmount(pDX, kRoughBefore, m_roughBefore);
    m_fields.ExchangeAmount(pDX, kRoughAfter, m_roughAfter);
    ExchangeMode(pDX);
    if (pDX->m_bSaveAndValidate && GetPlan()) StoreRough();
}

void CLivingExpDlg::ShowSummary() {
    const LivingSummary summary = SummarizeLivingThisYear(*GetPlan(), TodaySDate());
    m_fields.WriteText(kIncome, FormatTemplate(m_templates[kIncome], AmountToString(summary.income.Get())));
    m_fields.WriteText(kTaxes, FormatTemplate(m_templates[kTaxes], AmountToString(summary.taxes.Get())));
    m_fields.WriteText(kSavings, FormatTemplate(m_templates[kSavings], AmountToString(summary.savings.Get())));
    m_fields.WriteText(kPayments, FormatTemplate(m_templates[kPayments], AmountToString(summary.payments.Get())));
    // The estimate is offered on its own line only. The two amounts show
    // what the plan projects: an estimate standing in a 0 amount reads as
    // living expenses entered, while the plan spends nothing and works.
    if (summary.estimate > 0.0) {
        m_fields.WriteText(kEstimate, FormatTemplate(m_templates[kEstimate], AmountToString(summary.estimate.Get())));
    } else {
        const CCell shown(std::fabs(summary.estimate.Get()));
        m_fields.WriteText(
            kEstimate, std::string("-").append(FormatTemplate(m_templates[kEstimate], AmountToString(shown.Get()))));
    }
}

void CLivingExpDlg::ShowAverages() {
    std::vector<LivingItemYears> items;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        if (const auto* item = dynamic_cast<const CExpense*>(GetItemObject(row)))
            items.push_back(LivingItemYearsOf(*item, GetPlanEvents()));
    }
    const LivingAverages averages = AverageLivingItems(*GetPlan(), items, TodaySDate());
    m_averageBefore = averages.before;
    m_averageAfter = averages.after;
    m_fields.WriteText(kAverageBefore,
                       FormatTemplate(m_templates[kAverageBefore], AmountToString(m_averageBefore.Get())));
    m_fields.WriteText(kAverageAfter, FormatTemplate(m_templates[kAverageAfter], AmountToString(m_averageAfter.Get())));
}

void CLivingExpDlg::EnterRough(bool /*userSwitched*/) {
    const bool differs = (m_averageBefore != 0.0 || m_averageAfter != 0.0) &&
                         (m_averageBefore != m_roughBefore || m_averageAfter != m_roughAfter);
    if (differs && MoxMessageBox(kReplaceRoughQuestion, MB_YESNO | MB_ICONQUESTION, -1) == IDYES)
        SetRoughAmounts(m_averageBefore, m_averageAfter);
    if (GetPlan()) GetPlan()->SelectLivingExpenseMode(true);
    ShowMode(true);
}

void CLivingExpDlg::EnterItemized() {
    if (GetPlan()) GetPlan()->SelectLivingExpenseMode(false);
    ShowMode(false);
    RefillItemized();
}

void CLivingExpDlg::RefillItemized() {
    RefillRows();
    if (GetPlan()) ShowAverages();
    if (SelectFirstRowOrNew()) m_list.SetFocus();
}

void CLivingExpDlg::UpdateImportButton() {
    const BOOL installed = GetOutsideSettings().IsFinanceProgramInstalled() ? TRUE : FALSE;
    if (CWnd* button = GetDlgItem(IsRough() ? kRoughImportButtonId : kItemizedImport)) button->EnableWindow(installed);
}

bool CLivingExpDlg::RunImport(int buttonId) {
    ILivingExpenseImport* import = GetLivingExpenseImport();
    CMoxDoc* doc = GetPlan();
    if (!import || !doc) return false;
    // The dialog removes what it emptied itself; expenses the user entered
    // at 0 stay.
    return import->Run(*doc, this, ControlScreenRect(*this, buttonId));
}

void CLivingExpDlg::OnImport() {
    if (!CommitRow()) return;
    RunImport(kItemizedImport);
    RefillItemized();
}

void CLivingExpDlg::OnRoughImport() {
    CMoxDoc* doc = GetPlan();
    if (!doc) return;
    doc->SelectLivingExpenseMode(false);
    if (RunImport(kRoughImportButtonId)) {
        std::vector<LivingItemYears> items;
        for (const CExpense* item : ItemizedLivingExpenses(*doc))
            items.push_back(LivingItemYearsOf(*item, &doc->GetEventDates()));
        const LivingAverages averages = AverageLivingItems(*doc, items, TodaySDate());
        doc->SelectLivingExpenseMode(true);
        SetRoughAmounts(averages.before, averages.after);
        return;
    }
    doc->SelectLivingExpenseMode(true);
    SetRoughAmounts(m_roughBefore, m_roughAfter);
}

BOOL CLivingExpDlg::OnAcceptObject(CEffGen* object) {
    const CMoxDoc* doc = GetPlan();
    if (doc && (object == doc->GetLivingExpenses() || object == doc->GetLivingExpensesAfter())) return FALSE;
    return CSLRegDlg::OnAcceptObject(object);
}

void CLivingExpDlg::FillRow(int row, CEffGen* object) {
    const auto* item = static_cast<const CExpense*>(object);
    SetCellText(row, kLivingNameColumn, item->GetName());
    SetCellText(row, kLivingStartColumn, SDateDisplayText(item->GetStartDate(), GetPlan()));
    SetCellText(row, kLivingEndColumn, SDateDisplayText(item->GetEndDate(), GetPlan()));
    SetCellText(row, kLivingAmountColumn, AmountToString(LivingAmountToday(item).Get()));
}

void CLivingExpDlg::StoreRow(int, CEffGen* object) {
    auto* item = static_cast<CExpense*>(object);
    item->SetName(GetColumnText(kLivingNameColumn));
    item->SetStartDate(GetColumns().GetColumnDate(kLivingStartColumn));
    item->SetEndDate(GetColumns().GetColumnDate(kLivingEndColumn));
    StoreLivingAmount(item, GetColumns().GetColumnAmount(kLivingAmountColumn));
}

BOOL CLivingExpDlg::CreateObjectForRow(int row) {
    CMoxDoc* doc = GetPlan();
    if (!doc || GetItemObject(row)) return FALSE;
    auto item = std::make_unique<CExpense>("", EffKindsLivingExpenses(), TodaySDate(), CSDate::EndOfPlan(), nullptr,
                                           nullptr, CCell(0.0));
    m_list.SetRowData(row, reinterpret_cast<UINT_PTR>(item.get()));
    doc->GetExpenseArray().Add(std::move(item));
    return TRUE;
}

void CLivingExpDlg::DeleteSelectedRow() {
    CSLRegDlg::DeleteSelectedRow();
    if (GetPlan()) ShowAverages();
}

void CLivingExpDlg::OnRowCommitted() {
    CSLRegDlg::OnRowCommitted();
    if (GetPlan()) ShowAverages();
}
