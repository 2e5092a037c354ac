// Life cycle of an instance, relayout, queries and the rounding helpers.

#include "toolkit/engines/graph_instance.h"

#include <cmath>

#include "platform/win/device_context.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_fonts.h"
#include "toolkit/engines/graph_geometry.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_memory.h"
#include "toolkit/engines/graph_window.h"

GraphHandle GraphCreate(const GraphDescriptor& descriptor) {
    auto* graph = static_cast<GraphInstance*>(GraphAllocBlock(sizeof(GraphInstance)));
    if (!graph) return nullptr;
    if (descriptor.fontsSupplied) {
        // The descriptor lists the bottom title before the sub-title.
        graph->fonts[kGraphFontMainTitle] = descriptor.fonts[0];
        graph->fonts[kGraphFontBottomTitle] = descriptor.fonts[1];
        graph->fonts[kGraphFontSubTitle] = descriptor.fonts[2];
        graph->fonts[kGraphFontLegend] = descriptor.fonts[3];
        graph->fonts[kGraphFontLegendMark] = descriptor.fonts[4];
    } else {
        graph->fonts[kGraphFontMainTitle] = GraphEngineFont(kGraphTitleFont);
        for (int i = kGraphFontSubTitle; i <= kGraphFontLegendMark; ++i)
            graph->fonts[i] = GraphEngineFont(kGraphNormalFont);
    }
    graph->layout.legendShown = 1;
    graph->layout.scaleMode = kGraphScaleAutomatic;
    graph->controlId = descriptor.controlId;
    graph->callback = descriptor.callback;
    GraphBuildElementColors(*graph, descriptor.elementColors);
    GraphSetRowCount(graph, descriptor.rowCount);
    GraphSetColumnCount(graph, descriptor.columnCount);
    GraphSetSeriesType(graph, -1, descriptor.seriesType);
    GraphSetMarkerStyle(graph, -1, descriptor.markerStyle);
    const GraphEngineSettings& settings = GraphEngine().settings;
    GraphSetUnitSymbol(graph, settings.prefixFlag, settings.prefix);
    return graph;
}

BOOL GraphPlaceWindow(GraphHandle graph, HWND parent, const RECT* rect) {
    if (!graph) return FALSE;
    if (!graph->window && !CreateGraphWindow(*graph, parent)) return FALSE;
    graph->parent = parent;
    graph->autoSize = rect ? FALSE : TRUE;
    if (rect)
        graph->placement = *rect;
    else
        GetClientRect(parent, &graph->placement);
    const RECT& r = graph->placement;
    return MoveWindow(graph->window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

BOOL GraphShow(GraphHandle graph) {
    if (!graph) return FALSE;
    graph->ready = TRUE;
    GraphRelayout(graph);
    if (graph->window) {
        ShowWindow(graph->window, SW_SHOW);
        InvalidateRect(graph->window, nullptr, TRUE);
    }
    return TRUE;
}

BOOL GraphDestroy(GraphHandle graph) {
    if (!graph) return FALSE;
    if (HWND window = graph->window) {
        SendMessage(window, WM_CLOSE, 0, 0);
        // A window that outlives its close must not reach the freed instance.
        if (IsWindow(window)) GraphDetachWindow(window);
    }
    GraphFreeBlock(graph->data);
    GraphFreeBlock(graph->columns);
    GraphFreeBlock(graph->rows);
    GraphFreeHitStore(*graph);
    GraphFreeBlock(graph->pieFractions);
    GraphFreeElementColors(*graph);
    GraphFreeBlock(graph);
    return TRUE;
}

HWND GraphGetWindow(GraphHandle graph) { return graph ? graph->window : nullptr; }

BOOL GraphRelayout(GraphHandle graph) {
    if (!graph) return FALSE;
    GraphClearHitAreas(*graph);
    GraphAllocateHitStore(*graph);
    graph->regionsDirty = TRUE;
    return TRUE;
}

BOOL GraphReleaseRegions(GraphHandle graph) {
    if (!graph) return FALSE;
    GraphClearHitAreas(*graph);
    return TRUE;
}

BOOL GraphRepaint(GraphHandle graph, BOOL erase) {
    if (!graph || !graph->window) return FALSE;
    InvalidateRect(graph->window, nullptr, erase);
    return UpdateWindow(graph->window);
}

int GraphQuery(GraphHandle graph, HDC dc, int kind, const int* argument, BOOL update) {
    if (!graph) return -1;
    if (update && graph->window) UpdateWindow(graph->window);
    const RECT& plot = graph->layout.plot;
    switch (kind) {
    case 0: {
        HDC measure = dc ? dc : CreateCompatibleDC(nullptr);
        const int x = GraphPointX(*graph, GraphComputeGeometry(*graph, measure), argument ? *argument : 0);
        if (!dc) DeleteDC(measure);
        return x;
    }
    case 1: return plot.left;
    case 2: return plot.right;
    case 3: return plot.top;
    case 4: return plot.bottom;
    default: return -1;
    }
}

long GraphRoundToCents(double value) { return static_cast<long>((value + (value > 0 ? 0.005 : -0.005)) * 100); }

bool GraphValuesEqual(double a, double b) { return std::fabs(a - b) <= 0.000001; }
