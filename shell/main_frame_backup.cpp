// Backup and restore of the plan being worked on.

#include <filesystem>

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/win/file_dialog.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "shell/main_frame.h"
#include "shell/model/plan_backup.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"

namespace {

constexpr UINT kSaveBeforeBackupId = 4027;
constexpr UINT kModifiedBeforeBackupId = 4028;
constexpr UINT kBackupTitleId = 4034;
constexpr UINT kBackupPlanFilterId = 50126;
constexpr UINT kRestoreTitleId = 6171;
constexpr UINT kOverwriteId = 4017;
constexpr UINT kCannotOpenSourceId = 4002;

std::string PlanPath(CPlanTemplateDoc& doc) { return doc.GetPlan().GetPlanFile().GetPathName(); }

FileDialogRequest PlanFileDialog(bool save, std::string title, std::string folder, std::string name) {
    FileDialogRequest request;
    request.save = save;
    request.title = std::move(title);
    request.folder = std::move(folder);
    request.fileName = std::move(name);
    request.filter = ResText(kBackupPlanFilterId);
    request.defaultExtension = kPlanExtension;
    return request;
}

// Ignores case in the path only: kPlanExtension is compared as it stands, so it must be lower case
// and carry no dot, since extension() returns the dot with the suffix.
bool IsPlanFileName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which
    // accented letters can be.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == std::string(".") + kPlanExtension;
}

}  // namespace

void CMainFrame::BackupPlan() {
    CPlanTemplateDoc* doc = ActivePlanDocument();
    if (!doc) return;
    const std::string title = doc->GetTitle();
    // An empty path means the plan has no file yet, and a backup copies a file, so it must be
    // saved first; refusing ends the backup.
    if (PlanPath(*doc).empty()) {
        if (MoxQuestionBox(kSaveBeforeBackupId, FALSE, title.c_str()) != IDYES) return;
        doc->DoFileSave();
        // The path tells whether the save took place: if it is still empty, there is nothing to
        // copy.
        if (PlanPath(*doc).empty()) return;
    } else if (doc->GetPlan().GetChanges().GetModified()) {
        // Answering No does not stop the backup; the copy then holds the file as last saved,
        // without the changes still in memory.
        if (MoxQuestionBox(kModifiedBeforeBackupId, FALSE, title.c_str()) == IDYES) doc->DoFileSave();
    }
    RunBackupDialog(*doc);
}

BOOL CMainFrame::RunBackupDialog(CPlanTemplateDoc& doc) {
    CMoxApp* app = GetMoxApp();
    if (!app) return FALSE;
    const std::string name = WithPlanExtension(doc.GetTitle());
    // A missing source or a failed copy brings the dialog up again; only cancelling it or a
    // finished copy ends the loop.
    for (;;) {
        std::string folder = app->GetProgramProfile().GetBackupFolder();
        // The remembered folder may have been deleted or its drive removed, so it is checked on
        // every pass.
        if (folder.empty() || !std::filesystem::is_directory(folder)) folder = UserPlanFolder();
        std::string title = ResText(kBackupTitleId);
        FormatInPlace(title, name);
        const std::optional<std::string> chosen = RunFileDialog(m_hWnd, PlanFileDialog(true, title, folder, name));
        if (!chosen) return FALSE;
        // Made after the dialog has closed and gone at the end of the pass, so the dialog does not
        // come up again under the wait cursor.
        const CWaitCursor wait;
        const std::string target = WithPlanExtension(*chosen);
        const std::string source = WithPlanExtension(PlanPath(doc));
        if (!std::filesystem::exists(source)) {
            AfxMessageBox("Error in backup: Input file does not exist.", MB_OK);
            AfxMessageBox(source.c_str(), MB_OK);
            continue;
        }
        if (!CopyPlanFile(target, source)) continue;
        // No drive letters: every target counts as drive "A", as one
        // starting with a separator does; the folder is what a next backup uses.
        app->GetProgramProfile().SetBackupDrive(0);
        // Remembered only once the copy succeeded, so a failed target does not replace the last
        // good folder.
        app->GetProgramProfile().SetBackupFolder(std::filesystem::path(target).parent_path().string());
        return TRUE;
    }
}

void CMainFrame::OnRestore() {
    const std::optional<std::string> chosen =
        RunFileDialog(m_hWnd, PlanFileDialog(false, ResText(kRestoreTitleId), UserPlanFolder(), ""));
    if (chosen) RestorePlanFile(*chosen);
}

BOOL CMainFrame::RestorePlanFile(const std::string& path) {
    CMoxApp* app = GetMoxApp();
    const std::string folder = UserPlanFolder();
    if (!app || folder.empty()) return FALSE;
    if (!IsPlanFileName(path) || !std::filesystem::is_regular_file(path)) {
        MoxMessageBoxFmt(kCannotOpenSourceId, MB_OK | MB_ICONEXCLAMATION, FALSE);
        return FALSE;
    }
    const std::string destination = (std::filesystem::path(folder) / std::filesystem::path(path).filename()).string();
    // A plan of the folder itself: nothing to restore (the copy says so).
    if (IsSameFile(destination, path)) return CopyPlanFile(destination, path);
    if (std::filesystem::exists(destination) && MoxQuestionBox(kOverwriteId, FALSE, destination.c_str()) != IDYES)
        return FALSE;
    // Every open plan of that file closes first, asking to save its changes,
    // so that what opens afterwards is the restored copy.
    if (CMultiDocTemplate* notebooks = app->GetNotebookTemplate()) {
        // Walks a copy of the list, because closing a document can take it out of the template's
        // own list during the loop.
        for (CDocument* doc : std::vector<CDocument*>(notebooks->GetDocuments())) {
            auto* plan = static_cast<CPlanTemplateDoc*>(doc);
            if (!IsSameFile(PlanPath(*plan), destination)) continue;
            // Stopping here abandons the restore before the backup is copied; plans closed on
            // earlier passes stay closed.
            if (!plan->SaveModified()) return FALSE;
            plan->OnCloseDocument();
        }
    }
    if (!CopyPlanFile(destination, path)) return FALSE;
    // Companions go only after the plan itself is in place, and their results are not checked, so
    // one that fails does not keep the plan from opening.
    for (const CompanionCopy& copy :
         CompanionCopies(path, destination, app->GetProgramProfile().GetCompanionFileExtensions()))
        CopyPlanFile(copy.to, copy.from);
    app->OpenDocumentFile(destination);
    return TRUE;
}
