#include "pages/asset_child_dlg.h"

#include "core/current_plan.h"
#include "core/format_number.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/model/date_entry.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/asset.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CAssetChildDlg, CDetailDlg)

namespace {

constexpr UINT kStartAfterEnd = 6683;

constexpr CAssetChildDlg::Layout kExpenseLayout{kAssetExpenseTemplate,
                                                kHomeExpenseTemplate,
                                                1268,
                                                1269,
                                                1270,
                                                0x7013B,
                                                1264,
                                                1265,
                                                1276,
                                                1267,
                                                1274,
                                                1271,
                                                1273,
                                                1275,
                                                1272,
                                                1266,
                                                6052,
                                                6051};
constexpr CAssetChildDlg::Layout kIncomeLayout{kAssetIncomeTemplate,
                                               kHomeIncomeTemplate,
                                               1368,
                                               1369,
                                               1370,
                                               0x7013C,
                                               1364,
                                               1365,
                                               1377,
                                               1367,
                                               1374,
                                               1371,
                                               1373,
                                               1376,
                                               1372,
                                               1366,
                                               6055,
                                               6054};
using namespace asset_child_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr int kSpouseRateIds[] = {8235, kSpouseRateId, 8231};

const PanelFrameRecord kExpenseFrames{static_cast<WORD>(kExpenseLayout.display),
                                      static_cast<WORD>(kExpenseLayout.visible)};
constexpr auto kExpensePanels = OnlyEntryPanels(static_cast<WORD>(kExpenseLayout.source), kExpenseLayout.helpId);
const ControlClassEntry kExpenseControls[] = {
    {kExpenseLayout.amount, RUNTIME_CLASS(C3DCalcEditNoCents)},
    {kExpenseLayout.amountDate, RUNTIME_CLASS(CSDateCtl)},
    {kExpenseLayout.start, RUNTIME_CLASS(CSDateCtl)},
    {kExpenseLayout.end, RUNTIME_CLASS(CSDateCtl)},
    {kExpenseLayout.growth, RUNTIME_CLASS(CRateCtl)},
    {kExpenseLayout.sentence, RUNTIME_CLASS(C3DTxtReport)},
    {kControlMapEnd, nullptr},
};

const PanelFrameRecord kIncomeFrames{static_cast<WORD>(kIncomeLayout.display),
                                     static_cast<WORD>(kIncomeLayout.visible)};
constexpr auto kIncomePanels = OnlyEntryPanels(static_cast<WORD>(kIncomeLayout.source), kIncomeLayout.helpId);
const ControlClassEntry kIncomeControls[] = {
    {kIncomeLayout.amount, RUNTIME_CLASS(C3DCalcEditNoCents)},
    {kIncomeLayout.amountDate, RUNTIME_CLASS(CSDateCtl)},
    {kIncomeLayout.start, RUNTIME_CLASS(CSDateCtl)},
    {kIncomeLayout.end, RUNTIME_CLASS(CSDateCtl)},
    {kIncomeLayout.growth, RUNTIME_CLASS(CRateCtl)},
    {kIncomeLayout.sentence, RUNTIME_CLASS(C3DTxtReport)},
    {kYourRateId, RUNTIME_CLASS(C3DSpinIncTaxRate)},
    {kSpouseRateId, RUNTIME_CLASS(C3DSpinIncTaxRate)},
    {kControlMapEnd, nullptr},
};

double ChildAmount(const CFinObj* child) {
    const CIndexedAmt* amount = child ? child->GetIndexedAmt() : nullptr;
    return amount ? amount->GetAmount().Get() : 0.0;
}

std::string TextOf(CWnd* dialog, int id) {
    CWnd* item = dialog->GetDlgItem(id);
    return item ? WindowClassText(item->m_hWnd) : std::string();
}

}  // namespace

CAssetChildDlg::CAssetChildDlg(const Layout& layout, bool assetTemplate, CAsset& owner, CFinObj* child, CWnd* parent)
    : CDetailDlg(assetTemplate ? layout.assetTemplate : layout.homeTemplate, parent), m_layout(layout),
      m_assetTemplate(assetTemplate), m_owner(owner), m_child(child) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetMode(ChildAmount(child) > 0 ? kDetailModeEdit : kDetailModeNew);
    Load();
}

void CAssetChildDlg::Load() {
    if (!m_child) {
        m_amount = 0;
        m_amountDate = m_start = m_end = TodaySDate();
        return;
    }
    const CIndexedAmt* amount = m_child->GetIndexedAmt();
    m_amount = amount ? amount->GetAmount().Get() : 0.0;
    m_amountDate = amount ? amount->GetStartDate() : TodaySDate();
    m_growth = amount ? amount->GetFirstRate() : RateSpec();
    m_start = m_child->GetStartDate();
    m_end = m_child->GetEndDate();
    m_linked = m_child->AreDatesLinked() ? 0 : 1;
}

BOOL CAssetChildDlg::OnInitDialog() {
    m_laterText = TextOf(this, m_layout.laterText);
    m_todayText = TextOf(this, m_layout.todayText);
    for (int id : {m_layout.start, m_layout.end, m_layout.amountDate})
        if (auto* field = dynamic_cast<CSDateCtl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))))
            field->SetDate(id == m_layout.start ? m_start : id == m_layout.end ? m_end : m_amountDate, TRUE);
    CDetailDlg::OnInitDialog();
    SetTitleFromString(GetMode() == kDetailModeNew ? kAddNewCaption : kEditCaption);
    EnableDates();
    FillSentence();
    return TRUE;
}

void CAssetChildDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    DDX_Amount(dx, m_layout.amount, m_amount, 0);
    DDX_SDate(dx, m_layout.amountDate, m_amountDate);
    DDX_Radio(dx, m_layout.linked, m_linked);
    DDX_SDate(dx, m_layout.start, m_start);
    DDX_SDate(dx, m_layout.end, m_end, FALSE, FALSE);
    DDX_Rate(dx, m_layout.growth, m_growth);
    ExchangeOwnFields(dx);
    if (dx->m_bSaveAndValidate) Store();
}

void CAssetChildDlg::Store() {
    if (!m_child) return;
    const bool wasLinked = m_child->AreDatesLinked();
    if (CIndexedAmt* amount = m_child->GetIndexedAmt()) {
        amount->SetAmount(m_amount);
        amount->SetStartDate(m_amountDate);
        amount->SetRates(m_growth);
    }
    const bool linked = m_linked == 0;
    m_child->SetDatesLinked(linked ? 1 : 0);
    if (linked) {
        // A linked child takes its dates from the owner, whatever the fields read.
        m_child->SetStartDate(m_owner.GetStartDate());
        m_child->SetEndDate(m_owner.GetEndDate());
        m_start = m_child->GetStartDate();
        m_end = m_child->GetEndDate();
    } else {
        m_child->SetStartDate(m_start);
        m_child->SetEndDate(m_end);
    }
    if (linked != wasLinked) {
        EnableDates();
        PostMessage(WM_COMMAND, MAKEWPARAM(m_layout.start, kDetailReloadCode), 0);
    }
    FillSentence();
}

void CAssetChildDlg::EnableDates() {
    EnableItem(m_layout.start, m_linked == 1);
    EnableItem(m_layout.end, m_linked == 1);
}

void CAssetChildDlg::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CAssetChildDlg::FillSentence() {
    const CSDate start = m_child ? m_child->GetStartDate() : m_start;
    const bool later = MonthBefore(TodaySDate(), start, GetPlanEvents());
    // What the plan pays first: at the start, or today for an amount already
    // running (an asset bought years ago pays today's amount, not the one
    // of its purchase).
    const CSDate firstPaid = later ? start : TodaySDate();
    const double grown = GrowAmountBetweenDates(m_amountDate, firstPaid, m_amount, m_growth.GetRate());
    const std::string text =
        FormatTemplate(later ? m_laterText : m_todayText, FormatMoney(grown, 0), SDateDisplayText(start, GetPlan()));
    if (CWnd* sentence = GetDlgItem(m_layout.sentence)) sentence->SetWindowText(text.c_str());
}

bool CAssetChildDlg::AsksAndStays(UINT question, CSDate date, CSDate ownerDate, int focusId) {
    CMoxDoc* doc = GetPlan();
    if (MoxMessageBoxFmt(question, MB_YESNO | MB_ICONQUESTION, FALSE, SDateDisplayText(date, doc).c_str(),
                         SDateDisplayText(ownerDate, doc).c_str()) == IDYES)
        return false;
    if (CWnd* field = GetDlgItem(focusId)) GotoDlgCtrl(field);
    return true;
}

void CAssetChildDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_linked == 1) {
        // The dates may name events ("End of plan"): compare the months they stand for.
        const CStrDateA* events = ObjectEventDates(m_owner);
        if (MonthBefore(m_end, m_start, events)) {
            MoxMessageBox(kStartAfterEnd, MB_OK, -1);
            if (CWnd* field = GetDlgItem(m_layout.start)) GotoDlgCtrl(field);
            return;
        }
        const CSDate ownerStart = m_owner.GetStartDate();
        if (MonthBefore(TodaySDate(), ownerStart, events) && MonthBefore(m_start, ownerStart, events) &&
            AsksAndStays(m_layout.startQuestion, m_start, ownerStart, m_layout.start))
            return;
        const CSDate ownerEnd = m_owner.GetEndDate();
        if (MonthBefore(ownerEnd, m_end, events) && AsksAndStays(m_layout.endQuestion, m_end, ownerEnd, m_layout.end))
            return;
    }
    CDetailDlg::OnOK();
}

BOOL CAssetChildDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<DWORD>(wParam));
    if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED && (id == m_layout.linked || id == m_layout.ownDates)) {
        // The radio commits at once: the dates follow the choice.
        m_modified = 1;
        const BOOL result = CDetailDlg::OnCommand(wParam, lParam);
        UpdateData(TRUE);
        return result;
    }
    return CDetailDlg::OnCommand(wParam, lParam);
}

CAssetExpDtlDlg::CAssetExpDtlDlg(bool assetTemplate, CAsset& owner, CWnd* parent)
    : CAssetChildDlg(kExpenseLayout, assetTemplate, owner, owner.GetExpenseChild(), parent) {
    Describe({.controls = kExpenseControls, .frames = &kExpenseFrames, .panels = kExpensePanels.data()});
}

CAssetIncDtlDlg::CAssetIncDtlDlg(bool assetTemplate, CAsset& owner, CWnd* parent)
    : CAssetChildDlg(kIncomeLayout, assetTemplate, owner, owner.GetIncomeChild(), parent) {
    Describe({.controls = kIncomeControls, .frames = &kIncomeFrames, .panels = kIncomePanels.data()});
    if (const CSpecialInc* income = owner.GetIncomeChild()) {
        m_yourRate = income->GetTaxRateSelf().Get();
        m_spouseRate = income->GetTaxRateSpouse().Get();
    }
}

BOOL CAssetIncDtlDlg::OnInitDialog() {
    const BOOL result = CAssetChildDlg::OnInitDialog();
    CMoxDoc* doc = GetPlan();
    if (!(doc && doc->HasSpouse()))
        for (int id : kSpouseRateIds)
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    return result;
}

void CAssetIncDtlDlg::ExchangeOwnFields(CDataExchange* dx) {
    DDX_Percent(dx, kYourRateId, m_yourRate, 1);
    DDX_Percent(dx, kSpouseRateId, m_spouseRate, 1);
    if (!dx->m_bSaveAndValidate) return;
    if (auto* income = static_cast<CSpecialInc*>(m_child)) {
        income->SetTaxRateSelf(m_yourRate);
        income->SetTaxRateSpouse(m_spouseRate);
    }
}
