#include "toolkit/controls/entry_pictures.h"

#include <cstdlib>

#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr std::uint32_t kEntryNavy = 0xFF000080u;
constexpr std::uint32_t kDarkRed = 0xFF7F0000u;

// A small calculator, 10 x 14 pixels: a grey case with a black outline, a
// white display and three rows of navy keys.
std::uint32_t Calculator(int x, int y) {
    const int cx = x - 11, cy = y - 9;
    if (cx < 0 || cx > 9 || cy < 0 || cy > 13) return kArgbClear;
    if (cx == 0 || cx == 9 || cy == 0 || cy == 13) return kArgbBlack;
    if (cy >= 2 && cy <= 4 && cx >= 2 && cx <= 7) return kArgbWhite;
    if (cy >= 6 && cy <= 11 && cx >= 2 && cx <= 7 && cx % 2 == 0 && cy % 2 == 0) return kEntryNavy;
    return kArgbLight;
}

// The Enter key's return arrow: down from the right, then left to a head.
std::uint32_t ReturnArrow(int x, int y) {
    const bool down = x >= 20 && x <= 21 && y >= 10 && y <= 18;
    const bool across = y >= 17 && y <= 18 && x >= 12 && x <= 21;
    const bool head = x >= 9 && x <= 13 && std::abs(y - 17) <= x - 9 + 0 && std::abs(y * 2 - 35) <= 2 * (x - 8);
    return down || across || head ? kDarkRed : kArgbClear;
}

// A solid triangle pointing left or right, 5 pixels deep, in the middle.
std::uint32_t MonthArrow(int x, int y, bool left) {
    const int depth = left ? x - 13 : 18 - x;
    if (depth < 0 || depth > 4) return kArgbClear;
    return std::abs(y - 15) <= depth ? kArgbBlack : kArgbClear;
}

}  // namespace

std::vector<std::uint8_t> EntryPicture(unsigned id) {
    return MakeBmp32(32, 32, [id](int x, int y) -> std::uint32_t {
        switch (id) {
        case kCalcButtonIcon: return Calculator(x, y);
        case kCalcEnterIcon: return ReturnArrow(x, y);
        case kCalendarPrevIcon: return MonthArrow(x, y, true);
        default: return MonthArrow(x, y, false);
        }
    });
}
