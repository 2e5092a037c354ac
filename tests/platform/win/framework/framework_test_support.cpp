#include "tests/platform/win/framework/framework_test_support.h"

#include <gtest/gtest.h>

#include "platform/win/dialog.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"

namespace {

const char* const kScript = R"(
DIALOG 300 0 0 160 60 "Byte" STYLE WS_POPUP|WS_CAPTION|DS_SETFONT FONT 8 "MS Sans Serif"
  CONTROL "" 101 "EDIT" WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL 10 10 60 12
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP 10 35 50 14
  CONTROL "Cancel" 2 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 70 35 50 14
END
DIALOG 301 0 0 150 60 "" STYLE WS_CHILD|WS_VISIBLE|DS_CONTROL|DS_SETFONT FONT 8 "MS Sans Serif"
  CONTROL "" 101 "EDIT" WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL 5 5 60 12
  CONTROL "Smoker" 102 "BUTTON" BS_AUTOCHECKBOX|WS_TABSTOP|WS_GROUP 5 20 60 10
  CONTROL "Single" 103 "BUTTON" BS_AUTORADIOBUTTON|WS_TABSTOP|WS_GROUP 5 32 60 10
  CONTROL "Couple" 104 "BUTTON" BS_AUTORADIOBUTTON 5 44 60 10
END
)";

HINSTANCE TestModule() {
    static HINSTANCE module = [] {
        std::string error;
        HINSTANCE made = CreateResourceModule("framework_tests", kScript, {}, &error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }();
    return module;
}

}  // namespace

TestResources::TestResources() : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(TestModule()); }
TestResources::~TestResources() { AfxSetResourceHandle(m_previous); }

BoxRecorder::BoxRecorder() {
    m_previousBox = SetMessageBoxHook([this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    m_previousHelp = SetHelpHook([this](const HelpRequest& request) { help.push_back(request); });
    SetFrameworkStringSource([](UINT id, std::string* text) {
        // Appended: a literal put before a new string draws a false
        // overlap warning from GCC 12's optimiser.
        *text = '<';
        *text += std::to_string(id);
        *text += "|%1|%2>";
        return true;
    });
}

BoxRecorder::~BoxRecorder() {
    SetMessageBoxHook(std::move(m_previousBox));
    SetHelpHook(std::move(m_previousHelp));
    SetFrameworkStringSource(nullptr);
}

ModalScript::ModalScript(const CWnd& dialog, std::vector<std::function<void(HWND)>> steps)
    : ModalScript([&dialog] { return dialog.m_hWnd; }, std::move(steps)) {}

ModalScript::ModalScript(std::function<HWND()> find, std::vector<std::function<void(HWND)>> steps)
    : m_steps(std::move(steps)) {
    m_hook = AddIdleHook([this, find = std::move(find)](long) {
        HWND hwnd = find();
        if (!hwnd || !IsWindowVisible(hwnd)) return m_next < m_steps.size();
        if (m_next < m_steps.size()) {
            m_steps[m_next++](hwnd);
            return true;
        }
        EndDialog(hwnd, kScriptStuck);
        return false;
    });
}

ModalScript::~ModalScript() { RemoveIdleHook(m_hook); }
