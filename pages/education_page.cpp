/*
 * Lists the plan's education expenses in a register where the description and the years are typed
 * and a year's net cost is only shown. FillRow writes a row from its expense, ValidateColumn
 * refuses years outside 1 to 12, and StoreRow puts the typed values back. RunDetailDialog opens
 * the dialog that edits everything else.
 */
#include "pages/education_page.h"

#include <cstdlib>
#include <string>

#include "core/format_amount.h"
#include "document/moxdoc.h"
#include "interview/model/register_columns.h"
#include "pages/education_detail.h"
#include "pages/model/education_figures.h"
#include "pages/page_common.h"
#include "plan/college_exp.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CEducationExpDlg, CFORegDlg)

namespace {
constexpr int kEducationNameColumn = 1;
constexpr int kYearsColumn = 2;
constexpr int kEducationAmountColumn = 3;
constexpr int kFewestYears = 1;
constexpr int kMostEducationYears = 12;

}  // namespace

CEducationExpDlg::CEducationExpDlg() : CFORegDlg(kEducationTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(3, kListId, PlanExpenses(GetPlan()), CFlagSet::Of({1, 13}), -1);
    DefineColumn(kEducationNameColumn, 8266, kTextColumn);
    DefineColumn(kYearsColumn, 8268, register_column::kWholeFromZero);
    DefineColumn(kEducationAmountColumn, 8309, register_column::kDisplay);
}

int CEducationExpDlg::RunDetailDialog(CEffGen* object) {
    CMoxDoc* doc = GetPlan();
    // Applies to editing as well as adding: with no dependants the dialog stays shut, and 0 is
    // returned.
    if (!doc || doc->GetDependents().GetSize() == 0) {
        MoxMessageBox(kNoChildren, MB_OK | MB_ICONEXCLAMATION, -1);
        return 0;
    }
    return RunDetail<CEducationDtlDlg, CCollegeExp, DetailParent::kNone>(object);
}

void CEducationExpDlg::ValidateColumn(CDataExchange* pDX, int column) {
    CFORegDlg::ValidateColumn(pDX, column);
    if (column != kYearsColumn) return;
    // Empty or non-numeric text gives 0, which the lower limit refuses.
    const int years = std::atoi(GetColumnText(kYearsColumn).c_str());
    if (years < kFewestYears || years > kMostEducationYears) FailColumn(pDX, kYearsColumn, kYearsOutOfRange);
}

void CEducationExpDlg::FillRow(int row, CEffGen* object) {
    const auto* expense = static_cast<const CCollegeExp*>(object);
    SetCellText(row, kEducationNameColumn, expense->GetName());
    SetCellText(row, kYearsColumn, std::to_string(expense->GetYears()));
    // Worked out from the expense on each fill, so it is never stored from the cell.
    SetCellText(row, kEducationAmountColumn, FormatAmount(EducationOneYear(*expense).net.Get(), 0, true, false));
}

void CEducationExpDlg::StoreRow(int, CEffGen* object) {
    auto* expense = static_cast<CCollegeExp*>(object);
    expense->SetName(GetColumnText(kEducationNameColumn));
    const int years = std::atoi(GetColumnText(kYearsColumn).c_str());
    // The range is tested again before the cast, which would otherwise wrap: 65537 would become 1.
    // Out of range, the old duration stays.
    if (years >= kFewestYears && years <= kMostEducationYears) expense->SetDuration(static_cast<uint16_t>(years));
}
