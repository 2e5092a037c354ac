#pragma once
// Shared pieces of the framework's tests: a resource module with the test
// dialogs, a recorder of message boxes and help calls, and a driver that
// plays input into a modal dialog from idle processing.

#include <functional>
#include <string>
#include <vector>

#include "platform/win/framework/message_box.h"
#include "platform/win/win_types.h"

class CWnd;

enum : int {
    kByteDialog = 300,   // one edit (kValueEdit), OK and Cancel
    kChildDialog = 301,  // a page: an edit, a check box and two radio buttons
    kValueEdit = 101,
    kCheck = 102,
    kRadioFirst = 103,
    kRadioSecond = 104,
};

// Makes the test module the resource module while it lives.
class TestResources {
public:
    TestResources();
    ~TestResources();
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

private:
    HINSTANCE m_previous;
};

// Records every message box (answering IDOK) and help call while it lives;
// framework texts read "<id|%1|%2>".
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<MessageBoxRequest> boxes;
    std::vector<HelpRequest> help;

private:
    MessageBoxHook m_previousBox;
    HelpHook m_previousHelp;
};

// Runs one step per idle pass while the dialog shows; once the steps are
// done, a dialog still open is ended with kScriptStuck so a test cannot hang.
// The dialog is a CDialog's, or whatever window `find` answers.
constexpr int kScriptStuck = -2;
class ModalScript {
public:
    ModalScript(const CWnd& dialog, std::vector<std::function<void(HWND)>> steps);
    ModalScript(std::function<HWND()> find, std::vector<std::function<void(HWND)>> steps);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    std::vector<std::function<void(HWND)>> m_steps;
    std::size_t m_next = 0;
    int m_hook = 0;
};
