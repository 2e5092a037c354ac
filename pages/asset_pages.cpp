/*
 * Shows the plan's special assets, homes and stock options as register rows and writes typed cells
 * back into the plan's own objects. Each constructor hands the register base a list, the kinds to
 * show and the column definitions. From then on FillRow turns an object into cell text, and
 * StoreRow reads the columns back into the object and ends with Normalize. The homes page adds one
 * step after a store or a delete: it marks the whole home list, because one home's figures feed
 * the next.
 */
#include "pages/asset_pages.h"

#include <cmath>
#include <limits>

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_columns.h"
#include "pages/asset_detail_dlg.h"
#include "pages/home_detail_dlg.h"
#include "pages/page_common.h"
#include "pages/stock_opt_detail_dlg.h"
#include "plan/home.h"
#include "plan/stock_opt.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNAMIC(CAssetRegDlg, CFORegDlg)
IMPLEMENT_DYNCREATE(CAssetsDlg, CAssetRegDlg)
IMPLEMENT_DYNCREATE(CHomesDlg, CAssetRegDlg)
IMPLEMENT_DYNCREATE(CStockDlg, CFORegDlg)

namespace {

constexpr uint32_t kFutureDateColumn = 0x4002;
constexpr int kAssetNameColumn = 1;
constexpr int kBuyColumn = 2;
constexpr int kSellColumn = 3;
constexpr int kAssetValueColumn = 4;
// The stock page numbers its own columns, so 2 and 3 mean something else here than on the asset
// and home pages; only the name column is shared.
constexpr int kExerciseColumn = 2;
constexpr int kSharesColumn = 3;
constexpr int16_t kSortByStart = 1;
constexpr unsigned kSaleBeforePurchaseMessage = 6205;
// Every owner's objects are listed: the owner bits join the kinds.
constexpr CFlagSet kEitherOwner = CFlagSet::Of({4, 5});

constexpr CAssetRegDlg::Layout kAssetsLayout{kAssetsTemplate, kAssetsListId, {1219, 1200, 1262, 1263}, 6891};
constexpr CAssetRegDlg::Layout kHomesLayout{kHomesTemplate, kHomesListId, {1301, 1277, 1363, 1293}, 6890};

// Without a document there is no list, and the register is then set up with a null array.
CGenPtrA* Assets(CMoxDoc* doc) { return doc ? &doc->GetAssetList() : nullptr; }

CGenPtrA* Homes(CMoxDoc* doc) { return doc ? &doc->GetHomeList() : nullptr; }

}  // namespace

void MarkAllHomesDirty(CMoxDoc* doc) {
    if (doc) doc->GetHomeList().MarkAllDirty(CEffGen::kFlagRebuild);
}

// ---- special assets and homes

CAssetRegDlg::CAssetRegDlg(const Layout& layout, CGenPtrA* array, const CFlagSet& kinds)
    : CFORegDlg(layout.templateId, nullptr), m_layout(layout) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(4, layout.listId, array, kinds, kSortByStart);
    DefineColumn(kAssetNameColumn, layout.headerIds[0], kTextColumn);
    DefineColumn(kBuyColumn, layout.headerIds[1], register_column::kDate);
    DefineColumn(kSellColumn, layout.headerIds[2], kFutureDateColumn);
    DefineColumn(kAssetValueColumn, layout.headerIds[3], register_column::kAmount);
    // Ties the buy and sell columns together with the message for a sale dated before the
    // purchase.
    SetDetailInfo(kBuyColumn, kSellColumn, kSaleBeforePurchaseMessage);
}

// Runs after the base exchange and reads the buy date from the columns, not from the object, which
// still holds the old date until StoreRow. No question is asked when no row is selected, the row
// has no object yet, or the asset has no second loan.
void CAssetRegDlg::ExchangeRowData(CDataExchange* pDX) {
    CFORegDlg::ExchangeRowData(pDX);
    const int row = GetCurSel();
    if (row < 0) return;
    const auto* asset = static_cast<const CAsset*>(GetItemObject(row));
    if (!asset || asset->GetSecondLoan() == nullptr) return;
    if (!MonthBefore(TodaySDate(), GetColumns().GetColumnDate(kBuyColumn), GetPlanEvents())) return;
    if (MoxMessageBox(m_layout.secondLoanQuestion, MB_YESNO | MB_ICONQUESTION, -1) == IDYES) return;
    // The exchange fails on the buy column, so the focus goes back to the date that raised the
    // question and not to the last control exchanged.
    pDX->m_hWndLastControl = GetColumnControl(kBuyColumn)->GetSafeHwnd();
    pDX->m_bEditLastControl = false;
    pDX->Fail();
}

void CAssetRegDlg::FillRow(int row, CEffGen* object) {
    const auto* asset = static_cast<const CAsset*>(object);
    SetCellText(row, kAssetNameColumn, asset->GetName());
    SetCellText(row, kBuyColumn, SDateDisplayText(asset->GetStartDate(), GetPlan()));
    SetCellText(row, kSellColumn, SDateDisplayText(asset->GetEndDate(), GetPlan()));
    SetCellText(row, kAssetValueColumn, FormatAmount(asset->GetValueToday().Get(), 0, true, false));
}

// The name comes from the row's cell, while dates and value come from the column set, which gives
// them already parsed. Normalize must stay last, since it has to see all four new values together.
void CAssetRegDlg::StoreRow(int row, CEffGen* object) {
    auto* asset = static_cast<CAsset*>(object);
    asset->SetName(GetCellText(row, kAssetNameColumn));
    asset->SetStartDate(GetColumns().GetColumnDate(kBuyColumn));
    asset->SetEndDate(GetColumns().GetColumnDate(kSellColumn));
    asset->SetValueToday(GetColumns().GetColumnAmount(kAssetValueColumn));
    asset->Normalize();
}

CAssetsDlg::CAssetsDlg()
    : CAssetRegDlg(kAssetsLayout, Assets(PlanOfWindowBeingMade()), EffKindsAssets() | kEitherOwner) {}

int CAssetsDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CAssetDtlDlg, CAsset>(object); }

CHomesDlg::CHomesDlg() : CAssetRegDlg(kHomesLayout, Homes(PlanOfWindowBeingMade()), EffKindsHomes()) {}

int CHomesDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CHomeDtlDlg, CHome>(object); }

// The flag is tested after the base has stored and normalized the row, so a rebuild raised by this
// very store is seen. When the flag is not set, the other homes are left as they are.
void CHomesDlg::StoreRow(int row, CEffGen* object) {
    CAssetRegDlg::StoreRow(row, object);
    if (object->TestFlagBit(CEffGen::kFlagRebuild)) MarkAllHomesDirty(GetPlan());
}

// The base may leave the row in place, so the row counts before and after decide: 3 then 2 marks
// the remaining homes, 3 then 3 marks nothing.
void CHomesDlg::DeleteSelectedRow() {
    const int before = GetList().GetCount();
    CAssetRegDlg::DeleteSelectedRow();
    if (GetList().GetCount() != before) MarkAllHomesDirty(GetPlan());
}

// ---- stock options

CStockDlg::CStockDlg() : CFORegDlg(kStockTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(3, kStockListId, Assets(GetPlan()), EffKindsStockOptions() | kEitherOwner, kSortByStart);
    DefineColumn(kAssetNameColumn, 8336, kTextColumn);
    DefineColumn(kExerciseColumn, 8337, kFutureDateColumn);
    DefineColumn(kSharesColumn, 8338, register_column::kAmount);
}

void CStockDlg::FillRow(int row, CEffGen* object) {
    const auto* option = static_cast<const CStockOpt*>(object);
    SetCellText(row, kAssetNameColumn, option->GetName());
    SetCellText(row, kExerciseColumn, SDateDisplayText(option->GetEndDate(), GetPlan()));
    SetCellText(row, kSharesColumn, FormatAmount(option->GetNumOptions(), 0, true, false));
}

// Rewrites the text before the base validates it, so the base sees a whole number: 10.7 becomes
// 10. Text that does not parse, and negative numbers, go to the base unchanged.
void CStockDlg::ValidateColumn(CDataExchange* pDX, int column) {
    if (column == kSharesColumn) {
        const std::string text = GetColumnText(kSharesColumn);
        const ParsedAmount parsed = ParseAmount(text);
        if (parsed && parsed.value >= 0 && parsed.value != std::trunc(parsed.value))
            if (CWnd* control = GetColumnControl(kSharesColumn))
                control->SetWindowText(FormatAmount(std::trunc(parsed.value), 0, true, false).c_str());
    }
    CFORegDlg::ValidateColumn(pDX, column);
}

void CStockDlg::StoreRow(int row, CEffGen* object) {
    auto* option = static_cast<CStockOpt*>(object);
    option->SetName(GetCellText(row, kAssetNameColumn));
    option->SetEndDate(GetColumns().GetColumnDate(kExerciseColumn));
    // Truncates again, then limits the number to what 32 unsigned bits hold before the cast: -5
    // gives 0 and 5,000,000,000 gives 4,294,967,295. The limits must come first, because
    // converting an out-of-range double to an unsigned integer is undefined in C++.
    const double number = std::trunc(GetColumns().GetColumnAmount(kSharesColumn).Get());
    const double largest = std::numeric_limits<uint32_t>::max();
    option->SetNumOptions(static_cast<uint32_t>(number < 0 ? 0 : number > largest ? largest : number));
    option->Normalize();
}

int CStockDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CStockOptDtlDlg, CStockOpt>(object); }
