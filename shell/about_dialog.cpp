/*
 * Fills the about box as it opens and answers its Credits button. OnInitDialog reads the caption
 * and product name that the template supplied, runs them through ApplySubstitutions and writes
 * them back, then sets the icon, the memory figures and the version. CMoxApp::OnAbout runs the box
 * modally over the main window.
 */
#include "shell/about_dialog.h"

#include <string>

#include "core/format_amount.h"
#include "core/text_substitution.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"
#include "shell/credits_dialog.h"
#include "shell/mox_app.h"
#include "toolkit/controls/partner_resource.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

namespace {

// The integer division drops any part of a kilobyte before formatting: 2047 bytes count as 1.
std::string Kilobytes(std::size_t bytes) { return FormatAmount(static_cast<double>(bytes / 1024u), 0, true, false); }

// Fills "%1" of a control's text.
void FillFirst(HWND dialog, int id, const std::string& value) {
    std::string text = GetDlgItemString(dialog, id);
    // Only the first "%1" is replaced; a text without one is written back unchanged.
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    ::SetDlgItemText(dialog, id, text.c_str());
}

}  // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutTemplate, parent) {}

CAboutDlg::~CAboutDlg() {
    if (m_partnerIcon) DestroyIcon(m_partnerIcon);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::string caption = GetWindowText();
    ApplySubstitutions(caption);
    SetWindowText(caption.c_str());
    std::string name = GetDlgItemString(m_hWnd, kAboutProductNameId);
    ApplySubstitutions(name);
    ::SetDlgItemText(m_hWnd, kAboutProductNameId, name.c_str());

    // The control only shows the icon and does not take it over, so the handle is kept in
    // m_partnerIcon until the destructor. With no partner icon, the control keeps what the
    // template gave it.
    m_partnerIcon = LoadPartnerIcon(FindPartnerResource(RT_ICON, kProductIcon));
    if (m_partnerIcon)
        ::SendDlgItemMessage(m_hWnd, kAboutIconId, STM_SETICON, reinterpret_cast<WPARAM>(m_partnerIcon), 0);

    MEMORYSTATUS memory;
    GlobalMemoryStatus(&memory);
    FillFirst(m_hWnd, kAboutPhysicalMemoryId, Kilobytes(memory.dwAvailPhys));
    FillFirst(m_hWnd, kAboutPageFileId, Kilobytes(memory.dwAvailPageFile));
    ::SetDlgItemText(m_hWnd, kAboutVersionId, (std::string("Version ") + kProgramVersion).c_str());
    return TRUE;
}

BOOL CAboutDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    // A non-null query only asks about the command, so it gets TRUE without the credits being
    // opened.
    if (id == kAboutCreditsButtonId && code == CN_COMMAND) {
        if (query == nullptr) {
            CCreditsDlg credits(this);
            credits.DoModal();
        }
        return TRUE;
    }
    return CDialog::OnCmdMsg(id, code, query);
}

void CMoxApp::OnAbout() {
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}
