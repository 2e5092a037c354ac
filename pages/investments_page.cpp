/*
 * Runs one page in two modes over the same plan: rough amounts held in m_rough, and a register
 * whose rows carry pointers to the holdings. RefillRows adds those pointers, and FillRow, StoreRow
 * and UpdateTotal read them back. UpdateTotal also refreshes m_sums, the amounts EnterRough may
 * offer in place of the rough ones, so it has to run before they are compared. Changes to holdings
 * pass through PlanChanged, which resets the projection's portfolios, marks the views and totals
 * the rows again.
 */
#include "pages/investments_page.h"

#include <vector>

#include "core/eff_gen.h"
#include "document/moxdoc.h"
#include "interview/model/register_columns.h"
#include "pages/asset_class_combo.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/investment_import.h"
#include "pages/investment_rows.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/investment.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CInvestmentsDlg, CFORegDlg)

namespace {

constexpr int kHoldingNameColumn = 1;
constexpr int kPortfolioColumn = 2;
constexpr int kClassColumn = 3;
constexpr int kHoldingValueColumn = 4;
using namespace investments_page_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr RoughItemizedLayout kInvestmentsSwitch{CInvestmentsDlg::kRoughRadio,
                                                 CInvestmentsDlg::kItemizedRadio,
                                                 CInvestmentsDlg::kItemizedPanel,
                                                 CInvestmentsDlg::kRoughPanel,
                                                 {kHoldingsDisplayFrame, kHoldingsVisibleFrame}};

// One missing estimate holding is enough for false, and OnInitDialog then disables the rough
// choice.
bool HasAllEstimateHoldings(CMoxDoc& doc) {
    for (int i = 0; i < CDocObjectLists::kLegacyInvestmentCount; ++i)
        if (!EstimateHolding(doc, i)) return false;
    return true;
}

}  // namespace

CInvestmentsDlg::CInvestmentsDlg() : CRoughItemizedPage(kInvestmentsTemplate, kInvestmentsSwitch) {
    static const ControlClassEntry controls[] = {
        {kRoughImportButtonId, RUNTIME_CLASS(C3DPicBtnTImport)},
        {kSelfTaxDeferred, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kSpouseTaxDeferred, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kTaxable, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kCostBasis, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kTotal, RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    CMoxDoc* doc = GetPlan();
    SetRegister(4, kListId, doc ? &doc->GetInvestmentList() : nullptr, CFlagSet(), -1);
    DefineColumn(kHoldingNameColumn, 1845, kTextColumn);
    DefineColumn(kPortfolioColumn, 1865, register_column::kDisplay);
    DefineColumn(kClassColumn, 1843, register_column::kDropDown);
    DefineColumn(kHoldingValueColumn, 1874, register_column::kAmount);
    // The starting mode and the rough amounts are settled before the window exists; OnInitDialog
    // shows the mode through EnterInitialMode once the controls are there.
    StartIn(doc && RoughInvestmentsInUse(*doc));
    if (doc) m_rough = LoadRoughInvestments(*doc);
}

BOOL CInvestmentsDlg::OnInitDialog() {
    CFORegDlg::OnInitDialog();
    m_list.SetColumnAlign(kPortfolioColumn, 0);
    StyleInvestmentTotal(GetDlgItem(kTotal));
    CMoxDoc* doc = GetPlan();
    // An older plan's estimate holdings are what a rough estimate keeps.
    if (CWnd* rough = GetDlgItem(kRoughRadio)) rough->EnableWindow(doc && HasAllEstimateHoldings(*doc));
    UpdateTotal();
    EnterInitialMode();
    return FALSE;
}

void CInvestmentsDlg::DoDataExchange(CDataExchange* pDX) {
    CFORegDlg::DoDataExchange(pDX);
    m_fields.ExchangeAmount(pDX, kSelfTaxDeferred, m_rough.selfTaxDeferred);
    m_fields.ExchangeAmount(pDX, kSpouseTaxDeferred, m_rough.spouseTaxDeferred);
    m_fields.ExchangeAmount(pDX, kTaxable, m_rough.taxable);
    m_fields.ExchangeAmount(pDX, kCostBasis, m_rough.costBasis);
    ExchangeMode(pDX);
    // A saving exchange stores the rough amounts whichever mode is showing, so m_rough must hold
    // valid figures in itemized mode too.
    if (pDX->m_bSaveAndValidate && GetPlan()) StoreRoughInvestments(*GetPlan(), m_rough);
}

// A local exchange in the showing direction refreshes just these four fields, without running the
// register's exchange or the mode's.
void CInvestmentsDlg::ShowRoughAmounts() {
    CDataExchange dx(this, FALSE);
    m_fields.ExchangeAmount(&dx, kSelfTaxDeferred, m_rough.selfTaxDeferred);
    m_fields.ExchangeAmount(&dx, kSpouseTaxDeferred, m_rough.spouseTaxDeferred);
    m_fields.ExchangeAmount(&dx, kTaxable, m_rough.taxable);
    m_fields.ExchangeAmount(&dx, kCostBasis, m_rough.costBasis);
}

void CInvestmentsDlg::EnterRough(bool offerSums) {
    CMoxDoc* doc = GetPlan();
    UpdateTotal();
    const RoughInvestments none;
    // The question comes only when the sums are neither blank nor equal to the rough amounts. With
    // 50000 taxable in the rows and 40000 in the rough figure it is asked; with 40000 in both and
    // the other amounts equal it is not. Any answer but Yes keeps the rough amounts.
    if (offerSums && doc && !(m_sums == none) && !(m_sums == m_rough) &&
        MoxMessageBox(kReplaceRoughQuestion, MB_YESNO | MB_ICONQUESTION, -1) == IDYES) {
        m_rough = CappedRoughInvestments(m_sums);
        StoreRoughInvestments(*doc, m_rough);
        ShowRoughAmounts();
    }
    ShowMode(true);
    // The spouse's controls are set after ShowMode, so that switching the panels cannot decide
    // their visibility. Without a plan they are hidden as well.
    const int show = doc && doc->GetInfo().HasSpouse() ? SW_SHOW : SW_HIDE;
    for (int id : {kSpouseTaxDeferredLabel, kSpouseTaxDeferred}) ::ShowWindow(::GetDlgItem(m_hWnd, id), show);
}

void CInvestmentsDlg::EnterItemized() {
    ShowMode(false);
    RebuildRows();
    UpdateTotal();
}

void CInvestmentsDlg::RebuildRows() {
    RefillRows();
    // Without a row there is no name field to edit, so the focus moves there only after a row was
    // selected.
    if (!SelectFirstRowOrNew()) return;
    if (CWnd* name = GetColumnControl(kHoldingNameColumn)) name->SetFocus();
}

// Works from the rows in the list, not from the plan, so the list must be refilled first when
// holdings were added or removed. Rows of 12000 and 3500 give a total of 15500, and the same
// holdings are split into the rough categories for m_sums.
void CInvestmentsDlg::UpdateTotal() {
    CMoxDoc* doc = GetPlan();
    if (!doc) return;
    std::vector<const CInvestment*> rows;
    double total = 0;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const CInvestment* holding = HoldingOfRow(GetItemObject(row));
        if (!holding) continue;
        rows.push_back(holding);
        total += holding->GetValue().Get();
    }
    m_sums = ItemizedInvestmentSums(*doc, rows);
    if (CWnd* display = GetDlgItem(kTotal)) display->SetWindowText(InvestmentMoney(CCell(total)).c_str());
}

void CInvestmentsDlg::PlanChanged() {
    if (CMoxDoc* doc = GetPlan()) {
        doc->GetProjection().ResetPortfolios();
        doc->SetDirty(kDirtyViews);
    }
    UpdateTotal();
}

void CInvestmentsDlg::RefillRows() {
    // The rows hold bare pointers, so the old ones are dropped before the plan's current holdings
    // are listed.
    m_list.RemoveAllRows(FALSE);
    if (CMoxDoc* doc = GetPlan()) {
        for (CInvestment* holding : ListedInvestments(*doc))
            m_list.AddRow(reinterpret_cast<UINT_PTR>(holding), nullptr);
    }
    // Cells are filled in a second pass, when every row is already in place.
    for (int row = 0; row < m_list.GetCount(); ++row) FillRow(row, GetItemObject(row));
}

void CInvestmentsDlg::FillRow(int row, CEffGen* object) {
    const CInvestment* holding = HoldingOfRow(object);
    CMoxDoc* doc = GetPlan();
    if (!holding || !doc) return;
    const CEffGen* portfolio = holding->GetPortfolio();
    SetCellText(row, kHoldingNameColumn, holding->GetName());
    SetCellText(row, kPortfolioColumn, portfolio ? portfolio->GetName() : std::string());
    SetCellText(row, kClassColumn, doc->GetAssetClassName(holding->GetAssetClass()));
    SetCellText(row, kHoldingValueColumn, InvestmentMoney(holding->GetValue()));
}

// Writes the edited cells to the holding itself. The portfolio column is display only and is not
// stored, and a class text matching no built-in class leaves the class unchanged.
void CInvestmentsDlg::StoreRow(int, CEffGen* object) {
    CInvestment* holding = HoldingOfRow(object);
    if (!holding) return;
    if (CWnd* classes = GetColumnControl(kClassColumn)) {
        if (const auto assetClass = BuiltInClassNamed(classes->m_hWnd, GetColumnText(kClassColumn)))
            holding->SetAssetClass(*assetClass);
    }
    holding->SetName(GetColumnText(kHoldingNameColumn));
    holding->SetValue(GetColumns().GetColumnAmount(kHoldingValueColumn));
    PlanChanged();
}

void CInvestmentsDlg::FillComboColumn(int column) {
    if (column != kClassColumn) return;
    if (CWnd* classes = GetColumnControl(kClassColumn)) FillBuiltInClasses(classes->m_hWnd);
}

int CInvestmentsDlg::RunDetailDialog(CEffGen* object) {
    CInvestmentDtlDlg dialog(HoldingOfRow(object), nullptr, this);
    const int result = RunDetail(dialog, object);
    // Only an existing holding is reported here. For a new one, object is null and OnNew calls
    // PlanChanged after rebuilding the rows, since the total is taken from them.
    if (object && result == IDOK) PlanChanged();
    return result;
}

void CInvestmentsDlg::OnNew() {
    CMoxDoc* doc = GetPlan();
    // Pending edits are committed first; if that fails, no dialog opens and the user stays in the
    // row.
    if (!doc || !CommitRow()) return;
    const int oldCount = m_list.GetCount();
    RunDetailDialog(nullptr);
    // The dialog's result is not consulted; growth of the listing shows whether a holding was
    // added. With 3 rows before, a listing of 4 goes on, while 3 means there is nothing to show.
    if (static_cast<int>(ListedInvestments(*doc).size()) <= oldCount) return;
    RebuildRows();
    // RebuildRows selects the first row, so the last one, taken to be the new holding, is selected
    // afterwards.
    SelectRow(m_list.GetCount() - 1);
    PlanChanged();
}

void CInvestmentsDlg::OnEdit() {
    CFORegDlg::OnEdit();
    UpdateTotal();
}

void CInvestmentsDlg::DeleteSelectedRow() {
    CMoxDoc* doc = GetPlan();
    const int row = GetCurSel();
    if (!doc || row < 0 || !ConfirmDelete(this)) return;
    CInvestment* holding = HoldingOfRow(GetItemObject(row));
    // The pointer is fetched before its row goes, and the row goes before the holding, so the list
    // does not keep a row for a deleted holding.
    m_list.RemoveRow(row);
    // Clearing the mark keeps edits of the removed row from counting as pending when another row
    // is selected.
    m_list.m_rowModified = 0;
    DeleteHolding(*doc, holding);
    const int count = m_list.GetCount();
    if (count > 0) {
        // The row that moved up into the gap is selected, or the new last one: deleting index 4 of
        // 5 rows selects 3, deleting index 1 selects 1.
        SelectRow(std::min(row, count - 1));
    } else {
        EnableRegister(FALSE);
        FocusNewButton();
    }
    PlanChanged();
}

void CInvestmentsDlg::OnRowCommitted() {
    CFORegDlg::OnRowCommitted();
    UpdateTotal();
}

void CInvestmentsDlg::RunImport(int buttonId) {
    CMoxDoc* doc = GetPlan();
    CInvestmentImport* import = GetInvestmentImport();
    // A disabled list is an empty register with no row to commit; otherwise a failed commit
    // cancels the import.
    if (!doc || (m_list.IsWindowEnabled() && !CommitRow())) return;
    if (import) import->Run(*doc, nullptr, this, ControlScreenRect(*this, buttonId));
    // The rows are rebuilt before PlanChanged so that its total includes the imported holdings.
    // Both steps run even when no import dialog is installed.
    RebuildRows();
    PlanChanged();
}

void CInvestmentsDlg::OnImport() { RunImport(kRegImportButtonId); }

void CInvestmentsDlg::RefreshPage(int, int, LPARAM hint) {
    // An update whose third argument is zero leaves the page as it is.
    if (hint == 0) return;
    RefillRows();
    if (m_list.GetCount() > 0) {
        // The register may have been disabled while it was empty, so it is enabled again before a
        // row is selected.
        EnableRegister(TRUE);
        SelectRow(0);
        if (CWnd* name = GetColumnControl(kHoldingNameColumn)) name->SetFocus();
    }
    UpdateTotal();
}
