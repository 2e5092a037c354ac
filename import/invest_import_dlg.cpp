/*
 * Runs the two-panel dialog that imports investment holdings and edits the reminder and
 * automatic-update settings kept with them. The settings panel and the data panel share one model,
 * and the exchange moves all the fields at once, whichever panel is showing. Each time a panel
 * appears, OnEntryShown refreshes what that panel depends on and then the button bar. SetAccount
 * supplies the receiving account, which the model starts without.
 */
#include "import/invest_import_dlg.h"

#include "core/text_edit.h"
#include "import/reminder_months.h"
#include "plan/account.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

// The template's hidden headings: the columns' texts and widths.
const std::vector<int> kInvestHeadings{1577, 1576, 1571, 1573};
// One alignment for each heading above, in the same order.
const std::vector<UINT> kInvestAligns{DT_LEFT, DT_LEFT, DT_CENTER, DT_RIGHT};

}  // namespace

CInvestImportDlg::CInvestImportDlg(CMoxDoc& plan, CWnd* parent)
    : CImportDlg(kTemplateId, plan, parent, {{kGetData}, kMarkAll, kClearAll, kList, kTotal}),
      m_model(plan, nullptr, Library(), GetOutsideSettings(), Progress(), Questions()) {
    static const ControlClassEntry controls[] = {
        // The list is the dialog's own.
        {kList, nullptr},
        {kMonths, RUNTIME_CLASS(C3DUpDownEdit)},
        {kRemind, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kNoRemind, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kImportDisplayFrame, kImportVisiblePart};
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, kInvestSettingsPanel, 0, 0},
                                      {kTabRowIsTab, 0, 0, nullptr, kInvestDataPanel, 0, 0},
                                      {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    SetZoom(FALSE);
}

void CInvestImportDlg::SetAccount(CAccount* account) { m_model.SetAccount(account); }

BOOL CInvestImportDlg::OnInitDialog() {
    m_model.Open();
    CImportDlg::OnInitDialog();
    // Kept because showing the data panel replaces the control's text; read again later, it would
    // no longer hold the %1 to fill in. It must be taken before the first OnEntryShown.
    m_accountTemplate = ItemText(kAccountName);
    m_list.SubclassDlgItem(kList, this);
    m_list.SetUpColumns(*this, kInvestHeadings, kInvestAligns);
    PrepareReminderMonths(*this, kMonths);
    // Comes before OnEntryShown, which reads the radio buttons on the first panel to enable or
    // disable the months.
    UpdateData(FALSE);
    OnEntryShown();
    FocusFirstControl();
    return FALSE;
}

void CInvestImportDlg::DoDataExchange(CDataExchange* dx) {
    CImportDlg::DoDataExchange(dx);
    ExchangePath(dx);
    int noReminder = m_model.GetNoReminder() ? 1 : 0;
    uint16_t months = m_model.GetReminderMonths();
    int autoUpdate = m_model.GetAutoUpdate() ? 1 : 0;
    // On saving, this sets noReminder before the months exchange uses it, so the two lines cannot
    // change places.
    DDX_Radio(dx, kRemind, noReminder);
    DDX_ReminderMonths(dx, kMonths, noReminder == 0, months);
    DDX_Check(dx, kAutoUpdate, autoUpdate);
    if (dx->m_bSaveAndValidate) m_model.StoreFields(noReminder == 1, months, autoUpdate != 0);
}

void CInvestImportDlg::EnableMonths() {
    // Takes the state from the button itself, since a click reaches the model only at the next
    // saving exchange.
    EnableItem(kMonths, ::SendMessage(::GetDlgItem(m_hWnd, kNoRemind), BM_GETCHECK, 0, 0) != BST_CHECKED);
}

void CInvestImportDlg::OnEntryShown() {
    if (GetCurrentPanel() == 0) {
        EnableMonths();
    } else {
        std::string name = m_accountTemplate;
        // With no account set, %1 is replaced by nothing.
        ReplaceAllText(name, "%1", m_model.GetAccount() ? m_model.GetAccount()->GetName() : std::string());
        SetItemText(kAccountName, name);
        ShowListState();
    }
    UpdateBar();
}

void CInvestImportDlg::OnOK() {
    // A failed exchange leaves the dialog open with nothing imported.
    if (!UpdateData(TRUE)) return;
    FinishDone(m_model.Done());
}

BOOL CInvestImportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const BOOL result = CImportDlg::OnCommand(wParam, lParam);
    // Either button can change the state, so a click on each one brings the months field up to
    // date after the base has handled it.
    if (HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED && (id == kRemind || id == kNoRemind)) EnableMonths();
    return result;
}
