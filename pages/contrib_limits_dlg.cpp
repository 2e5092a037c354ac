/*
 * Shows the contribution limits that apply to one account and checks changes against what is
 * already planned. LoadValues copies the limits and the planned figures from the account into
 * members before the base class sets up the dialog. OnInitDialog then picks the section and the
 * pair of fields for the plan type, and DoDataExchange moves values between members and fields. On
 * saving, a changed limit passes through CheckLimitChange, and the resulting pair is applied to
 * the account.
 */
#include "pages/contrib_limits_dlg.h"

#include <cmath>

#include "core/app_constants.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "pages/model/account_entry.h"
#include "plan/account.h"
#include "plan/registered_contribution.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

constexpr uint32_t kDefinedContributionName = 50067;
constexpr uint32_t kDefinedBenefitName = 50070;

}  // namespace

CContribLimitsDlg::CContribLimitsDlg(CAccount* account, CWnd* parent)
    : CDetailDlg(kContribLimitsTemplate, parent), m_account(account) {
    static const ControlClassEntry controls[] = {
        {kRppTitle, RUNTIME_CLASS(C3DTxtHeader)},
        {8133, RUNTIME_CLASS(C3DTxtHeader)},
        {8134, RUNTIME_CLASS(C3DTxtHeader)},
        {kRppPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kDpspPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kRppDollars, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kDpspDollars, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRespAnnual, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRespLifetime, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kControlMapEnd, nullptr},
    };
    // These tables are static, so they outlive the constructor that passes their addresses to
    // Describe.
    static const PanelFrameRecord frames{1877, 1876};
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, 1878, MAKELONG(4, 4), 593},
                                      {kTabRowIsTab, 0, 0, nullptr, 1879, MAKELONG(4, 4), 594},
                                      {kTabRowIsTab, 0, 0, nullptr, 1880, MAKELONG(4, 4), 595},
                                      {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    // The form of the latest registered contribution, dollars or percent of salary, decides how
    // CheckLimitChange compares the limits. With no account or no such contribution, the percent
    // form is assumed.
    const CRegisteredContribution* latest = account ? account->GetLatestRegisteredSource() : nullptr;
    m_dollarForm = latest && !latest->IsPercentOfSalary();
    SetZoom(FALSE);
}

// Only these plan types have a limit pair to load and apply. An RESP, an account that is not
// tax-deferred and a null account are all turned away, so callers may use m_account freely after a
// true result.
bool CContribLimitsDlg::HasCombinedLimits() const {
    const int16_t type = m_account ? m_account->GetPlanType() : -1;
    return m_account && m_account->IsTaxDeferred() &&
           (type == kPlanRppDefinedContribution || type == kPlanRppDefinedBenefit || type == kPlanDpsp);
}

void CContribLimitsDlg::LoadValues() {
    // Everything is zeroed first, so an account without combined limits leaves zeros and not stale
    // figures.
    m_dollarLimit = m_percentLimit = m_plannedContribution = m_employerShare = 0.0;
    if (!HasCombinedLimits()) return;
    m_dollarLimit = m_account->GetCombinedDollarLimit().Get();
    m_percentLimit = m_account->GetCombinedPercentLimit().Get();
    m_plannedContribution = m_account->GetLargestContribution().Get();
    m_employerShare = m_account->GetLargestEmployerShare().Get();
}

BOOL CContribLimitsDlg::OnInitDialog() {
    // The flag and the values must be ready before the base call, since an exchange during setup
    // fills the fields from them. At that point m_percentId and m_dollarId still name the RPP
    // fields, which is why the first exchange fills the DPSP fields too.
    m_firstExchange = true;
    LoadValues();
    CDetailDlg::OnInitDialog();
    const int16_t type = m_account ? m_account->GetPlanType() : -1;
    if (type == kPlanDpsp) {
        m_percentId = kDpspPercent;
        m_dollarId = kDpspDollars;
    } else if (CWnd* title = GetDlgItem(kRppTitle)) {
        // The title's own text serves as the template, and the plan's name is filled into it.
        const uint32_t name = type == kPlanRppDefinedContribution ? kDefinedContributionName : kDefinedBenefitName;
        title->SetWindowText(FormatTemplate(title->GetWindowText(), ResText(name)).c_str());
    }
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(m_percentId))) {
        // The limit is held as a fraction: the range runs from 0 to 100 percent, and one step of
        // 0.005 is half a percent.
        spin->SetRange(0.0, 1.0);
        spin->SetStep(0.005);
    }
    // What the RESP section shows: this year's limits, which no account changes.
    if (const CAppConstants* constants = GetAppConstants()) {
        SetAmountText(::GetDlgItem(m_hWnd, kRespAnnual), constants->GetRespAnnualLimit().Get(), 0);
        SetAmountText(::GetDlgItem(m_hWnd, kRespLifetime), constants->GetRespLifetimeLimit().Get(), 0);
    }
    for (int id : {kRespAnnual, kRespLifetime})
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(FALSE);
    if (type == kPlanResp) {
        m_section = kRespSection;
    } else if (type == kPlanRppDefinedContribution || type == kPlanRppDefinedBenefit) {
        m_section = kRppSection;
    } else if (type == kPlanDpsp) {
        m_section = kDpspSection;
    }
    // Section 0 needs no move, and -1, an account with no section, must not be passed on.
    if (m_section > 0) GoToEntry(m_section);
    m_firstExchange = false;
    // The RESP fields are disabled and cannot take the focus, so it goes to OK there. Returning
    // FALSE keeps the dialog manager from moving it.
    if (CWnd* field = GetDlgItem(m_section == kRespSection ? IDOK : m_percentId)) field->SetFocus();
    return FALSE;
}

void CContribLimitsDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    const BOOL save = dx->m_bSaveAndValidate;
    if (m_firstExchange) {
        DDX_Percent(dx, kDpspPercent, m_percentLimit, 1);
        DDX_Percent(dx, kRppPercent, m_percentLimit, 1);
        DDX_Amount(dx, kDpspDollars, m_dollarLimit, 0);
        DDX_Amount(dx, kRppDollars, m_dollarLimit, 0);
    }
    if (m_section == kRppSection || m_section == kDpspSection || m_firstExchange) {
        // The exchange below overwrites both members when saving, so the old values are kept to
        // detect a change and to restore a refused one.
        const double previousPercent = m_percentLimit;
        const double previousDollars = m_dollarLimit;
        DDX_Percent(dx, m_percentId, m_percentLimit, 1);
        DDX_Amount(dx, m_dollarId, m_dollarLimit, 0);
        if (save && !m_firstExchange) {
            LimitChange change;
            change.percentChanged = m_percentLimit != previousPercent;
            change.dollarForm = m_dollarForm;
            change.percent = m_percentLimit;
            change.dollars = m_dollarLimit;
            change.planned = m_plannedContribution;
            change.employerShare = m_employerShare;
            const uint32_t message = CheckLimitChange(change);
            if (message != 0) {
                // Message 6132 refuses the dollar limit; the others refuse the percent. The text
                // filled in is the figure the limit collided with: the planned contribution as a
                // percent for 6134, the employer's share as a percent for 6135, otherwise the
                // planned contribution in dollars.
                const bool percentRefused = message != 6132;
                const std::string fill = message == 6134 ? FormatPercent(m_plannedContribution, 1)
                                         : message == 6135
                                             ? FormatPercent(m_employerShare, 1)
                                             : std::string("$").append(AmountToString(m_plannedContribution));
                MoxMessageBoxFmt(message, MB_OK | MB_ICONEXCLAMATION, FALSE, fill.c_str());
                // Only the refused limit goes back to its old value, in the member and in the
                // field, and the focus returns to that field.
                if (percentRefused) {
                    m_percentLimit = previousPercent;
                    SetPercentText(::GetDlgItem(m_hWnd, m_percentId), m_percentLimit, 1);
                } else {
                    m_dollarLimit = previousDollars;
                    SetAmountText(::GetDlgItem(m_hWnd, m_dollarId), m_dollarLimit, 0);
                }
                dx->PrepareEditCtrl(percentRefused ? m_percentId : m_dollarId);
                dx->Fail();
            }
        }
    }
    // Dollar limits are kept whole, with halves rounded away from zero: 1234.50 becomes 1235. This
    // comes before the account is updated, so the account receives the rounded figure.
    m_dollarLimit = std::round(m_dollarLimit);
    if (save && HasCombinedLimits()) m_account->ApplyCombinedLimits(m_dollarLimit, m_percentLimit, 1.0);
    m_firstExchange = false;
}
