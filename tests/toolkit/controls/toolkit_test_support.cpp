#include "tests/toolkit/controls/toolkit_test_support.h"

#include <gtest/gtest.h>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/selected_object.h"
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
    HWND frame = CreateWindowEx(0, kHostClass, "toolkit test", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                width, height, nullptr, 0, nullptr, nullptr);
    return frame;
}

HWND MakeStaticChild(HWND parent, int id, const RECT& r, const char* text) {
    return CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          parent, static_cast<UINT_PTR>(id), nullptr, nullptr);
}

namespace {

INT_PTR RecordingDialogProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    RecordedCommands().push_back(RecordedCommand{LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                                                 reinterpret_cast<HWND>(lParam)});
    return TRUE;
}

}  // namespace

std::vector<RecordedCommand>& RecordedCommands() {
    static std::vector<RecordedCommand> commands;
    return commands;
}

HWND MakeRecordingDialog(int width, int height) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    HWND dialog = CreateDialogIndirectParam(AfxGetInstanceHandle(), &t, nullptr, RecordingDialogProc, 0);
    if (dialog) SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    RecordedCommands().clear();
    return dialog;
}

int CountPixels(HWND hwnd, const RECT& r, COLORREF color) {
    return CountPixelsWhere(hwnd, r, [color](COLORREF pixel) { return pixel == color; });
}

RECT RectInWindow(HWND outer, HWND inner) {
    RECT r{};
    GetWindowRect(inner, &r);
    MapWindowPoints(nullptr, outer, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string ToolkitTestOutput(const std::string& file) { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + file; }

void PaintNow(HWND hwnd) {
    PumpMessages();
    UpdateWindow(hwnd);
}

MemoryCanvas::MemoryCanvas(int w, int h, COLORREF fill) : width(w), height(h) {
    m_dc = CreateCompatibleDC(nullptr);
    m_surface = std::make_unique<CSelectedObject>(m_dc, CreateBitmap(w, h, 1, 32, nullptr), CSelectedObject::kOwned);
    const CDrawingObject brush(CreateSolidBrush(fill));
    RECT all{0, 0, w, h};
    FillRect(m_dc, &all, brush);
}

MemoryCanvas::~MemoryCanvas() {
    // The surface goes back before its context is deleted.
    m_surface.reset();
    DeleteDC(m_dc);
}

HBITMAP MemoryCanvas::CopyBitmap() const {
    HBITMAP copy = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    {
        const CSelectedObject drawn(dc, copy);
        BitBlt(dc, 0, 0, width, height, m_dc, 0, 0, SRCCOPY);
    }
    DeleteDC(dc);
    return copy;
}

COLORREF MemoryCanvas::Pixel(int x, int y) const { return GetPixel(m_dc, x, y); }

int MemoryCanvas::CountDifferences(const MemoryCanvas& other) const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) count += Pixel(x, y) != other.Pixel(x, y) ? 1 : 0;
    }
    return count;
}
