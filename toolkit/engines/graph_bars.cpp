// Bars: side by side and stacked, with their 3D faces, the grey floor along
// the zero line, and their hit-test areas.

#include <algorithm>

#include "platform/win/device_context.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_geometry.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_values.h"

namespace {

constexpr COLORREF kFloorGrey = RGB(128, 128, 128);

struct Bar {
    int left, top, right, bottom;
    bool negativeStacked;  // hangs below the stack: no top face
};

void DrawFloor(const GraphDrawContext& context, int left, int right, int zeroY, int depth) {
    HBRUSH brush = context.color ? CreateSolidBrush(kFloorGrey) : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    CSelectedObject selected(context.dc, brush, context.color ? CSelectedObject::kOwned : CSelectedObject::kBorrowed);
    const POINT floor[] = {
        {left, zeroY}, {left + depth, zeroY - depth}, {right + depth, zeroY - depth}, {right, zeroY}};
    Polygon(context.dc, floor, 4);
}

void FillPolygon(HDC dc, HBRUSH brush, const POINT* points, int count) {
    CSelectedObject selected(dc, brush, CSelectedObject::kOwned);
    Polygon(dc, points, count);
}

void DrawBar(GraphInstance& graph, const GraphDrawContext& context, const Bar& bar, COLORREF color, int depth,
             int column, int row) {
    HDC dc = context.dc;
    const int d = depth;
    if (!context.flat) {
        if (bar.top != bar.bottom) {
            const POINT side[] = {{bar.right, bar.top},
                                  {bar.right + d, bar.top - d},
                                  {bar.right + d, bar.bottom - d},
                                  {bar.right, bar.bottom}};
            HBRUSH sideBrush =
                context.color ? CreateSolidBrush(GraphDarken(GraphDarken(color))) : CreateSolidBrush(RGB(0, 0, 0));
            FillPolygon(dc, sideBrush, side, 4);
            CSelectedObject front(dc, GraphCreateFaceBrush(color, context.color, kGraphFrontPattern),
                                  CSelectedObject::kOwned);
            Rectangle(dc, bar.left, bar.top, bar.right + 1, bar.bottom + 1);
        }
        if (!bar.negativeStacked) {
            const POINT top[] = {
                {bar.left, bar.top}, {bar.left + d, bar.top - d}, {bar.right + d, bar.top - d}, {bar.right, bar.top}};
            HBRUSH topBrush = context.color ? CreateSolidBrush(GraphDarken(color))
                                            : GraphCreateFaceBrush(color, FALSE, kGraphTopPattern);
            FillPolygon(dc, topBrush, top, 4);
        }
    } else {
        CSelectedObject front(dc, GraphCreateFaceBrush(color, context.color, kGraphFrontPattern),
                              CSelectedObject::kOwned);
        Rectangle(dc, bar.left, bar.top, bar.right + 1, bar.bottom + 1);
    }
    if (!graph.regionsDirty) return;
    if (context.flat) {
        RECT area{bar.left, bar.top, bar.right + 1, bar.bottom + 1};
        if (bar.bottom <= bar.top) area.bottom = bar.top + 8;
        GraphRecordRect(graph, column, row, area);
        return;
    }
    const POINT outline[] = {{bar.left, bar.top},
                             bar.negativeStacked ? POINT{bar.right, bar.top} : POINT{bar.left + d, bar.top - d},
                             {bar.right + d, bar.top - d},
                             {bar.right + d, bar.bottom - d},
                             {bar.right, bar.bottom},
                             {bar.left, bar.bottom}};
    GraphRecordPolygon(graph, column, row, outline, 6);
}

// Whether a bar's band (its left edge to two bar widths on) meets the clip.
bool InClip(const GraphDrawContext& context, int left, double width) {
    if (!context.clip) return true;
    return left + 2 * width >= context.clip->left && left < context.clip->right;
}

}  // namespace

void GraphDrawBars(GraphInstance& graph, const GraphDrawContext& context) {
    const GraphGeometry g = GraphComputeGeometry(graph, context.dc);
    const RECT& plot = graph.layout.plot;
    const int depth = static_cast<int>(g.barWidth / 4);
    const bool recording = graph.regionsDirty;
    // Each stacked column answers the mouse as one item: its bars record
    // nothing one by one.
    const bool stackAsOne = recording && graph.rowCount > 0 && graph.rows[0].type == kGraphStackedBar &&
                            (graph.drawFlags & kGraphDrawStackAsOneItem);
    if (stackAsOne) graph.regionsDirty = FALSE;
    if (!context.flat) DrawFloor(context, plot.left, plot.right, g.zeroY, depth);

    for (int c = 0; c < graph.columnCount; ++c) {
        int placed = 0;
        int stackTop = g.zeroY, stackBottom = g.zeroY;
        int stackLeft = 0, stackRight = 0;
        bool anyStacked = false;
        for (int r = 0; r < graph.rowCount; ++r) {
            const int type = graph.rows[r].type;
            if (type != kGraphBar && type != kGraphStackedBar) continue;
            const double v = GraphPlotValue(graph, r, c);
            if (GraphIsMissing(v)) continue;
            Bar bar{};
            if (type == kGraphBar) {
                bar.left = static_cast<int>(placed++ * g.barWidth + 3 + c * g.pitch + g.gap) + plot.left;
                const int y = GraphPointY(g, v);
                bar.top = std::min(g.zeroY, y);
                bar.bottom = std::max(g.zeroY, y);
            } else {
                bar.left = static_cast<int>(g.gap + (g.slots - 1) * g.barWidth + 3 + c * g.pitch) + plot.left;
                const int height = static_cast<int>(v / g.valuePerPixel);
                if (v > 0) {
                    bar.bottom = stackTop;
                    bar.top = stackTop -= height;
                } else {
                    bar.top = stackBottom;
                    bar.bottom = stackBottom -= height;
                    bar.negativeStacked = true;
                }
            }
            bar.right = bar.left + static_cast<int>(g.barWidth);
            if (graph.drawFlags & kGraphDrawWidenBars) {
                const int width = bar.right - bar.left;
                if (width < 5) {
                    bar.left -= (5 - width) / 2;
                    bar.right += (5 - width) / 2;
                }
                if (type == kGraphBar && v > 0 && bar.bottom - bar.top < 5) bar.top = bar.bottom - 5;
            }
            if (bar.left > plot.right) continue;
            // Outside the paint rectangle a bar is left out, unless its area is wanted.
            if (!context.printing && !recording && !InClip(context, bar.left, g.barWidth)) {
                if (type == kGraphStackedBar) break;
                continue;
            }
            DrawBar(graph, context, bar, graph.rows[r].color, depth, c, r);
            if (type == kGraphStackedBar) {
                stackLeft = anyStacked ? std::min(stackLeft, bar.left) : bar.left;
                stackRight = anyStacked ? std::max(stackRight, bar.right) : bar.right;
                anyStacked = true;
            }
            // The floor covers the part of a bar below the zero line.
            if (v < 0 && !context.flat) DrawFloor(context, bar.right, plot.right, g.zeroY, depth);
        }
        if (stackAsOne && anyStacked) {
            const int d = (stackRight - stackLeft) / 4;
            const POINT stack[] = {{stackLeft, stackTop},          {stackLeft + d, stackTop - d},
                                   {stackRight + d, stackTop - d}, {stackRight + d, stackBottom - d},
                                   {stackRight, stackBottom},      {stackLeft, stackBottom}};
            GraphRecordPolygon(graph, c, 0, stack, 6);
        }
    }
    if (stackAsOne) graph.regionsDirty = TRUE;
}
