#include "pages/salaries_page.h"

#include "core/format_amount.h"
#include "core/indexed_amount.h"
#include "core/plan_event.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/model/register_columns.h"
#include "interview/model/register_order.h"
#include "pages/model/salary_entry.h"
#include "pages/page_common.h"
#include "pages/salary_detail_dlg.h"
#include "plan/salary.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CJobsDlg, CFORegDlg)

namespace {

constexpr uint32_t kStartColumnType = 0x4000;
constexpr uint32_t kEndColumnType = 0x4002;
constexpr int kSalaryNameColumn = 1;
constexpr int kSalaryStartColumn = 2;
constexpr int kSalaryEndColumn = 3;
constexpr int kSalaryAmountColumn = 4;
constexpr uint32_t kBothPeopleId = 6225;  // "you and your spouse receive as employees"
constexpr uint32_t kYouAloneId = 6196;    // "you receive as an employee"

}  // namespace

CJobsDlg::CJobsDlg() : CFORegDlg(kJobsTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    CMoxDoc* doc = GetPlan();
    SetRegister(4, kJobsListId, doc ? &doc->GetIncomeList() : nullptr, CFlagSet(), register_sort::kByStart);
    DefineColumn(kSalaryNameColumn, 1480, kTextColumn);
    DefineColumn(kSalaryStartColumn, 1482, kStartColumnType);
    DefineColumn(kSalaryEndColumn, 1479, kEndColumnType);
    DefineColumn(kSalaryAmountColumn, 1481, register_column::kAmount);
    SetDetailInfo(kSalaryStartColumn, kSalaryEndColumn, kDateOrderMessage);
}

BOOL CJobsDlg::OnInitDialog() {
    if (CMoxDoc* doc = GetPlan()) {
        const CInfo& info = doc->GetInfo();
        m_kinds = SalaryRegisterKinds(info);
        CWnd* statement = GetDlgItem(kJobsStatementId);
        if (statement)
            statement->SetWindowText(FormatTemplate(statement->GetWindowText(),
                                                    ResText(ListsSpouseSalaries(info) ? kBothPeopleId : kYouAloneId))
                                         .c_str());
    }
    return CFORegDlg::OnInitDialog();
}

void CJobsDlg::FillRow(int row, CEffGen* object) {
    const auto* salary = static_cast<const CSalary*>(object);
    SetCellText(row, kSalaryNameColumn, salary->GetName());
    SetCellText(row, kSalaryStartColumn, SDateDisplayText(salary->GetStartDate(), GetPlan()));
    SetCellText(row, kSalaryEndColumn, SDateDisplayText(salary->GetEndDate(), GetPlan()));
    const CIndexedAmt* amount = salary->GetIndexedAmt();
    SetCellText(row, kSalaryAmountColumn, FormatAmount(amount ? amount->AmountToday().Value() : 0.0, 0, true, false));
}

void CJobsDlg::StoreRow(int /*row*/, CEffGen* object) {
    auto* salary = static_cast<CSalary*>(object);
    salary->SetName(GetColumns().GetColumnText(kSalaryNameColumn));
    salary->SetStartDate(GetColumns().GetColumnDate(kSalaryStartColumn));
    salary->SetEndDate(GetColumns().GetColumnDate(kSalaryEndColumn));
    if (const CIndexedAmt* amount = salary->GetIndexedAmt())
        salary->SetAmount(GetColumns().GetColumnAmount(kSalaryAmountColumn), amount->GetFirstRate());
}

void CJobsDlg::DeleteSelectedRow() {
    const int before = m_list.GetCount();
    const CEffGen* object = GetItemObject(GetCurSel());
    const CFlagSet owner = object ? object->GetOwnerKinds() : CFlagSet();
    CFORegDlg::DeleteSelectedRow();
    if (m_list.GetCount() >= before) return;
    if (CMoxDoc* doc = GetPlan()) doc->BroadcastEvent(kSalaryChanged, SalaryOwner{owner});
}

int CJobsDlg::RunDetailDialog(CEffGen* object) { return RunDetail<CSalaryDtlDlg, CSalary>(object); }
