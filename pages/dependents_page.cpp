/*
 * Edits the plan's dependants directly in a register, a row for each, with no working copy to
 * discard. ExchangeRowData checks and trims the typed name, CreateObjectForRow adds a dependant to
 * the plan for a row that has none, and StoreRow and FillRow carry the cells to and from that
 * object.
 */
#include "pages/dependents_page.h"

#include <memory>

#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "pages/model/dependent_names.h"
#include "pages/page_common.h"
#include "plan/dependent.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CDependentsDlg, CSLRegDlg)

namespace {

constexpr uint32_t kFullDateColumn = 0x200;
constexpr int kDependentNameColumn = 1;
constexpr int kBirthDateColumn = 2;

CDependentA* Dependents(CMoxDoc* doc) { return doc ? &doc->GetDependents() : nullptr; }

}  // namespace

CDependentsDlg::CDependentsDlg() : CSLRegDlg(kDependentsTemplate, nullptr) {
    // The register's own list takes the list box.
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(2, kDependentsListId, Dependents(GetPlan()), CFlagSet(), -1);
    DefineColumn(kDependentNameColumn, kDependentNameHeaderId, kTextColumn);
    DefineColumn(kBirthDateColumn, kDependentBirthDateHeaderId, kFullDateColumn);
}

BOOL CDependentsDlg::OnInitDialog() {
    const BOOL result = CSLRegDlg::OnInitDialog();
    if (m_list.GetCount() == 0) return result;
    SelectRow(0);
    return result;
}

void CDependentsDlg::ExchangeRowData(CDataExchange* pDX) {
    CSLRegDlg::ExchangeRowData(pDX);
    const int row = GetCurSel();
    const CDependentA* dependents = Dependents(GetPlan());
    // The blank row is let through, so an unused row is not refused for want of a name.
    if (row < 0 || IsBlankRow(row) || !dependents) return;
    const std::string typed = GetColumnText(kDependentNameColumn);
    const std::string name = TrimmedDependentName(typed);
    CWnd* control = GetColumnControl(kDependentNameColumn);
    // Null for a row that has no dependant yet; otherwise it lets the check tell the row's own
    // dependant from the others.
    const auto* dependent = static_cast<const CDependent*>(GetItemObject(row));
    if (const uint32_t refusal = DependentNameRefusal(*dependents, dependent, name)) {
        if (control) control->SetWindowText("");
        FailColumn(pDX, kDependentNameColumn, refusal);
    }
    // The dependant is stored under the name as checked.
    if (control && name != typed) control->SetWindowText(name.c_str());
}

void CDependentsDlg::FillRow(int row, CEffGen* object) {
    const auto* dependent = static_cast<const CDependent*>(object);
    SetCellText(row, kDependentNameColumn, dependent->GetName());
    SetCellText(row, kBirthDateColumn, ShowBirthDate(dependent->GetBirthDateText()));
}

void CDependentsDlg::StoreRow(int row, CEffGen* object) {
    auto* dependent = static_cast<CDependent*>(object);
    dependent->SetName(GetCellText(row, kDependentNameColumn));
    // The cell shows the date in the order in force; the plan keeps it month
    // first, untouched when the cell still shows it.
    const std::string shown = GetCellText(row, kBirthDateColumn);
    // Comparing with the same text FillRow shows keeps an untouched date from being parsed again.
    // A changed date that ReadBirthDate cannot read is stored as typed.
    if (shown != ShowBirthDate(dependent->GetBirthDateText()))
        dependent->SetBirthDate(ReadBirthDate(shown).value_or(shown));
}

BOOL CDependentsDlg::CreateObjectForRow(int row) {
    CDependentA* dependents = Dependents(GetPlan());
    if (!dependents || GetItemObject(row)) return FALSE;
    auto dependent = std::make_unique<CDependent>();
    // The raw pointer must be taken before Add: the move empties the unique_ptr, and the plan's
    // collection owns the dependant from then on.
    m_list.SetRowData(row, reinterpret_cast<UINT_PTR>(dependent.get()));
    dependents->Add(std::move(dependent));
    return TRUE;
}
