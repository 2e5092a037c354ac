#include "platform/win/framework/mdi_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts length into parts pieces: where piece index starts and ends.
int CutAt(int length, int parts, int index) { return index == parts ? length : length / parts * index; }

int IconsPerRow(SIZE client, SIZE icon) { return std::max(1, client.cx / std::max(1, icon.cx)); }

}  // namespace

std::vector<RECT> CascadeRects(SIZE client, int count, int step) {
    std::vector<RECT> rects;
    if (count <= 0) return rects;
    const int offset = step * (count - 1);
    const int width = std::max(1, client.cx - offset);
    const int height = std::max(1, client.cy - offset);
    for (int i = 0; i < count; ++i) rects.push_back(RECT{i * step, i * step, i * step + width, i * step + height});
    return rects;
}

std::vector<RECT> TileRects(SIZE client, int count, bool horizontal) {
    std::vector<RECT> rects;
    if (count <= 0) return rects;
    // Lines run across the tiling: columns of stacked windows, or rows of
    // windows side by side.
    const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    const int across = horizontal ? client.cx : client.cy;
    const int along = horizontal ? client.cy : client.cx;
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        // The remainder goes to the last lines.
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const int lineStart = CutAt(across, lines, line);
        const int lineEnd = CutAt(across, lines, line + 1);
        for (int i = 0; i < inLine; ++i, ++placed) {
            const int start = CutAt(along, inLine, i);
            const int end = CutAt(along, inLine, i + 1);
            rects.push_back(horizontal ? RECT{lineStart, start, lineEnd, end} : RECT{start, lineStart, end, lineEnd});
        }
    }
    return rects;
}

std::vector<POINT> IconPositions(SIZE client, int count, SIZE icon) {
    std::vector<POINT> positions;
    const int perRow = IconsPerRow(client, icon);
    for (int i = 0; i < count; ++i)
        positions.push_back(POINT{i % perRow * icon.cx, client.cy - (i / perRow + 1) * icon.cy});
    return positions;
}

int IconRows(SIZE client, int count, SIZE icon) {
    const int perRow = IconsPerRow(client, icon);
    return count <= 0 ? 0 : (count + perRow - 1) / perRow;
}

RECT KeepInside(RECT window, SIZE client) {
    const int dx = std::max(-window.left, std::min(0, client.cx - window.right));
    const int dy = std::max(-window.top, std::min(0, client.cy - window.bottom));
    return RECT{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
}
