#pragma once
// What the three import dialogs' controllers share: the plan they were
// handed (never the current one), the import connection, the data-file path with its
// settings-changed test, Browse's starting folder and the check of the path
// before a fetch, the rows of the dialog's list with their selection, and
// the button-bar state.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "import/model/import_questions.h"
#include "import/model/t_import.h"

class COutsideSettings;

// String-table texts the controllers show or ask.
constexpr uint32_t kImportFetchFailedText = 6159;
constexpr uint32_t kImportShortLoanText = 6160;
constexpr uint32_t kImportDiscardRowsText = 6211;
constexpr uint32_t kImportAnnualiseText = 6212;
constexpr uint32_t kImportNoExpensesText = 6221;
constexpr uint32_t kImportNoInvestmentsText = 6223;
constexpr uint32_t kImportNoLoansText = 6224;
constexpr uint32_t kImportAllImportedText = 6474;

// The bar's states: Next on the first panel; Done with Back, Done disabled.
constexpr uint16_t kImportBarFirstPanel = 1;
constexpr uint16_t kImportBarDone = 2;
constexpr uint16_t kImportBarDoneDisabled = 6;

// The file dialog's filter: the three extensions in lower and upper case
// (the path check takes any case).
constexpr const char* kImportDataFileFilter = "Tovanta|*.tdt;*.tdb;*.tdf;*.TDT;*.TDB;*.TDF|";

// How Done ends: the dialog stays open, closes with Cancel, or closes
// through the base's commit (OK).
enum class ImportDone { stay, cancel, commit };

// One row of the dialog's list: the fetched item it shows, its cells in
// column order and whether it is selected.
struct ImportRow {
    int item = -1;
    std::vector<std::string> cells;
    bool selected = false;
};

class CImportDialogModel {
public:
    CImportDialogModel(CMoxDoc& plan, ITConnect& library, const COutsideSettings& settings, IImportProgress* progress,
                       IImportQuestions& questions);
    virtual ~CImportDialogModel() = default;
    CImportDialogModel(const CImportDialogModel&) = delete;
    CImportDialogModel& operator=(const CImportDialogModel&) = delete;

    CMoxDoc& GetPlan() const { return m_plan; }
    CTImport& GetImport() { return m_import; }

    // The path proposed at opening: the plan's linked file, else the one the
    // finance program has open.
    void OpenPath();
    const std::string& GetPath() const { return m_path; }
    // The path as the exchange stores it; one different from the path before
    // marks the settings changed.
    void StorePath(const std::string& path);
    bool GetSettingsChanged() const { return m_settingsChanged; }
    void NoteSettingChanged() { m_settingsChanged = true; }

    // Browse starts in the folder of the path, or of the finance program when
    // the path is empty; empty for none.
    std::string BrowseFolder() const;
    // The file chosen in Browse becomes the path, as typed (case kept).
    void TakeBrowsedPath(const std::string& path);
    // The path a fetch opens, completed by the extension rule; none when it
    // is empty (the dialog browses first).
    std::optional<std::string> DataFileToOpen() const;

    // Before a second fetch replaces the rows: true to go on.
    bool MayReplaceRows();

    const std::vector<ImportRow>& GetRows() const { return m_rows; }
    bool HasRows() const { return !m_rows.empty(); }
    bool AnySelected() const;
    // The user's selection (one mark per row), then the dialog's selection
    // check, which may take marks away.
    void SetSelection(const std::vector<bool>& marks);
    void SelectAll(bool selected);
    // The state of the bar on the panel (0 the first).
    uint16_t BarState(int panel) const;
    // The selected rows' total as the dialog shows it; empty for a dialog
    // without one.
    virtual std::string TotalText() const { return std::string(); }

protected:
    // Connects to the path (completed), runs the fill and disconnects; the
    // fill's result, or none when the connection failed.
    template <typename Fill>
    std::optional<int16_t> Fetch(void* parent, Fill fill) {
        const std::optional<std::string> file = DataFileToOpen();
        if (!file) return std::nullopt;
        // Fetched items are made for the plan's portfolios, which marks the
        // plan changed; it changes only when the user imports.
        const DocDirtyFlags dirty = m_plan.GetChanges().GetDirtyFlags();
        const bool modified = m_plan.GetChanges().GetModified();
        std::optional<int16_t> result;
        if (m_import.Connect(parent, *file) == 0) result = fill();
        m_import.Disconnect();
        m_plan.GetChanges().SetDirtyFlags(dirty);
        m_plan.GetChanges().SetModified(modified);
        return result;
    }
    // What the dialog does after the selection changed.
    virtual void CheckSelection() {}
    // Done of the loan and living-expense dialogs: with nothing to import
    // (confirmed when rows are listed) the path is stored and the dialog
    // cancels; otherwise the selected rows are imported and the path stored.
    ImportDone DoneStoringThePath();
    virtual void ImportSelected() = 0;
    virtual void StoreSettings() = 0;
    // Done's question with rows and none selected: true for Yes.
    bool ConfirmNothingSelected();

    CMoxDoc& m_plan;
    const COutsideSettings& m_settings;
    IImportQuestions& m_questions;
    CTImport m_import;
    std::string m_path;
    std::string m_previousPath;
    bool m_pathStored = false;
    bool m_settingsChanged = false;
    std::vector<ImportRow> m_rows;
};
