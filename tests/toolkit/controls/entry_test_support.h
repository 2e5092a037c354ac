#pragma once
// What the entry-field tests share: a parent window that records what its
// controls tell it, message boxes and beeps recorded instead of shown, and
// the shared pop-downs made for the test and destroyed after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/framework/message_box.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/input.h"

// A visible top-level window whose children are the fields under test. It
// records commands, control notices and keys, and answers the rejected-key
// command (code 0x8000) with rejectAnswer.
class RecordingParent : public CWnd {
public:
    struct Message {
        HWND to;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    // A frame, or a child of the given window.
    RecordingParent(int width, int height, HWND parent = nullptr);
    ~RecordingParent() override;

    // Messages of one number seen by this window (or by the given one).
    std::vector<Message> Of(UINT msg) const;
    // Commands with a notification code.
    int Commands(WORD code) const;
    void Clear() { seen.clear(); }

    std::vector<Message> seen;
    LRESULT rejectAnswer = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Message boxes and beeps while it lives.
class RecordedAlerts {
public:
    RecordedAlerts();
    ~RecordedAlerts();
    RecordedAlerts(const RecordedAlerts&) = delete;
    RecordedAlerts& operator=(const RecordedAlerts&) = delete;

    std::vector<MessageBoxRequest> boxes;
    std::vector<UINT> beeps;

private:
    MessageBoxHook m_oldBox;
    BeepHook m_oldBeep;
};

// Makes the shared pop-downs and the toolkit's texts for a test, before the
// fields of the test are built (a calculator edit takes the shared calculator
// when it is built) and destroys them after.
class EntryFieldTest : public testing::Test {
protected:
    EntryFieldTest();
    ~EntryFieldTest() override;
};
