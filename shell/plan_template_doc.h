#pragma once
// CPlanTemplateDoc: the document the templates make for a plan. It holds the
// plan document (CMoxDoc, which knows nothing of windows) and answers what
// the plan needs of the program: the window limit, the page's commit, the
// frame and notebook captured before a save, the summary written after one,
// and the questions it asks the user (password, save changes, where to save).
// Each of its windows is one of the plan's views (CPlanView).

#include <string>

#include "document/doc_lifecycle.h"
#include "document/doc_user_interface.h"
#include "document/moxdoc.h"
#include "document/plan_summary.h"
#include "platform/win/framework/document.h"

class CPlanTemplateDoc : public CDocument,
                         public CDocLifecycleHooks,
                         public CDocUserInterface,
                         public CPlanSummarySource {
    DECLARE_DYNCREATE(CPlanTemplateDoc)
public:
    CPlanTemplateDoc();
    ~CPlanTemplateDoc() override;

    CMoxDoc& GetPlan() { return m_plan; }
    const CMoxDoc& GetPlan() const { return m_plan; }

    // The plan's name follows the document's.
    void SetTitle(const std::string& title) override;
    void SetPathName(const std::string& path) override;
    // Where Save As would put the plan, as a PDF: also for a plan never saved.
    std::string GetPrintFileName() const override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    BOOL SaveModified() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    // Save and Save As: TRUE when the plan reached its file.
    BOOL DoFileSave();
    BOOL DoSaveAs();

    // CDocLifecycleHooks.
    int CountOpenPlans() override;
    bool IsTaxImportStart() override;
    void ImportTaxData(CMoxDoc& doc) override;
    bool CommitEdits(CMoxDoc& doc) override;
    NewFrameMeasures MeasureNewFrame() override;
    void CaptureWindowState(CMoxDoc& doc) override;
    void ExportPlanSummary(CMoxDoc& doc, const std::string& path) override;
    // Refreshes the investment values of the plan given from the finance
    // program, under the wait cursor and the progress panel.
    void AutoUpdateInvestments(CMoxDoc& plan) override;

    // CDocUserInterface.
    void ShowWarning(const std::string& text) override;
    std::optional<std::string> AskPassword() override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> AskSaveAsPath(const std::string& title) override;
    void ShowImportReminder(const std::string& path) override;
    void ShowOldVersionNotice(const std::string& path) override;

    // CPlanSummarySource.
    bool HasSpouse() const override;
    PlanSummaryPerson GetPerson(bool spouse) const override;
    double PortfolioValue(SummaryPortfolio portfolio, CSDate date) const override;
    int GetPlanStatus() const override;

private:
    // File > Close: with one of the plan's result windows active, that
    // window alone; from the notebook, the plan with all its windows.
    void OnFileClose();

    CMoxDoc m_plan;
};

// What the notebook answers for its plan (installed by the notebook's view):
// the open page's commit, and the notebook's state into the plan's desk tops
// before a save. Without one nothing is open to commit or capture.
class CNotebookHooks {
public:
    virtual ~CNotebookHooks() = default;
    virtual bool CommitEdits(CPlanTemplateDoc& doc) = 0;
    virtual void CaptureState(CPlanTemplateDoc& doc) = 0;
};
void SetNotebookHooks(CNotebookHooks* hooks);

// The old-version notice, shown by the interview's dialog.
using OldVersionNotice = void (*)(const std::string& path);
void SetOldVersionNotice(OldVersionNotice notice);

// The import reminder, shown by the import's dialog on the plan being
// opened; without one, a box of string 3067.
using ImportReminder = void (*)(CMoxDoc& plan, const std::string& path);
void SetImportReminder(ImportReminder reminder);

// The plan folder the Restore dialog, and Save As and Open without a saved
// plan, start in: the user's documents folder ($XDG_DOCUMENTS_DIR, else
// ~/Documents), else the home folder.
std::string UserPlanFolder();
// Where Save As and Open start with the plan stored at planPath in use: the
// plan's own folder while it exists, else the user's plan folder.
std::string PlanFolder(const std::string& planPath);
