#include "toolkit/controls/state_box_pictures.h"

#include <cmath>

#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr int kTop = 1;  // the box's first row in the icon
constexpr int kBox = 13;

// Inside a pressed or disabled box the face colour shows instead of white.
std::uint32_t FillOf(int row) { return row == 0 ? kArgbWhite : kArgbLight; }
std::uint32_t MarkOf(int row) { return row == 2 ? kArgbShadow : kArgbBlack; }

// A sunken ring: shadow and black on the upper-left half, white and light
// grey on the lower-right one, split along the diagonal.
std::uint32_t RingColour(bool outer, bool upperLeft) {
    if (outer) return upperLeft ? kArgbShadow : kArgbWhite;
    return upperLeft ? kArgbBlack : kArgbLight;
}

}  // namespace

std::vector<std::uint8_t> RadioBoxPicture(int row, int state) {
    return MakeBmp32(32, 32, [row, state](int x, int y) -> std::uint32_t {
        // A 12-pixel circle: distances from its centre give the two rings,
        // the fill and a round dot of 4 x 4 pixels less its corners.
        const int cy = y - kTop;
        if (x >= 12 || cy < 0 || cy >= 12) return kArgbClear;
        const double d = std::hypot(x - 5.5, cy - 5.5);
        const bool upperLeft = x + cy <= 10;
        if (d > 6.0) return kArgbClear;
        if (d > 5.0) return RingColour(true, upperLeft);
        if (d > 4.0) return RingColour(false, upperLeft);
        if (state == 1 && d <= 1.6) return MarkOf(row);
        return FillOf(row);
    });
}

std::vector<std::uint8_t> CheckBoxPicture(int row, int state) {
    return MakeBmp32(32, 32, [row, state](int x, int y) -> std::uint32_t {
        const int cy = y - kTop;
        if (x >= kBox || cy < 0 || cy >= kBox) return kArgbClear;
        const int last = kBox - 1;
        if (x == 0 || cy == 0) return (x == last || cy == last) ? kArgbWhite : kArgbShadow;
        if (x == last || cy == last) return kArgbWhite;
        if (x == 1 || cy == 1) return (x == last - 1 || cy == last - 1) ? kArgbLight : kArgbBlack;
        if (x == last - 1 || cy == last - 1) return kArgbLight;
        // The mark: three pixels thick, down from the left to the bottom and
        // up to the right, over the 9 x 9 inside.
        const int i = x - 3;
        if (state != 0 && i >= 0 && i < 7) {
            const int base = i < 3 ? 5 + i : 7 - (i - 2);
            if (cy >= base && cy < base + 3) return state == 2 ? kArgbShadow : MarkOf(row);
        }
        // The indeterminate box of the normal row is checkered.
        if (state == 2 && row == 0) return ((x + cy) % 2 == 0) ? kArgbWhite : kArgbLight;
        return FillOf(row);
    });
}
