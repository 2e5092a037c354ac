/*
 * Shows the plan's special incomes and expenses as two registers with the same four columns. The
 * shared class defines the columns, writes an object into its row and reads an edited row back
 * into the object. Each derived page supplies its list, kinds, headers and detail dialog. It also
 * supplies AmountOf, because an income and an expense give today's amount in different ways.
 */
#include "pages/special_pages.h"

#include <cstdlib>

#include "core/format_amount.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_columns.h"
#include "pages/page_common.h"
#include "pages/special_expense_detail.h"
#include "pages/special_income_detail.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "shell/mox_auto_subclass.h"

// The shared class is abstract, so it is only declared dynamic. The two pages are created by
// class, which needs a constructor without arguments, so they find their plan through
// PlanOfWindowBeingMade().
IMPLEMENT_DYNAMIC(CSpecialItemsDlg, CFORegDlg)
IMPLEMENT_DYNCREATE(CSpecIncDlg, CSpecialItemsDlg)
IMPLEMENT_DYNCREATE(CSpecExpDlg, CSpecialItemsDlg)

namespace {

constexpr int16_t kUnsorted = -1;

CGenPtrA* Incomes(CMoxDoc* doc) { return doc ? &doc->GetIncomeList() : nullptr; }

}  // namespace

CSpecialItemsDlg::CSpecialItemsDlg(UINT templateId, int listId, CGenPtrA* array, const CFlagSet& kinds,
                                   const Headers& headers)
    : CFORegDlg(templateId, nullptr) {
    // The register's own list takes the list box: only one of the two ids
    // stands in a page's template.
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    // No row may be filled while this constructor runs: FillRow calls AmountOf, which is pure
    // virtual until the derived class is under construction.
    SetRegister(4, listId, array, kinds, kUnsorted);
    DefineColumn(kNameColumn, headers.name, kTextColumn);
    DefineColumn(kStartColumn, headers.start, register_column::kDate);
    DefineColumn(kYearsColumn, headers.years, register_column::kWholeFromZero);
    DefineColumn(kAmountColumn, headers.amount, register_column::kAmount);
}

void CSpecialItemsDlg::FillRow(int row, CEffGen* object) {
    // The cast is unchecked, so the list and kinds given to the constructor must yield only
    // CFinObj objects.
    auto* item = static_cast<CFinObj*>(object);
    SetCellText(row, kNameColumn, item->GetName());
    SetCellText(row, kStartColumn, SDateDisplayText(item->GetStartDate(), GetPlan()));
    SetCellText(row, kYearsColumn, std::to_string(item->GetYears()));
    SetCellText(row, kAmountColumn, FormatAmount(AmountOf(*item), 2, true, false));
}

void CSpecialItemsDlg::StoreRow(int row, CEffGen* object) {
    auto* item = static_cast<CFinObj*>(object);
    item->SetName(GetColumnText(kNameColumn));
    item->SetStartDate(GetColumns().GetColumnDate(kStartColumn));
    // Text that does not start with a number gives 0, and a negative number is raised to 0, which
    // stands for a one-time item: "5" stores 5, while "-3" and an empty cell store 0.
    const int years = std::atoi(GetCellText(row, kYearsColumn).c_str());
    item->SetDuration(static_cast<uint16_t>(years > 0 ? years : 0));
    item->SetLinkedAmount(GetColumns().GetColumnAmount(kAmountColumn));
}

// An income is the first person's, the spouse's or both (no owner bit): a
// kind filter lists only the generators whose owner bits it holds.
CSpecIncDlg::CSpecIncDlg()
    : CSpecialItemsDlg(kSpecialIncomeTemplate, kListId, Incomes(PlanOfWindowBeingMade()),
                       SpecialIncomeKinds() | CFlagSet::Of({4, 5}), {1795, 1834, 1796, 1835}) {}

int CSpecIncDlg::RunDetailDialog(CEffGen* object) {
    // The template arguments tie the page to its dialog and object class, so the two must match
    // what the list holds.
    return RunDetail<CSpecIncDtlDlg, CSpecialInc, DetailParent::kNone>(object);
}

double CSpecIncDlg::AmountOf(CEffGen& item) const { return static_cast<CSpecialInc&>(item).GetValueToday().Get(); }

CSpecExpDlg::CSpecExpDlg()
    : CSpecialItemsDlg(kSpecialExpensesTemplate, kListId, PlanExpenses(PlanOfWindowBeingMade()), CFlagSet::Of({1, 11}),
                       {1799, 1812, 1804, 1816}) {}

int CSpecExpDlg::RunDetailDialog(CEffGen* object) {
    return RunDetail<CSpecExpDtlDlg, CSpecialExp, DetailParent::kNone>(object);
}

double CSpecExpDlg::AmountOf(CEffGen& item) const {
    const CIndexedAmt* amount = static_cast<CFinObj&>(item).GetIndexedAmt();
    // An expense without an indexed amount shows as 0. Otherwise the amount is worked out for
    // today's date.
    return amount ? amount->ValueAt(TodaySDate()).Get() : 0.0;
}
