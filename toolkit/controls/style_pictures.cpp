#include "toolkit/controls/style_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr std::uint32_t kStyleBlue = 0xFF0000FFu;
constexpr std::uint32_t kStyleNavy = 0xFF000080u;
constexpr std::uint32_t kStyleGreen = 0xFF008000u;
constexpr std::uint32_t kStyleRed = 0xFFC00000u;
constexpr std::uint32_t kYellow = 0xFFFFD700u;
constexpr std::uint32_t kPaper = 0xFFFFFFF0u;
constexpr std::uint32_t kStyleTeal = 0xFF008080u;

bool InDisc(int x, int y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

// A sheet of paper with ruled lines: the base of the document icons.
std::uint32_t Sheet(int x, int y) {
    if (x < 7 || x > 24 || y < 3 || y > 28) return kArgbClear;
    if (x == 7 || x == 24 || y == 3 || y == 28) return kArgbBlack;
    if (y % 5 == 0 && x > 9 && x < 22) return kArgbShadow;
    return kPaper;
}

// An arrow pointing right (left when mirrored), outlined in black.
std::uint32_t Arrow(int x, int y, bool left, std::uint32_t colour) {
    const int ax = left ? 31 - x : x;
    const int dy = std::abs(y - 16);
    if ((ax >= 5 && ax <= 16 && dy <= 3) || (ax >= 16 && ax <= 27 && dy <= 27 - ax)) return colour;
    if ((ax >= 4 && ax <= 16 && dy <= 4) || (ax >= 15 && ax <= 28 && dy <= 28 - ax)) return kArgbBlack;
    return kArgbClear;
}

std::uint32_t IconPixel(unsigned id, int x, int y) {
    switch (id) {
    case kBlueBulletIcon:
        if (InDisc(x, y, 7.0, 7.0, 1.2)) return kArgbWhite;
        return InDisc(x, y, 8.0, 8.0, 5.0) ? kStyleBlue : kArgbClear;
    case kInfoBulletIcon:
        // A navy disc with a white "i", standing level with the first line.
        if (!InDisc(x, y, 8.0, 8.0, 6.5)) return kArgbClear;
        if ((x == 8 || x == 9) && (y == 4 || (y >= 7 && y <= 12))) return kArgbWhite;
        return kStyleNavy;
    case kInstructionIcon:
        // A pointing hand reduced to a green arrow on a white disc.
        if (!InDisc(x, y, 12.0, 12.0, 11.0)) return kArgbClear;
        if (!InDisc(x, y, 12.0, 12.0, 10.0)) return kArgbBlack;
        if ((x >= 5 && x <= 13 && std::abs(y - 12) <= 2) || (x >= 13 && x <= 19 && std::abs(y - 12) <= 19 - x))
            return kStyleGreen;
        return kArgbWhite;
    case kReportIcon: return Sheet(x, y);
    case kPageNextIcon: return Arrow(x, y, false, kStyleGreen);
    case kPageBackIcon: return Arrow(x, y, true, kStyleGreen);
    case kNewIcon: {
        if (InDisc(x, y, 23.0, 8.0, 6.0) && (std::abs(x - 23) <= 1 || std::abs(y - 8) <= 1)) return kYellow;
        return Sheet(x, y);
    }
    case kEditIcon: {
        // A pencil across a sheet.
        const int along = x - y;
        if (std::abs(along) <= 2 && x >= 8 && x <= 26) return x >= 23 ? kStyleRed : kYellow;
        if (std::abs(along) == 3 && x >= 8 && x <= 26) return kArgbBlack;
        return Sheet(x, y);
    }
    case kDeleteIcon:
        // A red cross.
        if ((std::abs(x - y) <= 2 || std::abs(x + y - 31) <= 2) && x >= 5 && x <= 26 && y >= 5 && y <= 26)
            return kStyleRed;
        return kArgbClear;
    case kImportIcon:
    case kTaxImportIcon: {
        // An arrow into a tray; the tax import's tray is teal.
        const bool tray = y >= 24 && y <= 27 && x >= 4 && x <= 27;
        if (tray) return id == kImportIcon ? kStyleNavy : kStyleTeal;
        const bool shaft = std::abs(x - 16) <= 2 && y >= 3 && y <= 14;
        const bool head = y >= 14 && y <= 22 && std::abs(x - 16) <= 22 - y;
        return shaft || head ? kStyleGreen : kArgbClear;
    }
    case kLightningIcon: {
        // A yellow bolt, outlined.
        auto bolt = [](int px, int py) {
            return (py >= 3 && py <= 16 && px >= 18 - (py - 3) / 2 - 3 && px <= 18 - (py - 3) / 2 + 2) ||
                   (py >= 14 && py <= 17 && px >= 10 && px <= 22) ||
                   (py >= 16 && py <= 29 && px >= 14 - (py - 16) / 2 + 3 && px <= 14 - (py - 16) / 2 + 8);
        };
        if (bolt(x, y)) return kYellow;
        if (bolt(x - 1, y) || bolt(x + 1, y) || bolt(x, y - 1) || bolt(x, y + 1)) return kArgbBlack;
        return kArgbClear;
    }
    case kListCheckIcon: {
        // A check mark in the top-left 16 x 16 of the icon, the size of a row.
        const double d = x <= 6 ? std::abs((y - 8) - (x - 3)) : std::abs((y - 11) + (x - 6));
        if (x >= 2 && x <= 14 && y >= 2 && y <= 14 && d <= 1.2) return kStyleGreen;
        return kArgbClear;
    }
    default: return kArgbClear;
    }
}

}  // namespace

const std::vector<unsigned>& StyleIconIds() {
    static const std::vector<unsigned> ids = {
        kBlueBulletIcon, kInfoBulletIcon, kInstructionIcon, kReportIcon,    kPageNextIcon,  kPageBackIcon, kNewIcon,
        kEditIcon,       kDeleteIcon,     kImportIcon,      kTaxImportIcon, kLightningIcon, kListCheckIcon};
    return ids;
}

std::vector<std::uint8_t> StyleIconPicture(unsigned id) {
    return MakeBmp32(32, 32, [id](int x, int y) { return IconPixel(id, x, y); });
}

std::vector<std::uint8_t> AboutPicture() {
    // Three rising bars on white: a plan that grows.
    const std::vector<std::uint32_t> palette = {0xFFFFFF, 0x000080, 0x008000, 0xC0C0C0};
    return MakeBmp8(120, 80, palette, [](int x, int y) -> int {
        if (y == 72 && x >= 10 && x <= 110) return 3;
        for (int bar = 0; bar < 3; ++bar) {
            const int left = 20 + bar * 30, top = 50 - bar * 18;
            if (x >= left && x < left + 20 && y >= top && y < 72) return bar == 2 ? 2 : 1;
        }
        return 0;
    });
}

const std::vector<std::string>& FaceBitmapNames() {
    static const std::vector<std::string> names = {"ADVCBTNU", "ADVCBTND", "ADVCBTNF", "HELPBTNU", "HELPBTND",
                                                   "HELPBTNF", "RECABTNU", "RECABTND", "RECABTNF", "RECABTNX",
                                                   "SOLVBTNU", "SOLVBTND", "SOLVBTNF", "SOLVBTNX"};
    return names;
}

std::vector<std::uint8_t> FaceBitmapPicture(const std::string& name) {
    // A raised (U), pressed (D), focused (F) or disabled (X) face with the
    // button's sign: a speech bubble, a question mark on a disc, two circling
    // arrows or a target.
    const char state = name.back();
    const std::string kind = name.substr(0, 4);
    const std::vector<std::uint32_t> palette = {0xC0C0C0, 0xFFFFFF, 0x808080, 0x000000, 0x000080, 0x008000, 0xC00000};
    constexpr int kW = 90, kH = 26;
    return MakeBmp8(kW, kH, palette, [&](int x, int y) -> int {
        const bool pressed = state == 'D';
        const bool outer = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
        if (outer) return 3;
        if (x == 1 || y == 1) return pressed ? 2 : 1;
        if (x == kW - 2 || y == kH - 2) return pressed ? 1 : 2;
        if (state == 'F' && (x == 4 || x == kW - 5 || y == 4 || y == kH - 5) && (x + y) % 2 == 0) return 3;
        const int cx = 45 + (pressed ? 1 : 0), cy = 13 + (pressed ? 1 : 0);
        const double r = std::hypot(x - cx, y - cy);
        int sign = 0;
        if (kind == "ADVC")
            sign = (std::abs(x - cx) <= 12 && std::abs(y - cy + 2) <= 5) ||
                           (x - cx >= -6 && x - cx <= -2 && y - cy >= 3 && y - cy <= 7)
                       ? 4
                       : 0;
        if (kind == "HELP") {
            // A white question mark on the disc: a hook open at its lower
            // left, its stem and its dot.
            const int dx = x - cx, dy = y - cy;
            const double hook = std::hypot(dx, dy + 3);
            const bool mark = (hook >= 2.5 && hook <= 4.3 && dy <= -1 && (dy <= -3 || dx > 0)) ||
                              (dx >= 0 && dx <= 1 && ((dy >= -1 && dy <= 2) || (dy >= 4 && dy <= 5)));
            sign = r <= 8 ? (mark ? 1 : 4) : 0;
        }
        if (kind == "RECA") sign = r >= 5 && r <= 8 && !(y < cy && std::abs(x - cx) <= 2) ? 5 : 0;
        if (kind == "SOLV") sign = (r <= 2 || (r >= 5 && r <= 6.5) || (r >= 9 && r <= 10.5)) ? 6 : 0;
        if (sign && state == 'X') return 2;
        return sign;
    });
}
