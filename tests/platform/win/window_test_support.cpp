#include "tests/platform/win/window_test_support.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorded().push_back({hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::map<HWND, WNDPROC>& Watched() {
    static std::map<HWND, WNDPROC> watched;
    return watched;
}

LRESULT WatchingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorded().push_back({hwnd, msg, wParam, lParam});
    WNDPROC next = Watched()[hwnd];
    if (msg == WM_NCDESTROY) Watched().erase(hwnd);
    return CallWindowProc(next, hwnd, msg, wParam, lParam);
}

std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {BM_CLICK, "BM_CLICK"},
        {BM_SETSTATE, "BM_SETSTATE"},
        {BM_SETSTYLE, "BM_SETSTYLE"},
        {BM_SETCHECK, "BM_SETCHECK"},
        {DM_GETDEFID, "DM_GETDEFID"},
    };
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    std::ostringstream out;
    out << "0x" << std::hex << message;
    return out.str();
}

std::string WordText(Word w) {
    switch (w.kind) {
    case Word::Kind::kAny: return "*";
    case Word::Kind::kValue: return std::to_string(w.value);
    case Word::Kind::kWindow: return w.value == kNoWindow ? "none" : "win" + std::to_string(w.value);
    }
    return "?";
}

// A recorded word as a step shows it: a listed window by index, else its number.
Word Seen(const std::vector<HWND>& windows, LONG_PTR value, Word expected) {
    if (expected.kind == Word::Kind::kWindow) {
        if (value == 0) return Win(kNoWindow);
        auto it = std::find(windows.begin(), windows.end(), reinterpret_cast<HWND>(value));
        if (it != windows.end()) return Win(static_cast<int>(it - windows.begin()));
    }
    return Val(value);
}

bool Matches(Word expected, Word seen) {
    return expected.kind == Word::Kind::kAny || (expected.kind == seen.kind && expected.value == seen.value);
}

std::string StepText(const Step& s) {
    return "win" + std::to_string(s.window) + " " + MessageName(s.message) + "(" + WordText(s.wParam) + ", " +
           WordText(s.lParam) + ")";
}

}  // namespace

void WatchWindow(HWND hwnd) {
    if (Watched().count(hwnd)) return;
    Watched()[hwnd] = SubclassWindowProc(hwnd, WatchingProc);
}

::testing::AssertionResult SequenceIs(const std::vector<HWND>& windows, const std::vector<Step>& expected,
                                      const std::vector<UINT>& watched) {
    std::vector<UINT> numbers = watched;
    if (numbers.empty()) {
        for (const Step& e : expected) numbers.push_back(e.message);
    }
    std::vector<Step> seen;
    for (const RecordedMessage& m : Recorded()) {
        auto who = std::find(windows.begin(), windows.end(), m.hwnd);
        if (who == windows.end() || std::find(numbers.begin(), numbers.end(), m.message) == numbers.end()) continue;
        const size_t i = seen.size();
        const Step* model = i < expected.size() ? &expected[i] : nullptr;
        seen.push_back({static_cast<int>(who - windows.begin()), m.message,
                        Seen(windows, static_cast<LONG_PTR>(m.wParam), model ? model->wParam : kAnyWord),
                        Seen(windows, m.lParam, model ? model->lParam : kAnyWord)});
    }
    size_t same = 0;
    while (same < seen.size() && same < expected.size() && seen[same].window == expected[same].window &&
           seen[same].message == expected[same].message && Matches(expected[same].wParam, seen[same].wParam) &&
           Matches(expected[same].lParam, seen[same].lParam)) {
        ++same;
    }
    if (same == seen.size() && same == expected.size()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "the sequences differ at step " << same << "\n  expected:";
    for (const Step& e : expected) out << "\n    " << StepText(e);
    out << "\n  found:";
    for (const Step& f : seen) out << "\n    " << StepText(f);
    return ::testing::AssertionFailure() << out.str();
}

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
