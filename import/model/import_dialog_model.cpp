/*
 * Holds the state shared by the import dialogs: the path, the rows with their selection, and
 * whether settings changed. The selection and the changed flag together decide whether Done is
 * enabled, and the selection decides whether Done imports or only stores settings.
 */
#include "import/model/import_dialog_model.h"

#include <algorithm>

#include "document/moxdoc.h"
#include "import/model/data_file_rule.h"
#include "shell/model/outside_settings.h"

CImportDialogModel::CImportDialogModel(CMoxDoc& plan, ITConnect& library, const COutsideSettings& settings,
                                       IImportProgress* progress, IImportQuestions& questions)
    : m_plan(plan), m_settings(settings), m_questions(questions), m_import(library, settings, progress) {}

void CImportDialogModel::OpenPath() { m_path = m_import.GetDataFilePath(m_plan.GetSettings().GetLinkedFilePath()); }

void CImportDialogModel::StorePath(const std::string& path) {
    // Only the first store records the path to compare with, so later exchanges are still measured
    // against the opening path. The changed flag is never cleared here, even if the old path is
    // typed back.
    if (!m_pathStored) {
        m_previousPath = m_path;
        m_pathStored = true;
    }
    m_path = path;
    if (m_path != m_previousPath) m_settingsChanged = true;
}

std::string CImportDialogModel::BrowseFolder() const {
    const std::string from = m_path.empty() ? m_settings.GetFinanceProgramPath() : m_path;
    const size_t slash = from.find_last_of('/');
    if (slash == std::string::npos) return {};
    // "/data/plan.tdf" gives "/data", and "/plan.tdf" gives "/" instead of an empty string.
    return slash == 0 ? std::string("/") : from.substr(0, slash);
}

void CImportDialogModel::TakeBrowsedPath(const std::string& path) {
    m_previousPath = m_path;
    m_pathStored = true;
    m_path = path;
    if (m_path != m_previousPath) m_settingsChanged = true;
}

std::optional<std::string> CImportDialogModel::DataFileToOpen() const {
    if (m_path.empty()) return std::nullopt;
    return CompleteDataFilePath(m_path, m_settings.GetFinanceProgramVersion());
}

bool CImportDialogModel::MayReplaceRows() { return m_rows.empty() || m_questions.AskYesNo(kImportDiscardRowsText); }

bool CImportDialogModel::ConfirmNothingSelected() { return m_questions.AskYesNo(kImportDiscardRowsText); }

bool CImportDialogModel::AnySelected() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const ImportRow& row) { return row.selected; });
}

void CImportDialogModel::SetSelection(const std::vector<bool>& marks) {
    // Rows beyond the end of a short list of marks become unselected.
    for (size_t row = 0; row < m_rows.size(); ++row) m_rows[row].selected = row < marks.size() && marks[row];
    CheckSelection();
}

void CImportDialogModel::SelectAll(bool selected) {
    for (ImportRow& row : m_rows) row.selected = selected;
    CheckSelection();
}

uint16_t CImportDialogModel::BarState(int panel) const {
    if (panel == 0) return kImportBarFirstPanel;
    // A changed setting alone enables Done, so it can be stored without importing.
    return AnySelected() || m_settingsChanged ? kImportBarDone : kImportBarDoneDisabled;
}

ImportDone CImportDialogModel::DoneStoringThePath() {
    if (m_rows.empty() || !AnySelected()) {
        // Answering No returns before anything is stored; an empty list is not asked about.
        if (!m_rows.empty() && !ConfirmNothingSelected()) return ImportDone::stay;
        StoreSettings();
        return ImportDone::cancel;
    }
    ImportSelected();
    StoreSettings();
    return ImportDone::commit;
}
