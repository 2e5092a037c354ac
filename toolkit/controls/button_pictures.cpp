#include "toolkit/controls/button_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr std::uint32_t kGreen = 0xFF008000u;
constexpr std::uint32_t kRed = 0xFFC00000u;
constexpr std::uint32_t kNavy = 0xFF000080u;
constexpr std::uint32_t kTeal = 0xFF008080u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

struct Point {
    double x, y;
};

// Distance from p to the segment a-b.
double ToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A stroke along the segments: its colour inside the half width, a black
// outline one pixel around it.
std::uint32_t Stroke(int x, int y, const std::vector<std::pair<Point, Point>>& segments, double halfWidth,
                     std::uint32_t colour) {
    double d = 1e9;
    for (const auto& s : segments) d = std::min(d, ToSegment({x + 0.0, y + 0.0}, s.first, s.second));
    if (d <= halfWidth) return colour;
    if (d <= halfWidth + 1.0) return kArgbBlack;
    return kArgbClear;
}

// An arrow pointing right (or left, mirrored): a shaft and a triangular head.
std::uint32_t Arrow(int x, int y, bool left, bool outlined, std::uint32_t colour) {
    const int ax = left ? 31 - x : x;
    const int dy = std::abs(y - 16);
    const bool shaft = ax >= 5 && ax <= 16 && dy <= 3;
    const bool head = ax >= 16 && ax <= 27 && dy <= 27 - ax;
    if (shaft || head) return colour;
    if (!outlined) return kArgbClear;
    const bool nearShaft = ax >= 4 && ax <= 16 && dy <= 4;
    const bool nearHead = ax >= 15 && ax <= 28 && dy <= 28 - ax;
    return nearShaft || nearHead ? kArgbBlack : kArgbClear;
}

std::uint32_t Question(int x, int y) {
    // A navy disc with a white question mark of 5 x 7 cells of 2 x 2 pixels.
    static const char* const kGlyph[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
    if (std::hypot(x - 15.5, y - 15.5) > 12.5) return kArgbClear;
    const int gx = (x - 11) / 2, gy = (y - 9) / 2;
    if (x >= 11 && y >= 9 && gx < 5 && gy < 7 && kGlyph[gy][gx] == '#') return kArgbWhite;
    return kNavy;
}

std::uint32_t Bullet(unsigned id, int x, int y) {
    switch (id) {
    case kBulletIcon1: {
        // A blue ball with a white gleam.
        if (std::hypot(x - 18.0, y - 8.0) <= 1.2 && x < 18) return kArgbWhite;
        return std::hypot(x - 18.5, y - 8.5) <= 5.0 ? kBlue : kArgbClear;
    }
    case kBulletIcon2: return std::abs(x - 18) + std::abs(y - 8) <= 4 ? kRed : kArgbClear;
    default: return x >= 15 && x <= 20 && y >= 5 && y <= 10 ? kNavy : kArgbClear;
    }
}

}  // namespace

std::vector<std::uint8_t> ButtonPicture(unsigned id) {
    return MakeBmp32(32, 32, [id](int x, int y) -> std::uint32_t {
        switch (id) {
        case kOkIcon: return Stroke(x, y, {{{6, 17}, {12, 23}}, {{12, 23}, {25, 8}}}, 2.0, kGreen);
        case kCancelIcon: return Stroke(x, y, {{{8, 8}, {23, 23}}, {{23, 8}, {8, 23}}}, 2.0, kRed);
        case kHelpIcon: return Question(x, y);
        case kNextIcon: return Arrow(x, y, false, true, kTeal);
        case kBackIcon: return Arrow(x, y, true, true, kTeal);
        case kFlatNextIcon: return Arrow(x, y, false, false, kNavy);
        case kFlatBackIcon: return Arrow(x, y, true, false, kNavy);
        default: return Bullet(id, x, y);
        }
    });
}
