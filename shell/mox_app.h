#pragma once
// CMoxApp: the program's application object. This file holds what runs inside
// the message loop: idle processing (the splash closed once its time is over,
// the progress panel closed, every open plan recalculated), the message boxes
// every part of the program shows, help routing with its filters, the help
// commands, and the one progress panel long operations drive. Start-up and
// shut-down build on it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/framework/win_app.h"
#include "shell/model/program_profile.h"

class CInProgressDlg;
class CMoxDoc;
class CSplashDlg;

// Help commands of the application.
constexpr UINT kHelpOnWindowCommand = 57670;
constexpr UINT kHelpIndexCommand = 32814;
constexpr UINT kExpertTopicsCommand = 32795;
constexpr UINT kAboutCommand = 57664;
// The help topic of print preview.
constexpr UINT kPrintPreviewHelpContext = 123144;

// Called when the user cancels the progress panel (none in the program).
using ProgressCancelCallback = std::function<void(CInProgressDlg*)>;

// The page the active notebook shows, as the expert needs it: its dialog
// template and its help id. The notebook installs the query; without one
// no page is shown.
struct ShownPage {
    UINT templateId = 0;
    UINT helpId = 0;
};
using ShownPageQuery = std::function<std::optional<ShownPage>()>;

class CMoxApp : public CWinApp {
    DECLARE_DYNAMIC(CMoxApp)
public:
    CMoxApp();
    ~CMoxApp() override;

    // The program's folder, where its data files, pictures and the tutor
    // lie (the running program's folder unless set).
    std::string MakeExePath(const std::string& fileName) const;
    void SetExeFolder(std::string folder) { m_exeFolder = std::move(folder); }
    CProgramProfile& GetProgramProfile() { return m_profile; }
    void SetProgramProfile(CProgramProfile profile) { m_profile = std::move(profile); }

    // The open plans of the notebook template, in its order.
    void AddNotebookDocument(CMoxDoc* doc);
    void RemoveNotebookDocument(CMoxDoc* doc);
    const std::vector<CMoxDoc*>& GetNotebookDocuments() const { return m_notebookDocs; }

    // Closes an expired splash on every call; with no more work closes the
    // progress panel and recalculates and updates every plan whose automatic
    // recalculation is on, each made current for its turn; the plan current
    // before is current again afterwards.
    BOOL OnIdle(long count) override;
    // Every framework box: the in-box flag is 1 while it is up.
    int DoMessageBox(const char* text, UINT type, UINT helpId) override;
    BOOL IsInMessageBox() const { return m_inMessageBox != 0; }
    // A box owned by a window of the caller's choice, with the in-box flag.
    int ShowOwnedBox(CWnd* owner, const std::string& text, const char* caption, UINT type, UINT helpId);
    // Help routing: nothing while a box is up, for context ids up to 0x20000
    // nor for ids without a topic; the non-client areas in context-help mode
    // ask the contents.
    void WinHelp(UINT_PTR data, UINT command = 1) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    void SetShownPageQuery(ShownPageQuery query) { m_shownPage = std::move(query); }

    // The progress panel: at most one. FALSE, the open one kept, when one is
    // open; the parent is the main window when none is given.
    BOOL ShowProgress(UINT templateId, CWnd* parent = nullptr, ProgressCancelCallback cancel = {});
    void SetProgressStep(UINT stringId, const std::vector<std::string>& arguments = {});
    void SetProgressStatus(const std::string& text);
    void SetProgress(double fraction);
    void StepProgress();
    void CloseProgress();
    CInProgressDlg* GetProgress() const { return m_progress.get(); }

    // The splash picture "splash.bmp" of the program's folder for 2500 ms.
    void ShowSplash();
    CSplashDlg* GetSplash() const { return m_splash.get(); }

protected:
    // The framework's own idle work; true when it has more.
    virtual BOOL OnFrameworkIdle(long count) { return CWinApp::OnIdle(count); }

private:
    void OnHelpOnWindow();
    void OnExpertTopics();
    void OnAbout();

    std::string m_exeFolder;
    CProgramProfile m_profile;
    std::vector<CMoxDoc*> m_notebookDocs;
    std::unique_ptr<CSplashDlg> m_splash;
    std::unique_ptr<CInProgressDlg> m_progress;
    int m_inMessageBox = 0;
    ShownPageQuery m_shownPage;
};

// The application object, or null when none is a CMoxApp.
CMoxApp* GetMoxApp();

// False for the context ids the help file has no topic for.
BOOL HasHelpTopic(UINT_PTR id);

// String-table text id (partner words replaced) in a box. helpId -1: none.
// A text that cannot be loaded shows nothing and answers the safe button:
// No or Cancel where the box offers them, else OK.
int MoxMessageBox(UINT stringId, UINT flags, int helpId);
// The same with "%1" (and "%2" when a second is given) filled; the help id
// is the string id when help is asked for, else none.
int MoxMessageBoxFmt(UINT stringId, UINT flags, BOOL help, const char* first = nullptr, const char* second = nullptr);
// A question with Yes and No.
int MoxQuestionBox(UINT stringId, BOOL help, const char* first = nullptr, const char* second = nullptr);
// "Delete item?" unless the user turned the warning off; TRUE for Yes.
BOOL ConfirmDelete(CWnd* parent);
