#pragma once
// What the tests of the date and rate entry share: the sample couple as the
// current plan (today January 2026), the program's module with the toolkit's
// pictures and a test dialog of four fields, the shipped string table, and
// message boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "interview/interview_resources.h"
#include "interview/plan_window.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"
#include "tests/interview/model/sample_couple_plan.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_resources.h"

// The test dialog's template and its fields.
inline constexpr UINT kEntryDialogId = 39001;
inline constexpr int kFirstField = 1001;  // fields 1001-1004, top to bottom

// A parent that records its messages and works on a plan, as a page does
// for the fields inside it.
class CPlanRecordingParent : public RecordingParent, public CPlanWindow {
public:
    CPlanRecordingParent(int width, int height, CMoxDoc& plan) : RecordingParent(width, height) { SetPlan(&plan); }
};

class DateEntryUiTest : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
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
    }
    void TearDown() override {
        SetMessageBoxHook(std::move(previousBox_));
        SetProgramModule(previousProgram_);
        AfxSetResourceHandle(previousResources_);
    }

    static HINSTANCE JoinedModule(std::string* error) {
        const std::string script =
            "DIALOG 39001 0 0 200 90 \"\" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT FONT 8 \"MS Sans Serif\"\n"
            "  CONTROL \"\" 1001 \"EDIT\" WS_BORDER|WS_TABSTOP 10 6 120 12\n"
            "  CONTROL \"\" 1002 \"EDIT\" WS_BORDER|WS_TABSTOP 10 26 120 12\n"
            "  CONTROL \"\" 1003 \"EDIT\" WS_BORDER|WS_TABSTOP 10 46 120 12\n"
            "  CONTROL \"\" 1004 \"EDIT\" WS_BORDER|WS_TABSTOP 10 66 120 12\n"
            "END\n";
        std::vector<EmbeddedFile> files = InterviewResourceFiles();
        files.insert(files.end(), ToolkitResourceFiles().begin(), ToolkitResourceFiles().end());
        return CreateResourceModule("mox", InterviewResourceScript() + ToolkitResourceScript() + script, files, error);
    }

    // The text of a string-table message, as its box shows it.
    static std::string Message(unsigned id) {
        std::string text;
        LoadResString(text, id);
        return text;
    }
    // Replaces a field's text by typing.
    static void Type(HWND field, const std::string& text) {
        SetFocus(field);
        SendMessage(field, EM_SETSEL, 0, -1);
        DeliverKey(field, VK_DELETE, "");
        DeliverText(field, text);
    }
    static std::string TextOf(HWND window) { return GetWindowTextString(window); }

    std::vector<std::string> boxes;
    // The windows the test makes work on the sample couple.
    ScopedWindowMaking making{&doc};

private:
    HINSTANCE previousProgram_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    MessageBoxHook previousBox_;
};
