#include "toolkit/engines/graph_popup.h"

#include <cstring>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_fonts.h"

namespace {

bool g_classRegistered = false;
constexpr int kShownChars = 40;

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) {
        CSelectedObject font(dc, GraphEngineFont(kGraphBoldFont));
        char text[kShownChars + 1] = {};
        GetWindowText(window, text, sizeof text);
        // A negative amount after a one-character prefix ("$-12.00").
        if (text[0] && text[1] == '-') SetTextColor(dc, RGB(255, 0, 0));
        RECT client;
        GetClientRect(window, &client);
        DrawText(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    EndPaint(window, &ps);
}

// Where the pop-up goes, in the graph's client coordinates: its bottom-left
// corner at the mouse; to the left of the mouse when it would pass the
// graph's or the screen's right edge (unless that passes the screen's left
// edge); below the mouse when it would pass the graph's top.
RECT Placement(HWND graph, POINT mouse, int width, int height) {
    RECT client;
    GetClientRect(graph, &client);
    POINT origin{0, 0};
    ClientToScreen(graph, &origin);
    const int screenRight = GetSystemMetrics(SM_CXSCREEN);
    int left = mouse.x;
    int top = mouse.y - height;
    if (left + width > client.right || origin.x + left + width > screenRight) left = mouse.x - width;
    if (origin.x + left < 0) left = mouse.x;
    if (top < client.top) top = mouse.y;
    return RECT{left, top, left + width, top + height};
}

// Waits, polling the queue, for the end of the press.
void WaitForRelease(HWND graph) {
    MSG msg;
    for (;;) {
        if (PeekMessage(&msg, graph, WM_LBUTTONUP, WM_RBUTTONUP, PM_REMOVE)) return;
        if (!IsWindow(graph) || GetCapture() != graph || GetKeyState(VK_LBUTTON) >= 0) return;
    }
}

}  // namespace

void CreateGraphPopup(HINSTANCE module) {
    if (!g_classRegistered) {
        WNDCLASS wc;
        if (GetClassInfo(nullptr, "edit", &wc)) {
            wc.style &= ~CS_SAVEBITS;
            wc.lpfnWndProc = GraphPopupProc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.hInstance = module;
            wc.lpszMenuName = nullptr;
            wc.lpszClassName = kGraphPopupClass;
            g_classRegistered = RegisterClass(&wc) != 0;
        }
        if (!g_classRegistered) MessageBeep(0);
    }
    GraphEngineState& engine = GraphEngine();
    if (!g_classRegistered || IsWindow(engine.popup)) return;
    engine.popup = CreateWindowEx(0, kGraphPopupClass, "", WS_POPUP | WS_BORDER | ES_CENTER, 0, 0, 0, 0, nullptr, 0,
                                  module, nullptr);
}

HWND GraphPopupWindow() { return IsWindow(GraphEngine().popup) ? GraphEngine().popup : nullptr; }

LRESULT GraphPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        Paint(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void GraphShowValuePopup(const char* text, HWND graph, POINT mouse) {
    HWND popup = GraphPopupWindow();
    if (!popup || !text) return;
    int width = 0, height = 0;
    if (HDC dc = GetDC(graph)) {
        CSelectedObject font(dc, GraphEngineFont(kGraphBoldFont));
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        const int line = tm.tmHeight + tm.tmExternalLeading;
        width = tm.tmAveCharWidth * (static_cast<int>(std::strlen(text)) + 6);
        height = line + line / 2;
        ReleaseDC(graph, dc);
    }
    SetCapture(graph);
    if (IsWindowVisible(popup)) {
        ReleaseCapture();
        return;
    }
    RECT place = Placement(graph, mouse, width, height);
    POINT topLeft{place.left, place.top};
    ClientToScreen(graph, &topLeft);
    MoveWindow(popup, topLeft.x, topLeft.y, width, height, FALSE);
    SetWindowText(popup, text);
    MSG msg;
    if (!PeekMessage(&msg, graph, WM_LBUTTONUP, WM_RBUTTONUP, PM_REMOVE)) {
        // The pop-up is a window of its own on the desktop: the graph's
        // picture under it stays as it is, and nothing needs repainting
        // after it goes.
        ShowWindow(popup, SW_SHOWNA);
        InvalidateRect(popup, nullptr, TRUE);
        SendMessage(popup, WM_PAINT, 0, 0);
        WaitForRelease(graph);
        ShowWindow(popup, SW_HIDE);
    }
    if (GetCapture() == graph) ReleaseCapture();
}
