#include "toolkit/engines/graph_mouse.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_popup.h"
#include "toolkit/engines/graph_text.h"

namespace {

bool HitLegend(const GraphInstance& graph, POINT point, int* row, int* column) {
    if (graph.drawFlags & (kGraphDrawLegendInert | kGraphDrawNoLegend)) return false;
    const GraphLayout& layout = graph.layout;
    RECT hot = layout.legendRect;
    hot.top += 5;
    hot.right -= 10;
    if (!PtInRect(&hot, point) || layout.legendLineHeight <= 0) return false;
    const int columns = std::max(1, layout.legendColumns);
    const int width = (hot.right - hot.left) / columns;
    int entry = 0;
    for (int r = 0; r < graph.rowCount; ++r) {
        if (!GraphLegendListsRow(graph, r)) continue;
        const int left = hot.left + (entry % columns) * width;
        const int top = hot.top + (entry / columns) * layout.legendLineHeight;
        const RECT box{left, top, left + width, top + layout.legendLineHeight};
        if (PtInRect(&box, point)) {
            *row = r;
            *column = graph.columnCount - 1;
            return true;
        }
        ++entry;
    }
    return false;
}

// Marks (or, drawn again, unmarks) a pie row's legend entry.
void ToggleLegendMark(const GraphInstance& graph, HWND window, int row) {
    if (!graph.pieMode || (graph.drawFlags & (kGraphDrawNoLegend | kGraphDrawLegendBelow))) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    int line = 0;
    {
        CSelectedObject font(dc, graph.fonts[kGraphFontLegendMark]);
        line = GraphLineHeight(dc);
    }
    int before = 0;
    for (int r = 0; r < row; ++r) before += GraphLegendListsRow(graph, r);
    const RECT& legend = graph.layout.legendRect;
    const int top = legend.top + 5 + before * line;
    const RECT mark{legend.left + 2, top, legend.right - 5, top + line + 1};
    DrawFocusRect(dc, &mark);
    ReleaseDC(window, dc);
}

// Whether the button comes up within the time a quick click takes.
bool ReleasedQuickly() {
    MSG msg;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kGraphHoldMilliseconds;) {
        if (PeekMessage(&msg, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) return true;
    }
    return false;
}

void ShiftClick(GraphInstance& graph, POINT point, GraphNotifyRecord& record) {
    if (!GraphHitTest(graph, point, &record.row, &record.column)) return;
    if (GraphNotify(graph, kGraphNotifyShiftClickItem, record) || !graph.data) return;
    graph.data[static_cast<size_t>(record.row) * static_cast<size_t>(graph.columnCount) +
               static_cast<size_t>(record.column)] = kGraphMissing;
    GraphRelayout(&graph);
    GraphRepaint(&graph, TRUE);
}

void ShowValue(GraphInstance& graph, HWND window, POINT point, GraphNotifyRecord& record) {
    if (!(graph.drawFlags & kGraphDrawPopupAtOnce) && ReleasedQuickly()) return;
    if (!GraphHitTest(graph, point, &record.row, &record.column)) return;
    if (GraphNotify(graph, kGraphNotifyPopup, record)) return;
    record.text[sizeof record.text - 1] = '\0';
    ToggleLegendMark(graph, window, record.row);
    GraphShowValuePopup(record.text, window, point);
    ToggleLegendMark(graph, window, record.row);
}

}  // namespace

bool GraphHitTest(const GraphInstance& graph, POINT point, int* row, int* column) {
    if (!GraphHasHitStore(graph)) return false;
    return GraphHitCell(graph, point, row, column) || HitLegend(graph, point, row, column);
}

void GraphHandleMouse(GraphInstance& graph, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT pending;
    if (GetUpdateRect(window, &pending, FALSE) || !graph.callback) return;
    GraphNotifyRecord record = GraphNewNotifyRecord(graph);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT screen = point;
    ClientToScreen(window, &screen);
    record.x = screen.x;
    record.y = screen.y;
    switch (message) {
    case WM_MOUSEMOVE:
        if (GraphHitTest(graph, point, &record.row, &record.column)) {
            if (!GraphNotify(graph, kGraphNotifyOverItem, record)) SetCursor(GraphEngine().hoverCursor);
        } else if (!GraphNotify(graph, kGraphNotifyOverNothing, record)) {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        break;
    case WM_LBUTTONDOWN: {
        GraphNotifyRecord press = record;
        GraphNotify(graph, kGraphNotifyPress, press);
        if (wParam & MK_SHIFT)
            ShiftClick(graph, point, record);
        else
            ShowValue(graph, window, point, record);
        break;
    }
    case WM_LBUTTONDBLCLK: {
        GraphNotifyRecord press = record;
        GraphNotify(graph, kGraphNotifyDoubleClick, press);
        if (!(wParam & MK_SHIFT) && GraphHitTest(graph, point, &record.row, &record.column)) {
            GraphNotify(graph, kGraphNotifyItemDoubleClick, record);
        }
        break;
    }
    default: break;
    }
}
