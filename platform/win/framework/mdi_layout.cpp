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

// The tiling of windows grouped into lines (columns of stacked windows, or
// rows of windows side by side), each group's windows in their order: every
// line as wide as its widest window needs, the client shared among them.
TileGrid TileInGroups(SIZE client, const std::vector<SIZE>& smallest, bool horizontal,
                      const std::vector<std::vector<int>>& groups) {
    const int across = horizontal ? client.cx : client.cy;
    const int along = horizontal ? client.cy : client.cx;
    const auto acrossOf = [horizontal](SIZE s) { return static_cast<int>(horizontal ? s.cx : s.cy); };
    const auto alongOf = [horizontal](SIZE s) { return static_cast<int>(horizontal ? s.cy : s.cx); };
    std::vector<int> lineSmallest;
    for (const std::vector<int>& group : groups) {
        int widest = 0;
        for (int i : group) widest = std::max(widest, acrossOf(smallest[i]));
        lineSmallest.push_back(widest);
    }
    TileGrid grid;
    grid.rects.resize(smallest.size());
    const std::vector<int> lineEnds = CutEnds(across, lineSmallest);
    grid.fits = lineEnds.back() <= across;
    for (size_t line = 0; line < groups.size(); ++line) {
        const int lineStart = line == 0 ? 0 : lineEnds[line - 1];
        const int lineEnd = lineEnds[line];
        std::vector<int> windowSmallest;
        for (int i : groups[line]) windowSmallest.push_back(alongOf(smallest[i]));
        const std::vector<int> ends = CutEnds(along, windowSmallest);
        grid.fits = grid.fits && ends.back() <= along;
        for (size_t k = 0; k < groups[line].size(); ++k) {
            const int start = k == 0 ? 0 : ends[k - 1];
            const int end = ends[k];
            grid.rects[groups[line][k]] =
                horizontal ? RECT{lineStart, start, lineEnd, end} : RECT{start, lineStart, end, lineEnd};
        }
    }
    return grid;
}

// The even grid of lines lines: the windows in order, the remainder going to
// the last lines.
TileGrid TileInLines(SIZE client, const std::vector<SIZE>& smallest, bool horizontal, int lines) {
    const int count = static_cast<int>(smallest.size());
    std::vector<std::vector<int>> groups;
    for (int line = 0, placed = 0; line < lines; ++line) {
        const int n = count / lines + (line >= lines - count % lines ? 1 : 0);
        groups.emplace_back();
        for (int i = placed; i < placed + n; ++i) groups.back().push_back(i);
        placed += n;
    }
    return TileInGroups(client, smallest, horizontal, groups);
}

// Windows of different kinds may fit apart only when grouped by kind (the
// wide ones in one column, the tall ones in another), which no even grid
// does: the first grouping into exactly lines lines, the windows taken in
// order, whose lines hold their windows' smallest sizes within the client.
class ApartGrouping {
public:
    ApartGrouping(SIZE client, const std::vector<SIZE>& smallest, bool horizontal)
        : m_across(horizontal ? client.cx : client.cy), m_along(horizontal ? client.cy : client.cx) {
        for (SIZE s : smallest) {
            m_acrossOf.push_back(static_cast<int>(horizontal ? s.cx : s.cy));
            m_alongOf.push_back(static_cast<int>(horizontal ? s.cy : s.cx));
        }
    }
    bool Find(int lines) {
        m_lines = lines;
        m_groups.clear();
        m_used.clear();
        m_widest.clear();
        return Place(0, 0);
    }
    const std::vector<std::vector<int>>& Groups() const { return m_groups; }

private:
    // Window i into each line begun so far, or into a new one, the lines'
    // widths and each line's height held within the client.
    bool Place(size_t i, int acrossUsed) {
        if (i == m_acrossOf.size()) return static_cast<int>(m_groups.size()) == m_lines;
        // Every line still to begin needs a window of its own.
        const int linesLeft = m_lines - static_cast<int>(m_groups.size());
        if (linesLeft > static_cast<int>(m_acrossOf.size() - i)) return false;
        for (size_t line = 0; line < m_groups.size(); ++line) {
            const int widest = std::max(m_widest[line], m_acrossOf[i]);
            const int across = acrossUsed - m_widest[line] + widest;
            if (m_used[line] + m_alongOf[i] > m_along || across > m_across) continue;
            const int before = m_widest[line];
            m_groups[line].push_back(static_cast<int>(i));
            m_used[line] += m_alongOf[i];
            m_widest[line] = widest;
            if (Place(i + 1, across)) return true;
            m_groups[line].pop_back();
            m_used[line] -= m_alongOf[i];
            m_widest[line] = before;
        }
        if (linesLeft > 0 && m_alongOf[i] <= m_along && acrossUsed + m_acrossOf[i] <= m_across) {
            m_groups.push_back({static_cast<int>(i)});
            m_used.push_back(m_alongOf[i]);
            m_widest.push_back(m_acrossOf[i]);
            if (Place(i + 1, acrossUsed + m_acrossOf[i])) return true;
            m_groups.pop_back();
            m_used.pop_back();
            m_widest.pop_back();
        }
        return false;
    }

    int m_across;
    int m_along;
    std::vector<int> m_acrossOf;
    std::vector<int> m_alongOf;
    int m_lines = 1;
    std::vector<std::vector<int>> m_groups;
    std::vector<int> m_used;
    std::vector<int> m_widest;
};

}  // namespace

std::vector<RECT> TileRects(SIZE client, const std::vector<SIZE>& smallest, bool horizontal) {
    const int count = static_cast<int>(smallest.size());
    if (count <= 0) return {};
    const int usual = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    // The numbers of lines in the order they are tried.
    std::vector<int> order{usual};
    for (int lines = usual + 1; lines <= count; ++lines) order.push_back(lines);
    for (int lines = usual - 1; lines >= 1; --lines) order.push_back(lines);
    for (int lines : order)
        if (TileGrid grid = TileInLines(client, smallest, horizontal, lines); grid.fits) return grid.rects;
    ApartGrouping grouping(client, smallest, horizontal);
    for (int lines : order)
        if (grouping.Find(lines)) return TileInGroups(client, smallest, horizontal, grouping.Groups()).rects;
    return TileInLines(client, smallest, horizontal, usual).rects;
}

bool LiesApartInside(const std::vector<RECT>& rects, SIZE client) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.left < 0 || r.top < 0 || r.right > client.cx || r.bottom > client.cy) return false;
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const RECT& o = rects[j];
            if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom) return false;
        }
    }
    return true;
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
