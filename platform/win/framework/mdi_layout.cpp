#include "platform/win/framework/mdi_layout.h"

#include <algorithm>
#include <cmath>

namespace {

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

namespace {

// Where each of the pieces cut from length ends: an even share each, the
// last taking what the division leaves, but none below its smallest; the
// pieces held at their smallest leave the rest to the others. Pieces whose
// smallest sizes add up to more than length take just those.
std::vector<int> CutEnds(int length, const std::vector<int>& smallest) {
    const int parts = static_cast<int>(smallest.size());
    std::vector<bool> held(smallest.size(), false);
    int rest = length;
    int free = parts;
    for (bool changed = true; changed && free > 0;) {
        changed = false;
        const int share = rest / free;
        for (int i = 0; i < parts; ++i) {
            if (held[i] || smallest[i] <= share) continue;
            held[i] = changed = true;
            rest -= smallest[i];
            --free;
        }
    }
    std::vector<int> ends;
    int at = 0;
    int freeSeen = 0;
    for (int i = 0; i < parts; ++i) {
        if (held[i])
            at += smallest[i];
        else
            at += ++freeSeen == free ? rest - rest / free * (free - 1) : rest / free;
        ends.push_back(at);
    }
    return ends;
}

struct TileGrid {
    std::vector<RECT> rects;
    bool fits = true;
};

// The grid of lines lines across the tiling: columns of stacked windows, or
// rows of windows side by side.
TileGrid TileInLines(SIZE client, const std::vector<SIZE>& smallest, bool horizontal, int lines) {
    const int count = static_cast<int>(smallest.size());
    const int across = horizontal ? client.cx : client.cy;
    const int along = horizontal ? client.cy : client.cx;
    const auto acrossOf = [horizontal](SIZE s) { return static_cast<int>(horizontal ? s.cx : s.cy); };
    const auto alongOf = [horizontal](SIZE s) { return static_cast<int>(horizontal ? s.cy : s.cx); };
    // The remainder goes to the last lines.
    std::vector<int> first;
    std::vector<int> inLine;
    std::vector<int> lineSmallest;
    for (int line = 0, placed = 0; line < lines; ++line) {
        const int n = count / lines + (line >= lines - count % lines ? 1 : 0);
        first.push_back(placed);
        inLine.push_back(n);
        int widest = 0;
        for (int i = placed; i < placed + n; ++i) widest = std::max(widest, acrossOf(smallest[i]));
        lineSmallest.push_back(widest);
        placed += n;
    }
    TileGrid grid;
    const std::vector<int> lineEnds = CutEnds(across, lineSmallest);
    grid.fits = lineEnds.back() <= across;
    for (int line = 0; line < lines; ++line) {
        const int lineStart = line == 0 ? 0 : lineEnds[line - 1];
        const int lineEnd = lineEnds[line];
        std::vector<int> windowSmallest;
        for (int i = 0; i < inLine[line]; ++i) windowSmallest.push_back(alongOf(smallest[first[line] + i]));
        const std::vector<int> ends = CutEnds(along, windowSmallest);
        grid.fits = grid.fits && ends.back() <= along;
        for (int i = 0; i < inLine[line]; ++i) {
            const int start = i == 0 ? 0 : ends[i - 1];
            const int end = ends[i];
            grid.rects.push_back(horizontal ? RECT{lineStart, start, lineEnd, end}
                                            : RECT{start, lineStart, end, lineEnd});
        }
    }
    return grid;
}

}  // namespace

std::vector<RECT> TileRects(SIZE client, const std::vector<SIZE>& smallest, bool horizontal) {
    const int count = static_cast<int>(smallest.size());
    if (count <= 0) return {};
    const int usual = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    TileGrid grid = TileInLines(client, smallest, horizontal, usual);
    if (grid.fits) return grid.rects;
    for (int lines = usual + 1; lines <= count; ++lines) {
        TileGrid more = TileInLines(client, smallest, horizontal, lines);
        if (more.fits) return more.rects;
    }
    for (int lines = usual - 1; lines >= 1; --lines) {
        TileGrid fewer = TileInLines(client, smallest, horizontal, lines);
        if (fewer.fits) return fewer.rects;
    }
    return grid.rects;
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
