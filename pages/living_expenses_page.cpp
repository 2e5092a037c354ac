#include "pages/living_expenses_page.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/living_estimate.h"
#include "pages/living_expense_import.h"
#include "pages/model/living_expense_figures.h"
#include "plan/expense.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CLivingExpDlg, CSLRegDlg)

namespace {

constexpr uint32_t kTextColumn = 1;
constexpr uint32_t kMonthDateColumn = 0x4000;
constexpr uint32_t kFutureMonthDateColumn = 0x4002;
constexpr uint32_t kWholeDollarColumn = 0x400;
constexpr int kNameColumn = 1;
constexpr int kStartColumn = 2;
constexpr int kEndColumn = 3;
constexpr int kAmountColumn = 4;
constexpr unsigned kDateOrderMessage = 6683;
constexpr int kItemizedImport = 1566;
constexpr int kVisibleFrame = 1661;
constexpr int kDisplayFrame = 1667;
constexpr int kSortByName = 0;
constexpr COLORREF kAverageText = RGB(255, 255, 255);
constexpr COLORREF kAverageBack = RGB(128, 128, 128);

CMoxDoc* Doc() { return GetDoc(); }

std::string Money(CCell amount) { return FormatAmount(amount.Get(), 0, true, false); }

}  // namespace

CLivingExpDlg::CLivingExpDlg() : CSLRegDlg(kLivingExpensesTemplate, nullptr) {
    CMoxDoc* doc = Doc();
    SetRegister(4, kListId, doc ? &doc->GetExpenseArray() : nullptr, EffKindsLivingExpenses(), kSortByName);
    DefineColumn(kNameColumn, 1555, kTextColumn);
    DefineColumn(kStartColumn, 1556, kMonthDateColumn);
    DefineColumn(kEndColumn, 1557, kFutureMonthDateColumn);
    DefineColumn(kAmountColumn, 1554, kWholeDollarColumn);
    SetDetailInfo(kStartColumn, kEndColumn, kDateOrderMessage);
    m_mode = doc && doc->RoughEstimatesInUse() ? 0 : 1;
    m_radio = m_mode;
    if (doc) LoadRough();
}

const ControlClassEntry* CLivingExpDlg::GetControlClassMap() {
    static const ControlClassEntry map[] = {
        {kRoughBefore, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRoughAfter, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kAverageBefore, RUNTIME_CLASS(C3DStatic)},
        {kAverageAfter, RUNTIME_CLASS(C3DStatic)},
        {kListId, nullptr},
        {kControlMapEnd, nullptr},
    };
    return map;
}

const PanelFrameRecord* CLivingExpDlg::GetFrameRecord() {
    static const PanelFrameRecord frames{kDisplayFrame, kVisibleFrame};
    return &frames;
}

const TabEntry* CLivingExpDlg::GetPanelTable() {
    static const TabEntry table[] = {
        {kTabRowIsTab, 0, 0, nullptr, kItemizedPanel, 0, 0}, {kTabRowIsTab, 0, 0, nullptr, kRoughPanel, 0, 0}, {}};
    return table;
}

void CLivingExpDlg::LoadRough() {
    // The amounts as held: a field shows at most 99,999,999 and writes back
    // only what the user typed over.
    m_roughBefore = LivingAmountToday(Doc()->GetLivingExpenses());
    m_roughAfter = LivingAmountToday(Doc()->GetLivingExpensesAfter());
}

void CLivingExpDlg::StoreRough() {
    StoreLivingAmount(Doc()->GetLivingExpenses(), m_roughBefore);
    StoreLivingAmount(Doc()->GetLivingExpensesAfter(), m_roughAfter);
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
    if (Doc()) ShowSummary();
    if (IsRough()) {
        EnterRough();
    } else {
        EnterItemized();
    }
    UpdateImportButton();
    if (CWnd* radio = GetDlgItem(IsRough() ? kRoughRadio : kItemizedRadio)) radio->SetFocus();
    return FALSE;
}

void CLivingExpDlg::DoDataExchange(CDataExchange* pDX) {
    CSLRegDlg::DoDataExchange(pDX);
    m_fields.ExchangeAmount(pDX, kRoughBefore, m_roughBefore);
    m_fields.ExchangeAmount(pDX, kRoughAfter, m_roughAfter);
    DDX_Radio(pDX, kRoughRadio, m_radio);
    if (pDX->m_bSaveAndValidate && Doc()) StoreRough();
}

BOOL CLivingExpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    m_fields.OnCommand(wParam, m_inExchange != 0);
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    if (code == BN_CLICKED && (id == kRoughRadio || id == kItemizedRadio)) {
        OnModeClicked(id == kRoughRadio);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kRoughImport) {
        OnRoughImport();
        return TRUE;
    }
    return CSLRegDlg::OnCommand(wParam, lParam);
}

void CLivingExpDlg::ShowSummary() {
    const LivingSummary summary = SummarizeLivingThisYear(*Doc(), TodaySDate());
    m_fields.WriteText(kIncome, FormatTemplate(m_templates[kIncome], Money(summary.income)));
    m_fields.WriteText(kTaxes, FormatTemplate(m_templates[kTaxes], Money(summary.taxes)));
    m_fields.WriteText(kSavings, FormatTemplate(m_templates[kSavings], Money(summary.savings)));
    m_fields.WriteText(kPayments, FormatTemplate(m_templates[kPayments], Money(summary.payments)));
    if (summary.estimate > 0.0) {
        m_fields.WriteText(kEstimate, FormatTemplate(m_templates[kEstimate], Money(summary.estimate)));
        if (FillEmptyLivingAmounts(*Doc(), CappedRoughAmount(summary.estimate)))
            SetRoughAmounts(LivingAmountToday(Doc()->GetLivingExpenses()),
                            LivingAmountToday(Doc()->GetLivingExpensesAfter()));
    } else {
        const CCell shown(std::fabs(summary.estimate.Get()));
        m_fields.WriteText(kEstimate, "-" + FormatTemplate(m_templates[kEstimate], Money(shown)));
    }
}

void CLivingExpDlg::ShowAverages() {
    std::vector<LivingItemYears> items;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        if (const auto* item = dynamic_cast<const CExpense*>(GetItemObject(row)))
            items.push_back(LivingItemYearsOf(*item));
    }
    const LivingAverages averages = AverageLivingItems(*Doc(), items, TodaySDate());
    m_averageBefore = averages.before;
    m_averageAfter = averages.after;
    m_fields.WriteText(kAverageBefore, FormatTemplate(m_templates[kAverageBefore], Money(m_averageBefore)));
    m_fields.WriteText(kAverageAfter, FormatTemplate(m_templates[kAverageAfter], Money(m_averageAfter)));
}

void CLivingExpDlg::EnterRough() {
    CommitRow();
    const bool differs = (m_averageBefore != 0.0 || m_averageAfter != 0.0) &&
                         (m_averageBefore != m_roughBefore || m_averageAfter != m_roughAfter);
    if (differs && MoxMessageBox(kReplaceRoughQuestion, MB_YESNO | MB_ICONQUESTION, -1) == IDYES)
        SetRoughAmounts(m_averageBefore, m_averageAfter);
    if (Doc()) Doc()->SelectLivingExpenseMode(true);
    SelectPanelByFrame(kRoughPanel, FALSE);
    m_mode = 0;
}

void CLivingExpDlg::EnterItemized() {
    if (Doc()) Doc()->SelectLivingExpenseMode(false);
    SelectPanelByFrame(kItemizedPanel, FALSE);
    m_mode = 1;
    RefillItemized();
}

void CLivingExpDlg::RefillItemized() {
    RefillRows();
    if (Doc()) ShowAverages();
    if (m_list.GetCount() == 0) {
        EnableRegister(FALSE);
        FocusNewButton();
        return;
    }
    EnableRegister(TRUE);
    SelectRow(0);
    m_list.SetFocus();
}

void CLivingExpDlg::OnModeClicked(bool rough) {
    if (m_switching) return;
    m_switching = true;
    if (rough != IsRough()) {
        m_radio = m_mode;
        if (CommitRow() && UpdateData(TRUE)) {
            if (rough) {
                EnterRough();
            } else {
                EnterItemized();
            }
        }
    }
    m_radio = m_mode;
    ::CheckRadioButton(m_hWnd, kRoughRadio, kItemizedRadio, IsRough() ? kRoughRadio : kItemizedRadio);
    UpdateImportButton();
    m_switching = false;
}

void CLivingExpDlg::UpdateImportButton() {
    const BOOL installed = GetOutsideSettings().IsFinanceProgramInstalled() ? TRUE : FALSE;
    if (CWnd* button = GetDlgItem(IsRough() ? kRoughImport : kItemizedImport)) button->EnableWindow(installed);
}

bool CLivingExpDlg::RunImport(int buttonId) {
    ILivingExpenseImport* import = GetLivingExpenseImport();
    CMoxDoc* doc = Doc();
    if (!import || !doc) return false;
    RECT from{};
    if (CWnd* button = GetDlgItem(buttonId)) button->GetWindowRect(&from);
    if (!import->Run(*doc, this, from)) return false;
    for (const CExpense* item : ItemizedLivingExpenses(*doc)) {
        if (LivingAmountToday(item) == 0.0) RemoveRegisterObject(doc->GetExpenseArray(), *item, FALSE);
    }
    return true;
}

void CLivingExpDlg::OnImport() {
    if (!CommitRow()) return;
    RunImport(kItemizedImport);
    RefillItemized();
}

void CLivingExpDlg::OnRoughImport() {
    CMoxDoc* doc = Doc();
    if (!doc) return;
    doc->SelectLivingExpenseMode(false);
    if (RunImport(kRoughImport)) {
        std::vector<LivingItemYears> items;
        for (const CExpense* item : ItemizedLivingExpenses(*doc)) items.push_back(LivingItemYearsOf(*item));
        const LivingAverages averages = AverageLivingItems(*doc, items, TodaySDate());
        doc->SelectLivingExpenseMode(true);
        SetRoughAmounts(averages.before, averages.after);
        return;
    }
    doc->SelectLivingExpenseMode(true);
    SetRoughAmounts(m_roughBefore, m_roughAfter);
}

BOOL CLivingExpDlg::OnAcceptObject(CEffGen* object) {
    const CMoxDoc* doc = Doc();
    if (doc && (object == doc->GetLivingExpenses() || object == doc->GetLivingExpensesAfter())) return FALSE;
    return CSLRegDlg::OnAcceptObject(object);
}

void CLivingExpDlg::FillRow(int row, CEffGen* object) {
    const auto* item = static_cast<const CExpense*>(object);
    SetCellText(row, kNameColumn, item->GetName());
    SetCellText(row, kStartColumn, SDateDisplayText(item->GetStartDate(), Doc()));
    SetCellText(row, kEndColumn, SDateDisplayText(item->GetEndDate(), Doc()));
    SetCellText(row, kAmountColumn, Money(LivingAmountToday(item)));
}

void CLivingExpDlg::StoreRow(int, CEffGen* object) {
    auto* item = static_cast<CExpense*>(object);
    item->SetName(GetColumnText(kNameColumn));
    item->SetStartDate(GetColumns().GetColumnDate(kStartColumn));
    item->SetEndDate(GetColumns().GetColumnDate(kEndColumn));
    StoreLivingAmount(item, GetColumns().GetColumnAmount(kAmountColumn));
}

BOOL CLivingExpDlg::CreateObjectForRow(int row) {
    CMoxDoc* doc = Doc();
    if (!doc || GetItemObject(row)) return FALSE;
    auto item = std::make_unique<CExpense>("", EffKindsLivingExpenses(), TodaySDate(), CSDate::EndOfPlan(), nullptr,
                                           nullptr, CCell(0.0));
    m_list.SetRowData(row, reinterpret_cast<UINT_PTR>(item.get()));
    doc->GetExpenseArray().Add(std::move(item));
    return TRUE;
}

void CLivingExpDlg::DeleteSelectedRow() {
    CSLRegDlg::DeleteSelectedRow();
    if (Doc()) ShowAverages();
}

void CLivingExpDlg::OnRowCommitted() {
    CSLRegDlg::OnRowCommitted();
    if (Doc()) ShowAverages();
}
