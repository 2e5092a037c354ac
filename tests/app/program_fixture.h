#pragma once
// The program started in the test's process over a scratch copy of the
// runtime folder: its profile, the user's settings and data folders and a
// home with a documents folder all in the test's own folder; message boxes
// recorded (and answered as the test says), file and print dialogs answered
// by the test (a print dialog the test does not answer is cancelled), today
// fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mox_program.h"
#include "platform/base/clock.h"
#include "platform/win/file_dialog.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/print_dialog.h"
#include "tests/platform/base/temp_folder.h"

namespace fs = std::filesystem;

class CBookDlg;
class CEffGen;
class CFORegDlg;
class CMoxView;
class CPlanTemplateDoc;
class CResultPageDlg;
struct CRuntimeClass;
struct TabEntry;

// The plan's notebook view; null when it has none.
CMoxView* NotebookView(CPlanTemplateDoc* doc);

// The first visible window of the id among the window's descendants, depth
// first; null when none.
HWND FindDescendant(HWND parent, int id);

// Goes to every page Next leads to from the front cover to the back cover,
// in the plan's mode, as the notebook's own navigation goes to a page (the
// page left commits what it holds), and calls visit with each page shown,
// then back to the first page; pages not built are passed over. The number
// of pages visited.
int VisitEveryNotebookPage(CPlanTemplateDoc* doc,
                           const std::function<void(CBookDlg& page, const TabEntry& row)>& visit);

// Ends the next modal dialog (the disclaimer before a new plan) with OK
// once it is up.
void EndDialogWhenShown(int tries = 200);

class ProgramTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // InitInstance with the command line, then the waiting messages.
    BOOL Start(const std::string& commandLine = "");
    // Ends the run as the program does: every plan closed, the frame gone,
    // ExitInstance. A second start may follow.
    void Stop();
    // The text of string id with %1 filled, as a box shows it.
    static std::string Text(unsigned id, const std::string& first = "");
    // Whether the frame's enabling query enables the command.
    static bool Enabled(class CMainFrame* frame, unsigned id);
    // How many boxes showed that text.
    int Shown(unsigned id, const std::string& first = "") const;
    // The plan documents open, in the order they opened.
    std::vector<class CPlanTemplateDoc*> Plans() const;
    void SavePicture(HWND window, const std::string& name) const;
    // The sample couple, copied to the documents folder under the name
    // (.bvp), opened as File > Open does; null when it does not open.
    CPlanTemplateDoc* OpenCouple(const std::string& name = "couple");
    // The program started on a sample plan of the runtime folder
    // ("sample_family.bvp"), copied to the documents folder under the name
    // (.bvp); its path, empty when the program did not start with it.
    std::string StartWithSample(const std::string& sample, const std::string& name);
    // The notebook's page of the class, shown as a drill-down shows it;
    // null when the notebook shows another.
    static CBookDlg* ShowPage(CPlanTemplateDoc& plan, const CRuntimeClass* page);
    // Types over what the field holds, as the user does, and stays in it.
    static void TypeInto(HWND field, const std::string& text);
    // Types over the page's field and leaves it with Tab, as the user does.
    static void Enter(CBookDlg& page, int id, const std::string& text);
    // The page of the active window when it is a result window; null
    // otherwise.
    CResultPageDlg* ActiveResultPage() const;
    // The text cells of the report window the command opens, row by row.
    std::vector<std::string> ReportTexts(UINT command);
    // Whether one of the texts holds the part.
    static bool Holds(const std::vector<std::string>& texts, const std::string& part);
    // Posts the message to the window and lets the program handle it.
    static void PostAndPump(HWND window, UINT message);
    // Clicks the row of the register page that holds the object, scrolled
    // to the top of the list first; false when no row holds it.
    static bool ClickRegisterRow(CFORegDlg& page, const CEffGen* object);
    // The first plan saved under the name in the documents folder, as File >
    // Save As saves it; its path.
    std::string SaveAs(const std::string& name);
    // The yearly table mox-project writes for the plan file, the month
    // (YYYY-MM) its today.
    std::string ProjectText(const std::string& path, const std::string& month = "2026-01") const;
    // Today from now on. The clock in force ends first: a clock puts back
    // the one before it as it ends, so ended after the new one it would
    // undo it.
    void SetToday(LocalTime day);

    // This run's own folder: a run of the same test elsewhere at the same
    // time must not remove the plan saved here before it is reopened.
    TempFolder scratch{"mox-program"};
    fs::path folder = scratch.Path();
    fs::path runtime;
    fs::path documents;
    std::unique_ptr<CMoxProgram> app;
    std::vector<MessageBoxRequest> boxes;
    std::function<int(const MessageBoxRequest&)> answerBox;
    std::vector<FileDialogRequest> dialogs;
    std::function<std::optional<std::string>(const FileDialogRequest&)> answerDialog;
    // What each print dialog offered, and the user's part in it.
    std::vector<PrintDialogOffer> printDialogs;
    PrintDialogAnswer answerPrint;

private:
    std::unique_ptr<ScopedFixedTime> m_today;
    MessageBoxHook m_previousBox;
    HelpHook m_previousHelp;
    FileDialogAnswer m_previousDialog;
    PrintDialogAnswer m_previousPrint;
};
