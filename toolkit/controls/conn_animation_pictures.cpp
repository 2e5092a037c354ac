#include "toolkit/controls/conn_animation_pictures.h"

#include "toolkit/controls/toolkit_resources.h"

namespace {

// Background key, white, light grey, navy, green, dark grey.
const std::vector<std::uint32_t> kPalette = {kConnBackgroundKey, 0xFFFFFF,           0xC0C0C0,
                                             0x000080,           kConnStripDotColor, 0x404040};

}  // namespace

std::vector<std::uint8_t> ConnSidePicture(bool right) {
    return MakeBmp8(kConnSideWidth, kConnSideHeight, kPalette, [right](int x, int y) -> std::uint8_t {
        if (!right) {
            // A screen on a stand.
            if (x >= 6 && x < 34 && y >= 6 && y < 28) return (x < 8 || x >= 32 || y < 8 || y >= 26) ? 5 : 3;
            if (x >= 17 && x < 23 && y >= 28 && y < 33) return 5;
            if (x >= 10 && x < 30 && y >= 33 && y < 36) return 5;
            return 0;
        }
        // A building with windows.
        if (x >= 8 && x < 32 && y >= 4 && y < 38) {
            const bool window = (x - 8) % 6 >= 2 && (x - 8) % 6 < 5 && (y - 4) % 6 >= 2 && (y - 4) % 6 < 5;
            return window ? 1 : 3;
        }
        return 0;
    });
}

std::vector<std::uint8_t> ConnStripPicture() {
    // Each band holds frames of one stage height; a dot moves right frame by frame.
    struct Band {
        int top, height, frames;
    };
    const Band bands[] = {{1, 6, 8}, {129, 22, 5}, {49, 20, 4}, {239, 34, 1}};
    return MakeBmp8(kConnStripWidth, kConnStripHeight, kPalette, [&bands](int x, int y) -> std::uint8_t {
        for (const Band& b : bands) {
            if (y < b.top || y >= b.top + b.height * b.frames) continue;
            const int frame = (y - b.top) / b.height;
            const int inside = (y - b.top) % b.height;
            if (inside == b.height / 2 && x % 6 < 3) return 5;  // the line between the pictures
            const int dotX = 4 + frame * 10;
            if (x >= dotX && x < dotX + 4 && inside >= b.height / 2 - 2 && inside <= b.height / 2 + 1) return 4;
            return 0;
        }
        return 0;
    });
}
