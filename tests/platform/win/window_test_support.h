#pragma once
// Helpers for window tests: a recording window class and a frame to hold
// children. Every test runs offscreen.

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

// A folder for pictures the tests write, to look at.
std::string TestOutputPath(const std::string& file);
