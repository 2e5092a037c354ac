/*
 * Edits a pension through a working copy in m_edit, which reaches the plan only when OnOK keeps
 * it. LoadPension copies the working pension into the members, DoDataExchange moves the members to
 * and from the controls, and a saving exchange ends in StorePension, which writes them back to the
 * working pension. The radio members hold 0 or 1, where 0 means the first person, dollars of a
 * given date, or a survivor benefit. Radio clicks come in through OnCommand, which brings the
 * dependent fields into line.
 */
#include "pages/pension_detail_dlg.h"

#include <cmath>

#include "core/format_packed_date.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "core/typed_values.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/model/pension_entry.h"
#include "pages/owner_radios.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/pension.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

namespace {

using namespace pension_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc

}  // namespace

CPensionDtlDlg::CPensionDtlDlg(CPension* pension, CWnd* parent) : CDetailDlg(kPensionDetailTemplate, parent) {
    static const ControlClassEntry controls[] = {
        {kStartAge, RUNTIME_CLASS(C3DSpinAge)},   {kBenefit, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kIncrease, RUNTIME_CLASS(CRateCtl)},     {kSurvivorShare, RUNTIME_CLASS(C3DSpinIntPct)},
        {kBenefitDate, RUNTIME_CLASS(CSDateCtl)}, {kControlMapEnd, nullptr},
    };
    // Static storage keeps these tables valid after the constructor returns, since Describe is
    // given only pointers to them.
    static const PanelFrameRecord frames{kPensionDisplayFrame, kPensionVisiblePart};
    static constexpr auto panels = OnlyEntryPanels(kPensionEntryFrame, 0);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass),
              .controls = controls,
              .frames = &frames,
              .panels = panels.data()});
    SetMode(pension ? kDetailModeEdit : kDetailModeNew);
    m_edit = pension ? CDetailEdit<CPension>(*pension)
                     : CDetailEdit<CPension>(CPension::CreateForPerson(PensionKindsSelf()));
    LoadPension();
}

// Defined here, where CPension is a complete type; the header only declares it, and m_edit is a
// template over it.
CPensionDtlDlg::~CPensionDtlDlg() = default;

// UpdateData runs DoDataExchange and so StorePension, which must bring the working pension up to
// date before Keep hands it over. When the exchange fails, the method returns without ending the
// dialog.
void CPensionDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CMoxDoc* doc = GetPlan();
    EndKeeping(m_edit.Keep(doc ? &doc->GetObjectLists().pensions : nullptr));
}

void CPensionDtlDlg::LoadPension() {
    const CPension& pension = m_edit.Working();
    m_person = PensionPerson(pension.GetKinds()) == PagePerson::kYou ? 0 : 1;
    m_name = pension.GetName();
    m_startAge = pension.GetStartAge();
    m_increase = pension.GetIndexRate();
    // The benefit is edited in whole dollars: a stored 12000.60 is loaded as 12001.
    m_benefit = std::round(pension.GetAmount().Value());
    const CIndexedAmt* amount = pension.GetIndexedAmt();
    const bool dated = pension.IsAmountDatedToday();
    // An amount not stated in dated dollars has no date to show, so the field starts at today in
    // case the user switches to them.
    m_benefitDate = dated && amount ? amount->GetStartDate() : TodaySDate();
    m_dollars = dated ? 0 : 1;
    m_survivor = pension.HasSurvivorBenefit() ? 0 : 1;
    m_survivorShare = pension.GetSurvivorPercent();
}

BOOL CPensionDtlDlg::OnInitDialog() {
    LoadPension();
    CDetailDlg::OnInitDialog();
    if (auto* rate = dynamic_cast<CRateCtl*>(GetDlgItem(kIncrease))) rate->ClearList(m_increase);
    if (auto* date = dynamic_cast<CSDateCtl*>(GetDlgItem(kBenefitDate))) date->SetDate(m_benefitDate, FALSE);
    // The pattern has to be saved before ShowStartDateDollars replaces the control's text; later
    // calls format from this copy.
    if (CWnd* startDollars = GetDlgItem(kStartDateDollars)) m_startDateTemplate = startDollars->GetWindowText();
    ShowStartDateDollars();
    EnableSurvivor(TRUE);
    SetPersonTexts();
    // SetPersonTexts may have changed m_name, so the fields are filled after it.
    UpdateData(FALSE);
    ApplyDollarsKind(m_dollars);
    SetUpOwnerRadios(*this, {kYou, kSpouse}, m_person);
    // FALSE leaves the focus on the owner's radio, where SetUpOwnerRadios put it.
    return FALSE;
}

void CPensionDtlDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    DDX_Radio(dx, kYou, m_person);
    DDX_Text(dx, kName, m_name);
    DDX_Short(dx, kStartAge, m_startAge);
    DDX_Radio(dx, kDatedDollars, m_dollars);
    DDX_Amount(dx, kBenefit, m_benefit, 0);
    DDX_SDate(dx, kBenefitDate, m_benefitDate);
    DDX_Rate(dx, kIncrease, m_increase);
    DDX_Radio(dx, kSurvivorYes, m_survivor);
    DDX_UShort(dx, kSurvivorShare, m_survivorShare);
    if (dx->m_bSaveAndValidate) StorePension();
}

void CPensionDtlDlg::StorePension() {
    CPension& pension = m_edit.Working();
    pension.SetKinds(PensionKindsOf(PagePersonAt(m_person)));
    pension.SetName(m_name);
    pension.SetStartAge(m_startAge);
    pension.SetAmount(CCell(m_benefit));
    pension.SetIndexRate(m_increase);
    pension.SetSurvivorPercent(m_survivorShare);
    // m_survivor is a radio index, not a flag: 0 is the Yes button, so the value is turned round
    // here.
    pension.SetSurvivorBenefit(m_survivor == 0 ? 1 : 0);
    // The dollars kind goes in first, because the test below reads it back from the pension: the
    // date is stored only for a dated amount. ShowStartDateDollars comes last so that it shows the
    // start date of the values just stored.
    ApplyDollarsKind(m_dollars);
    if (pension.IsAmountDatedToday()) pension.SetAmountDate(m_benefitDate);
    ShowStartDateDollars();
}

void CPensionDtlDlg::ApplyDollarsKind(int kind) {
    // m_appliedDollars starts at -1, so the first call goes through for either kind. Later calls
    // with the same kind change nothing.
    if (kind == m_appliedDollars) return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kBenefitDate), kind == 0);
    m_edit.Working().SetAmountDatedToday(kind == 0 ? 1 : 0);
    m_appliedDollars = kind;
}

void CPensionDtlDlg::ShowStartDateDollars() {
    const CMoxDoc* doc = GetPlan();
    const CStrDateA* events = doc != nullptr ? &doc->GetEventDates() : nullptr;
    if (CWnd* startDollars = GetDlgItem(kStartDateDollars))
        startDollars->SetWindowText(
            FormatTemplate(m_startDateTemplate, ShowMonthDate(m_edit.Working().GetStartDate(), events)).c_str());
}

// The share fields need a spouse, enable and a survivor benefit all at once; the Yes and No radios
// need just the first two. The benefit is read from the working pension, which agrees with
// m_survivor here because OnInitDialog has just loaded one from the other.
void CPensionDtlDlg::EnableSurvivor(BOOL enable) {
    const bool spouse = GetPlan() && GetPlan()->HasSpouse();
    const bool share = spouse && enable && m_edit.Working().HasSurvivorBenefit();
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorYes), spouse && enable);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorNo), spouse && enable);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorShareQuestion), share);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorShare), share);
}

void CPensionDtlDlg::SetPersonTexts() {
    const PagePerson person = PagePersonAt(m_person);
    if (const CMoxDoc* doc = GetPlan()) m_name = PensionNameFor(doc->GetInfo(), person, m_name);
    const PensionPersonTexts texts = PensionTextsFor(person);
    ::SetDlgItemText(m_hWnd, kStartAgeQuestion, texts.startAge.c_str());
    ::SetDlgItemText(m_hWnd, kSurvivorQuestion, texts.survivor.c_str());
    ::SetDlgItemText(m_hWnd, kSurvivorShareQuestion, texts.survivorShare.c_str());
}

// The first exchange saves what the user has typed so far, so that the final UpdateData(FALSE)
// does not overwrite it with older values. The name may change with the person, hence the second
// StorePension before the fields are shown again.
void CPensionDtlDlg::OnPerson(int person) {
    if (!UpdateData(TRUE)) return;
    m_person = person;
    SetPersonTexts();
    StorePension();
    UpdateData(FALSE);
}

// Changes only the member and the controls; the working pension takes the choice at the next
// StorePension.
void CPensionDtlDlg::OnSurvivor(int survivor) {
    m_survivor = survivor;
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorShareQuestion), survivor == 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSurvivorShare), survivor == 0);
}

// The radio clicks handled here return TRUE and do not reach the base class; other commands do.
BOOL CPensionDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kYou: OnPerson(0); return TRUE;
        case kSpouse: OnPerson(1); return TRUE;
        case kSurvivorYes: OnSurvivor(0); return TRUE;
        case kSurvivorNo: OnSurvivor(1); return TRUE;
        case kDatedDollars:
        case kStartDateDollars:
            m_dollars = LOWORD(wParam) == kDatedDollars ? 0 : 1;
            ApplyDollarsKind(m_dollars);
            return TRUE;
        default: break;
        }
    }
    return CDetailDlg::OnCommand(wParam, lParam);
}
