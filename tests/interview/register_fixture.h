#pragma once
// What the register tests share: the notebook tests' plan, program and
// application (the sample couple, today January 2026), a module that adds
// the register test templates, boxes recorded and answered (Yes to a
// question), tones recorded, and a frame the test page stands in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/fo_reg_dlg.h"
#include "platform/win/framework/message_box.h"
#include "tests/interview/notebook_fixture.h"

// A register page: four column headers (1101-1104), the list (1200) and
// the New, Edit and Delete buttons.
inline constexpr UINT kRegisterPageTemplate = 39301;
inline constexpr int kRegisterListId = 1200;
inline constexpr int kRegisterHeaderIds[] = {1101, 1102, 1103, 1104, 1105};
inline const std::string kRegisterPageScript =
    "DIALOG 39301 0 0 320 170 \"\" STYLE WS_CHILD|DS_SETFONT FONT 8 \"MS Sans Serif\"\n"
    "  CONTROL \"Description\" 1101 \"STATIC\" 0 12 8 96 9\n"
    "  CONTROL \"Start\" 1102 \"STATIC\" 0 108 8 50 9\n"
    "  CONTROL \"End\" 1103 \"STATIC\" 0 158 8 50 9\n"
    "  CONTROL \"Amount\" 1104 \"STATIC\" 0 208 8 60 9\n"
    "  CONTROL \"Fifth\" 1105 \"STATIC\" 0 268 8 40 9\n"
    "  CONTROL \"\" 1200 \"LISTBOX\" "
    "LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP 10 20 300 90\n"
    "  CONTROL \"&New...\" 11077 \"BUTTON\" WS_TABSTOP 10 120 50 14\n"
    "  CONTROL \"Ed&it...\" 11076 \"BUTTON\" WS_TABSTOP 66 120 50 14\n"
    "  CONTROL \"&Delete\" 11075 \"BUTTON\" WS_TABSTOP 122 120 50 14\n"
    "END\n";

class RegisterTest : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        std::string error;
        static const HINSTANCE module = RegisterModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        previousBox_ = SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return (r.type & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
        });
        previousTone_ = SetToneHook([this](DWORD frequency, DWORD) { tones.push_back(frequency); });
        ASSERT_TRUE(frame.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{0, 0, 660, 360}));
        app->m_pMainWnd = &frame;
    }
    void TearDown() override {
        SetToneHook(std::move(previousTone_));
        SetMessageBoxHook(std::move(previousBox_));
        NotebookTest::TearDown();
    }

    // The page made from its template inside the frame, shown.
    void Open(CFORegDlg& page) {
        ASSERT_TRUE(page.CreateSieve(&frame));
        page.MoveWindow(RECT{0, 0, 660, 360}, FALSE);
        page.ShowWindow(SW_SHOW);
        PumpMessages();
    }
    static HWND Editor(CFORegDlg& page, int column) { return page.GetColumnControl(column)->GetSafeHwnd(); }
    // Replaces the text of a column's control as the user would.
    void Type(CFORegDlg& page, int column, const std::string& text) {
        HWND editor = Editor(page, column);
        ::SetFocus(editor);
        ::SendMessage(editor, EM_SETSEL, 0, -1);
        DeliverKey(editor, VK_DELETE, "");
        if (!text.empty()) DeliverText(editor, text);
        PumpMessages();
    }
    void Press(UINT key, UINT modifiers = 0) {
        DeliverKey(::GetFocus(), key, "", modifiers);
        PumpMessages();
    }
    // A click in the middle of a cell (row from 0, column from 1).
    void ClickCell(CFORegDlg& page, int row, int column) {
        CFinObjRegCtl& list = page.GetList();
        RECT r{0, 0, 0, 0};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        int x = list.ItemArea().left;
        for (int c = 0; c < column - 1; ++c) x += list.m_widths[c];
        DeliverClick(list.m_hWnd, x + list.m_widths[column - 1] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // A click in the middle of the list.
    void ClickList(CFORegDlg& page) {
        RECT r;
        page.GetList().GetClientRect(&r);
        DeliverClick(page.GetList().m_hWnd, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    void ClickButton(CFORegDlg& page, int id) {
        HWND button = ::GetDlgItem(page.m_hWnd, id);
        RECT r;
        ::GetClientRect(button, &r);
        DeliverClick(button, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    int FocusColumn(CFORegDlg& page) const {
        for (int c = 1; c <= page.GetColumns().GetColumnCount(); ++c) {
            if (::GetFocus() == Editor(page, c)) return c;
        }
        return 0;
    }

    std::vector<DWORD> tones;
    int answer = IDYES;

private:
    static HINSTANCE RegisterModule(std::string* error) {
        std::vector<EmbeddedFile> files = InterviewResourceFiles();
        files.insert(files.end(), ShellResourceFiles().begin(), ShellResourceFiles().end());
        files.insert(files.end(), ToolkitResourceFiles().begin(), ToolkitResourceFiles().end());
        return CreateResourceModule("mox",
                                    InterviewResourceScript() + ShellResourceScript() + ToolkitResourceScript() +
                                        kTestPageScript + kRegisterPageScript,
                                    files, error);
    }

    MessageBoxHook previousBox_;
    ToneHook previousTone_;
};
