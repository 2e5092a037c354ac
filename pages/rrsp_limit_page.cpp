/*
 * Takes one person's RRSP deduction limit by either of two methods and keeps the figures of both
 * in one entry. The constructor loads the entry from the plan, the data exchange moves it to and
 * from the fields, and a saving exchange stores it back. The method's number, 0 for the notice and
 * 1 for the estimate, is both the index of the radio and the number of the panel shown. The
 * spouse's page reuses all this and then disables its fields if there is no spouse.
 */
#include "pages/rrsp_limit_page.h"

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/pages_ids.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNCREATE(CRrspLimDlg, CBookDlg)
IMPLEMENT_DYNCREATE(CRrspLimDlgS, CRrspLimDlg)

namespace {

using namespace rrsp_limit_page_ids;  // its dialogs' ids, named in resources/pages.rc

}  // namespace

CRrspLimDlg::CRrspLimDlg(bool firstPerson)
    : CBookDlg(firstPerson ? kTemplate : kSpouseTemplate, nullptr), m_firstPerson(firstPerson) {
    // Static, like the tables below, so that they outlive the constructor: Describe is handed
    // their addresses.
    static const ControlClassEntry controls[] = {
        {kPreviousLimit, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kEarnedIncome, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kPensionAdjustment, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kNoticeLimit, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kRrspDisplayFrame, kRrspVisiblePart};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kNoticePanel, 0, 0}, {kTabRowIsTab, 0, 0, nullptr, kEstimatePanel, 0, 0}, {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    if (CMoxDoc* doc = GetPlan()) m_entry = LoadRrspLimitEntry(doc->GetTaxSettings().GetRrspLimitInfo(firstPerson));
}

BOOL CRrspLimDlg::OnInitDialog() {
    // Set before the base call, because a saving exchange passes it on to StoreRrspLimitEntry.
    m_maximum = RrspDollarMaximum();
    CBookDlg::OnInitDialog();
    // The control's own text is the template. It is kept because FillEstimateStatement overwrites
    // the control and must format afresh for each new limit; the maximum below is filled in once,
    // so its text needs no copy.
    if (CWnd* statement = GetDlgItem(kEstimateStatement)) m_statementTemplate = statement->GetWindowText();
    if (CWnd* maximum = GetDlgItem(kMaximumStatement))
        maximum->SetWindowText(FormatTemplate(maximum->GetWindowText(), AmountToString(m_maximum)).c_str());
    FillEstimateStatement();
    ShowMethodPanel(m_entry.method);
    ::SetFocus(::GetDlgItem(m_hWnd, m_entry.method == 1 ? kEstimate : kNotice));
    // FALSE keeps the focus set above; TRUE would let Windows give it to the dialog's default
    // control.
    return FALSE;
}

void CRrspLimDlg::ShowMethodPanel(int method) { ShowPanel(method == 1 ? 1 : 0, FALSE); }

void CRrspLimDlg::FillEstimateStatement() {
    if (CWnd* statement = GetDlgItem(kEstimateStatement))
        statement->SetWindowText(FormatTemplate(m_statementTemplate, AmountToString(m_entry.computedLimit)).c_str());
}

void CRrspLimDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Radio(dx, kNotice, m_entry.method);
    DDX_Amount(dx, kPreviousLimit, m_entry.previousLimit, 0);
    DDX_Amount(dx, kEarnedIncome, m_entry.earnedIncome, 0);
    DDX_Amount(dx, kPensionAdjustment, m_entry.pensionAdjustment, 0);
    DDX_Amount(dx, kNoticeLimit, m_entry.noticeLimit, 0);
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) StoreRrspLimitEntry(*doc, m_firstPerson, m_entry, m_maximum);
    // Comes after the store, so the statement shows the computedLimit that the entry holds by
    // then.
    FillEstimateStatement();
}

BOOL CRrspLimDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The panel follows the click at once, while m_entry.method changes with the next saving
    // exchange.
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kNotice || LOWORD(wParam) == kEstimate))
        ShowMethodPanel(LOWORD(wParam) == kEstimate ? 1 : 0);
    return CBookDlg::OnCommand(wParam, lParam);
}

BOOL CRrspLimDlgS::OnInitDialog() {
    // The base call has to come first, since the controls are filled and the focus is set there. A
    // missing plan is treated below like a plan without a spouse.
    const BOOL result = CRrspLimDlg::OnInitDialog();
    const CMoxDoc* doc = GetPlan();
    if (doc && doc->HasSpouse()) return result;
    for (int id : {kNotice, kEstimate, 8236, kPreviousLimit, 8237, kEarnedIncome, 8238, kPensionAdjustment,
                   kEstimateStatement, 8239, kNoticeLimit})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    return result;
}
