#include "pages/salary_detail_dlg.h"

#include <cmath>

#include "core/indexed_amount.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/model/salary_entry.h"
#include "pages/owner_radios.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/salary.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

namespace {

using namespace salary_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc

}  // namespace

CSalaryDtlDlg::CSalaryDtlDlg(CSalary* salary, CWnd* parent) : CDetailDlg(kSalaryDetailTemplate, parent) {
    static const ControlClassEntry controls[] = {
        {kStart, RUNTIME_CLASS(CSDateCtl)},
        {kEnd, RUNTIME_CLASS(CSDateCtl)},
        {kGross, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRate, RUNTIME_CLASS(CRateCtl)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kSalaryDisplayFrame, kSalaryVisiblePart};
    static constexpr auto panels = OnlyEntryPanels(kSalaryEntryFrame, 0);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass),
              .controls = controls,
              .frames = &frames,
              .panels = panels.data()});
    SetMode(salary ? kDetailModeEdit : kDetailModeNew);
    if (salary) {
        m_edit = CDetailEdit<CSalary>(*salary);
    } else if (CMoxDoc* doc = GetPlan()) {
        const CInfo& info = doc->GetInfo();
        const std::string name = DefaultSalaryName(info, doc->GetIncomeList(), PagePerson::kYou);
        m_edit = CDetailEdit<CSalary>(std::make_unique<CSalary>(name, SalaryOwnerKinds(PagePerson::kYou), TodaySDate(),
                                                                DefaultSalaryEnd(info, PagePerson::kYou), CCell(0.0)));
    } else {
        m_edit = CDetailEdit<CSalary>(std::make_unique<CSalary>());
    }
    LoadFromCopy();
}

CSalaryDtlDlg::~CSalaryDtlDlg() = default;

void CSalaryDtlDlg::LoadFromCopy() {
    const CSalary& copy = m_edit.Working();
    m_owner = SalaryOwnerOf(copy.GetOwnerKinds()) == PagePerson::kYou ? 0 : 1;
    m_name = copy.GetName();
    m_start = copy.GetStartDate();
    m_end = copy.GetEndDate();
    m_kinds = copy.GetKinds();
    m_cppPaid = copy.GetCppPaid() ? 1 : 0;
    m_eiPaid = copy.GetEiPaid() ? 1 : 0;
    const CIndexedAmt* amount = copy.GetIndexedAmt();
    m_gross = amount ? std::round(amount->AmountToday().Value()) : 0.0;
    if (amount) m_rate = amount->GetFirstRate();
    m_status = IsSelfEmploymentKinds(m_kinds) ? 1 : 0;
}

void CSalaryDtlDlg::PrepareFields() {
    if (auto* start = dynamic_cast<CSDateCtl*>(GetDlgItem(kStart))) start->SetDate(m_start, TRUE, FALSE);
    if (auto* end = dynamic_cast<CSDateCtl*>(GetDlgItem(kEnd))) {
        // The end also offers the deaths and the end of the plan.
        end->m_startDateMode = 0;
        end->SetDate(m_end, TRUE, FALSE);
    }
    if (auto* rate = dynamic_cast<CRateCtl*>(GetDlgItem(kRate))) rate->ClearList(m_rate);
}

BOOL CSalaryDtlDlg::OnInitDialog() {
    LoadFromCopy();
    CDetailDlg::OnInitDialog();
    PrepareFields();
    UpdateData(FALSE);
    SetUpOwnerRadios(*this, {kYou, kSpouse}, m_owner);
    return FALSE;
}

void CSalaryDtlDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    DDX_Radio(dx, kYou, m_owner);
    DDX_Rate(dx, kRate, m_rate);
    DDX_Text(dx, kName, m_name);
    DDX_SDate(dx, kStart, m_start, FALSE, TRUE);
    DDX_SDate(dx, kEnd, m_end, FALSE, FALSE);
    DDX_Radio(dx, kRegular, m_status);
    DDX_Amount(dx, kGross, m_gross, 0);
    DDX_Check(dx, kCppPaid, m_cppPaid);
    DDX_Check(dx, kEiPaid, m_eiPaid);
    if (dx->m_bSaveAndValidate) StoreIntoCopy();
}

void CSalaryDtlDlg::StoreIntoCopy() {
    m_kinds = SalaryKinds(m_status == 1, PagePersonAt(m_owner));
    CSalary& salary = m_edit.Working();
    salary.SetName(m_name);
    salary.SetStartDate(m_start);
    salary.SetEndDate(m_end);
    salary.SetCppPaid(m_cppPaid != 0 ? 1 : 0);
    salary.SetEiPaid(m_eiPaid != 0 ? 1 : 0);
    salary.SetAmount(CCell(m_gross), m_rate);
    salary.SetEmploymentStatus(static_cast<uint32_t>(m_status));
    salary.SetKinds(m_kinds);
}

void CSalaryDtlDlg::OnOwner(int owner) {
    m_owner = owner;
    if (CMoxDoc* doc = GetPlan()) {
        const SalaryOwnerDefaults moved =
            MoveSalaryDefaults(doc->GetInfo(), doc->GetIncomeList(), PagePersonAt(owner), m_name, m_end);
        m_name = moved.name;
        m_end = moved.end;
    }
    PrepareFields();
    UpdateData(FALSE);
}

void CSalaryDtlDlg::OnStatus(int status) {
    m_status = status;
    m_eiPaid = status == 0 ? 1 : 0;
    ::CheckDlgButton(m_hWnd, kEiPaid, m_eiPaid ? BST_CHECKED : BST_UNCHECKED);
    StoreIntoCopy();
}

BOOL CSalaryDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kYou: OnOwner(0); return TRUE;
        case kSpouse: OnOwner(1); return TRUE;
        case kRegular: OnStatus(0); return TRUE;
        case kSelfEmployed: OnStatus(1); return TRUE;
        default: break;
        }
    }
    return CDetailDlg::OnCommand(wParam, lParam);
}

void CSalaryDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (MonthBefore(m_end, m_start, GetPlanEvents())) {
        MoxMessageBox(kDateOrderMessage, MB_OK, -1);
        ::SetFocus(::GetDlgItem(m_hWnd, kStart));
        return;
    }
    CMoxDoc* doc = GetPlan();
    EndKeeping(m_edit.Keep(doc ? &doc->GetIncomeList() : nullptr));
}
