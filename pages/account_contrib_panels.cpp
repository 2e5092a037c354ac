// The account dialog's contribution entries: the values of the working
// account's current source loaded into the entries and stored back, the
// entries' controls by their choices, the headers and texts, and the limits
// and periods dialogs run on the working account.

#include <algorithm>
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
#include "tax/tax_def_contrib.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

constexpr uint32_t kBeforeChildBorn = 50178;
constexpr uint32_t kAfterChildAge = 50179;
constexpr uint32_t kAfterRrspAge = 50213;
constexpr uint32_t kRespAboveLimit = 50197;
constexpr uint32_t kRespLimitsEntry = 136;
constexpr uint32_t kEmployee = 6949;
constexpr uint32_t kTaxable = 6779;
constexpr uint32_t kYour = 6814;
constexpr uint32_t kYourSpouses = 6815;
constexpr double kHalfPercent = 0.005;

CTaxDefContrib* TaxDefOf(CFinObj* source) { return dynamic_cast<CTaxDefContrib*>(source); }

bool IsRpp(const CFinObj* source) {
    return dynamic_cast<const CRppDefinedContrib*>(source) || dynamic_cast<const CRppDefinedBenefit*>(source);
}

void SetSpin(CWnd* control, double high, double step) {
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

// The exchange fails with the message, the focus on the control.
[[noreturn]] void FailWith(CDataExchange* dx, uint32_t message, int id, const std::string& fill = {}) {
    if (fill.empty()) {
        MoxMessageBox(message, MB_OK, -1);
    } else {
        MoxMessageBoxFmt(message, MB_OK, FALSE, fill.c_str());
    }
    dx->PrepareEditCtrl(id);
    dx->Fail();
}

}  // namespace

CFlagSet CAccountDtlDlg::OwnerKinds() const {
    return IsFirstPersonOwner(m_working->GetKinds()) ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
}

bool CAccountDtlDlg::RespChildIsPast() const { return m_beneficiary && m_beneficiary->GetRespEndDate() < TodaySDate(); }

void CAccountDtlDlg::SetDefaults() {
    const CSDate today = TodaySDate();
    const CSDate nextYear = today.PlusMonths(12);
    m_rppPercent = m_rppAmount = m_maxAmount = m_maxPercent = 0.0;
    m_pensionAdjustment = 0.0;
    m_match = m_limitPercent = m_limitDollars = m_employerShare = 0.0;
    m_rrspAmount = m_rrspPercent = 0.0;
    m_rrspMaxPercent = 1.0;
    m_dpspPercent = m_dpspMaxPercent = 0.0;
    m_taxableAmount = m_taxablePercent = 0.0;
    m_respAmount = m_grantPercent = m_grantFirstDollars = 0.0;
    m_limitAmount = m_limitPercentOfCap = 0.0;
    m_rppRate = m_pensionAdjustmentRate = m_rrspRate = m_taxableRate = RateSpec();
    m_respRate = RateSpec::FixedThousandths(0);
    m_rppChoice = m_limitChoice = m_rppKind = m_rrspChoice = m_spousal = m_maximize = m_taxableChoice = 0;
    m_rppStart = m_rrspStart = m_dpspStart = today;
    m_rppUntil = m_rrspUntil = m_dpspUntil = nextYear;
    m_respStart = today;
    m_respUntil = nextYear;
    CMoxDoc* doc = GetPlan();
    if (doc && doc->GetDependents().GetSize() > 0) {
        const CDependent* first = doc->GetDependents().GetDependent(0);
        m_respStart = first->GetRespStartDate();
        m_respUntil = first->GetRespEndDate();
    }
    m_beneficiary = nullptr;
    m_beneficiaryName.clear();
    const CFlagSet owner = m_working ? m_working->GetOwnerKinds() : CFlagSet();
    m_owner = IsFirstPersonOwner(owner) ? 0 : IsSpouseOwner(owner) ? 1 : 2;
    m_taxableStart = m_taxableUntil = today;
    m_balance = m_paid = 0.0;
    m_balanceDate = today;
}

void CAccountDtlDlg::LoadContributionValues() {
    if (!m_working || !m_working->IsTaxDeferred()) return;
    CRegisteredContribution* registered = AsRegisteredContribution(m_source);
    if (registered == nullptr) return;
    m_scratchKinds = m_source->GetKinds();
    const bool rpp = IsRpp(m_source);
    const bool dpsp = dynamic_cast<CDpspContrib*>(m_source) != nullptr;
    CRrspContribution* rrsp = registered->AsRrsp();
    CRespContribution* resp = registered->AsResp();
    if (rpp || dpsp) {
        m_limitPercentOfCap = registered->GetPercentLimit().Get();
        m_limitAmount = registered->GetDollarLimit().Get();
    }
    if (rpp) {
        if (registered->IsPercentOfSalary()) {
            m_rppPercent = registered->GetPercent().Get();
            m_rppChoice = 0;
        } else {
            m_rppAmount = registered->GetAmount().Get();
            m_rppRate = registered->GetIndexationRate();
            m_rppChoice = 1;
        }
        m_rppStart = m_source->GetStartDate();
        m_rppUntil = m_source->GetEndDate();
        m_maxAmount = m_limitAmount;
        m_maxPercent = m_limitPercentOfCap;
        if (const auto* benefit = dynamic_cast<const CRppDefinedBenefit*>(m_source)) {
            m_pensionAdjustment = benefit->GetPensionAdjustment().AmountToday().Get();
            m_pensionAdjustmentRate = benefit->GetPensionAdjustment().GetFirstRate();
        }
    }
    if (CMatchingContribution* matching = registered->AsMatching(); matching && !dpsp) {
        const CEmployerMatch* match = matching->GetEmployerMatch();
        const CEmployerGift* gift = matching->GetEmployerGift();
        const double percent = match ? match->GetMatchPercent().Get() : 0.0;
        const CIndexedAmt* capAmount = match ? match->GetMatchCap().AsIndexedAmt() : nullptr;
        if (resp) {
            m_grantPercent = percent;
            const double cap = capAmount ? capAmount->AmountToday().Get() : 0.0;
            m_grantFirstDollars = percent != 0.0 ? cap / percent : 0.0;
        } else {
            m_match = percent;
            m_employerShare = gift ? gift->GetPercent().Get() : 0.0;
            if (capAmount) {
                m_limitDollars = capAmount->AmountToday().Get();
                m_limitChoice = 1;
            } else if (match) {
                m_limitPercent = match->GetCapPercent().Get();
                m_limitChoice = 0;
            }
        }
    }
    m_rppKind = dynamic_cast<const CRppDefinedBenefit*>(m_source) ? 1 : 0;
    if (rrsp) {
        m_spousal = rrsp->IsSpousal() ? 1 : 0;
        m_maximize = rrsp->IsMaximised() ? 1 : 0;
        if (registered->IsPercentOfSalary()) {
            m_rrspPercent = registered->GetPercent().Get();
            m_rrspChoice = 0;
        } else {
            m_rrspAmount = registered->GetAmount().Get();
            m_rrspRate = registered->GetIndexationRate();
            m_rrspChoice = 1;
        }
        m_rrspStart = m_source->GetStartDate();
        m_rrspUntil = m_source->GetEndDate();
    }
    if (resp) {
        m_respAmount = registered->GetAmount().Get();
        m_respRate = registered->GetIndexationRate();
        m_beneficiary = resp->FindBeneficiary();
        m_beneficiaryName = resp->GetBeneficiaryName();
        if (m_beneficiary) {
            m_respStart = m_source->GetStartDate();
            m_respUntil = m_source->GetEndDate();
        }
    }
    if (dpsp) {
        CMatchingContribution* matching = registered->AsMatching();
        const CEmployerGift* gift = matching ? matching->GetEmployerGift() : nullptr;
        m_dpspPercent = gift ? gift->GetPercent().Get() : 0.0;
        m_dpspMaxPercent = m_limitPercentOfCap;
        m_dpspStart = m_source->GetStartDate();
        m_dpspUntil = m_source->GetEndDate();
    }
    m_rppAmount = std::min(m_rppAmount, m_limitAmount > 0.0 ? m_limitAmount : m_rppAmount);
}

void CAccountDtlDlg::LoadTaxableValues() {
    if (!m_working || m_working->IsTaxDeferred()) return;
    if (m_source) {
        m_taxableStart = m_source->GetStartDate();
        m_taxableUntil = m_source->GetEndDate();
        if (const CCappedAmt* amount = m_source->GetCappedAmt()) {
            if (const CIndexedAmt* indexed = amount->AsIndexedAmt()) {
                m_taxableAmount = indexed->AmountToday().Get();
                m_taxableRate = indexed->GetFirstRate();
                m_taxableChoice = 1;
            } else if (const CPctOfSalary* percent = amount->AsPctOfSalary()) {
                m_taxablePercent = percent->GetPercent().Get();
                m_taxableChoice = 0;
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
    SetSpin(GetDlgItem(kGrantPercent), 1.0, 0.01);
    SetSpin(GetDlgItem(kMatch), 10.0, kHalfPercent);
    const std::pair<int, CSDate> dates[] = {{kRppStart, m_rppStart},         {kRppUntil, m_rppUntil},
                                            {kRrspStart, m_rrspStart},       {kRrspUntil, m_rrspUntil},
                                            {kRespStart, m_respStart},       {kRespUntil, m_respUntil},
                                            {kDpspStart, m_dpspStart},       {kDpspUntil, m_dpspUntil},
                                            {kTaxableStart, m_taxableStart}, {kTaxableUntil, m_taxableUntil}};
    for (size_t i = 0; i < std::size(dates); ++i)
        if (auto* field = dynamic_cast<CSDateCtl*>(GetDlgItem(dates[i].first))) {
            field->m_yearOnly = TRUE;
            // The until fields also offer the deaths and the end of the plan.
            if (i % 2 == 1) field->m_startDateMode = FALSE;
            field->SetDate(dates[i].second, TRUE, FALSE);
        }
    if (auto* field = dynamic_cast<CSDateCtl*>(GetDlgItem(kBalanceDate))) field->SetDate(m_balanceDate, FALSE);
    const int templateIds[6] = {kRppHeader,        kEmployerHeader,   kEmployerTexts[0],
                                kEmployerTexts[1], kEmployerTexts[2], kInvestmentsHeader};
    for (int i = 0; i < 6; ++i)
        if (CWnd* control = GetDlgItem(templateIds[i])) m_templates[i] = control->GetWindowText();
    FillBeneficiaries();
    const CAppConstants* constants = GetAppConstants();
    if (CWnd* grant = GetDlgItem(kGrantText); grant && constants)
        grant->SetWindowText(FormatTemplate(grant->GetWindowText(),
                                            FormatPercent(constants->GetRespGrantPercent().Get(), 0),
                                            AmountToString(constants->GetRespGrantOnFirst().Get()),
                                            std::to_string(constants->GetRespMaxMatchAge()))
                                 .c_str());
}

void CAccountDtlDlg::FillBeneficiaries() {
    HWND combo = ::GetDlgItem(m_hWnd, kBeneficiary);
    CMoxDoc* doc = GetPlan();
    if (!combo || !doc) return;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const CDependentA& children = doc->GetDependents();
    // The entries follow the dependants' order.
    for (int i = 0; i < children.GetSize(); ++i)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(children.GetDependent(i)->GetName().c_str()));
    LRESULT selected = m_beneficiaryName.empty() ? 0
                                                 : ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                 reinterpret_cast<LPARAM>(m_beneficiaryName.c_str()));
    if (children.GetSize() == 0 || selected < 0) return;
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    m_beneficiary = children.GetDependent(static_cast<int>(selected));
    m_beneficiaryName = m_beneficiary->GetName();
    m_respStart = m_beneficiary->GetRespStartDate();
    m_respUntil = m_beneficiary->GetRespEndDate();
}

void CAccountDtlDlg::ExchangeContributions(CDataExchange* dx) {
    const BOOL save = dx->m_bSaveAndValidate;
    const bool all = m_initialising;
    const int type = m_planType;
    if (all || type == kPlanRppDefinedContribution || type == kPlanRppDefinedBenefit) {
        DDX_Radio(dx, kRppPercentChoice, m_rppChoice);
        DDX_Percent(dx, kRppPercent, m_rppPercent, 1);
        DDX_Amount(dx, kRppAmount, m_rppAmount, 0);
        DDX_Rate(dx, kRppRate, m_rppRate);
        DDX_SDateYear(dx, kRppStart, m_rppStart, TRUE);
        DDX_SDateYear(dx, kRppUntil, m_rppUntil, FALSE);
        DDX_Amount(dx, kPensionAdjustment, m_pensionAdjustment, 0);
        DDX_Rate(dx, kPensionAdjustmentRate, m_pensionAdjustmentRate);
        if (m_maxAmount > 0.0 && m_rppAmount > m_maxAmount) {
            m_rppAmount = m_maxAmount;
            SetAmountText(::GetDlgItem(m_hWnd, kRppAmount), m_rppAmount, 0);
        }
    }
    if (all || type == kPlanRrsp || type == kPlanRppDefinedContribution) {
        DDX_Percent(dx, kMatch, m_match, 1);
        DDX_Radio(dx, kLimitPercentChoice, m_limitChoice);
        DDX_Amount(dx, kLimitDollars, m_limitDollars, 0);
        DDX_Percent(dx, kLimitPercent, m_limitPercent, 1);
        DDX_Percent(dx, kEmployerShare, m_employerShare, 1);
    }
    if (all || type == kPlanRrsp) {
        DDX_Radio(dx, kRrspPercentChoice, m_rrspChoice);
        DDX_Percent(dx, kRrspPercent, m_rrspPercent, 1);
        DDX_Amount(dx, kRrspAmount, m_rrspAmount, 0);
        DDX_Rate(dx, kRrspRate, m_rrspRate);
        DDX_SDateYear(dx, kRrspStart, m_rrspStart, TRUE);
        DDX_SDateYear(dx, kRrspUntil, m_rrspUntil, FALSE);
        DDX_Check(dx, kSpousal, m_spousal);
        DDX_Check(dx, kMaximize, m_maximize);
    }
    if (all || type == kPlanResp) {
        std::string previous = m_beneficiaryName;
        HWND combo = ::GetDlgItem(m_hWnd, kBeneficiary);
        if (save && combo) {
            const LRESULT selected = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
            CMoxDoc* doc = GetPlan();
            if (selected >= 0 && doc) {
                m_beneficiary = doc->GetDependents().GetDependent(static_cast<int>(selected));
                m_beneficiaryName = m_beneficiary ? m_beneficiary->GetName() : std::string();
            }
        } else if (combo && !m_beneficiaryName.empty()) {
            const LRESULT found = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(m_beneficiaryName.c_str()));
            if (found >= 0) ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        }
        const bool sameName = previous == m_beneficiaryName;
        if (save && RespChildIsPast()) {
            m_respAmount = 0.0;
            m_respRate = RateSpec::FixedThousandths(0);
        } else {
            DDX_Amount(dx, kRespAmount, m_respAmount, 0);
            DDX_Rate(dx, kRespRate, m_respRate);
        }
        DDX_SDateYear(dx, kRespStart, m_respStart, TRUE);
        DDX_SDateYear(dx, kRespUntil, m_respUntil, save && sameName && RespChildIsPast() ? TRUE : FALSE);
        DDX_Percent(dx, kGrantPercent, m_grantPercent, 1);
        DDX_Amount(dx, kGrantFirstDollars, m_grantFirstDollars, 0);
    }
    if (all || type == kPlanDpsp) {
        DDX_Percent(dx, kDpspPercent, m_dpspPercent, 1);
        DDX_SDateYear(dx, kDpspStart, m_dpspStart, TRUE);
        DDX_SDateYear(dx, kDpspUntil, m_dpspUntil, FALSE);
    }
    // The taxable entries hold what was loaded for a taxable working account.
    // A type just chosen on the first entry is stored after this exchange,
    // which loads its source's values: read before, the entries would give
    // the defaults, and an until of today refused as past after January.
    if (all || !m_working->IsTaxDeferred()) {
        DDX_Radio(dx, kOwnerYou, m_owner);
        DDX_Radio(dx, kTaxablePercentChoice, m_taxableChoice);
        DDX_Rate(dx, kTaxableRate, m_taxableRate);
        DDX_Percent(dx, kTaxablePercent, m_taxablePercent, 1);
        DDX_Amount(dx, kTaxableAmount, m_taxableAmount, 0);
        DDX_SDateYear(dx, kTaxableStart, m_taxableStart, TRUE);
        DDX_SDateYear(dx, kTaxableUntil, m_taxableUntil, FALSE);
    }
}

namespace {

// The source's dates set from start and until when either changed; false
// (the user told, the exchange failed) for a start after until.
void StoreDates(CDataExchange* dx, const CStrDateA* events, CFinObj& source, CSDate start, CSDate until, int startId,
                int untilId) {
    if (MonthBefore(until, start, events))
        FailWith(dx, kDateOrderMessage, source.GetStartDate() == start ? untilId : startId);
    source.SetStartDate(start);
    source.SetEndDate(until);
}

bool DatesChanged(const CFinObj& source, CSDate start, CSDate until) {
    return !(source.GetStartDate() == start) || !(source.GetEndDate() == until);
}

}  // namespace

void CAccountDtlDlg::StoreContributionValues(CDataExchange* dx) {
    if (!m_working || !m_working->IsTaxDeferred() || m_source == nullptr) return;
    CAccount& account = *m_working;
    CRegisteredContribution* registered = AsRegisteredContribution(m_source);
    CTaxDefContrib* contribution = TaxDefOf(m_source);
    if (!registered || !contribution) return;
    const CFlagSet owner = OwnerKinds();
    const auto storeAmount = [&](int choice, double percent, double amount, const RateSpec& rate) {
        if (registered->IsPercentOfSalary() != (choice == 0)) account.ReplaceSources(m_source);
        // The source shown stays the account's only one.
        if (choice == 1) {
            contribution->SetIndexedAmount(amount, rate);
            account.SetGrowthRate(rate);
        } else {
            contribution->SetPercentOfSalary(percent, owner | m_scratchKinds.OwnerBits());
        }
    };
    if (IsRpp(m_source)) {
        storeAmount(m_rppChoice, m_rppPercent, m_rppAmount, m_rppRate);
        if (DatesChanged(*m_source, m_rppStart, m_rppUntil)) {
            StoreDates(dx, GetPlanEvents(), *m_source, m_rppStart, m_rppUntil, kRppStart, kRppUntil);
            account.ResolveSourceOverlaps(m_source);
        }
        if (auto* benefit = dynamic_cast<CRppDefinedBenefit*>(m_source)) {
            benefit->SetPensionAdjustment(m_pensionAdjustment);
            benefit->SetPensionAdjustmentRate(m_pensionAdjustmentRate);
            benefit->SetPensionAdjustmentStart(m_rppStart);
        }
    }
    CRrspContribution* rrsp = registered->AsRrsp();
    const bool resp = registered->AsResp() != nullptr;
    const bool matchingKind = rrsp || resp || dynamic_cast<CRppDefinedContrib*>(m_source);
    if (matchingKind && !resp) {
        const bool percentCap = m_limitChoice == 0;
        account.SetEmployerMatching(m_match, percentCap ? m_limitPercent : m_limitDollars, 0.0, 0.0, percentCap, owner,
                                    m_employerShare);
    } else if (resp) {
        account.SetEmployerMatching(m_grantPercent, m_grantFirstDollars * m_grantPercent, 0.0, 0.0, false, owner, 0.0);
    }
    if (rrsp) {
        const bool maximizeChanged = (m_maximize != 0) != rrsp->IsMaximised();
        if ((m_spousal != 0) != rrsp->IsSpousal() || maximizeChanged)
            for (CFinObj* source : account.GetSources())
                if (CRegisteredContribution* each = AsRegisteredContribution(source); each && each->AsRrsp()) {
                    each->AsRrsp()->SetSpousal(m_spousal != 0);
                    each->AsRrsp()->SetMaximise(m_maximize != 0);
                }
        storeAmount(m_rrspChoice, m_rrspPercent, m_rrspAmount, m_rrspRate);
        if (maximizeChanged || DatesChanged(*m_source, m_rrspStart, m_rrspUntil)) {
            if (MonthBefore(registered->GetLatestEnd(), m_rrspUntil, GetPlanEvents())) {
                const CAppConstants* constants = GetAppConstants();
                FailWith(dx, kAfterRrspAge, kRrspUntil,
                         std::to_string(constants ? constants->GetMinDistribution().firstAge : 0));
            }
            StoreDates(dx, GetPlanEvents(), *m_source, m_rrspStart, m_rrspUntil, kRrspStart, kRrspUntil);
            if (maximizeChanged) {
                account.ClampSourcePeriods(CSDate(), CSDate(), false);
            } else {
                account.ResolveSourceOverlaps(m_source);
            }
        }
        // Moving the periods may have deleted the source shown.
        TakeSources();
        return;
    }
    if (resp) {
        if (m_beneficiaryName == account.GetBeneficiaryName()) {
            if (DatesChanged(*m_source, m_respStart, m_respUntil) && m_beneficiary) {
                if (m_respStart < m_beneficiary->GetRespStartDate()) FailWith(dx, kBeforeChildBorn, kRespStart);
                if (m_respUntil > m_beneficiary->GetRespEndDate()) {
                    const CAppConstants* constants = GetAppConstants();
                    FailWith(dx, kAfterChildAge, kRespUntil,
                             std::to_string(constants ? constants->GetRespMaxContribAge() : 0));
                }
                StoreDates(dx, GetPlanEvents(), *m_source, m_respStart, m_respUntil, kRespStart, kRespUntil);
                account.ResolveSourceOverlaps(m_source);
            }
        } else {
            // Another child: the period becomes that child's, unchecked.
            account.SetBeneficiaryName(m_beneficiaryName);
            if (m_beneficiary) {
                m_respStart = m_beneficiary->GetRespStartDate();
                m_respUntil = m_beneficiary->GetRespEndDate();
                m_source->SetStartDate(m_respStart);
                m_source->SetEndDate(m_respUntil);
            }
        }
        if (m_respAmount > account.GetMaxContribution().Get()) {
            const CAppConstants* constants = GetAppConstants();
            FailWith(dx, kRespAboveLimit, kRespAmount,
                     AmountToString(constants ? constants->GetRespAnnualLimit().Get() : 0.0));
        }
        contribution->SetIndexedAmount(m_respAmount, m_respRate);
        account.SetGrowthRate(m_respRate);
    }
    if (dynamic_cast<CDpspContrib*>(m_source)) {
        if (CMatchingContribution* matching = registered->AsMatching(); matching && matching->GetEmployerGift())
            matching->GetEmployerGift()->SetPercent(m_dpspPercent);
        if (DatesChanged(*m_source, m_dpspStart, m_dpspUntil)) {
            StoreDates(dx, GetPlanEvents(), *m_source, m_dpspStart, m_dpspUntil, kDpspStart, kDpspUntil);
            account.ResolveSourceOverlaps(m_source);
        }
    }
}

void CAccountDtlDlg::StoreTaxableValues(CDataExchange* dx) {
    if (!m_working || m_working->IsTaxDeferred()) return;
    CAccount& account = *m_working;
    if (m_source) {
        const CFlagSet owner = m_owner == 0 ? EffKindsOwnerSelf() : m_owner == 1 ? EffKindsOwnerSpouse() : CFlagSet();
        if (!(account.GetOwnerKinds() == owner)) {
            account.UpdateOwnerKinds(owner);
            RefreshSources(true);
            PostReload();
        }
    }
    if (m_source) {
        if (DatesChanged(*m_source, m_taxableStart, m_taxableUntil)) {
            StoreDates(dx, GetPlanEvents(), *m_source, m_taxableStart, m_taxableUntil, kTaxableStart, kTaxableUntil);
            account.ResolveSourceOverlaps(m_source);
        }
        if (CCappedAmt* amount = m_source->GetCappedAmt()) {
            if ((amount->AsIndexedAmt() != nullptr) != (m_taxableChoice == 1)) account.ReplaceSources(m_source);
            if (m_taxableChoice == 1) {
                amount->SetToday(m_taxableAmount, m_taxableRate, 0.0, 0.0);
                account.SetGrowthRate(m_taxableRate);
            } else {
                amount->SetPctOfSalary(m_taxablePercent, account.GetOwnerKinds());
            }
        }
    }
    if (m_investment) {
        m_investment->SetValue(m_balance);
        m_investment->SetValueDate(m_balanceDate);
        m_investment->SetCostBasis(account.IsBankSavings() ? m_balance : m_paid);
    }
}

void CAccountDtlDlg::UpdatePanelControls(int panel) {
    if (!m_hWnd) return;
    switch (panel) {
    case kAcctRppDefinedContribution:
    case kAcctRppDefinedBenefit:
        Show(this, kRppPercent, m_rppChoice == 0);
        Show(this, kRppPercentSign, m_rppChoice == 0);
        Show(this, kRppAmount, m_rppChoice == 1);
        Enable(this, kRppRate, m_rppChoice == 1);
        SetSpin(GetDlgItem(kRppPercent), m_maxPercent, kHalfPercent);
        break;
    case kAcctEmployer:
        SetSpin(GetDlgItem(kMatch), m_planType == kPlanRrsp ? 100.0 : m_maxPercent, kHalfPercent);
        Show(this, kLimitPercent, m_limitChoice == 0);
        Show(this, kLimitPercentSign, m_limitChoice == 0);
        Show(this, kLimitDollars, m_limitChoice == 1);
        break;
    case kAcctRrsp:
        Show(this, kRrspPercent, m_rrspChoice == 0);
        Show(this, kRrspPercentSign, m_rrspChoice == 0);
        Show(this, kRrspAmount, m_rrspChoice == 1);
        SetSpin(GetDlgItem(kRrspPercent), m_rrspMaxPercent, kHalfPercent);
        for (int id : {kRrspPercentChoice, kRrspAmountChoice, kRrspRate, kRrspPercent, kRrspAmount})
            Enable(this, id, m_maximize == 0);
        break;
    case kAcctDpsp: SetSpin(GetDlgItem(kDpspPercent), m_dpspMaxPercent, kHalfPercent); break;
    case kAcctTaxable:
        Show(this, kTaxablePercent, m_taxableChoice == 0);
        Show(this, kTaxablePercentSign, m_taxableChoice == 0);
        Show(this, kTaxableAmount, m_taxableChoice == 1);
        Enable(this, kTaxableRate, m_taxableChoice == 1);
        break;
    case kAcctBalance: {
        const bool bank = m_working && m_working->IsBankSavings();
        Show(this, kBalanceQuestion, bank);
        Show(this, kMarketValueQuestion, !bank);
        for (int id : kPaidControls) Show(this, id, !bank);
        break;
    }
    case kAcctResp: {
        const CAppConstants* constants = GetAppConstants();
        std::string text;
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
    header->m_font = GetToolkitFont(kHeaderFont);
    RECT bar{};
    ::GetClientRect(header->m_hWnd, &bar);
    HDC dc = ::GetDC(header->m_hWnd);
    SIZE size{};
    {
        const CSelectedObject font(dc, header->m_font);
        const std::string& text = header->GetText();
        ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    ::ReleaseDC(header->m_hWnd, dc);
    if (size.cx + 2 * header->m_marginX > bar.right - bar.left) header->m_font = GetToolkitFont(kSmallerHeaderFont);
    header->Invalidate(TRUE);
}

void CAccountDtlDlg::UpdateTaxDeferredHeaders() {
    const CRegisteredContribution* registered = AsRegisteredContribution(m_source);
    uint32_t planName = 50058;
    if (dynamic_cast<const CRppDefinedContrib*>(m_source)) planName = 50067;
    if (dynamic_cast<const CRppDefinedBenefit*>(m_source)) planName = 50070;
    if (dynamic_cast<const CDpspContrib*>(m_source)) planName = 50061;
    if (registered && const_cast<CRegisteredContribution*>(registered)->AsResp()) planName = 50062;
    const std::string name = ResText(planName);
    const auto fill = [this](int id, const std::string& pattern, const std::string& text) {
        if (CWnd* control = GetDlgItem(id)) {
            control->SetWindowText(FormatTemplate(pattern, text).c_str());
            FitHeader(id);
        }
    };
    if (planName != 50061) {
        fill(kEmployerHeader, m_templates[1], name);
        fill(kRppHeader, m_templates[0], name + " " + ResText(kEmployee));
    }
    fill(kInvestmentsHeader, m_templates[5], name);
}

void CAccountDtlDlg::UpdateTaxableHeader() {
    if (m_working && m_working->IsInvestmentAccount())
        if (CWnd* header = GetDlgItem(kInvestmentsHeader))
            header->SetWindowText(FormatTemplate(m_templates[5], ResText(kTaxable)).c_str());
}

void CAccountDtlDlg::UpdateEmployerTexts() {
    const std::string whose = ResText(m_contributor == 1 ? kYourSpouses : kYour);
    for (int i = 0; i < 3; ++i)
        if (CWnd* text = GetDlgItem(kEmployerTexts[i]))
            text->SetWindowText(FormatTemplate(m_templates[2 + i], whose).c_str());
}

void CAccountDtlDlg::UpdateRespEnabling() {
    const bool past = RespChildIsPast();
    for (int id : {kRespAmount, kRespRate, kRespStart, kRespUntil, kRespMore}) Enable(this, id, !past);
}

void CAccountDtlDlg::OnBeneficiaryChanged() {
    m_beneficiaryChanged = true;
    UpdateData(TRUE);
    UpdateRespEnabling();
    UpdateData(FALSE);
}

void CAccountDtlDlg::OnLimits(int button) {
    // The limits dialog works on what the entries hold now.
    if (!UpdateData(TRUE)) return;
    auto copy = std::make_unique<CAccount>(*m_working);
    CContribLimitsDlg dialog(copy.get(), this);
    RECT from{};
    if (CWnd* control = GetDlgItem(button)) control->GetWindowRect(&from);
    dialog.SetAnchorRect(from);
    if (dialog.DoModal() != IDOK) return;
    // The working account stays the one the investments register lists.
    m_working->CopyFrom(*copy);
    m_working->CopyPartsFrom(*copy);
    TakeSources();
    RefillRows(0);
    LoadGeneralValues(true);
    UpdatePanelControls(CurrentEntry());
}

void CAccountDtlDlg::OnMorePeriods(int button) {
    if (!UpdateData(TRUE)) return;
    CContribPeriodsDlg dialog(m_working.get(), this);
    RECT from{};
    if (CWnd* control = GetDlgItem(button)) control->GetWindowRect(&from);
    dialog.SetAnchorRect(from);
    if (dialog.DoModal() != IDOK) return;
    TakeSources();
    if (!m_working->IsSingleBalance()) RefillRows(0);
    LoadGeneralValues(true);
}
