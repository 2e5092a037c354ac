/*
 * Carries the path, the row marks and the button presses between the dialog's controls and the
 * controller that Model() returns, then redraws from the controller's answers. OnCommand stores
 * the typed fields, then browses, marks rows or fetches data. Derived dialogs supply the
 * controller, the list and the fetch itself, while ShowListState brings the controls into line
 * after a change.
 */
#include "import/import_dlg.h"

#include <algorithm>
#include <utility>

#include "core/text_edit.h"
#include "import/import_list.h"
#include "platform/win/file_dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/import_progress_panel.h"
#include "shell/model/program_files.h"
#include "shell/mox_app.h"

namespace {

constexpr const char* kBrowseTitle = "Select Tovanta File to Import";

}  // namespace

bool CBoxQuestions::AskYesNo(uint32_t textId, const std::string& argument) {
    // No is the default button, so pressing Enter declines, and any answer other than Yes counts
    // as no.
    return MoxMessageBoxFmt(textId, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, FALSE,
                            argument.empty() ? nullptr : argument.c_str()) == IDYES;
}

CImportDlg::CImportDlg(UINT templateId, CMoxDoc& plan, CWnd* parent, ImportButtons buttons)
    : CDetailDlg(templateId, parent, plan), m_buttons(std::move(buttons)) {
    m_library.Load(ProgramFolder());
    // Without an application object there is no panel, and Progress() returns null, which
    // RunGetData allows for.
    if (CMoxApp* app = GetMoxApp()) m_progress = std::make_unique<CImportProgressPanel>(*app, this);
}

// Defined here because the header only declares CImportProgressPanel, and deleting it through the
// unique_ptr needs the full type.
CImportDlg::~CImportDlg() = default;

IImportProgress* CImportDlg::Progress() { return m_progress.get(); }

BOOL CImportDlg::OnInitDialog() {
    const BOOL result = CDetailDlg::OnInitDialog();
    ::SendMessage(::GetDlgItem(m_hWnd, kImportPathEdit), EM_LIMITTEXT, kImportPathLimit, 0);
    // Read before ShowListState first writes to the control, since that replaces the "$%1" marker.
    if (m_buttons.total != 0) m_totalTemplate = ItemText(m_buttons.total);
    return result;
}

// A negative panel number, meaning no current panel, is treated as panel 0.
WORD CImportDlg::GetEntryIndex() { return Model().BarState(GetCurrentPanel() < 0 ? 0 : GetCurrentPanel()); }

void CImportDlg::ExchangePath(CDataExchange* dx) {
    std::string path = Model().GetPath();
    DDX_Text(dx, kImportPathEdit, path);
    if (dx->m_bSaveAndValidate) Model().StorePath(path);
}

void CImportDlg::OnBrowse() {
    FileDialogRequest request;
    request.title = kBrowseTitle;
    request.folder = Model().BrowseFolder();
    request.filter = kImportDataFileFilter;
    const std::optional<std::string> chosen = RunFileDialog(m_hWnd, request);
    if (!chosen) return;
    Model().TakeBrowsedPath(*chosen);
    // Shows the path the controller now holds, not the raw choice, so the field and the controller
    // agree.
    SetItemText(kImportPathEdit, Model().GetPath());
    UpdateBar();
}

void CImportDlg::RunGetData(int button, const std::function<void(void* parent)>& fetch) {
    if (!Model().MayReplaceRows()) return;
    // Browsing is offered once; if there is still no file to open afterwards, nothing is fetched
    // and the rows stay.
    if (!Model().DataFileToOpen()) {
        OnBrowse();
        if (!Model().DataFileToOpen()) return;
    }
    BeforeFetch();
    {
        const CWaitCursor wait;
        IImportProgress* progress = Progress();
        const bool shown = progress != nullptr && progress->Show();
        // With the dialog disabled, clicks handled while the connection is open cannot start a
        // second fetch.
        EnableWindow(FALSE);
        fetch(m_hWnd);
        EnableWindow(TRUE);
        if (shown) progress->Close();
    }
    // Comes after the dialog is enabled again, because controls in a disabled window cannot take
    // the keyboard focus.
    if (HWND item = ::GetDlgItem(m_hWnd, button)) ::SetFocus(item);
    UpdateBar();
}

bool CImportDlg::IsOwnButton(int id) const {
    return id == kImportBrowse || id == m_buttons.markAll || id == m_buttons.clearAll ||
           std::find(m_buttons.getData.begin(), m_buttons.getData.end(), id) != m_buttons.getData.end();
}

BOOL CImportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    // Handled before the fields are validated, so rows can be marked while the path is still
    // incomplete.
    if (code == LBN_SELCHANGE && ModeList().m_hWnd && id == ModeList().GetDlgCtrlID()) {
        TakeMarks(ModeList());
        ShowListState();
        return TRUE;
    }
    if (code != BN_CLICKED || !IsOwnButton(id)) return CDetailDlg::OnCommand(wParam, lParam);
    // A refused field keeps its message and the focus.
    if (!UpdateData(TRUE)) return TRUE;
    if (id == kImportBrowse) {
        OnBrowse();
    } else if (id == m_buttons.markAll || id == m_buttons.clearAll) {
        // The comparison is true for Mark All and false for Clear All, so one call serves both.
        Model().SelectAll(id == m_buttons.markAll);
        ModeList().ShowMarks(Model().GetRows());
        ShowListState();
    } else {
        RunGetData(id, [this](void* parent) {
            // A failed fetch leaves the list as it was displayed.
            if (!FetchRows(parent)) return;
            ModeList().ShowRows(Model().GetRows());
            ShowListState();
        });
    }
    return TRUE;
}

void CImportDlg::ShowListState() {
    const bool rows = Model().HasRows();
    for (const int id : {m_buttons.list, m_buttons.markAll, m_buttons.clearAll}) EnableItem(id, rows);
    if (m_buttons.total != 0) {
        // Filled from a copy each time, so the marker survives for the next total: "Total: $%1"
        // with 1,200 selected shows "Total: 1,200".
        std::string total = m_totalTemplate;
        ReplaceAllText(total, "$%1", Model().TotalText());
        SetItemText(m_buttons.total, total);
    }
    UpdateBar();
}

void CImportDlg::TakeMarks(CImportList& list) {
    Model().SetSelection(list.GetMarks());
    // The marks are drawn again from the controller's rows, so its decision wins over what was
    // clicked.
    list.ShowMarks(Model().GetRows());
    UpdateBar();
}

void CImportDlg::EnableItem(int id, bool enabled) {
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enabled ? TRUE : FALSE);
}

void CImportDlg::SetItemText(int id, const std::string& text) {
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::SetWindowText(item, text.c_str());
}

std::string CImportDlg::ItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item ? ::GetWindowTextString(item) : std::string();
}

void CImportDlg::FinishDone(ImportDone done) {
    switch (done) {
    case ImportDone::stay: return;
    case ImportDone::cancel:
        m_cancelled = 1;
        EndDialog(IDCANCEL);
        return;
    // Calls the base class directly, so an OnOK override in a derived dialog that leads here is
    // not entered again.
    case ImportDone::commit: CDetailDlg::OnOK(); return;
    }
}
