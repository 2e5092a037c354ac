/*
 * Shows the plan's pensions as a register with a column each for name, start age, yearly amount
 * and increase. The constructor ties the register to the plan's pension list and defines the
 * columns; OnInitDialog picks the kinds to list and completes the page's statement. FillRow turns
 * a pension into cell texts and StoreRow reads the cells back into it, so the two must agree on
 * columns and formats. RunDetailDialog opens the detail dialog on a pension.
 */
#include "pages/pensions_page.h"

#include <memory>

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/rate_entry.h"
#include "interview/model/register_columns.h"
#include "pages/model/pension_entry.h"
#include "pages/page_common.h"
#include "pages/pension_detail_dlg.h"
#include "plan/pension.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CRBPensionDlg, CFORegDlg)

namespace {

constexpr uint32_t kAgeColumnType = 0x100;
constexpr uint32_t kRateColumnType = 0x2000;
constexpr int kPensionNameColumn = 1;
constexpr int kStartAge = 2;
constexpr int kPensionAmountColumn = 3;
constexpr int kIncrease = 4;

}  // namespace

CRBPensionDlg::CRBPensionDlg() : CFORegDlg(kPensionsTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    CMoxDoc* doc = GetPlan();
    SetRegister(4, kPensionsListId, doc ? &doc->GetObjectLists().pensions : nullptr, CFlagSet(), -1);
    DefineColumn(kPensionNameColumn, 1485, kTextColumn);
    DefineColumn(kStartAge, 1486, kAgeColumnType);
    DefineColumn(kPensionAmountColumn, 1483, register_column::kAmount);
    DefineColumn(kIncrease, 1484, kRateColumnType);
}

BOOL CRBPensionDlg::OnInitDialog() {
    if (CMoxDoc* doc = GetPlan()) {
        const CInfo& info = doc->GetInfo();
        // Set ahead of the base class's OnInitDialog, so that whatever it does with the register
        // already sees these kinds.
        m_kinds = PensionRegisterKinds(info);
        if (CWnd* statement = GetDlgItem(kPensionsStatementId))
            statement->SetWindowText(FormatTemplate(statement->GetWindowText(), PensionPeopleText(info)).c_str());
    }
    return CFORegDlg::OnInitDialog();
}

void CRBPensionDlg::FillRow(int row, CEffGen* object) {
    // The cast is unchecked and relies on the register being tied to the plan's pension list.
    const auto* pension = static_cast<const CPension*>(object);
    SetCellText(row, kPensionNameColumn, pension->GetName());
    SetCellText(row, kStartAge, std::to_string(pension->GetStartAge()));
    SetCellText(row, kPensionAmountColumn, FormatAmount(pension->GetAmount().Value(), 0, true, false));
    SetCellText(row, kIncrease, RateDisplayText(pension->GetIndexRate(), GetPlan()));
}

void CRBPensionDlg::StoreRow(int /*row*/, CEffGen* object) {
    auto* pension = static_cast<CPension*>(object);
    pension->SetName(GetColumns().GetColumnText(kPensionNameColumn));
    // The leading 0 lets an empty cell read as 0, where std::stoi would throw on an empty string.
    // It does not alter a typed age: "65" becomes "065", which is still 65 in base 10.
    pension->SetStartAge(
        static_cast<int16_t>(std::stoi(std::string("0").append(GetColumns().GetColumnText(kStartAge)))));
    pension->SetAmount(GetColumns().GetColumnAmount(kPensionAmountColumn));
    pension->SetIndexRate(GetColumns().GetColumnRate(kIncrease));
}

// A null object makes the dialog start a new pension. Without a plan the call counts as cancelled.
int CRBPensionDlg::RunDetailDialog(CEffGen* object) {
    if (!GetPlan()) return IDCANCEL;
    auto* edited = static_cast<CPension*>(object);
    CPensionDtlDlg dialog(edited, this);
    return RunDetail(dialog, edited);
}
