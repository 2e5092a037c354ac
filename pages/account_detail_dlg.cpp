/*
 * Runs the account detail dialog, a set of entries (panels) through which one account is created
 * or edited on a working copy. The constructor copies the given account or makes a new one, and
 * the dialog's members are loaded from that copy. Each saving exchange reads the controls into the
 * members, and StorePanel then writes only the current entry's members to the copy. A changed
 * type, plan type or owner also renews the copy's contribution sources and posts a reload.
 * Holdings bypass this path, since the register's rows write straight to their holdings. The
 * plan's own account list changes only in OnOK, which hands over the finished copy.
 */
#include "pages/account_detail_dlg.h"

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/model/register_columns.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/account_holding_dialogs.h"
#include "pages/model/account_entry.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "plan/registered_contribution.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CAccountDtlDlg, CFORegDtlDlg)

namespace {

using namespace account_detail_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr uint32_t kAccountDefaultName = 6956;
constexpr uint32_t kEmptyName = 6957;
constexpr uint32_t kRespWithoutChildren = 50224;
// The order of these names is the order of the list's rows. PlanTypeListIndex and
// PlanTypeOfListIndex translate between a row and a plan type, so a row added or moved here has to
// be matched there.
constexpr uint32_t kPlanTypeNames[4] = {50069, 50071, 50072, 50075};
// Bar states, creating (low word) and editing (high word).
// The investments register's columns.
constexpr int kHoldingName = 1;
constexpr int kHoldingClass = 2;
constexpr int kHoldingValue = 3;

// The investments register's rows keep their holding's address (the
// register's rows are named as generators).
CInvestment* HoldingOf(CEffGen* row) { return dynamic_cast<CInvestment*>(reinterpret_cast<CModelObj*>(row)); }

AccountShape ShapeOf(const CAccount* account) {
    return account ? AccountShape{account->GetAccountType(), account->GetPlanType()} : AccountShape{};
}

}  // namespace

// The order matters: the working copy must exist before TakeSources, DefineHoldingsRegister and
// LoadGeneralValues, which all read from it. There is no window yet, so the values go to the
// members only, and OnInitDialog brings them to the controls.
CAccountDtlDlg::CAccountDtlDlg(CAccount* account, CWnd* parent) : CFORegDtlDlg(kAccountDetailTemplate, parent) {
    DescribeEntries();
    SetMode(account ? kDetailModeEdit : kDetailModeNew);
    if (account) {
        m_edit = CDetailEdit<CAccount>(*account);
        // The copy's own sources: the plan keeps its past ones until OK.
        if (!account->IsResp()) GetWorkingAccount()->PruneExpiredSources();
    } else {
        m_edit = CDetailEdit<CAccount>(NewAccount(GetPlan()));
    }
    // Taken after the pruning, so that m_source is chosen from the sources that are left.
    TakeSources();
    DefineHoldingsRegister();
    LoadGeneralValues(false);
}

// The tables are static because Describe gets their addresses, which have to outlive this call.
// The control map closes with the kControlMapEnd row and the panel table with an empty one, so new
// rows go before those.
void CAccountDtlDlg::DescribeEntries() {
    static const ControlClassEntry controls[] = {
        {kPlanDescription, RUNTIME_CLASS(C3DTxtInfo)},
        {kRppHeader, RUNTIME_CLASS(C3DTxtHeader)},
        {kEmployerHeader, RUNTIME_CLASS(C3DTxtHeader)},
        {2338, RUNTIME_CLASS(C3DTxtHeader)},
        {2397, RUNTIME_CLASS(C3DTxtHeader)},
        {2433, RUNTIME_CLASS(C3DTxtHeader)},
        {2339, RUNTIME_CLASS(C3DTxtHeader)},
        {2419, RUNTIME_CLASS(C3DTxtHeader)},
        {kInvestmentsHeader, RUNTIME_CLASS(C3DTxtHeader)},
        {2444, RUNTIME_CLASS(C3DTxtHeader)},
        {2445, RUNTIME_CLASS(C3DTxtHeader)},
        {2446, RUNTIME_CLASS(C3DTxtHeader)},
        {2447, RUNTIME_CLASS(C3DTxtHeader)},
        {kRppRate, RUNTIME_CLASS(CRateCtl)},
        {kPensionAdjustmentRate, RUNTIME_CLASS(CRateCtl)},
        {kRrspRate, RUNTIME_CLASS(CRateCtl)},
        {kRespRate, RUNTIME_CLASS(CRateCtl)},
        {kTaxableRate, RUNTIME_CLASS(CRateCtl)},
        {kRppPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kLimitPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kEmployerShare, RUNTIME_CLASS(C3DSpinPercent)},
        {kRrspPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kGrantPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kDpspPercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kTaxablePercent, RUNTIME_CLASS(C3DSpinPercent)},
        {kMatch, RUNTIME_CLASS(C3DSpinBigPct)},
        {kRppAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kPensionAdjustment, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kLimitDollars, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRrspAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRespAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kGrantFirstDollars, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kTaxableAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kBalance, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kAmountPaid, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRppStart, RUNTIME_CLASS(CSDateCtl)},
        {kRppUntil, RUNTIME_CLASS(CSDateCtl)},
        {kRrspStart, RUNTIME_CLASS(CSDateCtl)},
        {kRrspUntil, RUNTIME_CLASS(CSDateCtl)},
        {kRespStart, RUNTIME_CLASS(CSDateCtl)},
        {kRespUntil, RUNTIME_CLASS(CSDateCtl)},
        {kDpspStart, RUNTIME_CLASS(CSDateCtl)},
        {kDpspUntil, RUNTIME_CLASS(CSDateCtl)},
        {kTaxableStart, RUNTIME_CLASS(CSDateCtl)},
        {kTaxableUntil, RUNTIME_CLASS(CSDateCtl)},
        {kBalanceDate, RUNTIME_CLASS(CSDateCtl)},
        {kEmployerTexts[0], RUNTIME_CLASS(C3DTxtInfo)},
        {kEmployerTexts[2], RUNTIME_CLASS(C3DTxtInstr)},
        {kRespLimitsText, RUNTIME_CLASS(C3DTxtInstr)},
        {2402, RUNTIME_CLASS(C3DFrmNorm)},
        {11012, RUNTIME_CLASS(C3DFrmNorm)},
        {8331, RUNTIME_CLASS(C3DFrmNorm)},
        {2323, RUNTIME_CLASS(C3DFrmNorm)},
        {1021, RUNTIME_CLASS(C3DFrmNorm)},
        {kHoldingsList, nullptr},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kAccountDisplayFrame, kAccountVisibleFrame};
    // Two rows carry 2275 and differ only in their bar and last number, so neither is a stray
    // duplicate to be removed.
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, 2262, kFirstEntryBar, 0x702C1},
                                      {kTabRowIsTab, 0, 0, nullptr, 2263, kMiddleEntryBar, 0x702C2},
                                      {kTabRowIsTab, 0, 0, nullptr, 2275, kMiddleEntryBar, 0xFA8A},
                                      {kTabRowIsTab, 0, 0, nullptr, 2275, kLastEntryBar, 0xFA9E},
                                      {kTabRowIsTab, 0, 0, nullptr, 2259, kMiddleEntryBar, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, 2319, kMiddleEntryBar, 0xFA1C},
                                      {kTabRowIsTab, 0, 0, nullptr, 2291, kMiddleEntryBar, 0xFAE4},
                                      {kTabRowIsTab, 0, 0, nullptr, 2309, kMiddleEntryBar, 0x702C3},
                                      {kTabRowIsTab, 0, 0, nullptr, 2274, kLastEntryBar, 0x702C4},
                                      {kTabRowIsTab, 0, 0, nullptr, 2270, kLastEntryBar, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, 2276, kMiddleEntryBar, 0xFA80},
                                      {kTabRowIsTab, 0, 0, nullptr, 2281, kMiddleEntryBar, 0xFA2C},
                                      {kTabRowIsTab, 0, 0, nullptr, 2267, kMiddleEntryBar, 0xFA3C},
                                      {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
}

// Makes the account that a new dialog edits: tax-deferred, plan type 0, owned by the first person.
// It is not added to the plan here, so a cancelled dialog leaves nothing behind in the account
// list.
std::unique_ptr<CAccount> CAccountDtlDlg::NewAccount(CMoxDoc* doc) {
    // Tells DefaultAccountName whether a name is in use. Without a plan no name is taken, and
    // empty slots in the list are skipped.
    const auto taken = [doc](const std::string& name) {
        if (doc == nullptr) return false;
        CAccountA& accounts = doc->GetAccountList();
        for (int i = 0; i < accounts.GetSize(); ++i)
            if (const CAccount* other = accounts.GetAccount(i); other && other->GetName() == name) return true;
        return false;
    };
    auto account = std::make_unique<CAccount>(DefaultAccountName(ResText(kAccountDefaultName), taken));
    account->SetAccountType(CAccount::kTaxDeferred);
    account->SetPlanType(0);
    // The owner first, so that the contribution is made for the first person.
    account->UpdateOwnerKinds(EffKindsOwnerSelf());
    // Comes last because the contribution is built from the account's type, plan type and owner as
    // they stand at this point.
    account->RebuildContribution();
    return account;
}

void CAccountDtlDlg::DefineHoldingsRegister() {
    SetRegisterCount(1);
    // The register gets the address of the working copy's own holding list, so its edits stay out
    // of the plan until OK.
    DefineRegister(0, kAcctInvestments, 3, kHoldingsList, &GetWorkingAccount()->GetHoldingList(), CFlagSet(), -1);
    DefineColumn(0, kHoldingName, 2277, kTextColumn);
    DefineColumn(0, kHoldingClass, 2278, register_column::kDropDown);
    DefineColumn(0, kHoldingValue, 2279, register_column::kAmount);
}

CAccountDtlDlg::~CAccountDtlDlg() = default;

bool CAccountDtlDlg::IsNew() const { return GetMode() == kDetailModeNew; }

// Both are plain pointers into the working account. They have to be taken again whenever its
// sources are rebuilt, as RefreshSources does, or they may point at objects that are gone.
void CAccountDtlDlg::TakeSources() {
    m_source = GetWorkingAccount() ? GetWorkingAccount()->GetLatestSource() : nullptr;
    m_investment = GetWorkingAccount() ? GetWorkingAccount()->FindInvestment() : nullptr;
}

// Fills the members from the working account, with the contributor as 0 for the first person and 1
// otherwise. SetDefaults runs before the two loaders, the same order as in RefreshSources. The
// controls are written only on request and only once the window exists.
void CAccountDtlDlg::LoadGeneralValues(bool update) {
    if (GetWorkingAccount()) {
        m_typeChoice = GetWorkingAccount()->GetAccountType();
        m_name = GetWorkingAccount()->GetName();
        m_contributor = IsFirstPersonOwner(GetWorkingAccount()->GetKinds()) ? 0 : 1;
        m_planType = GetWorkingAccount()->GetPlanType();
    } else {
        m_name.clear();
        m_typeChoice = m_contributor = m_planType = 0;
    }
    SetDefaults();
    LoadContributionValues();
    LoadTaxableValues();
    if (update && m_hWnd) UpdateData(FALSE);
}

// Fills the list and the texts before the exchange that shows the members, then sets up the
// general entry. It returns FALSE because FocusFirstControl has already placed the focus, and TRUE
// would let Windows move it to the default control.
BOOL CAccountDtlDlg::OnInitDialog() {
    m_initialising = true;
    CFORegDtlDlg::OnInitDialog();
    SetTitleFromString(IsNew() ? kAddNewCaption : kEditCaption);
    FillPlanTypeList();
    SetUpContributionControls();
    if (CWnd* total = GetDlgItem(kHoldingsTotal)) total->SetWindowText("");
    UpdateHoldingsTotal();
    if (GetWorkingAccount()->IsTaxDeferred()) {
        UpdateTaxDeferredHeaders();
        ShowPlanDescription();
    } else {
        UpdateTaxableHeader();
    }
    UpdateEmployerTexts();
    // Set a second time because any loading exchange clears the flag at its end, including one run
    // by the base's OnInitDialog. With the flag set, the RPP kind buttons are loaded even when the
    // plan type is not an RPP.
    m_initialising = true;
    UpdateData(FALSE);
    m_initialising = false;
    EnablePanel(kAcctGeneral);
    UpdatePanelControls(kAcctGeneral);
    FocusFirstControl();
    return FALSE;
}

void CAccountDtlDlg::FillPlanTypeList() {
    HWND list = ::GetDlgItem(m_hWnd, kPlanTypeList);
    if (!list) return;
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    // The rows must stay in the order they are added, since the selection is read back as an
    // index. A sorting list box would break the link between row and plan type.
    for (uint32_t id : kPlanTypeNames)
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ResText(id).c_str()));
    ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(PlanTypeListIndex(static_cast<int16_t>(m_planType))), 0);
}

// Uses the member and not the account's plan type, so the text also fits a choice that has not
// been stored yet.
void CAccountDtlDlg::ShowPlanDescription() {
    if (CWnd* text = GetDlgItem(kPlanDescription))
        text->SetWindowText(ResText(PlanDescriptionId(static_cast<int16_t>(m_planType))).c_str());
}

// Moves values between controls and members, and when saving also checks them and stores the
// current entry in the working account. The checks come before StorePanel, so a refused value does
// not reach the account.
void CAccountDtlDlg::DoDataExchange(CDataExchange* dx) {
    CFORegDtlDlg::DoDataExchange(dx);
    if (!GetWorkingAccount()) return;
    const BOOL save = dx->m_bSaveAndValidate;
    DDX_Text(dx, kName, m_name);
    DDX_Radio(dx, kTypeButtons[0], m_typeChoice);
    DDX_Radio(dx, kYou, m_contributor);
    if (HWND list = dx->PrepareCtrl(kPlanTypeList)) {
        if (save) {
            const LRESULT index = ::SendMessage(list, LB_GETCURSEL, 0, 0);
            // The row alone does not settle the plan type: the RPP kind goes in too, where 1 means
            // defined benefit as in StorePanel. The kind's buttons are exchanged further down, so
            // the kind used here is the one known before this exchange. With no row selected the
            // index is negative and the plan type stays as it was.
            if (index >= 0) m_planType = PlanTypeOfListIndex(static_cast<int>(index), m_rppKind == 1);
        } else {
            ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(PlanTypeListIndex(static_cast<int16_t>(m_planType))),
                          0);
        }
    }
    // An RESP needs at least one dependent in the plan, and having no plan counts as having none.
    // The description is updated before the message, so that it matches the row the user has just
    // picked. PrepareCtrl names the list as the control at fault before Fail.
    if (save && m_planType == kPlanResp) {
        CMoxDoc* doc = GetPlan();
        if (doc == nullptr || doc->GetDependents().GetSize() == 0) {
            ShowPlanDescription();
            MoxMessageBox(kRespWithoutChildren, MB_OK, -1);
            dx->PrepareCtrl(kPlanTypeList);
            dx->Fail();
        }
    }
    // Outside initialisation the buttons are exchanged only for the two RPP plan types, so with
    // another plan type m_rppKind keeps its last value.
    if (m_initialising || m_planType == kPlanRppDefinedContribution || m_planType == kPlanRppDefinedBenefit)
        DDX_Radio(dx, kDefinedContribution, m_rppKind);
    ExchangeContributions(dx);
    DDX_Amount(dx, kBalance, m_balance, 0);
    DDX_SDate(dx, kBalanceDate, m_balanceDate, FALSE, TRUE);
    DDX_Amount(dx, kAmountPaid, m_paid, 0);
    // Loading ends here; the name check and the storing below apply to saving only.
    if (!save) {
        m_initialising = false;
        return;
    }
    // Trimmed before the test, so a name with nothing left after trimming is refused like an empty
    // one.
    m_name = TrimAccountName(m_name);
    if (m_name.empty()) {
        MoxMessageBox(kEmptyName, MB_OK, -1);
        dx->PrepareEditCtrl(kName);
        dx->Fail();
    }
    StorePanel(dx);
    UpdatePanelControls(CurrentEntry());
    m_initialising = false;
}

// Writes the members of the current entry, and no others, to the working account. Values are
// compared first where a change has side effects, because RefreshSources can throw away sources,
// which must not happen on every exchange.
void CAccountDtlDlg::StorePanel(CDataExchange* dx) {
    CAccount& account = *GetWorkingAccount();
    switch (CurrentEntry()) {
    case kAcctGeneral: {
        if (account.GetName() != m_name) account.SetName(m_name);
        const int16_t before = account.GetAccountType();
        if (m_typeChoice != before) {
            account.SetAccountType(static_cast<int16_t>(m_typeChoice));
            // Crossing means that exactly one of the old and new types is tax-deferred, and that
            // both lie in the low range tested here. Only then are the sources deleted and made
            // anew. A new choice of 3, for example, fails the range test, so even coming from a
            // tax-deferred account it takes the gentler RebuildContribution way.
            const bool crossed = (before == CAccount::kTaxDeferred) != (m_typeChoice == CAccount::kTaxDeferred) &&
                                 (before <= CAccount::kInvestmentAccount && m_typeChoice <= 1);
            RefreshSources(crossed);
            PostReload();
        }
        break;
    }
    case kAcctPlanType: {
        bool changed = false;
        if (m_planType != account.GetPlanType()) {
            account.SetPlanType(static_cast<int16_t>(m_planType));
            const bool resp = m_planType == kPlanResp;
            // Cleared before RefreshSources below, so that the contribution is created for an RESP
            // without an owner.
            if (resp) account.UpdateOwnerKinds(CFlagSet());
            // The owners offered again by the entry's own rule: an RESP
            // has none, and no plan type offers a person the plan lacks.
            EnablePanel(kAcctPlanType);
            changed = true;
        }
        if (!account.IsResp()) {
            const bool firstPerson = IsFirstPersonOwner(account.GetKinds());
            // Acts only when the button and the stored owner disagree: with m_contributor at 1 and
            // the first person as owner, false differs from true and the spouse becomes the owner.
            if ((m_contributor == 0) != firstPerson) {
                account.UpdateOwnerKinds(m_contributor == 0 ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
                changed = true;
            }
        }
        // A new plan type and a new owner in the same exchange share one rebuild, run after both
        // are set.
        if (changed) {
            RefreshSources(true);
            PostReload();
        }
        break;
    }
    case kAcctRppKind: {
        const int16_t type = m_rppKind == 1 ? kPlanRppDefinedBenefit : kPlanRppDefinedContribution;
        if (type != account.GetPlanType()) {
            account.SetPlanType(type);
            // Keeps the member in step with the account, since the plan type list and the RPP test
            // in DoDataExchange both go by m_planType.
            m_planType = type;
            RefreshSources(true);
            PostReload();
        }
        break;
    }
    case kAcctTaxable:
    case kAcctBalance: StoreTaxableValues(dx); break;
    // Nothing is left to store here, because StoreRow has already written the rows to their
    // holdings.
    case kAcctInvestments: break;
    default: StoreContributionValues(dx); break;
    }
}

// Brings the sources into line with a changed account, then reloads the members and texts that
// depend on them. With rebuild the old sources are dropped for one new contribution; without it
// the account adjusts what it has and the pointers are taken again. The type, plan type and owner
// must be set before the call.
void CAccountDtlDlg::RefreshSources(bool rebuild) {
    CAccount& account = *GetWorkingAccount();
    if (rebuild) {
        account.DeleteSources();
        // Assigned straight after the deletion, because m_source still refers to a source from
        // before it.
        m_source = account.CreateContribution(true);
        account.RetargetInvestments();
        m_investment = nullptr;
    } else {
        account.RebuildContribution();
        TakeSources();
    }
    SetDefaults();
    if (account.IsTaxDeferred()) {
        LoadContributionValues();
        ShowPlanDescription();
        UpdateTaxDeferredHeaders();
        UpdateEmployerTexts();
    } else {
        LoadTaxableValues();
        UpdateTaxableHeader();
    }
}

// Posted and not sent, because StorePanel calls this in the middle of an exchange. The reload then
// waits in the queue until the running exchange has finished with the controls. Without a window
// there is nothing to reload.
void CAccountDtlDlg::PostReload() {
    if (m_hWnd) PostMessage(WM_COMMAND, MAKEWPARAM(0, kDetailReloadCode), 0);
}

// The entry left stores first: a changed type or plan type decides the way.
BOOL CAccountDtlDlg::NextPanel() {
    if (!UpdateData(TRUE)) return FALSE;
    // A negative result means that no entry follows for this type and plan type, and the dialog
    // stays where it is.
    const int next = NextAccountPanel(CurrentEntry(), ShapeOf(GetWorkingAccount()));
    return next >= 0 ? ShowEntry(next) : FALSE;
}

BOOL CAccountDtlDlg::PreviousPanel() {
    if (!UpdateData(TRUE)) return FALSE;
    const int previous = PreviousAccountPanel(CurrentEntry(), ShapeOf(GetWorkingAccount()));
    return previous >= 0 ? ShowEntry(previous) : FALSE;
}

// Ignores calls made before the window exists or while no entry is current. The enabling comes
// before the update of the controls, as in OnInitDialog.
void CAccountDtlDlg::OnEntryShown() {
    if (!m_hWnd || CurrentEntry() < 0) return;
    EnablePanel(CurrentEntry());
    UpdatePanelControls(CurrentEntry());
}

// Sets which controls of an entry can be used. For a new account the choices follow the people the
// plan offers; for an existing one only the stored type, contributor or owner stays enabled, so
// these cannot be switched. It reads the working account and not the members, so a change has to
// be stored before this is called.
void CAccountDtlDlg::EnablePanel(int panel) {
    CMoxDoc* doc = GetPlan();
    const CSDate today = TodaySDate();
    // A spouse whose retirement date is today still counts as working; only an earlier date ends
    // it.
    const bool spouseWorking = doc && doc->GetInfo().HasSpouse() && !(doc->GetInfo().GetSpouseRetireDate() < today);
    const AccountOwners owners = doc ? NewAccountOwners(doc->GetInfo(), today) : AccountOwners{};
    const bool youAlive = owners.you;
    const bool spouseAlive = owners.spouse;
    const auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    const bool resp = GetWorkingAccount()->IsResp();
    const bool firstPerson = IsFirstPersonOwner(GetWorkingAccount()->GetKinds());
    switch (panel) {
    case kAcctGeneral:
        // Of the five type buttons only the account's own stays enabled. For a new account they
        // are left as they are.
        if (!IsNew())
            for (int i = 0; i < 5; ++i) enable(kTypeButtons[i], i == GetWorkingAccount()->GetAccountType());
        break;
    case kAcctPlanType:
        if (IsNew()) {
            enable(kSpouse, spouseAlive && !resp);
            enable(kYou, youAlive && !resp);
        } else {
            enable(kYou, !resp && firstPerson);
            enable(kSpouse, !resp && !firstPerson);
            enable(kPlanTypeList, false);
        }
        break;
    case kAcctRppDefinedContribution:
    case kAcctRppDefinedBenefit: {
        // Both RPP kinds share these controls, so each call has to show one group and hide the
        // other. Defined benefit shows the pension adjustment, defined contribution the period
        // text and the button for more periods.
        const bool benefit = GetWorkingAccount()->GetPlanType() == kPlanRppDefinedBenefit;
        for (int id :
             {kPensionAdjustment, kPensionAdjustmentLabel, kPensionAdjustmentRate, kPensionAdjustmentRateLabel})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(benefit ? SW_SHOW : SW_HIDE);
        for (int id : {kRppPeriodText, kRppMore})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(benefit ? SW_HIDE : SW_SHOW);
        break;
    }
    case kAcctRrsp: {
        const bool youWorking = !doc || !(doc->GetInfo().GetYourRetireDate() < today);
        // Needs a plan with a spouse and neither person retired before today.
        enable(kSpousal, doc && doc->GetInfo().HasSpouse() && spouseWorking && youWorking);
        break;
    }
    case kAcctTaxable:
        if (IsNew()) {
            enable(kOwnerSpouse, spouseAlive);
            enable(kOwnerBoth, spouseAlive && youAlive);
            enable(kOwnerYou, youAlive);
        } else {
            // An empty owner set stands for joint ownership. The spouse's button therefore needs
            // both tests, since a joint account may also fail the first-person test.
            const bool joint = GetWorkingAccount()->GetOwnerKinds().IsEmpty();
            enable(kOwnerYou, firstPerson);
            enable(kOwnerSpouse, !firstPerson && !joint);
            enable(kOwnerBoth, joint);
        }
        break;
    case kAcctInvestments: enable(kImport, GetOutsideSettings().IsFinanceProgramInstalled()); break;
    case kAcctResp: UpdateRespEnabling(); break;
    default: break;
    }
}

void CAccountDtlDlg::FocusFirstControl() {
    if (CurrentEntry() == kAcctInvestments) {
        FocusRegister(0);
        return;
    }
    CFORegDtlDlg::FocusFirstControl();
}

// ---- The investments register

BOOL CAccountDtlDlg::IsListedObject(int n, const CModelObj* object) {
    const auto* holding = dynamic_cast<const CInvestment*>(object);
    // The account is compared by address, so a holding that still refers to the plan's stored
    // account is not listed. OnImport calls RetargetInvestments before it refills the rows.
    return n == 0 && holding && holding->GetAccount() == GetWorkingAccount() && holding->IsInUse();
}

void CAccountDtlDlg::FillRow(int n, int row, CEffGen* object) {
    const CInvestment* holding = HoldingOf(object);
    CMoxDoc* doc = GetPlan();
    if (!holding) return;
    CFinObjRegCtl& list = GetRegister(n);
    list.SetCellText(row, kHoldingName, holding->GetName().c_str(), TRUE);
    // The class cell stays blank without a plan or when the reference does not resolve, so that no
    // name is asked for in either case.
    const std::string assetClass =
        doc && ResolveAssetClassRef(holding->GetAssetClass()) ? doc->GetAssetClassName(holding->GetAssetClass()) : "";
    list.SetCellText(row, kHoldingClass, assetClass.c_str(), TRUE);
    list.SetCellText(row, kHoldingValue, AmountToString(holding->GetValue().Get()).c_str(), TRUE);
}

// Writes an edited row to its holding in the working copy at once, then renews the total. The
// plan's own holding is untouched until OK.
void CAccountDtlDlg::StoreRow(int n, int /*row*/, CEffGen* object) {
    CInvestment* holding = HoldingOf(object);
    if (!holding) return;
    const CRegisterColumnSet& columns = GetColumns(n);
    if (HWND combo = GetColumnControl(n, kHoldingClass) ? GetColumnControl(n, kHoldingClass)->GetSafeHwnd() : nullptr) {
        const std::string text = columns.GetColumnText(kHoldingClass);
        // The search starts at -1 and so covers the whole list, and the first of two equal names
        // wins. The row becomes a class reference by changing its sign, so row 3 gives -3. With no
        // match the result is negative and the holding keeps its class.
        const LRESULT found =
            ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
        // The drop-down lists the built-in classes in their order.
        if (found >= 0) holding->SetAssetClass(AssetClassRef(static_cast<int16_t>(-found)));
    }
    holding->SetName(columns.GetColumnText(kHoldingName));
    holding->SetValue(columns.GetColumnAmount(kHoldingValue));
    UpdateHoldingsTotal();
}

void CAccountDtlDlg::FillComboColumn(int n, int column) {
    // Only the class column of the first register has a list to fill.
    CWnd* control = n == 0 && column == kHoldingClass ? GetColumnControl(n, column) : nullptr;
    CMoxDoc* doc = GetPlan();
    const CAssetClassA* classes = BuiltInAssetClasses();
    if (!control || !doc || !classes) return;
    HWND combo = control->GetSafeHwnd();
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < classes->GetSize(); ++i) {
        // Row i shows the class with reference -i, so row 2 is -2. StoreRow relies on this
        // numbering, so nothing may be inserted before or between these rows unless it is changed
        // as well.
        const AssetClassRef ref(static_cast<int16_t>(-i));
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(doc->GetAssetClassName(ref).c_str()));
    }
}

// A null object asks for a new holding: the dialog then opens from the anchor for new rows, and
// HoldingOf passes the null on.
int CAccountDtlDlg::RunDetailDialog(int n, CEffGen* object) {
    RECT from{};
    if (object) {
        GetEditAnchorRect(n, &from);
    } else {
        GetNewAnchorRect(n, &from);
    }
    return RunHoldingDetail(HoldingOf(object), *GetWorkingAccount(), this, from);
}

void CAccountDtlDlg::OnRegisterChanged(int n, int /*action*/) {
    if (n == 0) UpdateHoldingsTotal();
}

// Adds up the register's rows and not the account's list, so the rows have to be up to date first.
// The values are summed as stored and formatted once, which keeps rounding of single rows out of
// the total.
void CAccountDtlDlg::UpdateHoldingsTotal() {
    CWnd* total = GetDlgItem(kHoldingsTotal);
    if (!total || !m_hWnd) return;
    double sum = 0.0;
    for (int row = 0; row < GetRegisterRowCount(0); ++row)
        if (const CInvestment* holding = HoldingOf(GetRegisterItem(0, row))) sum += holding->GetValue().Get();
    total->SetWindowText(AmountToString(sum).c_str());
}

void CAccountDtlDlg::OnImport() {
    // The row being edited is checked first, and a refusal stops the import before it touches the
    // holdings.
    if (!ValidateEntryRegisters(kAcctInvestments)) return;
    RunHoldingImport(*GetWorkingAccount(), this, ControlScreenRect(*this, kImport));
    GetWorkingAccount()->RetargetInvestments();
    RefillRows(0);
    // The register is enabled only when it has rows, and the focus goes there only in that case.
    const bool rows = GetRegisterRowCount(0) > 0;
    EnableRegister(0, rows ? TRUE : FALSE);
    if (rows) FocusRegister(0);
    UpdateHoldingsTotal();
}

// ---- OK, commands, help

void CAccountDtlDlg::OnOK() {
    // The checks of the base's OK first: the plan takes the account only
    // when the dialog is sure to end.
    if (!ValidateEntryRegisters(CurrentEntry()) || !UpdateData(TRUE)) return;
    CMoxDoc* doc = GetPlan();
    // Without a plan there is no list to keep the account in: kept stays false, no event is sent,
    // and EndKeeping is told so.
    CAccountA* accounts = doc ? &doc->GetAccountList() : nullptr;
    // The list replaces an edited account, its sources and holdings with it.
    const bool kept = accounts && m_edit.Keep(accounts, [accounts](CAccount& stored, const CAccount& working) {
        accounts->Replace(stored, working);
    });
    // Sent after the list holds the new account, so that listeners reading the plan find the
    // changed data.
    if (kept) doc->BroadcastEvent(14, {});
    EndKeeping(kept);
}

// Handles the dialog's own buttons first and returns without the base seeing the click. Everything
// else goes on to the base, including the message from PostReload, whose id of 0 matches no case.
BOOL CAccountDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    if (code == BN_CLICKED) {
        switch (id) {
        case kRppLimits:
        case kDpspLimits: OnLimits(id); return TRUE;
        case kRppMore:
        case kRrspMore:
        case kDpspMore:
        case kRespMore:
        case kTaxableMore: OnMorePeriods(id); return TRUE;
        case kImport: OnImport(); return TRUE;
        default: break;
        }
    }
    // The base notes the change first: the exchange that follows saves it.
    const BOOL handled = CFORegDtlDlg::OnCommand(wParam, lParam);
    if (id == kBeneficiary && code == CBN_SELCHANGE) OnBeneficiaryChanged();
    return handled;
}

// Answers the help command itself only when the base has no help id for the current panel. The
// topic then depends on the account's type and plan type as well as on the entry. If that gives no
// topic either, the base handles the message.
LRESULT CAccountDtlDlg::PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMANDHELP && lParam == 0 && GetPanelHelpId(-1) == 0) {
        const uint32_t help = AccountPanelHelp(CurrentEntry(), ShapeOf(GetWorkingAccount()));
        if (help != 0) {
            WinHelp(help + kHelpContextBase, HELP_CONTEXT);
            return 1;
        }
    }
    return CFORegDtlDlg::PlanWindowProc(msg, wParam, lParam);
}
