/*
 * Ties a graph instance to a window and turns window messages into engine calls. Registration
 * finds the offset at which each window stores its instance pointer; creation, lookup and
 * detaching all use that offset, so the class must be registered first. Messages reach the
 * instance through the window procedure, while activation and repaint requests come from the frame
 * and are passed on to each ready graph below it.
 */
#include "toolkit/engines/graph_window.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_mouse.h"
#include "toolkit/engines/graph_records.h"

namespace {

// Where the "static" class's extra bytes end: the instance is kept there.
int g_instanceOffset = 0;

bool SameClass(const std::string& name, const char* wanted) {
    const std::string other = wanted;
    // The sizes are compared first because the comparison reads as many characters from the second
    // name as the first one has.
    return name.size() == other.size() && std::equal(name.begin(), name.end(), other.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

void EraseBackground(const GraphInstance& graph, HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, graph.colors[kGraphColorBackground].brush);
}

void Paint(GraphInstance& graph, HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) GraphDrawToDC(dc, window, &graph, &ps.rcPaint);
    EndPaint(window, &ps);
}

// Draws the graph over itself with the R2_NOP mix: its hit-test areas are
// recorded and not a pixel changes.
void RecordWithoutDrawing(GraphInstance& graph, HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return;
    SetROP2(dc, R2_NOP);
    GraphDrawToDC(dc, window, &graph, nullptr);
    ReleaseDC(window, dc);
}

void ForwardTo(GraphInstance& graph, HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = graph.window;
    if (message == kGraphRepaintMessage) {
        if ((wParam & 4) && lParam == 1) GraphRepaint(&graph, TRUE);
        return;
    }
    // For WM_MDIACTIVATE, wParam is the window losing activation. A disabled window gets no mouse
    // input, so its hit-test regions can go until it is enabled again.
    if (reinterpret_cast<HWND>(wParam) == frame) {
        GraphReleaseRegions(&graph);
        EnableWindow(window, FALSE);
        return;
    }
    EnableWindow(window, TRUE);
    GraphRelayout(&graph);
    RECT pending;
    // A window with an update pending will be painted anyway, and that pass records the areas.
    // Only when nothing is pending is the silent pass needed.
    if (GetUpdateRect(window, &pending, FALSE))
        InvalidateRect(window, nullptr, TRUE);
    else
        RecordWithoutDrawing(graph, window);
}

}  // namespace

BOOL RegisterGraphWindowClass(HINSTANCE module) {
    GraphEngineState& engine = GraphEngine();
    if (engine.classRegistered) return TRUE;
    WNDCLASS wc;
    if (!GetClassInfo(nullptr, "static", &wc)) {
        MessageBeep(0);
        return FALSE;
    }
    // Must be read before cbWndExtra grows below: the instance pointer goes right behind the bytes
    // that "static" keeps for itself.
    g_instanceOffset = wc.cbWndExtra;
    // Without CS_DBLCLKS Windows would not send WM_LBUTTONDBLCLK, and the mouse code would see two
    // plain presses.
    wc.style = (wc.style & ~CS_SAVEBITS) | CS_DBLCLKS;
    wc.lpfnWndProc = GraphWindowProc;
    wc.cbWndExtra += static_cast<int>(sizeof(GraphHandle));
    wc.hInstance = module;
    wc.hCursor = nullptr;
    // With no class brush, DefWindowProc fills nothing on WM_ERASEBKGND, so the colour laid down
    // by EraseBackground stays.
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kGraphWindowClass;
    if (!RegisterClass(&wc)) {
        MessageBeep(0);
        return FALSE;
    }
    engine.classRegistered = TRUE;
    return TRUE;
}

void UnregisterGraphWindowClass() {
    GraphEngineState& engine = GraphEngine();
    // Windows refuses to unregister a class that still has windows. The flag then stays set,
    // matching the class that is still there.
    if (engine.classRegistered && UnregisterClass(kGraphWindowClass, engine.module)) engine.classRegistered = FALSE;
}

HWND CreateGraphWindow(GraphInstance& graph, HWND parent) {
    HWND window = CreateWindowEx(0, kGraphWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 1, 1, parent,
                                 static_cast<UINT_PTR>(graph.controlId),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtr(parent, GWLP_HINSTANCE)), nullptr);
    if (!window) return nullptr;
    // The pointer is stored only after creation, so messages sent during CreateWindowEx find
    // zeroed extra bytes and get default handling. The window does not own the instance.
    SetWindowLongPtr(window, g_instanceOffset, reinterpret_cast<LONG_PTR>(&graph));
    graph.window = window;
    return window;
}

GraphHandle GraphFromWindow(HWND window) {
    return reinterpret_cast<GraphHandle>(GetWindowLongPtr(window, g_instanceOffset));
}

void GraphDetachWindow(HWND window) { SetWindowLongPtr(window, g_instanceOffset, 0); }

LRESULT GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without an instance, during creation or after GraphDetachWindow, every message goes straight
    // to DefWindowProc.
    GraphInstance* graph = message == WM_CREATE ? nullptr : GraphFromWindow(window);
    if (graph) {
        switch (message) {
        // Only the link to the window is cleared here; the instance itself is not freed.
        case WM_DESTROY: graph->window = nullptr; break;
        case WM_SIZE: GraphRelayout(graph); break;
        // BeginPaint has validated the update region by the time DefWindowProc sees this message
        // below, so the default handling has nothing left to paint.
        case WM_PAINT: Paint(*graph, window); break;
        case WM_ERASEBKGND:
            EraseBackground(*graph, window, reinterpret_cast<HDC>(wParam));
            DefWindowProc(window, message, wParam, lParam);
            // A non-zero answer tells Windows that the background is already erased.
            return 1;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN: GraphHandleMouse(*graph, window, message, wParam, lParam); break;
        default: break;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void GraphForwardActivation(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_MDIACTIVATE && message != WM_NCACTIVATE && message != kGraphRepaintMessage) return;
    if (message == WM_NCACTIVATE) {
        // lParam need not hold a window, so it is checked before its class name is asked for.
        HWND other = reinterpret_cast<HWND>(lParam);
        if (IsWindow(other) && SameClass(GetClassNameText(other), kAssistantWindowClass)) return;
    }
    std::vector<HWND> graphs;
    // The enumeration also reaches children of children, so graphs nested in panes of the frame
    // are found. Handles are only collected here and handled afterwards.
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM list) {
            if (SameClass(GetClassNameText(child), kGraphWindowClass))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&graphs));
    for (HWND window : graphs) {
        // Handling one graph may change the windows, so each collected handle is tested again
        // before its instance is read.
        GraphInstance* graph = IsWindow(window) ? GraphFromWindow(window) : nullptr;
        if (graph && graph->ready) ForwardTo(*graph, frame, message, wParam, lParam);
    }
}
