#include "toolkit/engines/graph_hit_store.h"

#include <algorithm>

#include "platform/win/gdi_objects.h"
#include "toolkit/engines/graph_memory.h"

namespace {

size_t CellCount(const GraphInstance& graph) {
    return static_cast<size_t>(graph.rowCount) * static_cast<size_t>(graph.columnCount);
}

size_t CellIndex(const GraphInstance& graph, int column, int row) {
    return static_cast<size_t>(column) * static_cast<size_t>(graph.rowCount) + static_cast<size_t>(row);
}

bool ValidCell(const GraphInstance& graph, int column, int row) {
    return row >= 0 && row < graph.rowCount && column >= 0 && column < graph.columnCount;
}

void UniteInto(GraphInstance& graph, int column, int row, HRGN area) {
    HRGN& cell = graph.regions[CellIndex(graph, column, row)];
    if (!cell) {
        cell = area;
        return;
    }
    CombineRgn(cell, cell, area, RGN_OR);
    DeleteObject(area);
}

}  // namespace

void GraphAllocateHitStore(GraphInstance& graph) {
    if (graph.regions || graph.rects || (graph.styleFlags & kGraphStyleInert) || CellCount(graph) == 0) return;
    bool linesOnly = graph.rowCount > 0;
    for (int r = 0; r < graph.rowCount; ++r) {
        const UINT kind = graph.rows[r].typeClass;
        linesOnly = linesOnly && (kind == kGraphClassLine || kind == kGraphClassRange);
    }
    graph.useRects = linesOnly;
    if (linesOnly)
        graph.rects = GraphResizeArray<RECT>(nullptr, CellCount(graph));
    else
        graph.regions = GraphResizeArray<HRGN>(nullptr, CellCount(graph));
}

void GraphClearHitAreas(GraphInstance& graph) {
    for (size_t i = 0; i < CellCount(graph); ++i) {
        if (graph.regions && graph.regions[i]) DeleteObject(graph.regions[i]);
        if (graph.regions) graph.regions[i] = nullptr;
        if (graph.rects) graph.rects[i] = RECT{};
    }
}

void GraphFreeHitStore(GraphInstance& graph) {
    GraphClearHitAreas(graph);
    GraphFreeBlock(graph.regions);
    GraphFreeBlock(graph.rects);
    graph.regions = nullptr;
    graph.rects = nullptr;
    graph.useRects = FALSE;
}

bool GraphHasHitStore(const GraphInstance& graph) { return graph.regions || graph.rects; }

void GraphRecordRect(GraphInstance& graph, int column, int row, const RECT& area) {
    if (!ValidCell(graph, column, row)) return;
    if (graph.useRects && graph.rects) {
        RECT& cell = graph.rects[CellIndex(graph, column, row)];
        if (cell.right <= cell.left || cell.bottom <= cell.top) {
            cell = area;
        } else {
            cell = RECT{std::min(cell.left, area.left), std::min(cell.top, area.top), std::max(cell.right, area.right),
                        std::max(cell.bottom, area.bottom)};
        }
    } else if (graph.regions) {
        if (HRGN region = CreateRectRgn(area.left, area.top, area.right, area.bottom))
            UniteInto(graph, column, row, region);
    }
}

void GraphRecordPolygon(GraphInstance& graph, int column, int row, const POINT* points, int count) {
    if (!ValidCell(graph, column, row) || count < 3) return;
    if (graph.useRects) {
        // A rectangle store keeps the polygon's bounding box.
        RECT box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
        for (int i = 1; i < count; ++i) {
            box = RECT{std::min(box.left, points[i].x), std::min(box.top, points[i].y),
                       std::max(box.right, points[i].x + 1), std::max(box.bottom, points[i].y + 1)};
        }
        GraphRecordRect(graph, column, row, box);
        return;
    }
    if (!graph.regions) return;
    if (HRGN region = CreatePolygonRgn(points, count, WINDING)) UniteInto(graph, column, row, region);
}

bool GraphHitCell(const GraphInstance& graph, POINT point, int* row, int* column) {
    if (!GraphHasHitStore(graph)) return false;
    bool found = false;
    for (int c = 0; c < graph.columnCount; ++c) {
        for (int r = 0; r < graph.rowCount; ++r) {
            const size_t i = CellIndex(graph, c, r);
            const bool inside = graph.useRects ? graph.rects && PtInRect(&graph.rects[i], point)
                                               : graph.regions[i] && PtInRegion(graph.regions[i], point.x, point.y);
            if (inside) {
                *row = r;
                *column = c;
                found = true;
            }
        }
    }
    return found;
}
