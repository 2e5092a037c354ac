#pragma once
// Helpers for window tests: a recording window class and a frame to hold
// children. Every test runs offscreen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/message_loop.h"
#include "platform/win/window.h"

struct RecordedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages seen by windows of the "Recorder" class, in order.
std::vector<RecordedMessage>& Recorded();
// Only the recorded messages of one number.
std::vector<RecordedMessage> RecordedOf(UINT message);
void ClearRecorded();

// The "Recorder" class: records every message, then default handling.
const char* RecorderClass();
// A visible frame (top-level "Recorder" window) of the given client size.
HWND MakeFrame(int width = 200, int height = 120);
HWND MakeChild(HWND parent, int id, int x, int y, int cx, int cy, DWORD style = WS_VISIBLE);

// Records the messages of a window of any class from now on (a subclass that
// logs, then calls the procedure it replaced), into Recorded().
void WatchWindow(HWND hwnd);

// Sequence tests. A step names a window by its index in the list the test
// gives, the message, and the words that matter: any value, a number, or one
// of the listed windows (an index; kNoWindow for none).
struct Word {
    enum class Kind { kAny, kValue, kWindow };
    Kind kind = Kind::kAny;
    LONG_PTR value = 0;
};
constexpr Word kAnyWord{};
constexpr int kNoWindow = -1;
constexpr Word Val(LONG_PTR value) { return Word{Word::Kind::kValue, value}; }
constexpr Word Win(int index) { return Word{Word::Kind::kWindow, index}; }

struct Step {
    int window;
    UINT message;
    Word wParam = kAnyWord;
    Word lParam = kAnyWord;
};

// Compares the recorded messages of the listed windows, of the numbers in
// `watched` (the expected steps' own numbers when empty), with the expected
// steps; a failure shows both sequences.
::testing::AssertionResult SequenceIs(const std::vector<HWND>& windows, const std::vector<Step>& expected,
                                      const std::vector<UINT>& watched = {});

// A folder for pictures the tests write, to look at.
std::string TestOutputPath(const std::string& file);
