/*
 * Shows the import reminder as a modal dialog and exchanges its two settings, whether to remind
 * and after how many months, with the reminder model. The title and sentence are completed from
 * the template's own text when the dialog opens. After that the months field follows the radio
 * buttons, enabled unless the no-reminder button is checked.
 */
#include "import/import_reminder_dlg.h"

#include "core/text_edit.h"
#include "import/reminder_months.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/up_down_edit.h"

CImportReminderDlg::CImportReminderDlg(CMoxDoc& plan, std::string path, CWnd* parent)
    : CPanelDlg(kTemplateId, parent), m_model(plan), m_path(std::move(path)) {
    static const ControlClassEntry controls[] = {
        {kMonths, RUNTIME_CLASS(C3DUpDownEdit)},
        {kRemind, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kNoRemind, RUNTIME_CLASS(C3DRadioBtnNorm)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CImportReminderDlg::OnInitDialog() {
    std::string caption = GetWindowText();
    // The template's caption holds a %1 that gives way to the title made from the plan's path.
    ReplaceAllText(caption, "%1", ReminderTitle(m_path));
    SetWindowText(caption.c_str());
    HWND sentence = ::GetDlgItem(m_hWnd, kSentence);
    if (sentence) ::SetWindowText(sentence, m_model.Sentence(::GetWindowTextString(sentence)).c_str());
    CPanelDlg::OnInitDialog();
    PrepareReminderMonths(*this, kMonths);
    // Reads the radio button's state, so it has to follow the base's initialisation.
    EnableMonths();
    return TRUE;
}

void CImportReminderDlg::DoDataExchange(CDataExchange* dx) {
    CPanelDlg::DoDataExchange(dx);
    int noReminder = m_model.GetNoReminder() ? 1 : 0;
    uint16_t months = m_model.GetMonths();
    DDX_Radio(dx, kRemind, noReminder);
    // The radio exchange must come first: on saving it sets noReminder, and this line passes on
    // whether the reminder is on. A value of 0 means remind, 1 means no reminder.
    DDX_ReminderMonths(dx, kMonths, noReminder == 0, months);
    if (dx->m_bSaveAndValidate) m_model.Store(noReminder == 1, months);
}

void CImportReminderDlg::OnOK() {
    // Raised before the base's OnOK, so the base already finds the dialog modified.
    m_modified = 1;
    CPanelDlg::OnOK();
}

void CImportReminderDlg::EnableMonths() {
    // Asks the button and not the model, because the model learns of a click only when the
    // exchange saves.
    const bool off = ::SendMessage(::GetDlgItem(m_hWnd, kNoRemind), BM_GETCHECK, 0, 0) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, kMonths), off ? FALSE : TRUE);
}

BOOL CImportReminderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const BOOL result = CPanelDlg::OnCommand(wParam, lParam);
    if (HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED && (id == kRemind || id == kNoRemind)) EnableMonths();
    return result;
}

LRESULT CImportReminderDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Its help request is answered as handled, with no help shown.
    if (msg == WM_COMMANDHELP) return TRUE;
    return CPanelDlg::WindowProc(msg, wParam, lParam);
}

void ShowImportReminderDialog(CMoxDoc& plan, const std::string& path) {
    CWinApp* app = AfxGetApp();
    // Without an application object the dialog opens with no parent.
    CImportReminderDlg dialog(plan, path, app ? app->m_pMainWnd : nullptr);
    dialog.DoModal();
}
