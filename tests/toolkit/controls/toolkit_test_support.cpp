#include "tests/toolkit/controls/toolkit_test_support.h"

#include <gtest/gtest.h>

#include "platform/win/controls.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr const char* kHostClass = "ToolkitTestHost";

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitWindowSystem();
        HINSTANCE module = CreateToolkitResourceModule("toolkit-tests");
        ASSERT_NE(module, nullptr);
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kHostClass;
        RegisterClass(&wc);
    }
    // Fonts are freed while the window system still runs.
    void TearDown() override { FreeToolkitFonts(); }
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace

HWND MakeHostFrame(int width, int height) {
    HWND frame = CreateWindowEx(0, kHostClass, "toolkit test", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN,
                                0, 0, width, height, nullptr, 0, nullptr, nullptr);
    return frame;
}

HWND MakeStaticChild(HWND parent, int id, const RECT& r, const char* text) {
    return CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, static_cast<UINT_PTR>(id), nullptr, nullptr);
}

std::string ToolkitTestOutput(const std::string& file) { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + file; }

void PaintNow(HWND hwnd) {
    PumpMessages();
    UpdateWindow(hwnd);
}
