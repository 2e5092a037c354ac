#include "pages/special_detail_dlg.h"

#include "core/cap.h"
#include "core/gen_ptr_array.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/model/special_items.h"
#include "pages/page_common.h"
#include "plan/fin_obj.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNAMIC(CSpecialDtlDlg, CDetailDlg)

namespace {
constexpr uint32_t kMostYearsText = 6411;
constexpr uint16_t kDefaultMostYears = 100;
// Done and Cancel.
constexpr WORD kOkCancelBar = 4;

uint16_t MostYears() {
    const std::string text = ResText(kMostYearsText);
    const int most = std::atoi(text.c_str());
    return most > 0 ? static_cast<uint16_t>(most) : kDefaultMostYears;
}
}  // namespace

CSpecialDtlDlg::CSpecialDtlDlg(const SpecialDetailLayout& layout, CFinObj* item, CGenPtrA* array, CWnd* parent)
    : CDetailDlg(layout.templateId, parent), m_layout(layout), m_thisMonth(TodaySDate()),
      m_array(array), m_frames{layout.displayFrame, layout.visibleFrame},
      m_panels{{kTabRowIsTab, 0, 0, nullptr, layout.panel, MAKELONG(kOkCancelBar, kOkCancelBar), layout.helpContext},
               {}} {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .frames = &m_frames, .panels = m_panels});
    SetMode(item ? kDetailModeEdit : kDetailModeNew);
    if (item && GetPlan()) m_edit = CDetailEdit<CFinObj>(*item, CloneAs(item));
}

CSpecialDtlDlg::~CSpecialDtlDlg() = default;

void CSpecialDtlDlg::Load() {
    if (!m_edit) {
        m_name.clear();
        m_start = m_thisMonth;
        m_amount = 0.0;
        m_increase = RateSpec::FixedThousandths(0);
        m_years = 1;
        m_multiple = 0;
        return;
    }
    const CFinObj& item = m_edit.Working();
    m_name = item.GetName();
    m_start = item.GetStartDate();
    const CIndexedAmt* amount = item.GetIndexedAmt();
    m_amount = amount ? amount->AmountToday().Get() : 0.0;
    m_increase = amount ? amount->GetFirstRate() : RateSpec::FixedThousandths(0);
    const int years = item.GetYears();
    m_multiple = years > 0 ? 1 : 0;
    m_years = static_cast<uint16_t>(years > 0 ? years : 1);
}

BOOL CSpecialDtlDlg::OnInitDialog() {
    Load();
    SetZoom(FALSE);
    CDetailDlg::OnInitDialog();
    m_multipleLabel = ControlText(m_layout.multipleLabel);
    m_oneTimeLabel = ControlText(m_layout.oneTimeLabel);
    SetTitleFromString(GetMode() == kDetailModeNew ? kAddNewCaption : kEditCaption);
    if (auto* years = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(m_layout.years))) years->SetRange(1, MostYears());
    if (auto* start = dynamic_cast<CSDateCtl*>(GetDlgItem(m_layout.start))) start->SetDate(m_start, TRUE);
    if (auto* increase = dynamic_cast<CRateCtl*>(GetDlgItem(m_layout.increase))) increase->ClearList(m_increase);
    UpdateData(FALSE);
    UpdateEnabling();
    if (CWnd* name = GetDlgItem(m_layout.name)) name->SetFocus();
    return FALSE;
}

void CSpecialDtlDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    DDX_Text(dx, m_layout.name, m_name);
    DDX_Amount(dx, m_layout.amount, m_amount, 0);
    DDX_Rate(dx, m_layout.increase, m_increase);
    DDX_UShort(dx, m_layout.years, m_years);
    if (m_multiple == 1) DDV_ShortRange(dx, m_layout.years, 1, MostYears());
    DDX_SDate(dx, m_layout.start, m_start);
    DDX_Radio(dx, m_layout.oneTimeRadio, m_multiple);
    ExchangeOwnFields(dx);
    if (dx->m_bSaveAndValidate && m_edit) Store();
}

void CSpecialDtlDlg::Store() {
    CFinObj& item = m_edit.Working();
    item.SetName(m_name);
    item.SetStartDate(m_start);
    StoreAmount(m_amount, m_increase);
    item.SetDuration(m_multiple == 1 ? m_years : 0);
    StoreOwnFields();
}

BOOL CSpecialDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    const BOOL handled = CDetailDlg::OnCommand(wParam, lParam);
    if (code == BN_CLICKED && (id == m_layout.oneTimeRadio || id == m_layout.multipleRadio || IsOwnRadio(id))) {
        UpdateData(TRUE);
        UpdateEnabling();
    }
    return handled;
}

void CSpecialDtlDlg::UpdateEnabling() {
    EnableControl(m_layout.years, m_multiple == 1);
    if (CWnd* label = GetDlgItem(m_layout.amountLabel))
        label->SetWindowText((m_multiple == 1 ? m_multipleLabel : m_oneTimeLabel).c_str());
}

void CSpecialDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!m_edit) {
        EndKeeping(false);
        return;
    }
    if (EndsBefore(m_edit.Working(), m_thisMonth, GetPlanEvents()) &&
        MoxMessageBox(m_layout.pastQuestion, MB_YESNO | MB_ICONQUESTION, -1) != IDYES)
        return;
    EndKeeping(
        m_edit.Keep(m_array, [this](CFinObj& planItem, const CFinObj& working) { TakeOver(planItem, working); }));
}

void CSpecialDtlDlg::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

void CSpecialDtlDlg::ShowControl(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::string CSpecialDtlDlg::ControlText(int id) const {
    char text[512] = {};
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::GetWindowText(control, text, sizeof text);
    return text;
}
