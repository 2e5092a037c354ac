/*
 * Runs the real program inside a test, in a throwaway folder with a fixed date, and drives it as a
 * user would through messages, keys and clicks. SetUp lays out the folder, points the environment
 * at it and hooks the program's boxes and dialogs; Start then runs InitInstance, and the other
 * helpers need that to have succeeded. The hooks record each request and pass it to the test's
 * answer function, if one is set. Most helpers pump messages after acting, so that what they
 * return reflects the finished work. TearDown stops the program before it puts the hooks back.
 */
#include "tests/app/program_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "core/text_template.h"
#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/fo_reg_dlg.h"
#include "interview/go_to_book_page.h"
#include "interview/mox_view.h"
#include "interview/page_tables.h"
#include "interview/page_walks.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "results/result_page_dlg.h"
#include "results/result_view.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/cli/run_tool.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/panels/panel_dialog.h"

namespace {

// The files the program reads from its folder, the cover pictures among
// them, as the build ships them.
const char* const kRuntimeFiles[] = {"moxstr.sdb",   "mox.rdb",      "moxres.rdb",   "moxrodat.ini",
                                     "TAXRATES.TBL", "files.ini",    "signatur.txt", "splash.bmp",
                                     "backgrou.bmp", "coverfrt.bmp", "coverbak.bmp"};

}  // namespace

// A plan's views can include result windows as well as the notebook, so the type decides; null
// when no notebook view is open.
CMoxView* NotebookView(CPlanTemplateDoc* doc) {
    for (CView* view : doc->GetViews())
        if (auto* notebook = dynamic_cast<CMoxView*>(view)) return notebook;
    return nullptr;
}

// Depth first, a child before its own children. A hidden window with the id is passed over and the
// search goes on, so the same id on a page not showing does not hide the one that shows.
HWND FindDescendant(HWND parent, int id) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id && ::IsWindowVisible(child)) return child;
        if (HWND found = FindDescendant(child, id)) return found;
    }
    return nullptr;
}

// Returns at once, so call it before the command that opens a modal dialog; the look happens
// later, from inside that dialog's own loop. Each failed look schedules the next with one try
// fewer: tries of 3 gives up to four looks, and 0 still gives one.
void EndDialogWhenShown(int tries) {
    ScheduleInput(10, [tries] {
        HWND active = GetActiveWindow();
        CWnd* dialog = CWnd::FromHandlePermanent(active);
        if (dialog && dialog->IsKindOf(RUNTIME_CLASS(CDialog)) && IsWindowVisible(active))
            EndDialog(active, IDOK);
        else if (tries > 0)
            EndDialogWhenShown(tries - 1);
    });
}

// Returns how many pages were really shown. A row that has no page class, or that the book will
// not go to, is skipped without being counted, but the walk still steps on from it.
int VisitEveryNotebookPage(CPlanTemplateDoc* doc, const std::function<void(CBookDlg&, const TabEntry&)>& visit) {
    CMoxView* view = NotebookView(doc);
    if (view == nullptr) return 0;
    CBookWnd* book = view->GetBookWnd();
    const RowOffered offered = OfferedInPlan(&doc->GetPlan());
    const TabEntry* first = nullptr;
    int visited = 0;
    // Where Next leads, from the front cover until the back cover; the bound
    // only ends a walk that would never get there.
    NotebookPosition at{-1, -1, 0};
    for (int step = 0; step < 1000; ++step) {
        at = StepNotebook(GetNotebookTable(), at, true, offered);
        if (at.section < 0 || at.section >= kNotebookSectionCount) break;
        const TabEntry* table = GetSectionTable(static_cast<NotebookSection>(at.section));
        const int row = PageRow(table, at.tab, at.page);
        if (row < 0 || !ResolvePageClass(table[row].pageClass)) continue;
        if (!book->GoToPage(table[row].pageClass, table[row].value)) continue;
        PumpMessages();
        CBookDlg* page = book->GetCurrentPageDlg();
        if (page == nullptr) continue;
        if (first == nullptr) first = &table[row];
        ++visited;
        visit(*page, table[row]);
    }
    // Back to the first page: the last one is left too.
    if (first != nullptr && book->GoToPage(first->pageClass, first->value)) PumpMessages();
    return visited;
}

// The folder has to be emptied first because copy_file fails on a file that already exists. The
// hooks capture this fixture, so they must not outlive it; they look up the answer functions at
// each call, so a test may set or change them at any time. Unanswered, a message box gets OK and a
// file dialog gets no file.
void ProgramTest::SetUp() {
    // A test that sets up again starts over in an empty folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    boxes.clear();
    dialogs.clear();
    printDialogs.clear();
    runtime = folder / "runtime";
    documents = folder / "home" / "Documents";
    fs::create_directories(runtime);
    fs::create_directories(documents);
    for (const char* name : kRuntimeFiles) fs::copy_file(fs::path(MOX_RUNTIME_DIR) / name, runtime / name);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    // A documents folder named in the outer environment would otherwise still be visible to the
    // program, beside the HOME set here.
    unsetenv("XDG_DOCUMENTS_DIR");
    std::string error;
    ASSERT_TRUE(InstallProgramModule(&error)) << error;
    m_previousBox = SetMessageBoxHook([this](const MessageBoxRequest& r) {
        boxes.push_back(r);
        return answerBox ? answerBox(r) : IDOK;
    });
    m_previousDialog = SetFileDialogAnswer([this](const FileDialogRequest& r) -> std::optional<std::string> {
        dialogs.push_back(r);
        return answerDialog ? answerDialog(r) : std::nullopt;
    });
    m_previousPrint = SetPrintDialogAnswer([this](const PrintDialogOffer& offer) {
        printDialogs.push_back(offer);
        return answerPrint ? answerPrint(offer) : PrintDialogChoice{};
    });
    SetToday(LocalTime{2026, 1, 15});
    app = std::make_unique<CMoxProgram>();
}

// Stop comes first because closing plans may raise boxes, which the hooks must still answer. The
// tables cleared last are reached through free functions, not through the app, so their contents
// would carry over into the next test.
void ProgramTest::TearDown() {
    Stop();
    app.reset();
    m_today.reset();
    SetFileDialogAnswer(std::move(m_previousDialog));
    SetPrintDialogAnswer(std::move(m_previousPrint));
    SetHelpHook(std::move(m_previousHelp));
    SetMessageBoxHook(std::move(m_previousBox));
    ProgramSubstitutions().Clear();
    ClearPanelReplacementPairs();
    ProgramStringTable().Clear();
}

// The folder, profile and command line must be in place before InitInstance runs. The empty help
// hook is set again afterwards so that one installed during startup does not stay; only the first
// call's result is kept, for TearDown.
BOOL ProgramTest::Start(const std::string& commandLine) {
    app->SetExeFolder(runtime.string());
    app->SetProgramProfile(CProgramProfile((folder / "config" / "mox.ini").string()));
    app->SetCommandLine(commandLine);
    m_previousHelp = SetHelpHook([](const HelpRequest&) {});
    const BOOL started = app->InitInstance();
    SetHelpHook([](const HelpRequest&) {});
    PumpMessages();
    return started;
}

// Every box is answered No, so changed plans close without being saved. The app object stays, so a
// test may call Start again, and TearDown may stop it a second time. Any answerBox the test had
// set is gone afterwards.
void ProgramTest::Stop() {
    if (!app) return;
    answerBox = [](const MessageBoxRequest&) { return IDNO; };
    app->CloseAllDocuments();
    if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd()) app->m_pMainWnd->DestroyWindow();
    app->ExitInstance();
    PumpMessages();
    answerBox = nullptr;
}

std::string ProgramTest::Text(unsigned id, const std::string& first) {
    std::string text = ResText(id);
    FormatInPlace(text, first);
    return text;
}

// Counts only boxes whose whole text matches, so the same insertion must be given as the program
// used.
int ProgramTest::Shown(unsigned id, const std::string& first) const {
    const std::string text = Text(id, first);
    int count = 0;
    for (const MessageBoxRequest& box : boxes) count += box.text == text ? 1 : 0;
    return count;
}

// Empty before the program has started. The pointers hold only while their documents stay open, so
// ask again after closing or reopening.
std::vector<CPlanTemplateDoc*> ProgramTest::Plans() const {
    std::vector<CPlanTemplateDoc*> plans;
    if (app && app->GetNotebookTemplate())
        for (CDocument* doc : app->GetNotebookTemplate()->GetDocuments())
            plans.push_back(static_cast<CPlanTemplateDoc*>(doc));
    return plans;
}

// Asks the frame's update handlers directly, so no menu has to be opened.
bool ProgramTest::Enabled(CMainFrame* frame, unsigned id) {
    CCmdUI state(id);
    state.DoUpdate(frame);
    return state.m_bEnabled != FALSE;
}

// The name comes without its extension and must be new in this test, as copy_file will not
// overwrite.
CPlanTemplateDoc* ProgramTest::OpenCouple(const std::string& name) {
    const fs::path couple = documents / (name + ".bvp");
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", couple);
    CPlanTemplateDoc* plan = app->OpenDocumentFile(couple.string());
    PumpMessages();
    return plan;
}

// Null also when the book ends up on a page of another class, which lets callers cast the result
// to the class they asked for.
CBookDlg* ProgramTest::ShowPage(CPlanTemplateDoc& plan, const CRuntimeClass* page) {
    if (!GoToBookPage(&plan.GetPlan(), page, 0, nullptr)) return nullptr;
    PumpMessages();
    CBookDlg* shown = NotebookView(&plan)->GetBookWnd()->GetCurrentPageDlg();
    return shown && shown->IsKindOf(page) ? shown : nullptr;
}

void ProgramTest::TypeInto(HWND field, const std::string& text) {
    ::SetFocus(field);
    // Messages raised by the focus change run before the text is selected, so they cannot disturb
    // the selection that Delete then removes.
    PumpMessages();
    ::SendMessage(field, EM_SETSEL, 0, -1);
    DeliverKey(field, VK_DELETE, "");
    DeliverText(field, text);
    PumpMessages();
}

// Tab moves on from the field as a user does; TypeInto alone leaves the focus in it.
void ProgramTest::Enter(CBookDlg& page, int id, const std::string& text) {
    HWND field = ::GetDlgItem(page.m_hWnd, id);
    TypeInto(field, text);
    DeliverKey(field, VK_TAB, "");
    PumpMessages();
}

void ProgramTest::PostAndPump(HWND window, UINT message) {
    ::PostMessage(window, message, 0, 0);
    PumpMessages();
}

// Matches by identity, not by text. The row is scrolled to before its rectangle is read, since
// scrolling moves it; near the list's end it may not reach the top, so the click uses the measured
// place: top 40 and bottom 56 give a click at 48.
bool ProgramTest::ClickRegisterRow(CFORegDlg& page, const CEffGen* object) {
    for (int row = 0; row < page.GetList().GetCount(); ++row) {
        if (page.GetItemObject(row) != object) continue;
        page.GetList().SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        PumpMessages();
        RECT r{};
        page.GetList().SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(page.GetList().m_hWnd, r.left + 8, (r.top + r.bottom) / 2);
        PumpMessages();
        return true;
    }
    return false;
}

CResultPageDlg* ProgramTest::ActiveResultPage() const {
    CMDIChildWnd* child = app->GetMainFrame()->MDIGetActive();
    auto* view = child ? dynamic_cast<CResultView*>(child->GetActiveView()) : nullptr;
    return view ? view->GetPage() : nullptr;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
// test goes on with an empty list. Texts run row by row, one entry for each cell.
std::vector<std::string> ProgramTest::ReportTexts(UINT command) {
    std::vector<std::string> texts;
    EXPECT_TRUE(app->GetMainFrame()->OnCmdMsg(command, CN_COMMAND, nullptr));
    PumpMessages();
    auto* page = dynamic_cast<CReportDlg*>(ActiveResultPage());
    auto* report = page != nullptr ? dynamic_cast<CReportDefinitionCtl*>(page->GetReport()) : nullptr;
    EXPECT_NE(report, nullptr);
    if (report == nullptr) return texts;
    const CReportDef& rows = report->GetReportDef();
    for (int i = 0; i < rows.GetRowCount(); ++i)
        for (const auto& cell : rows.GetRow(i).cells) texts.push_back(cell.text);
    return texts;
}

// The part must lie within a single text; words split between two cells are not found.
bool ProgramTest::Holds(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// The plan is opened through the command line. An empty result means that the start failed or did
// not leave exactly one plan open.
std::string ProgramTest::StartWithSample(const std::string& sample, const std::string& name) {
    const fs::path plan = documents / (name + ".bvp");
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / sample, plan);
    if (!Start(plan.string()) || Plans().size() != 1) return {};
    return plan.string();
}

// Unlike StartWithSample, the name includes its extension. The answer stays set after the call,
// hence the path captured by value, and later file dialogs get the same path until the test
// changes it.
std::string ProgramTest::SaveAs(const std::string& name) {
    const fs::path plan = documents / name;
    answerDialog = [plan](const FileDialogRequest&) { return plan.string(); };
    EXPECT_TRUE(Plans()[0]->DoSaveAs());
    return plan.string();
}

// The tool reads the file at the path, so changes not yet saved in the program do not count.
std::string ProgramTest::ProjectText(const std::string& path, const std::string& month) const {
    const ToolRun run = RunTool(MOX_PROJECT_PATH, {"--today", month, path}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// The old fixed time is released before the new one is made; plain assignment would make the new
// one first and destroy the old one after it.
void ProgramTest::SetToday(LocalTime day) {
    m_today.reset();
    m_today = std::make_unique<ScopedFixedTime>(day);
}

// Painted first, so the picture shows the current state. All pictures go to one folder, so names
// should differ between tests.
void ProgramTest::SavePicture(HWND window, const std::string& name) const {
    PaintNow(window);
    const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(SaveWindowPng(window, path)) << path;
}
