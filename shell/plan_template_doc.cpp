/*
 * Joins a plan to the program around it: framework calls for new, open, save and close go down to
 * m_plan, and m_plan calls back through the hook and user-interface classes this document
 * implements. The constructor makes those connections, so they stand before the plan is first
 * filled. Creating, opening and importing run with the plan made current for the length of the
 * call. The notebook, the old-version notice and the import reminder are reached through pointers
 * installed from outside, and each use allows for a missing one.
 */
#include "shell/plan_template_doc.h"

#include <cstdlib>
#include <filesystem>

#include "core/current_plan.h"
#include "core/text_string_table.h"
#include "import/model/investment_refresh.h"
#include "import/model/tconnect_library.h"
#include "plan/info.h"
#include "platform/base/clock.h"
#include "platform/win/file_dialog.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/view.h"
#include "platform/win/input.h"
#include "shell/import_progress_panel.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/model/outside_settings.h"
#include "shell/model/plan_backup.h"
#include "shell/model/plan_tax_import.h"
#include "shell/model/program_files.h"
#include "shell/model/summary_library_sink.h"
#include "shell/mox_app.h"
#include "shell/password_dialogs.h"

IMPLEMENT_DYNCREATE(CPlanTemplateDoc, CDocument)

namespace {

constexpr UINT kTemplatePlanFilterId = 50126;
constexpr UINT kImportReminderId = 3067;
constexpr const char* kUntitled = "Untitled";

// These are shared by all plan documents, are not owned here and stay null until installed. An
// installed hooks object must outlive its use or be replaced with null first.
CNotebookHooks* g_notebook = nullptr;
OldVersionNotice g_oldVersionNotice = nullptr;
ImportReminder g_importReminder = nullptr;

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

}  // namespace

void SetNotebookHooks(CNotebookHooks* hooks) { g_notebook = hooks; }
void SetOldVersionNotice(OldVersionNotice notice) { g_oldVersionNotice = notice; }

void SetImportReminder(ImportReminder reminder) { g_importReminder = reminder; }

// A variable counts only when it holds an absolute path. With HOME=/home/u the result is
// /home/u/Documents if that folder exists, else /home/u. The result is empty when HOME is missing
// or relative too, so callers must expect an empty folder.
std::string UserPlanFolder() {
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && documents[0] == '/' && std::filesystem::is_directory(documents)) return documents;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    const std::filesystem::path folder = std::filesystem::path(home) / "Documents";
    return std::filesystem::is_directory(folder) ? folder.string() : std::string(home);
}

// A bare file name has an empty parent path, which is not absolute, so it falls back to the user's
// folder just as a deleted or unmounted folder does.
std::string PlanFolder(const std::string& planPath) {
    if (!planPath.empty()) {
        const std::filesystem::path folder = std::filesystem::path(planPath).parent_path();
        if (folder.is_absolute() && std::filesystem::is_directory(folder)) return folder.string();
    }
    return UserPlanFolder();
}

// The plan keeps pointers to this object, and the application gets the address of m_plan, so the
// document must stay at one address for its whole life.
CPlanTemplateDoc::CPlanTemplateDoc() {
    m_plan.SetLifecycleHooks(this);
    m_plan.GetPlanFile().SetUserInterface(this);
    if (CMoxApp* app = GetMoxApp()) app->AddNotebookDocument(&m_plan);
}

CPlanTemplateDoc::~CPlanTemplateDoc() {
    // The destructor's body runs before the members are destroyed, so the application drops the
    // address while m_plan is still alive.
    if (CMoxApp* app = GetMoxApp()) app->RemoveNotebookDocument(&m_plan);
}

void CPlanTemplateDoc::SetTitle(const std::string& title) {
    CDocument::SetTitle(title);
    // The plan file gets the title before the windows are told to refresh theirs.
    m_plan.GetPlanFile().SetTitle(title);
    // The plan's windows (and the Window menu, which lists them by their
    // titles) name the plan by its new title too.
    for (CView* view : GetViews()) {
        // A view may have no parent frame, and only a CMDIBaseWnd can be asked to update its
        // title; the class test is what makes the cast valid.
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->IsKindOf(RUNTIME_CLASS(CMDIBaseWnd))) static_cast<CMDIBaseWnd*>(frame)->UpdateTitle();
    }
    if (CMoxApp* app = GetMoxApp(); app && app->GetMainFrame()) app->GetMainFrame()->UpdateTitle();
}

void CPlanTemplateDoc::SetPathName(const std::string& path) {
    CDocument::SetPathName(path);
    m_plan.GetPlanFile().SetPathName(path);
    // The whole recent list is written to the profile at each path change, not kept back until the
    // program ends.
    if (CMoxApp* app = GetMoxApp()) {
        app->GetRecentFileList().Add(path);
        app->GetProgramProfile().SetRecentFiles(app->GetRecentFileList().GetEntries());
    }
}

BOOL CPlanTemplateDoc::OnNewDocument() {
    SetTitle(kUntitled);
    const ScopedCurrentPlan current(&m_plan);
    return m_plan.OnNewDocument();
}

BOOL CPlanTemplateDoc::OnOpenDocument(const char* path) {
    const ScopedCurrentPlan current(&m_plan);
    return m_plan.OnOpenDocument(path) ? TRUE : FALSE;
}

BOOL CPlanTemplateDoc::SaveModified() { return m_plan.SaveModified(); }

BOOL CPlanTemplateDoc::DoFileSave() {
    // A plan without a path has no file to write to yet, so Save becomes Save As.
    const bool hadPath = !m_plan.GetPlanFile().GetPathName().empty();
    if (!hadPath) return DoSaveAs();
    return m_plan.DoFileSave();
}

BOOL CPlanTemplateDoc::DoSaveAs() {
    const std::optional<std::string> path = AskSaveAsPath(GetTitle());
    // The path is adopted only after the write succeeds. A cancelled dialog or a failed save
    // leaves the document under its old path and out of the recent list.
    if (!path || !m_plan.OnSaveDocument(*path)) return FALSE;
    SetPathName(*path);
    return TRUE;
}

BOOL CPlanTemplateDoc::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    // For the four commands below, a state query is answered TRUE without running anything. TRUE
    // means the command was handled, not that it succeeded: a cancelled save returns it too.
    if (code != CN_COMMAND) return CDocument::OnCmdMsg(id, code, query);
    switch (id) {
    case ID_FILE_CLOSE:
        if (!query) OnFileClose();
        return TRUE;
    case ID_FILE_SAVE:
        if (!query) DoFileSave();
        return TRUE;
    case ID_FILE_SAVE_AS:
        if (!query) DoSaveAs();
        return TRUE;
    case kPasswordCommand:
        if (!query) RunPasswordCommand(m_plan, MainWindow());
        return TRUE;
    default: return CDocument::OnCmdMsg(id, code, query);
    }
}

void CPlanTemplateDoc::OnFileClose() {
    CMoxApp* app = GetMoxApp();
    CMDIChildWnd* active = app && app->GetMainFrame() ? app->GetMainFrame()->MDIGetActive() : nullptr;
    // The active window must belong to this document and not be the notebook; otherwise the whole
    // plan closes, once SaveModified agrees.
    if (active && active->GetActiveDocument() == this && !active->IsKindOf(RUNTIME_CLASS(CMDINoteBookWnd))) {
        active->SendMessage(WM_CLOSE);
        return;
    }
    if (SaveModified()) OnCloseDocument();
}

int CPlanTemplateDoc::CountOpenPlans() {
    CMoxApp* app = GetMoxApp();
    if (!app) return 1;
    // A nonzero answer from the application is reported as kMaxOpenPlans, a full house; zero gives
    // the number of open views instead. Without an application the count is 1.
    return app->CountOpenPlans(TRUE) ? kMaxOpenPlans : app->CountOpenViews();
}

bool CPlanTemplateDoc::IsTaxImportStart() {
    CMoxApp* app = GetMoxApp();
    return app && app->IsTaxImportStart();
}

void CPlanTemplateDoc::ImportTaxData(CMoxDoc& doc) {
    CMoxApp* app = GetMoxApp();
    if (!app) return;
    // The people's ages and dates the import sets resolve in the plan filled.
    const ScopedCurrentPlan current(&doc);
    CPlanTaxImport target(doc);
    doc.ImportTaxData(app->GetTaxExportPath(), target);
}

// With no notebook installed there is nothing to commit, so the answer is true and the caller may
// go on.
bool CPlanTemplateDoc::CommitEdits(CMoxDoc&) { return g_notebook == nullptr || g_notebook->CommitEdits(*this); }

NewFrameMeasures CPlanTemplateDoc::MeasureNewFrame() { return {}; }

void CPlanTemplateDoc::CaptureWindowState(CMoxDoc&) {
    if (g_notebook) g_notebook->CaptureState(*this);
}

// This object is passed as the summary's source, so the export calls back into HasSpouse,
// GetPerson, PortfolioValue and GetPlanStatus below.
void CPlanTemplateDoc::ExportPlanSummary(CMoxDoc& doc, const std::string& path) {
    CSummaryLibrarySink sink;
    doc.ExportPlanSummary(path, *this, sink);
}

void CPlanTemplateDoc::ShowWarning(const std::string& text) { AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION); }

std::optional<std::string> CPlanTemplateDoc::AskPassword() { return AskPlanPassword(MainWindow()); }

CDocUserInterface::Answer CPlanTemplateDoc::AskYesNoCancel(const std::string& text) {
    switch (AfxMessageBox(text.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return Answer::yes;
    case IDNO: return Answer::no;
    // Any result other than Yes or No, including a box that failed to appear, counts as cancel.
    default: return Answer::cancel;
    }
}

// Only the last part of the title is used: "A/B" gives B.pdf, so a slash in a title cannot move
// the file out of the plan's folder.
std::string CPlanTemplateDoc::GetPrintFileName() const {
    std::filesystem::path file(WithPlanExtension(GetTitle()));
    file.replace_extension(".pdf");
    return (std::filesystem::path(PlanFolder(GetPathName())) / file.filename()).string();
}

// This only asks for a path; DoSaveAs does the writing and the renaming.
std::optional<std::string> CPlanTemplateDoc::AskSaveAsPath(const std::string& title) {
    FileDialogRequest request;
    request.save = true;
    request.title = "Save As";
    request.folder = PlanFolder(m_plan.GetPlanFile().GetPathName());
    request.fileName = WithPlanExtension(title);
    request.filter = ResText(kTemplatePlanFilterId);
    request.defaultExtension = kPlanExtension;
    CWnd* main = MainWindow();
    return RunFileDialog(main ? main->m_hWnd : nullptr, request);
}

void CPlanTemplateDoc::ShowImportReminder(const std::string& path) {
    // The reminder asks for an import from the finance program: without it
    // the user could do nothing but dismiss the box on every open.
    if (!GetOutsideSettings().IsFinanceProgramInstalled()) return;
    if (g_importReminder) {
        g_importReminder(m_plan, path);
        return;
    }
    MoxMessageBoxFmt(kImportReminderId, MB_OK | MB_ICONINFORMATION, FALSE, path.c_str());
}

void CPlanTemplateDoc::ShowOldVersionNotice(const std::string& path) {
    if (g_oldVersionNotice) g_oldVersionNotice(path);
}

bool CPlanTemplateDoc::HasSpouse() const { return m_plan.GetInfo().HasSpouse(); }

PlanSummaryPerson CPlanTemplateDoc::GetPerson(bool spouse) const {
    const CInfo& info = m_plan.GetInfo();
    if (spouse)
        return {info.GetSpouseName(), info.GetSpouseBirthDateText(), info.GetSpouseRetireAge(),
                info.GetSpouseDeathAge()};
    return {info.GetYourName(), info.GetYourBirthDateText(), info.GetYourRetireAge(), info.GetYourDeathAge()};
}

double CPlanTemplateDoc::PortfolioValue(SummaryPortfolio portfolio, CSDate date) const {
    // The portfolio and effect getters are called on a non-const plan, though this method is
    // const.
    auto& plan = const_cast<CMoxDoc&>(m_plan);
    const CEffGen* generator = nullptr;
    switch (portfolio) {
    case SummaryPortfolio::jointTaxable: generator = plan.GetTaxablePort(CMoxDoc::TaxablePort::Joint); break;
    case SummaryPortfolio::selfTaxable: generator = plan.GetTaxablePort(CMoxDoc::TaxablePort::Self); break;
    case SummaryPortfolio::spouseTaxable: generator = plan.GetTaxablePort(CMoxDoc::TaxablePort::Spouse); break;
    case SummaryPortfolio::selfTaxDeferred: generator = plan.GetTaxDefPort(false); break;
    case SummaryPortfolio::spouseTaxDeferred: generator = plan.GetTaxDefPort(true); break;
    }
    // Without a generator for the portfolio the value is 0.
    if (!generator) return 0;
    const CEffectA& balances = plan.GetEffectList(EffectList::Balances);
    double value = 0;
    // The search starts at -1 and resumes from the last index found. With matches at 2 and 5, the
    // calls pass -1, 2 and 5; the last finds nothing more and ends the loop. Passing the same
    // index again would never finish.
    for (int i = balances.FindByGenerator(generator, 1, -1); i >= 0 && i < balances.GetSize();
         i = balances.FindByGenerator(generator, 1, i))
        value += balances.GetEffect(i)->GetAtDate(date).Get();
    return value;
}

int CPlanTemplateDoc::GetPlanStatus() const { return static_cast<int>(m_plan.GetPlanStatus()); }

void CPlanTemplateDoc::AutoUpdateInvestments(CMoxDoc& plan) {
    const COutsideSettings& settings = GetOutsideSettings();
    CMoxApp* app = GetMoxApp();
    // Without an application there is no progress panel to show, so the plan stays as it was
    // opened.
    if (app == nullptr || !ShouldRefreshInvestments(plan, settings)) return;
    const CWaitCursor wait;
    // A refresh that fails for any reason leaves the plan as it opened and
    // says so; the plan opens all the same.
    try {
        CTConnectLibrary library;
        library.Load(ProgramFolder());
        CImportProgressPanel progress(*app);
        RefreshInvestmentsAtOpen(plan, library, settings, progress, app->m_pMainWnd);
    } catch (...) {
        // Unwinding has already destroyed the progress panel and the library here, so the report
        // does not appear behind an open panel.
        ReportFailedRefresh();
    }
}
