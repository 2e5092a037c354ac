#include "toolkit/engines/graph_geometry.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "toolkit/engines/graph_text.h"

GraphGeometry GraphComputeGeometry(const GraphInstance& graph, HDC dc) {
    GraphGeometry g{};
    SIZE window{1, 1}, viewport{1, 1};
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    const double unitsPerInch = GetDeviceCaps(dc, LOGPIXELSY) * (viewport.cy ? double(window.cy) / viewport.cy : 1.0);
    const double widestBar = unitsPerInch * 0.01 * 50;

    int sideBySide = 0;
    bool stacked = false;
    for (int r = 0; r < graph.rowCount; ++r) {
        sideBySide += graph.rows[r].type == kGraphBar;
        stacked = stacked || graph.rows[r].type == kGraphStackedBar;
    }
    g.slots = std::max(1, sideBySide + (stacked ? 1 : 0));

    const RECT& plot = graph.layout.plot;
    const double width = plot.right - plot.left;
    g.pitch = graph.columnCount > 0 ? width / graph.columnCount : width;
    g.barWidth = g.pitch / (g.slots + 0.5);
    if (g.barWidth > widestBar) {
        g.barWidth = widestBar;
        g.gap = (g.pitch - g.slots * g.barWidth) / 2;
    }
    g.barWidth = std::max(g.barWidth, 1.0);

    const GraphScale& scale = graph.layout.scale;
    const int height = plot.bottom - plot.top;
    g.valuePerPixel = height ? (scale.maximum - scale.minimum) / height : 0.0;
    if (g.valuePerPixel == 0.0) g.valuePerPixel = 1.0;
    g.zeroY = plot.bottom - static_cast<int>(-scale.minimum / g.valuePerPixel);

    g.markerHalf = std::min(GraphTextWidth(dc, "o"), static_cast<int>(g.barWidth / 2));
    g.markerHalf = std::max(g.markerHalf, kGraphSmallMarkerHalf);
    return g;
}

int GraphPointX(const GraphInstance& graph, const GraphGeometry& g, int column) {
    return static_cast<int>(column * g.pitch + g.gap + g.slots * g.barWidth / 2) + graph.layout.plot.left + 3;
}

int GraphPointY(const GraphGeometry& g, double value) { return g.zeroY - static_cast<int>(value / g.valuePerPixel); }
