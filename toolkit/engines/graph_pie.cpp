// A pie of one column: slices counter-clockwise from 3 o'clock, traced in
// steps of 0.01 radian; with depth it is an ellipse whose near half shows a
// side wall under each slice.

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/win/device_context.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_draw.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_text.h"
#include "toolkit/engines/graph_values.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.01;

struct PieShape {
    int centreX;
    int centreY;
    int radius;
    int verticalRadius;
    int wallDepth;
};

// Where the tracing stands: an angle and the offsets of its point from the
// centre, rotated by one step at a time.
struct Tracer {
    double angle;
    double x;
    double y;
};

POINT PointOf(const PieShape& pie, const Tracer& t, int centreY) {
    return POINT{pie.centreX + static_cast<int>(t.x),
                 centreY + static_cast<int>(t.y * pie.verticalRadius / pie.radius)};
}

// The points from the tracer's angle to the end angle, one step apart; the
// tracer ends on the last of them, where the next arc begins again.
std::vector<POINT> Arc(const PieShape& pie, Tracer& t, double end, int centreY) {
    std::vector<POINT> points;
    const int from = static_cast<int>(t.angle * 1000), to = static_cast<int>(end * 1000);
    if (to < from) return points;
    const int count = (to - from + 10) / 10;
    const double c = std::cos(kStep), s = std::sin(kStep);
    for (int i = 0; i < count; ++i) {
        points.push_back(PointOf(pie, t, centreY));
        if (i + 1 == count) break;
        const double x = t.x * c + t.y * s;
        t.y = t.y * c - t.x * s;
        t.x = x;
        t.angle += kStep;
    }
    return points;
}

PieShape ShapeIn(const GraphDrawContext& context, const RECT& area) {
    const int x = GraphTextWidth(context.dc, "X");
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int usable = context.flat ? height - x : 2 * height - x;
    PieShape pie{};
    pie.radius = usable < width ? (usable - x) / 2 : width / 2;
    pie.centreX = (area.left + area.right) / 2;
    pie.centreY = (area.top + area.bottom) / 2;
    pie.verticalRadius = pie.radius;
    if (!context.flat) {
        pie.verticalRadius = pie.radius / 3;
        pie.centreY -= pie.verticalRadius / 4;
        pie.wallDepth = pie.verticalRadius / 2;
    }
    return pie;
}

void FillPolygon(HDC dc, HBRUSH brush, const std::vector<POINT>& points) {
    CSelectedObject selected(dc, brush, CSelectedObject::kOwned);
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

}  // namespace

void GraphDrawPie(GraphInstance& graph, const GraphDrawContext& context, int column, const RECT& area) {
    if (graph.rowCount == 0) return;
    const PieShape pie = ShapeIn(context, area);
    if (pie.radius <= 0) return;
    HDC dc = context.dc;
    const int depth = pie.wallDepth;
    const POINT centre{pie.centreX, pie.centreY};
    const POINT closing{pie.centreX + pie.radius - 1, pie.centreY};
    const int last = graph.rowCount - 1;
    Tracer t{0.0, static_cast<double>(pie.radius), 0.0};
    double start = 0.0;
    for (int row = 0; row <= last; ++row) {
        const double end = row == last ? 2 * kPi : start + GraphPieFraction(graph, row, column) * 2 * kPi;
        if (end == start) continue;
        const Tracer atStart = t;
        std::vector<POINT> top = Arc(pie, t, end, pie.centreY);
        if (top.empty()) {
            start = end;
            continue;
        }
        if (start == 0.0) top.front() = closing;
        if (row == last) top.back() = closing;
        if (last > 0) top.push_back(centre);

        std::vector<POINT> wall;
        if (!context.flat && end > kPi) {
            Tracer w = start > kPi ? atStart : Tracer{kPi, -static_cast<double>(pie.radius), 0.0};
            const POINT topW = PointOf(pie, w, pie.centreY);
            const std::vector<POINT> lower = Arc(pie, w, end, pie.centreY + depth);
            wall = {topW, POINT{topW.x, topW.y + depth}};
            wall.insert(wall.end(), lower.begin(), lower.end());
            if (!lower.empty()) wall.push_back(POINT{lower.back().x, lower.back().y - depth});
            if (context.printing) {
                for (auto p = lower.rbegin(); p != lower.rend(); ++p) wall.push_back(POINT{p->x, p->y - depth});
            } else {
                wall.push_back(topW);
                if (start > kPi) {
                    // The top face follows the wall's own arc.
                    top = {centre, topW};
                    for (const POINT& p : lower) top.push_back(POINT{p.x, p.y - depth});
                    top.push_back(centre);
                }
            }
        }
        const COLORREF color = graph.rows[row].color;
        if (!wall.empty()) {
            FillPolygon(dc,
                        context.color ? CreateSolidBrush(GraphDarken(color))
                                      : GraphCreateFaceBrush(color, FALSE, kGraphTopPattern),
                        wall);
        }
        FillPolygon(dc, GraphCreateFaceBrush(color, context.color, kGraphFrontPattern), top);
        if (graph.regionsDirty) {
            GraphRecordPolygon(graph, column, row, top.data(), static_cast<int>(top.size()));
            if (!wall.empty()) GraphRecordPolygon(graph, column, row, wall.data(), static_cast<int>(wall.size()));
        }
        start = end;
    }
}
