#include "tests/platform/win/window_test_support.h"

namespace {

LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorded().push_back({hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

std::vector<RecordedMessage>& Recorded() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::vector<RecordedMessage> RecordedOf(UINT message) {
    std::vector<RecordedMessage> out;
    for (const auto& m : Recorded()) {
        if (m.message == message) out.push_back(m);
    }
    return out;
}

void ClearRecorded() { Recorded().clear(); }

const char* RecorderClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = RecorderProc;
        wc.cbWndExtra = 16;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = "Recorder";
        RegisterClass(&wc);
        registered = true;
    }
    return "Recorder";
}

HWND MakeFrame(int width, int height) {
    return CreateWindowEx(0, RecorderClass(), "frame", WS_OVERLAPPED | WS_VISIBLE, 10, 10, width, height, nullptr, 0,
                          nullptr, nullptr);
}

HWND MakeChild(HWND parent, int id, int x, int y, int cx, int cy, DWORD style) {
    return CreateWindowEx(0, RecorderClass(), "", WS_CHILD | style, x, y, cx, cy, parent, static_cast<UINT_PTR>(id),
                          nullptr, nullptr);
}

std::string TestOutputPath(const std::string& file) { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + file; }
