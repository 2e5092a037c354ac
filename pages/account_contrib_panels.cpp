// The account dialog's contribution entries: the values of the working
// account's current source loaded into the entries and stored back, the
// entries' controls by their choices, the headers and texts, and the limits
// and periods dialogs run on the working account.

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/app_constants.h"
#include "core/capped_amount.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/sdate_ctl.h"
#include "pages/account_detail_dlg.h"
#include "pages/contrib_limits_dlg.h"
#include "pages/contrib_periods_dlg.h"
#include "pages/model/account_entry.h"
#include "pages/model/contribution_store.h"
#include "pages/page_common.h"
#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/investment.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "shell/mox_app.h"
#include "tax/dpsp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

constexpr uint32_t kRespLimitsEntry = 136;
constexpr uint32_t kEmployee = 6949;
constexpr uint32_t kTaxable = 6779;
constexpr uint32_t kYour = 6814;
constexpr uint32_t kYourSpouses = 6815;
// Percentages are held as fractions throughout, so 0.005 is a spin step of half a percent and a
// range top of 1.0 means 100%.
constexpr double kHalfPercent = 0.005;

// A null source gives false, because dynamic_cast of a null pointer yields null.
bool IsRpp(const CFinObj* source) {
    return dynamic_cast<const CRppDefinedContrib*>(source) || dynamic_cast<const CRppDefinedBenefit*>(source);
}

void SetSpin(CWnd* control, double high, double step) {
    // A missing control, or one of another class, is passed over silently, as the cast then yields
    // null. The range starts at zero.
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(control)) {
        spin->SetRange(0.0, high);
        spin->SetStep(step);
    }
}

void Show(CWnd* dialog, int id, bool shown) {
    if (CWnd* control = dialog->GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void Enable(CWnd* dialog, int id, bool enabled) {
    if (CWnd* control = dialog->GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

// The controls of an entry that plans a contribution (PlannedContribution).
struct PlannedControls {
    // The first button of the radio pair. The exchanged choice is 0 for a percent of salary and 1
    // for an amount, the values ShowPlannedForm tests.
    int percentChoice;
    int percent;
    int percentSign;
    int amount;
    int rate;
    int start;
    int until;
};
using Dlg = CAccountDtlDlg;
// The values are matched to the fields by position and all are ints, so a swapped pair would
// compile and tie an entry to the wrong control. Keep the order of PlannedControls.
constexpr PlannedControls kRppControls{Dlg::kRppPercentChoice, Dlg::kRppPercent, Dlg::kRppPercentSign, Dlg::kRppAmount,
                                       Dlg::kRppRate,          Dlg::kRppStart,   Dlg::kRppUntil};
constexpr PlannedControls kRrspControls{Dlg::kRrspPercentChoice, Dlg::kRrspPercent, Dlg::kRrspPercentSign,
                                        Dlg::kRrspAmount,        Dlg::kRrspRate,    Dlg::kRrspStart,
                                        Dlg::kRrspUntil};
constexpr PlannedControls kTaxableControls{Dlg::kTaxablePercentChoice, Dlg::kTaxablePercent, Dlg::kTaxablePercentSign,
                                           Dlg::kTaxableAmount,        Dlg::kTaxableRate,    Dlg::kTaxableStart,
                                           Dlg::kTaxableUntil};

// A whole-years period's until field names the last year it runs.
void ExchangePlanned(CDataExchange* dx, const PlannedControls& ids, PlannedContribution& planned, bool wholeYears) {
    DDX_Radio(dx, ids.percentChoice, planned.choice);
    DDX_Percent(dx, ids.percent, planned.percent, 1);
    DDX_Amount(dx, ids.amount, planned.amount, 0);
    DDX_Rate(dx, ids.rate, planned.rate);
    DDX_SDateYear(dx, ids.start, planned.start, TRUE);
    // The flag must agree with how the period is stored. A whole-years until goes through the
    // last-year exchange, any other through the plain year exchange used for the start.
    if (wholeYears) {
        DDX_SDateLastYear(dx, ids.until, planned.until, FALSE);
    } else {
        DDX_SDateYear(dx, ids.until, planned.until, FALSE);
    }
}

// The percent (with its sign) for a percent of salary, else the amount.
void ShowPlannedForm(CWnd* dialog, const PlannedControls& ids, int choice) {
    // The growth rate is not hidden here. UpdatePanelControls enables or disables it separately
    // for the RPP and taxable entries, and with the maximise check for the RRSP.
    Show(dialog, ids.percent, choice == 0);
    Show(dialog, ids.percentSign, choice == 0);
    Show(dialog, ids.amount, choice == 1);
}

// The exchange fails with the message, the focus on the control.
[[noreturn]] void FailWith(CDataExchange* dx, uint32_t message, int id, const std::string& fill = {}) {
    // An empty fill selects the plain message box; otherwise the text is put into the message's
    // placeholder.
    if (fill.empty()) {
        MoxMessageBox(message, MB_OK, -1);
    } else {
        MoxMessageBoxFmt(message, MB_OK, FALSE, fill.c_str());
    }
    // The control must be named before Fail, which does not return: whatever follows a FailWith
    // call in the store methods is skipped.
    dx->PrepareEditCtrl(id);
    dx->Fail();
}

}  // namespace

CFlagSet CAccountDtlDlg::OwnerKinds() const {
    // Two outcomes only: an owner who is not the first person counts as the spouse. The working
    // account must exist, which StoreContributionValues checks before it calls this.
    return IsFirstPersonOwner(GetWorkingAccount()->GetKinds()) ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
}

bool CAccountDtlDlg::RespChildIsPast() const {
    // The comparison is strict, so a child whose RESP window ends today is not yet past. With no
    // beneficiary the answer is false.
    return m_contrib.beneficiary && m_contrib.beneficiary->GetRespEndDate() < TodaySDate();
}

// Sets a starting value for the entries of every plan type. The two load methods overwrite just
// what the source at hand carries, so they must run after this, and entries of other types keep
// these values.
void CAccountDtlDlg::SetDefaults() {
    const CSDate today = TodaySDate();
    const CSDate nextYear = today.PlusMonths(12);
    PlannedContribution fresh;
    fresh.start = today;
    fresh.until = nextYear;
    m_contrib.rpp = m_contrib.rrsp = fresh;
    // The same scratch value is reused with an until of today, so the taxable period starts out
    // empty while the RPP and RRSP periods run twelve months.
    fresh.until = today;
    m_taxable = fresh;
    m_maxAmount = m_maxPercent = 0.0;
    m_contrib.pensionAdjustment = 0.0;
    m_contrib.match = m_contrib.limitPercent = m_contrib.limitDollars = m_contrib.employerShare = 0.0;
    // The RRSP percent may go up to 100%. The RPP and DPSP ceilings start at 0 and are taken from
    // the source's own limits on loading.
    m_rrspMaxPercent = 1.0;
    m_contrib.dpspPercent = m_dpspMaxPercent = 0.0;
    m_contrib.respAmount = m_contrib.grantPercent = m_contrib.grantFirstDollars = 0.0;
    m_limitAmount = m_limitPercentOfCap = 0.0;
    m_contrib.pensionAdjustmentRate = RateSpec();
    m_contrib.respRate = RateSpec::FixedThousandths(0);
    m_contrib.limitChoice = m_rppKind = m_spousal = m_maximize = 0;
    m_contrib.dpspStart = today;
    m_contrib.dpspUntil = nextYear;
    m_contrib.respStart = today;
    m_contrib.respUntil = nextYear;
    CMoxDoc* doc = GetPlan();
    // The first dependant's RESP window is offered, matching FillBeneficiaries, which selects the
    // first child when no name is stored.
    if (doc && doc->GetDependents().GetSize() > 0) {
        const CDependent* first = doc->GetDependents().GetDependent(0);
        m_contrib.respStart = first->GetRespStartDate();
        m_contrib.respUntil = first->GetRespEndDate();
    }
    m_contrib.beneficiary = nullptr;
    m_contrib.beneficiaryName.clear();
    const CFlagSet owner = GetWorkingAccount() ? GetWorkingAccount()->GetOwnerKinds() : CFlagSet();
    // 0 is the first person, 1 the spouse and 2 neither of them alone. StoreTaxableValues maps the
    // same numbers back, with 2 becoming an empty owner set.
    m_owner = IsFirstPersonOwner(owner) ? 0 : IsSpouseOwner(owner) ? 1 : 2;
    m_balance = m_paid = 0.0;
    m_balanceDate = today;
}

// Sorts the source by kind and copies its values into the entries of that kind. Accounts that are
// not tax-deferred are left to LoadTaxableValues, and a source that is no registered contribution
// changes nothing.
void CAccountDtlDlg::LoadContributionValues() {
    if (!GetWorkingAccount() || !GetWorkingAccount()->IsTaxDeferred()) return;
    CRegisteredContribution* registered = AsRegisteredContribution(m_source);
    if (registered == nullptr) return;
    // Kept for storing: StoreContributionValues takes the salary owners from these kinds.
    m_scratchKinds = m_source->GetKinds();
    const bool rpp = IsRpp(m_source);
    const bool dpsp = dynamic_cast<CDpspContrib*>(m_source) != nullptr;
    CRrspContribution* rrsp = registered->AsRrsp();
    CRespContribution* resp = registered->AsResp();
    // For other kinds both limits keep their earlier value, 0 after SetDefaults, which the cap at
    // the end of this method reads as no limit.
    if (rpp || dpsp) {
        m_limitPercentOfCap = registered->GetPercentLimit().Get();
        m_limitAmount = registered->GetDollarLimit().Get();
    }
    if (rpp) {
        m_contrib.rpp = PlannedContributionOf(*registered, *m_source);
        // These become the ceilings of the RPP entries: ExchangeContributions cuts a larger amount
        // to the first, and UpdatePanelControls sets the percent spin to the second.
        m_maxAmount = m_limitAmount;
        m_maxPercent = m_limitPercentOfCap;
        if (const auto* benefit = dynamic_cast<const CRppDefinedBenefit*>(m_source)) {
            m_contrib.pensionAdjustment = benefit->GetPensionAdjustment().AmountToday().Get();
            m_contrib.pensionAdjustmentRate = benefit->GetPensionAdjustment().GetFirstRate();
        }
    }
    // A DPSP is left out because its employer percent belongs to the DPSP entry, filled further
    // down, and not to the employer share.
    if (CMatchingContribution* matching = registered->AsMatching(); matching && !dpsp) {
        const CEmployerMatch* match = matching->GetEmployerMatch();
        const CEmployerGift* gift = matching->GetEmployerGift();
        const double percent = match ? match->GetMatchPercent().Get() : 0.0;
        // Null when there is no match or when its cap is not a dollar amount. That difference
        // decides the limit choice below.
        const CIndexedAmt* capAmount = match ? match->GetMatchCap().AsIndexedAmt() : nullptr;
        if (resp) {
            m_contrib.grantPercent = percent;
            const double cap = capAmount ? capAmount->AmountToday().Get() : 0.0;
            // The source stores the largest grant, while the entry asks for the contribution it is
            // paid on, hence the division. A cap of 500 at 0.20 gives 2500. A percent of zero
            // would divide by zero, so it gives 0.
            m_contrib.grantFirstDollars = percent != 0.0 ? cap / percent : 0.0;
        } else {
            m_contrib.match = percent;
            m_contrib.employerShare = gift ? gift->GetPercent().Get() : 0.0;
            // A dollar cap selects choice 1 and a percent cap choice 0. Without a match the limit
            // fields are not touched.
            if (capAmount) {
                m_contrib.limitDollars = capAmount->AmountToday().Get();
                m_contrib.limitChoice = 1;
            } else if (match) {
                m_contrib.limitPercent = match->GetCapPercent().Get();
                m_contrib.limitChoice = 0;
            }
        }
    }
    m_rppKind = dynamic_cast<const CRppDefinedBenefit*>(m_source) ? 1 : 0;
    if (rrsp) {
        m_spousal = rrsp->IsSpousal() ? 1 : 0;
        m_maximize = rrsp->IsMaximised() ? 1 : 0;
        m_contrib.rrsp = PlannedContributionOf(*registered, *m_source);
    }
    if (resp) {
        m_contrib.respAmount = registered->GetAmount().Get();
        m_contrib.respRate = registered->GetIndexationRate();
        m_contrib.beneficiary = resp->FindBeneficiary();
        // The name is kept even when no dependant is found for it, so FillBeneficiaries can still
        // search the list by name.
        m_contrib.beneficiaryName = resp->GetBeneficiaryName();
        // The source's years are taken only with a known child. Otherwise the years set earlier
        // stay until FillBeneficiaries picks a child and brings that child's window.
        if (m_contrib.beneficiary) {
            m_contrib.respStart = m_source->GetStartDate();
            m_contrib.respUntil = m_source->GetEndDate();
        }
    }
    if (dpsp) {
        CMatchingContribution* matching = registered->AsMatching();
        const CEmployerGift* gift = matching ? matching->GetEmployerGift() : nullptr;
        m_contrib.dpspPercent = gift ? gift->GetPercent().Get() : 0.0;
        m_dpspMaxPercent = m_limitPercentOfCap;
        m_contrib.dpspStart = m_source->GetStartDate();
        m_contrib.dpspUntil = m_source->GetEndDate();
    }
    // A stored amount above the limit is shown cut to it: 1200 against a limit of 1000 becomes
    // 1000. With a limit of 0 the amount is compared with itself, so 1200 stays 1200.
    m_contrib.rpp.amount = std::min(m_contrib.rpp.amount, m_limitAmount > 0.0 ? m_limitAmount : m_contrib.rpp.amount);
}

void CAccountDtlDlg::LoadTaxableValues() {
    if (!GetWorkingAccount() || GetWorkingAccount()->IsTaxDeferred()) return;
    // The source and the investment are loaded independently, as an account may have one without
    // the other. What is absent keeps its earlier values.
    if (m_source) {
        m_taxable.start = m_source->GetStartDate();
        m_taxable.until = m_source->GetEndDate();
        // The stored form sets the choice: an indexed amount gives 1 and a percent of salary 0.
        // For another form the choice and both values stay as they were.
        if (const CCappedAmt* amount = m_source->GetCappedAmt()) {
            if (const CIndexedAmt* indexed = amount->AsIndexedAmt()) {
                m_taxable.amount = indexed->AmountToday().Get();
                m_taxable.rate = indexed->GetFirstRate();
                m_taxable.choice = 1;
            } else if (const CPctOfSalary* percent = amount->AsPctOfSalary()) {
                m_taxable.percent = percent->GetPercent().Get();
                m_taxable.choice = 0;
            }
        }
    }
    if (m_investment) {
        m_balance = m_investment->GetValue().Get();
        m_balanceDate = m_investment->GetValueDate();
        m_paid = m_investment->GetCostBasis().Get();
    }
}

void CAccountDtlDlg::SetUpContributionControls() {
    for (int id : {kRppPercent, kLimitPercent, kEmployerShare, kRrspPercent, kDpspPercent, kTaxablePercent})
        SetSpin(GetDlgItem(id), 1.0, kHalfPercent);
    // The grant percent moves in whole percents, unlike the half-percent steps of the other
    // entries.
    SetSpin(GetDlgItem(kGrantPercent), 1.0, 0.01);
    // As a fraction, 10.0 allows a match of 1000%. UpdatePanelControls replaces this range with
    // one for the plan type when the employer panel is updated.
    SetSpin(GetDlgItem(kMatch), 10.0, kHalfPercent);
    // A match typed above the plan's ceiling is refused with the range, as
    // the entries' other percentages are, not cut to the ceiling unseen.
    if (auto* match = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kMatch))) match->m_spin.m_refuseOutside = TRUE;
    // Starts stand at even positions and untils at odd ones. The loop tells them apart by position
    // alone, so add new fields in pairs, start first.
    const std::pair<int, CSDate> dates[] = {{kRppStart, m_contrib.rpp.start},   {kRppUntil, m_contrib.rpp.until},
                                            {kRrspStart, m_contrib.rrsp.start}, {kRrspUntil, m_contrib.rrsp.until},
                                            {kRespStart, m_contrib.respStart},  {kRespUntil, m_contrib.respUntil},
                                            {kDpspStart, m_contrib.dpspStart},  {kDpspUntil, m_contrib.dpspUntil},
                                            {kTaxableStart, m_taxable.start},   {kTaxableUntil, m_taxable.until}};
    for (size_t i = 0; i < std::size(dates); ++i)
        if (auto* field = dynamic_cast<CSDateCtl*>(GetDlgItem(dates[i].first))) {
            field->m_yearOnly = TRUE;
            // The until fields also offer the deaths and the end of the plan.
            if (i % 2 == 1) field->m_startDateMode = FALSE;
            field->SetDate(dates[i].second, TRUE, FALSE);
        }
    if (auto* field = dynamic_cast<CSDateCtl*>(GetDlgItem(kBalanceDate))) field->SetDate(m_balanceDate, FALSE);
    // The order fixes the index of each template: UpdateTaxDeferredHeaders uses 0, 1 and 5,
    // UpdateTaxableHeader 5, and UpdateEmployerTexts 2 to 4 and 6 to 7.
    const int templateIds[8] = {kRppHeader,        kEmployerHeader,    kEmployerTexts[0],      kEmployerTexts[1],
                                kEmployerTexts[2], kInvestmentsHeader, kContributionLabels[0], kContributionLabels[1]};
    // The texts still hold their placeholders here. They must be saved before a header update
    // overwrites them, since later fills start from these copies.
    for (int i = 0; i < 8; ++i)
        if (CWnd* control = GetDlgItem(templateIds[i])) m_templates[i] = control->GetWindowText();
    FillBeneficiaries();
    const CAppConstants* constants = GetAppConstants();
    // This text serves as its own template and is replaced by the filled one. No copy is kept, so
    // it can be filled just once per window.
    if (CWnd* grant = GetDlgItem(kGrantText); grant && constants)
        grant->SetWindowText(FormatTemplate(grant->GetWindowText(),
                                            FormatPercent(constants->GetRespGrantPercent().Get(), 0),
                                            AmountToString(constants->GetRespGrantOnFirst().Get()),
                                            std::to_string(constants->GetRespMaxMatchAge()))
                                 .c_str());
}

// Rebuilds the list of children and selects the stored beneficiary, taking over the pointer and
// name of the selected child. Without a combo or a plan nothing changes.
void CAccountDtlDlg::FillBeneficiaries() {
    HWND combo = ::GetDlgItem(m_hWnd, kBeneficiary);
    CMoxDoc* doc = GetPlan();
    if (!combo || !doc) return;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const CDependentA& children = doc->GetDependents();
    // The entries follow the dependants' order.
    for (int i = 0; i < children.GetSize(); ++i)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(children.GetDependent(i)->GetName().c_str()));
    // No stored name selects the first child. A stored name that is not in the list gives a
    // negative result, and the method then returns with nothing selected and the stored name kept.
    LRESULT selected = m_contrib.beneficiaryName.empty()
                           ? 0
                           : ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(m_contrib.beneficiaryName.c_str()));
    if (children.GetSize() == 0 || selected < 0) return;
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // Remembered before it is overwritten, so that the test below can tell a child already stored
    // from one newly chosen.
    const CDependent* stored = m_contrib.beneficiary;
    m_contrib.beneficiary = children.GetDependent(static_cast<int>(selected));
    m_contrib.beneficiaryName = m_contrib.beneficiary->GetName();
    // An RESP that already pays for this child keeps the years it was given:
    // taking the child's whole RESP window here would store it over them at
    // OK though nobody touched a date. A child newly chosen brings that
    // window.
    if (m_contrib.beneficiary == stored) return;
    m_contrib.respStart = m_contrib.beneficiary->GetRespStartDate();
    m_contrib.respUntil = m_contrib.beneficiary->GetRespEndDate();
}

// Moves values between controls and members, in the direction given by the save flag. While the
// dialog initialises all entries take part; later just those of the current plan type, so the
// others keep their members untouched.
void CAccountDtlDlg::ExchangeContributions(CDataExchange* dx) {
    const BOOL save = dx->m_bSaveAndValidate;
    const bool all = m_initialising;
    const int type = m_planType;
    if (all || type == kPlanRppDefinedContribution || type == kPlanRppDefinedBenefit) {
        ExchangePlanned(dx, kRppControls, m_contrib.rpp, true);
        DDX_Amount(dx, kPensionAdjustment, m_contrib.pensionAdjustment, 0);
        DDX_Rate(dx, kPensionAdjustmentRate, m_contrib.pensionAdjustmentRate);
        // Cuts an amount above the ceiling and rewrites the field so that screen and member agree:
        // 5000 against a ceiling of 3500 becomes 3500. A ceiling of 0 means none.
        if (m_maxAmount > 0.0 && m_contrib.rpp.amount > m_maxAmount) {
            m_contrib.rpp.amount = m_maxAmount;
            SetAmountText(::GetDlgItem(m_hWnd, kRppAmount), m_contrib.rpp.amount, 0);
        }
    }
    // The employer entry is shared by the RRSP and the defined contribution plan, so both types
    // exchange it.
    if (all || type == kPlanRrsp || type == kPlanRppDefinedContribution) {
        DDX_Percent(dx, kMatch, m_contrib.match, 1);
        DDX_Radio(dx, kLimitPercentChoice, m_contrib.limitChoice);
        DDX_Amount(dx, kLimitDollars, m_contrib.limitDollars, 0);
        DDX_Percent(dx, kLimitPercent, m_contrib.limitPercent, 1);
        DDX_Percent(dx, kEmployerShare, m_contrib.employerShare, 1);
    }
    if (all || type == kPlanRrsp) {
        ExchangePlanned(dx, kRrspControls, m_contrib.rrsp, true);
        DDX_Check(dx, kSpousal, m_spousal);
        DDX_Check(dx, kMaximize, m_maximize);
    }
    if (all || type == kPlanResp) {
        // Taken before the combo is read, so that a change of child during this exchange can be
        // recognised below.
        std::string previous = m_contrib.beneficiaryName;
        HWND combo = ::GetDlgItem(m_hWnd, kBeneficiary);
        if (save && combo) {
            const LRESULT selected = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
            CMoxDoc* doc = GetPlan();
            if (selected >= 0 && doc) {
                // The combo position is used directly as the dependant's index. This holds while
                // the list is unsorted and filled in the dependants' order, as FillBeneficiaries
                // does.
                m_contrib.beneficiary = doc->GetDependents().GetDependent(static_cast<int>(selected));
                m_contrib.beneficiaryName = m_contrib.beneficiary ? m_contrib.beneficiary->GetName() : std::string();
            }
        } else if (combo && !m_contrib.beneficiaryName.empty()) {
            const LRESULT found = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(m_contrib.beneficiaryName.c_str()));
            // A name that is not in the list leaves the combo's present selection as it is.
            if (found >= 0) ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        }
        const bool sameName = previous == m_contrib.beneficiaryName;
        // For a child whose window is over, the amount and rate are set to zero and their fields
        // are not read. UpdateRespEnabling disables those fields in the same case.
        if (save && RespChildIsPast()) {
            m_contrib.respAmount = 0.0;
            m_contrib.respRate = RateSpec::FixedThousandths(0);
        } else {
            DDX_Amount(dx, kRespAmount, m_contrib.respAmount, 0);
            DDX_Rate(dx, kRespRate, m_contrib.respRate);
        }
        DDX_SDateYear(dx, kRespStart, m_contrib.respStart, TRUE);
        // The last argument is TRUE only when saving with the same child, whose window is already
        // over. On loading, or with a newly chosen child, it is FALSE as for the other until
        // fields.
        DDX_SDateLastYear(dx, kRespUntil, m_contrib.respUntil, save && sameName && RespChildIsPast() ? TRUE : FALSE);
        DDX_Percent(dx, kGrantPercent, m_contrib.grantPercent, 1);
        DDX_Amount(dx, kGrantFirstDollars, m_contrib.grantFirstDollars, 0);
    }
    if (all || type == kPlanDpsp) {
        DDX_Percent(dx, kDpspPercent, m_contrib.dpspPercent, 1);
        DDX_SDateYear(dx, kDpspStart, m_contrib.dpspStart, TRUE);
        DDX_SDateLastYear(dx, kDpspUntil, m_contrib.dpspUntil, FALSE);
    }
    // The taxable entries hold what was loaded for a taxable working account.
    // A type just chosen on the first entry is stored after this exchange,
    // which loads its source's values: read before, the entries would give
    // the defaults, and an until of today refused as past (a whole-years
    // saving until today's month has last run in December).
    if (all || !GetWorkingAccount()->IsTaxDeferred()) {
        DDX_Radio(dx, kOwnerYou, m_owner);
        // The savings an account makes count in whole years; one of an
        // older plan may not.
        ExchangePlanned(dx, kTaxableControls, m_taxable, m_source == nullptr || m_source->IsWholeYears());
    }
}

namespace {

// The source's dates set from start and until when either changed; false
// (the user told, the exchange failed) for a start after until (after the
// last year of a whole-years period).
void StoreDates(CDataExchange* dx, const CStrDateA* events, CFinObj& source, CSDate start, CSDate until, int startId,
                int untilId) {
    // For whole years the start is compared with the last year the period runs, not with the until
    // itself, which would let through a period whose last year lies before its start.
    if (MonthBefore(source.IsWholeYears() ? WholeYearsLastYear(until) : until, start, events))
        FailWith(dx, kDateOrderMessage, source.GetStartDate() == start ? untilId : startId);
    source.SetStartDate(start);
    source.SetEndDate(until);
}

// One differing date is enough. Unchanged dates let StoreTaxableValues skip both the order check
// and the resolving of overlaps.
bool DatesChanged(const CFinObj& source, CSDate start, CSDate until) {
    return !(source.GetStartDate() == start) || !(source.GetEndDate() == until);
}

}  // namespace

// Completes m_contrib with the values kept outside it, hands it to StoreContribution, then applies
// the outcome: adjusted child dates, a refusal shown at its field, or a renewed look at the
// sources.
void CAccountDtlDlg::StoreContributionValues(CDataExchange* dx) {
    if (!GetWorkingAccount() || m_source == nullptr) return;
    m_contrib.owner = OwnerKinds();
    m_contrib.salaryOwners = m_scratchKinds.OwnerBits();
    m_contrib.spousal = m_spousal != 0;
    m_contrib.maximize = m_maximize != 0;
    const ContributionStoreResult stored =
        StoreContribution(*GetWorkingAccount(), *m_source, m_contrib, GetPlanEvents());
    // The child's dates are taken back before the refusal is looked at, so the members hold them
    // even when the exchange then fails.
    if (stored.childStart) m_contrib.respStart = *stored.childStart;
    if (stored.childUntil) m_contrib.respUntil = *stored.childUntil;
    if (stored.refusal) {
        // Indexed by the numeric value of the refusal's field, so the order must match that
        // enumeration. A new field there needs its control here at the same position.
        static constexpr int kFieldIds[] = {kRppStart,  kRppUntil,   kRrspStart, kRrspUntil, kRespStart,
                                            kRespUntil, kRespAmount, kDpspStart, kDpspUntil};
        FailWith(dx, stored.refusal->message, kFieldIds[static_cast<int>(stored.refusal->field)], stored.refusal->fill);
    }
    // Not reached after a refusal, since FailWith does not return.
    if (stored.sourcesMoved) TakeSources();
}

void CAccountDtlDlg::StoreTaxableValues(CDataExchange* dx) {
    if (!GetWorkingAccount() || GetWorkingAccount()->IsTaxDeferred()) return;
    CAccount& account = *GetWorkingAccount();
    if (m_source) {
        const CFlagSet owner = m_owner == 0 ? EffKindsOwnerSelf() : m_owner == 1 ? EffKindsOwnerSpouse() : CFlagSet();
        // Compared first because a change of owner refreshes the sources and posts a reload, which
        // an unchanged owner does not need.
        if (!(account.GetOwnerKinds() == owner)) {
            account.UpdateOwnerKinds(owner);
            RefreshSources(true);
            PostReload();
        }
    }
    if (m_source) {
        if (DatesChanged(*m_source, m_taxable.start, m_taxable.until)) {
            // Dates in the wrong order end the store here, so overlaps with other sources are
            // resolved only for dates that were accepted.
            StoreDates(dx, GetPlanEvents(), *m_source, m_taxable.start, m_taxable.until, kTaxableStart, kTaxableUntil);
            account.ResolveSourceOverlaps(m_source);
        }
        if (CCappedAmt* amount = m_source->GetCappedAmt()) {
            // True when the stored form and the chosen one differ. A stored indexed amount with
            // choice 0 compares true with false, so the sources are replaced before the new value
            // is set.
            if ((amount->AsIndexedAmt() != nullptr) != (m_taxable.choice == 1)) account.ReplaceSources(m_source);
            if (m_taxable.choice == 1) {
                amount->SetToday(m_taxable.amount, m_taxable.rate, 0.0, 0.0);
                // The account's growth rate follows the rate of the contribution. A percent of
                // salary leaves it alone.
                account.SetGrowthRate(m_taxable.rate);
            } else {
                amount->SetPctOfSalary(m_taxable.percent, account.GetOwnerKinds());
            }
        }
    }
    if (m_investment) {
        m_investment->SetValue(m_balance);
        m_investment->SetValueDate(m_balanceDate);
        // A bank account has no question for the amount paid, as UpdatePanelControls hides it, so
        // its cost basis is the balance itself.
        m_investment->SetCostBasis(account.IsBankSavings() ? m_balance : m_paid);
    }
}

// Sets visibility, enabling and ranges of one panel from the members, not from the controls. After
// a user's change the members must first be read with UpdateData(TRUE).
void CAccountDtlDlg::UpdatePanelControls(int panel) {
    if (!m_hWnd) return;
    switch (panel) {
    case kAcctRppDefinedContribution:
    case kAcctRppDefinedBenefit:
        ShowPlannedForm(this, kRppControls, m_contrib.rpp.choice);
        Enable(this, kRppRate, m_contrib.rpp.choice == 1);
        SetSpin(GetDlgItem(kRppPercent), m_maxPercent, kHalfPercent);
        break;
    case kAcctEmployer:
        // An RRSP has no plan ceiling for the match, so the range is made very wide: 100.0 is
        // 10,000%. Other types stop at the percent limit loaded from the source.
        SetSpin(GetDlgItem(kMatch), m_planType == kPlanRrsp ? 100.0 : m_maxPercent, kHalfPercent);
        Show(this, kLimitPercent, m_contrib.limitChoice == 0);
        Show(this, kLimitPercentSign, m_contrib.limitChoice == 0);
        Show(this, kLimitDollars, m_contrib.limitChoice == 1);
        break;
    case kAcctRrsp:
        ShowPlannedForm(this, kRrspControls, m_contrib.rrsp.choice);
        SetSpin(GetDlgItem(kRrspPercent), m_rrspMaxPercent, kHalfPercent);
        // A maximised contribution needs neither a form, an amount nor a rate. The start and until
        // fields are not in the list and stay usable.
        for (int id : {kRrspPercentChoice, kRrspAmountChoice, kRrspRate, kRrspPercent, kRrspAmount})
            Enable(this, id, m_maximize == 0);
        break;
    case kAcctDpsp: SetSpin(GetDlgItem(kDpspPercent), m_dpspMaxPercent, kHalfPercent); break;
    case kAcctTaxable:
        ShowPlannedForm(this, kTaxableControls, m_taxable.choice);
        Enable(this, kTaxableRate, m_taxable.choice == 1);
        break;
    case kAcctBalance: {
        const bool bank = GetWorkingAccount() && GetWorkingAccount()->IsBankSavings();
        Show(this, kBalanceQuestion, bank);
        Show(this, kMarketValueQuestion, !bank);
        // The amount paid is asked only for accounts other than bank savings. StoreTaxableValues
        // uses the balance in its place for those.
        for (int id : kPaidControls) Show(this, id, !bank);
        break;
    }
    case kAcctResp: {
        const CAppConstants* constants = GetAppConstants();
        std::string text;
        // The text is replaced only when the entry could be loaded and formatted; otherwise the
        // control keeps what it shows.
        if (CWnd* limits = GetDlgItem(kRespLimitsText);
            limits && constants &&
            LoadDbFormat(text, kRespLimitsEntry, constants->GetDataDate(),
                         AmountToString(constants->GetRespAnnualLimit().Get()),
                         AmountToString(constants->GetRespLifetimeLimit().Get())))
            limits->SetWindowText(text.c_str());
        break;
    }
    default: break;
    }
}

namespace {

// The header styles' bold 14 and 12 points.
constexpr int kHeaderFont = 21;
constexpr int kSmallerHeaderFont = 15;

}  // namespace

// The pension plans' names make the longest headers: one that does not fit
// its bar at the header size takes the next size down.
void CAccountDtlDlg::FitHeader(int id) {
    auto* header = dynamic_cast<C3DStatic*>(GetDlgItem(id));
    if (!header) return;
    // Each call starts again from the larger size, so a short name that follows a long one gets
    // its full size back.
    header->m_font = GetToolkitFont(kHeaderFont);
    RECT bar{};
    ::GetClientRect(header->m_hWnd, &bar);
    HDC dc = ::GetDC(header->m_hWnd);
    SIZE size{};
    {
        // The inner block ends the font's selection before the device context is released.
        const CSelectedObject font(dc, header->m_font);
        const std::string& text = header->GetText();
        ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    ::ReleaseDC(header->m_hWnd, dc);
    // The margin counts on both sides: a text 190 wide with margins of 6 needs 202 and does not
    // fit a bar of 200. The smaller size is not measured again.
    if (size.cx + 2 * header->m_marginX > bar.right - bar.left) header->m_font = GetToolkitFont(kSmallerHeaderFont);
    header->Invalidate(TRUE);
}

void CAccountDtlDlg::UpdateTaxDeferredHeaders() {
    const CRegisteredContribution* registered = AsRegisteredContribution(m_source);
    // The name used when none of the tests below matches, as for an RRSP.
    uint32_t planName = 50058;
    if (dynamic_cast<const CRppDefinedContrib*>(m_source)) planName = 50067;
    if (dynamic_cast<const CRppDefinedBenefit*>(m_source)) planName = 50070;
    if (dynamic_cast<const CDpspContrib*>(m_source)) planName = 50061;
    if (registered && const_cast<CRegisteredContribution*>(registered)->AsResp()) planName = 50062;
    const std::string name = ResText(planName);
    // Fills from the saved template and not from the control's present text, so it can run again
    // whenever the source changes. FitHeader comes last because it measures the new text.
    const auto fill = [this](int id, const std::string& pattern, const std::string& text) {
        if (CWnd* control = GetDlgItem(id)) {
            control->SetWindowText(FormatTemplate(pattern, text).c_str());
            FitHeader(id);
        }
    };
    // With a DPSP source the employer and RPP headers keep their text; just the investments header
    // is filled.
    if (planName != 50061) {
        fill(kEmployerHeader, m_templates[1], name);
        fill(kRppHeader, m_templates[0], name + " " + ResText(kEmployee));
    }
    fill(kInvestmentsHeader, m_templates[5], name);
}

void CAccountDtlDlg::UpdateTaxableHeader() {
    // Other accounts keep the investments header they have. The tax-deferred ones get theirs from
    // UpdateTaxDeferredHeaders.
    if (GetWorkingAccount() && GetWorkingAccount()->IsInvestmentAccount())
        if (CWnd* header = GetDlgItem(kInvestmentsHeader))
            header->SetWindowText(FormatTemplate(m_templates[5], ResText(kTaxable)).c_str());
}

void CAccountDtlDlg::UpdateEmployerTexts() {
    const std::string whose = ResText(m_contributor == 1 ? kYourSpouses : kYour);
    for (int i = 0; i < 3; ++i)
        if (CWnd* text = GetDlgItem(kEmployerTexts[i]))
            text->SetWindowText(FormatTemplate(m_templates[2 + i], whose).c_str());
    // Whose contribution the RPP and RRSP panels ask for, starting a sentence.
    std::string owner = whose;
    // toupper is undefined for negative values, which a plain char above 127 may give, hence the
    // cast to unsigned char. An empty text has no first letter to change.
    if (!owner.empty()) owner[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(owner[0])));
    for (int i = 0; i < 2; ++i)
        if (CWnd* label = GetDlgItem(kContributionLabels[i]))
            label->SetWindowText(FormatTemplate(m_templates[6 + i], owner).c_str());
}

void CAccountDtlDlg::UpdateRespEnabling() {
    // Works from the beneficiary in the members, so the chosen child must have been read from the
    // combo first.
    const bool past = RespChildIsPast();
    for (int id : {kRespAmount, kRespRate, kRespStart, kRespUntil, kRespMore}) Enable(this, id, !past);
}

void CAccountDtlDlg::OnBeneficiaryChanged() {
    m_beneficiaryChanged = true;
    // The order matters: the first exchange reads the new child, the enabling then follows that
    // child, and the second exchange shows what changed, such as an amount set to zero for a child
    // whose window is over.
    UpdateData(TRUE);
    UpdateRespEnabling();
    UpdateData(FALSE);
}

void CAccountDtlDlg::OnLimits(int button) {
    // The limits dialog works on what the entries hold now.
    if (!UpdateData(TRUE)) return;
    // The limits dialog gets the edit's own working account, which is kept only after OK. Cancel
    // returns before KeepEdited.
    CDetailEdit<CAccount> edit(*GetWorkingAccount());
    CContribLimitsDlg dialog(&edit.Working(), this);
    dialog.SetAnchorRect(ControlScreenRect(*this, button));
    if (dialog.DoModal() != IDOK) return;
    edit.KeepEdited(TakeEditedAccount);
    // The sources are taken anew from the edited account before the rows, values and controls that
    // depend on them are refreshed.
    TakeSources();
    RefillRows(0);
    LoadGeneralValues(true);
    UpdatePanelControls(CurrentEntry());
}

void CAccountDtlDlg::OnMorePeriods(int button) {
    if (!UpdateData(TRUE)) return;
    // Unlike OnLimits, this dialog gets the working account itself, without a CDetailEdit in
    // between.
    CContribPeriodsDlg dialog(GetWorkingAccount(), this);
    dialog.SetAnchorRect(ControlScreenRect(*this, button));
    if (dialog.DoModal() != IDOK) return;
    TakeSources();
    // An account with a single balance skips the refilling of rows; its general values are still
    // loaded again.
    if (!GetWorkingAccount()->IsSingleBalance()) RefillRows(0);
    LoadGeneralValues(true);
}
