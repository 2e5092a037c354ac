// Range pairs and lines: their points, connecting pens, markers and
// hit-test areas, and the plot body that draws bars, ranges and lines in turn.

#include <algorithm>
#include <vector>

#include "platform/win/device_context.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_geometry.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_values.h"

namespace {

constexpr COLORREF kLineBlack = RGB(0, 0, 0);
constexpr COLORREF kLineRed = RGB(255, 0, 0);

int PenWidth(const GraphDrawContext& context) { return context.printing ? 8 : 2; }

RECT Around(POINT p, int half) { return RECT{p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}; }

struct LinePoint {
    POINT at;
    double value;
    int column;  // -1: a crossing of the zero line, no marker of its own
};

// The points of a line row; a missing value gives none.
std::vector<LinePoint> LinePoints(const GraphInstance& graph, const GraphGeometry& g, int row) {
    std::vector<LinePoint> points;
    const int type = graph.rows[row].type;
    if (type == kGraphReferenceLine) {
        const RECT& plot = graph.layout.plot;
        const int edges[] = {plot.left, plot.right};
        for (int c = 0; c < 2; ++c) {
            const double v = GraphPlotValue(graph, row, c);
            if (!GraphIsMissing(v)) points.push_back({POINT{edges[c], GraphPointY(g, v)}, v, c});
        }
        return points;
    }
    for (int c = 0; c < graph.columnCount; ++c) {
        const double v = GraphPlotValue(graph, row, c);
        if (GraphIsMissing(v)) continue;
        const POINT at{GraphPointX(graph, g, c), GraphPointY(g, v)};
        if (type == kGraphLineRedBelowZero && !points.empty()) {
            const LinePoint& last = points.back();
            if ((last.value > 0 && v < 0) || (last.value < 0 && v > 0)) {
                const double share = last.value / (last.value - v);
                const int x = last.at.x + static_cast<int>((at.x - last.at.x) * share);
                points.push_back({POINT{x, g.zeroY}, 0.0, -1});
            }
        }
        points.push_back({at, v, c});
    }
    return points;
}

HPEN MakeLinePen(const GraphDrawContext& context, COLORREF color) {
    if (!context.color) return CreatePen(PS_SOLID, PenWidth(context), kLineBlack);
    return CreatePen(PS_INSIDEFRAME, PenWidth(context), color);
}

void DrawLine(GraphInstance& graph, const GraphDrawContext& context, int row) {
    HDC dc = context.dc;
    const GraphRowRecord& record = graph.rows[row];
    const GraphGeometry g = GraphComputeGeometry(graph, dc);
    const std::vector<LinePoint> points = LinePoints(graph, g, row);
    const COLORREF normal = (record.lineOptions & kGraphLineInSeriesColor) ? record.color : kLineBlack;
    const CDrawingObject redPen(MakeLinePen(context, kLineRed));
    CSelectedObject pen(dc, MakeLinePen(context, normal), CSelectedObject::kOwned);
    HPEN linePen = static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN));
    // The parts of a type-4 line below the zero line are red.
    auto below = [&](const LinePoint& a, const LinePoint& b) {
        return record.type == kGraphLineRedBelowZero && a.value <= 0 && b.value <= 0 && (a.value < 0 || b.value < 0);
    };
    if (!(record.lineOptions & kGraphLineNoConnection) && !points.empty()) {
        MoveToEx(dc, points[0].at.x, points[0].at.y, nullptr);
        for (size_t i = 1; i < points.size(); ++i) {
            pen.Select(below(points[i - 1], points[i]) ? redPen.Get() : linePen);
            LineTo(dc, points[i].at.x, points[i].at.y);
        }
        pen.Select(linePen);
    }
    const int half = (record.lineOptions & kGraphLineSmallMarkers) ? kGraphSmallMarkerHalf : g.markerHalf;
    for (const LinePoint& p : points) {
        if (p.column < 0) continue;
        if (record.markerStyle == kGraphMarkerSquare) {
            CSelectedPen outline(dc, kLineBlack);
            CSelectedObject fill(dc, GraphCreateFaceBrush(record.color, context.color, kGraphFrontPattern),
                                 CSelectedObject::kOwned);
            Rectangle(dc, p.at.x - half, p.at.y - half, p.at.x + half + 1, p.at.y + half + 1);
        } else if (record.markerStyle == kGraphMarkerDash) {
            pen.Select(record.type == kGraphLineRedBelowZero && p.value < 0 ? redPen.Get() : linePen);
            MoveToEx(dc, p.at.x - half, p.at.y, nullptr);
            LineTo(dc, p.at.x + half + 1, p.at.y);
            pen.Select(linePen);
        }
        if (!graph.regionsDirty) continue;
        RECT area = Around(p.at, half);
        if (record.markerStyle == kGraphMarkerDash) {
            area = RECT{p.at.x - half, p.at.y - 2, p.at.x + half + 1, p.at.y + 3};
        } else if (record.markerStyle == kGraphMarkerNone && record.type == kGraphReferenceLine) {
            area.left = graph.layout.plot.left;
            area.right = graph.layout.plot.right;
        }
        GraphRecordRect(graph, p.column, row, area);
    }
}

void DrawRangePair(GraphInstance& graph, const GraphDrawContext& context, int high, int low) {
    HDC dc = context.dc;
    const GraphGeometry g = GraphComputeGeometry(graph, dc);
    const COLORREF color = context.color ? graph.rows[high].color : kLineBlack;
    CSelectedObject pen(dc, CreatePen(PS_SOLID, PenWidth(context), color), CSelectedObject::kOwned);
    for (int c = 0; c < graph.columnCount; ++c) {
        const double top = GraphPlotValue(graph, high, c), bottom = GraphPlotValue(graph, low, c);
        if (GraphIsMissing(top) || GraphIsMissing(bottom)) continue;
        const POINT a{GraphPointX(graph, g, c), GraphPointY(g, top)};
        const POINT b{a.x, GraphPointY(g, bottom)};
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        if (!graph.regionsDirty) continue;
        GraphRecordRect(graph, c, high, Around(a, g.markerHalf));
        GraphRecordRect(graph, c, low, Around(b, g.markerHalf));
    }
}

}  // namespace

void GraphDrawRanges(GraphInstance& graph, const GraphDrawContext& context) {
    int high = -1;
    for (int r = 0; r < graph.rowCount; ++r) {
        if (graph.rows[r].type == kGraphRangeHigh && high < 0) {
            high = r;
        } else if (graph.rows[r].type == kGraphRangeLow && high >= 0) {
            DrawRangePair(graph, context, high, r);
            high = -1;
        }
    }
}

void GraphDrawLines(GraphInstance& graph, const GraphDrawContext& context) {
    for (int r = 0; r < graph.rowCount; ++r) {
        if (graph.rows[r].typeClass != kGraphClassLine) continue;
        const int saved = SaveDC(context.dc);
        DrawLine(graph, context, r);
        RestoreDC(context.dc, saved);
    }
}

void GraphDrawBody(GraphInstance& graph, const GraphDrawContext& context) {
    const RECT& plot = graph.layout.plot;
    if (plot.bottom <= plot.top) return;
    GraphDrawBars(graph, context);
    GraphDrawRanges(graph, context);
    GraphDrawLines(graph, context);
}
