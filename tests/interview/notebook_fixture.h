#pragma once
// What the notebook's window tests share: the sample couple as the current
// plan (today January 2026), the program's module (the interview's and the
// toolkit's scripts joined, with the tests' own templates), the shipped
// string table, an application object whose profile and folder lie in a
// scratch folder, boxes and help recorded instead of shown, and a test
// frame whose active view holds the notebook and routes its keys as the
// notebook view does.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "interview/book_wnd.h"
#include "interview/interview_resources.h"
#include "interview/plan_window.h"
#include "interview/worksheet_wnd.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "shell/bitmap_table.h"
#include "shell/display_palette.h"
#include "shell/mox_app.h"
#include "shell/shell_resources.h"
#include "tests/interview/model/sample_couple_plan.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/panels/panel_dialog.h"

// The view of the test frame holds the notebook.
class CNotebookTestView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The test frame turns the notebook's keys into its commands, as the
// frame's accelerators do for the notebook view.
class CNotebookTestFrame : public CFrameWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && book) {
            const UINT command = CBookWnd::KeyCommand(static_cast<UINT>(msg->wParam), GetKeyState(VK_CONTROL) < 0,
                                                      GetKeyState(VK_SHIFT) < 0);
            if (command != 0 && book->DoKeyCommand(command)) return TRUE;
        }
        return CFrameWnd::PreTranslateMessage(msg);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
        return CFrameWnd::WindowProc(msg, wParam, lParam);
    }
    CBookWnd* book = nullptr;
    std::vector<UINT> commands;  // the commands the frame was sent
};

// Where the notebook stands: section (-1 front cover, 13 back cover), and
// within a section the worksheet's tab and page.
struct NotebookAt {
    int section;
    int tab;
    int page;
    friend bool operator==(const NotebookAt&, const NotebookAt&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const NotebookAt& at) {
    return out << "{" << at.section << ", " << at.tab << ", " << at.page << "}";
}

// The test page: the first person's name (edit 1001), a check box (1002),
// a combo box (1003) and an up-down field (1004), above the bar's place.
inline constexpr UINT kTestPageTemplate = 39201;
inline const std::string kTestPageScript =
    "DIALOG 39201 0 0 300 200 \"\" STYLE WS_CHILD|DS_SETFONT FONT 8 \"MS Sans Serif\"\n"
    "  CONTROL \"\" 1001 \"EDIT\" WS_BORDER|WS_TABSTOP 10 10 120 12\n"
    "  CONTROL \"Smoker\" 1002 \"BUTTON\" BS_AUTOCHECKBOX|WS_TABSTOP 10 30 120 12\n"
    "  CONTROL \"\" 1003 \"COMBOBOX\" CBS_DROPDOWN|WS_VSCROLL|WS_TABSTOP 10 50 120 60\n"
    "  CONTROL \"\" 1004 \"EDIT\" WS_BORDER|WS_TABSTOP 10 70 60 12\n"
    "END\n";

// The test detail dialog: the visible part (900) with the display frame
// (901, left of centre) and the bar's place below it; outside it three
// entries' source frames: the name (1001) and yearly amount (1002); the
// start (1011) and end (1012) dates; a push button (1021) and the weeks of
// holidays (1022).
inline constexpr UINT kTestDetailTemplate = 39401;
inline const std::string kTestDetailScript =
    "DIALOG 39401 0 0 620 200 \"%1 Salary\" STYLE WS_POPUP|WS_VISIBLE|WS_CAPTION|DS_SETFONT FONT 8 \"MS Sans Serif\"\n"
    "  CONTROL \"\" 900 \"STATIC\" NOT WS_VISIBLE 0 0 300 150\n"
    "  CONTROL \"\" 901 \"STATIC\" NOT WS_VISIBLE 8 8 270 100\n"
    "  CONTROL \"\" 911 \"STATIC\" NOT WS_VISIBLE 340 0 220 60\n"
    "  CONTROL \"\" 1001 \"EDIT\" WS_BORDER|WS_TABSTOP 350 10 120 12\n"
    "  CONTROL \"\" 1002 \"EDIT\" WS_BORDER|WS_TABSTOP 350 30 60 12\n"
    "  CONTROL \"\" 912 \"STATIC\" NOT WS_VISIBLE 340 65 220 60\n"
    "  CONTROL \"\" 1011 \"EDIT\" WS_BORDER|WS_TABSTOP 350 75 60 12\n"
    "  CONTROL \"\" 1012 \"EDIT\" WS_BORDER|WS_TABSTOP 350 95 60 12\n"
    "  CONTROL \"\" 913 \"STATIC\" NOT WS_VISIBLE 340 130 220 60\n"
    "  CONTROL \"&Check\" 1021 \"BUTTON\" BS_PUSHBUTTON|WS_TABSTOP 350 140 50 14\n"
    "  CONTROL \"\" 1022 \"EDIT\" WS_BORDER|WS_TABSTOP 350 160 40 12\n"
    "END\n";

// The test register detail dialog: the visible part (900) and the display
// frame (901); entry 0 (source 911) holds register 0 (headers 1101-1104,
// list 1200, buttons 11111-11113), entry 1 (912) a field (1301), entry 2
// (913) register 1 (headers 1111-1114, list 1210, buttons 11114-11116).
inline constexpr UINT kTestRegisterDetailTemplate = 39402;
inline const std::string kTestRegisterDetailScript =
    "DIALOG 39402 0 0 660 440 \"Schedule\" STYLE WS_POPUP|WS_VISIBLE|WS_CAPTION|DS_SETFONT FONT 8 \"MS Sans "
    "Serif\"\n"
    "  CONTROL \"\" 900 \"STATIC\" NOT WS_VISIBLE 0 0 320 160\n"
    "  CONTROL \"\" 901 \"STATIC\" NOT WS_VISIBLE 8 8 304 120\n"
    "  CONTROL \"\" 911 \"STATIC\" NOT WS_VISIBLE 340 0 304 120\n"
    "  CONTROL \"Description\" 1101 \"STATIC\" 0 346 4 90 9\n"
    "  CONTROL \"Start\" 1102 \"STATIC\" 0 436 4 50 9\n"
    "  CONTROL \"End\" 1103 \"STATIC\" 0 486 4 50 9\n"
    "  CONTROL \"Amount\" 1104 \"STATIC\" 0 536 4 60 9\n"
    "  CONTROL \"\" 1200 \"LISTBOX\" "
    "LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP 344 14 280 70\n"
    "  CONTROL \"&New...\" 11111 \"BUTTON\" WS_TABSTOP 344 92 50 14\n"
    "  CONTROL \"Ed&it...\" 11112 \"BUTTON\" WS_TABSTOP 400 92 50 14\n"
    "  CONTROL \"&Delete\" 11113 \"BUTTON\" WS_TABSTOP 456 92 50 14\n"
    "  CONTROL \"\" 912 \"STATIC\" NOT WS_VISIBLE 340 140 304 120\n"
    "  CONTROL \"\" 1301 \"EDIT\" WS_BORDER|WS_TABSTOP 350 150 120 12\n"
    "  CONTROL \"\" 913 \"STATIC\" NOT WS_VISIBLE 340 280 304 120\n"
    "  CONTROL \"Description\" 1111 \"STATIC\" 0 346 284 90 9\n"
    "  CONTROL \"Start\" 1112 \"STATIC\" 0 436 284 50 9\n"
    "  CONTROL \"End\" 1113 \"STATIC\" 0 486 284 50 9\n"
    "  CONTROL \"Amount\" 1114 \"STATIC\" 0 536 284 60 9\n"
    "  CONTROL \"\" 1210 \"LISTBOX\" "
    "LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP 344 294 280 70\n"
    "  CONTROL \"&New...\" 11114 \"BUTTON\" WS_TABSTOP 344 372 50 14\n"
    "  CONTROL \"Ed&it...\" 11115 \"BUTTON\" WS_TABSTOP 400 372 50 14\n"
    "  CONTROL \"&Delete\" 11116 \"BUTTON\" WS_TABSTOP 456 372 50 14\n"
    "END\n";

// The partner's name for the product.
inline constexpr const char* kTestProductName = "Maple Planner";

class NotebookTest : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        std::string error;
        static const HINSTANCE module = JoinedModule(&error);
        ASSERT_NE(module, nullptr) << error;
        previousProgram_ = GetModuleHandle(nullptr);
        previousResources_ = AfxGetResourceHandle();
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        previousBox_ = SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        AddPanelReplacementPair("PRODUCTNAME", kTestProductName);
        SetFrameworkStringSource([](UINT id, std::string* text) { return LoadResString(*text, id); });
        previousHelp_ = SetHelpHook([this](const HelpRequest& r) { help.push_back(r); });
        app = std::make_unique<CMoxApp>();
        app->SetExeFolder(folder.string());
        const std::string profile = (folder / "mox.ini").string();
        app->SetProgramProfile(CProgramProfile(profile));
        app->m_pszProfileName = profile;
        palette = std::make_unique<DisplayPalette>();
        SetAppDisplayPalette(palette.get());
        pictures = std::make_unique<BitmapTable>();
        SetSharedBitmaps(pictures.get());
    }
    void TearDown() override {
        CloseNotebook();
        SetSharedBitmaps(nullptr);
        pictures.reset();
        SetAppDisplayPalette(nullptr);
        palette.reset();
        app.reset();
        SetHelpHook(std::move(previousHelp_));
        SetFrameworkStringSource(nullptr);
        ClearPanelReplacementPairs();
        SetMessageBoxHook(std::move(previousBox_));
        SetProgramModule(previousProgram_);
        AfxSetResourceHandle(previousResources_);
        ProgramStringTable().Clear();
    }

    // The frame, its view and the notebook in it, front cover shown.
    void OpenNotebook() {
        const SIZE size = CBookWnd::GetNotebookPixelSize();
        ASSERT_TRUE(frame.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, size.cx, size.cy}));
        view = std::make_unique<CNotebookTestView>();
        ASSERT_TRUE(view->Create(&frame, nullptr, RECT{0, 0, size.cx, size.cy}, 1));
        frame.SetActiveView(view.get());
        app->m_pMainWnd = &frame;
        book = std::make_unique<CBookWnd>();
        ASSERT_TRUE(book->Create(view.get(), 100));
        frame.book = book.get();
        PumpMessages();
    }
    void CloseNotebook() {
        frame.book = nullptr;
        book.reset();
        if (view && view->m_hWnd) view->DestroyWindow();
        view.reset();
        if (frame.m_hWnd) frame.DestroyWindow();
        if (app) app->m_pMainWnd = nullptr;
    }

    NotebookAt Where() const {
        const int section = book->GetCurrentTab();
        const CWorksheetWnd* worksheet = book->GetWorksheet();
        if (!worksheet) return NotebookAt{section, -1, 0};
        return NotebookAt{section, worksheet->GetCurrentTabNumber(), worksheet->GetCurrentPageNumber()};
    }
    // A key with Ctrl (and Shift) held, to the focused window or the view.
    void Key(UINT key, UINT modifiers = MK_CONTROL) {
        HWND focus = GetFocus();
        DeliverKey(focus ? focus : view->m_hWnd, key, "", modifiers);
        PumpMessages();
    }
    static std::string Message(unsigned id) {
        std::string text;
        LoadResString(text, id);
        return text;
    }
    // A click as the user makes it: what the press posts is handled while
    // the button is still held.
    static void ClickHeld(HWND control) {
        RECT r;
        ::GetClientRect(control, &r);
        DeliverMouseDown(control, r.right / 2, r.bottom / 2);
        PumpMessages();
        DeliverMouseUp(control, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    std::string Picture(const std::string& name) const { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + name; }

    TempFolder scratch{"mox-notebook"};
    std::filesystem::path folder = scratch.Path();
    std::unique_ptr<CMoxApp> app;
    std::unique_ptr<DisplayPalette> palette;
    std::unique_ptr<BitmapTable> pictures;
    CNotebookTestFrame frame;
    std::unique_ptr<CNotebookTestView> view;
    std::unique_ptr<CBookWnd> book;
    std::vector<std::string> boxes;
    std::vector<HelpRequest> help;

private:
    static HINSTANCE JoinedModule(std::string* error) {
        std::vector<EmbeddedFile> files = InterviewResourceFiles();
        files.insert(files.end(), ShellResourceFiles().begin(), ShellResourceFiles().end());
        files.insert(files.end(), ToolkitResourceFiles().begin(), ToolkitResourceFiles().end());
        return CreateResourceModule("mox",
                                    InterviewResourceScript() + ShellResourceScript() + ToolkitResourceScript() +
                                        kTestPageScript + kTestDetailScript + kTestRegisterDetailScript,
                                    files, error);
    }

    HINSTANCE previousProgram_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    MessageBoxHook previousBox_;
    HelpHook previousHelp_;

protected:
    // The windows the test makes work on the sample couple, as those the
    // plan's notebook makes work on its plan.
    ScopedWindowMaking making{&doc};
};
