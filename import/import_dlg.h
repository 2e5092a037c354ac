#pragma once
// CImportDlg: what the import dialogs share on the window side, over the
// detail dialog made on the plan the opener hands it. It owns the
// connectivity library loaded from the program's folder, the progress
// shown on the application's panel and the questions asked in message
// boxes; it exchanges the data-file path, runs Browse and frames Get Data
// (the wait cursor, the progress panel and the dialog disabled while the
// connection is open). Everything decided lives in the dialog's controller.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/model/import_dialog_model.h"
#include "import/model/tconnect_library.h"
#include "interview/detail_dlg.h"

class CImportList;
class CImportProgressPanel;

// Controls every import dialog has.
constexpr int kImportPathEdit = 1570;
constexpr int kImportBrowse = 1569;
constexpr int kImportPathLimit = 255;
// Every template's visible part and the display frame inside it.
constexpr WORD kImportVisiblePart = 1597;
constexpr WORD kImportDisplayFrame = 1598;

class CBoxQuestions : public IImportQuestions {
public:
    bool AskYesNo(uint32_t textId, const std::string& argument) override;
};

// The controls of a dialog's list panel.
struct ImportButtons {
    std::vector<int> getData;
    int markAll = 0;
    int clearAll = 0;
    int list = 0;
    int total = 0;  // the text whose "$%1" takes the selected rows' total; 0 for none
};

class CImportDlg : public CDetailDlg {
public:
    CImportDlg(UINT templateId, CMoxDoc& plan, CWnd* parent, ImportButtons buttons);
    ~CImportDlg() override;

    BOOL OnInitDialog() override;
    // The controller's state for the current panel.
    WORD GetEntryIndex() override;

protected:
    virtual CImportDialogModel& Model() = 0;
    // The list the dialog's mode shows.
    virtual CImportList& ModeList() = 0;
    // The controller's fetch; false when the connection failed.
    virtual bool FetchRows(void* parent) = 0;
    // The list and its buttons enabled with rows, the total and the bar,
    // after the rows or marks changed.
    virtual void ShowListState();
    // After the path's check, before the connection opens.
    virtual void BeforeFetch() {}
    ITConnect& Library() { return m_library; }
    IImportProgress* Progress();
    IImportQuestions& Questions() { return m_questions; }

    // The list's selection, Browse, Get Data, Mark All and Clear All; the
    // buttons act on the fields as typed.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ExchangePath(CDataExchange* dx);
    void OnBrowse();
    // Get Data: the question before replacing rows, the path (browsing for
    // an empty one), then the fetch given the dialog's window; the focus
    // goes back to the button.
    void RunGetData(int button, const std::function<void(void* parent)>& fetch);
    // The list's marks into the controller and its answer back.
    void TakeMarks(CImportList& list);
    void UpdateBar() { SetBarState(GetEntryIndex()); }
    void EnableItem(int id, bool enabled);
    void SetItemText(int id, const std::string& text);
    // A template text kept at opening, to be filled.
    std::string ItemText(int id) const;
    // Done: the controller's answer closes or keeps the dialog.
    void FinishDone(ImportDone done);

private:
    bool IsOwnButton(int id) const;

    ImportButtons m_buttons;
    std::string m_totalTemplate;
    CTConnectLibrary m_library;
    CBoxQuestions m_questions;
    std::unique_ptr<CImportProgressPanel> m_progress;
};
