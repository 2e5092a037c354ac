/*
 * Builds the bullets and the link cursor in memory, with a callback that supplies the colour of
 * each pixel. HtmlBulletPicture chooses size and colours by id and leaves round bullets to Ball,
 * while HtmlLinkCursorPicture reads the text rows of kHand. Nothing is cached, so each call builds
 * its picture anew.
 */
#include "toolkit/controls/html_pictures.h"

#include "toolkit/controls/toolkit_resources.h"

namespace {

// A ball of the given diameter with its outline, fill and a highlight at the
// upper left, centred in a picture of the key colour.
std::vector<std::uint8_t> Ball(int width, int height, int diameter, std::uint32_t outline, std::uint32_t fill) {
    // The callback returns positions in this list, 0 key, 1 outline, 2 fill and 3 highlight, so
    // the order must match it.
    const std::vector<std::uint32_t> palette = {kHtmlBulletKey, outline, fill, 0xFFFFFF};
    // Doubled coordinates keep the centre of an even diameter between pixels.
    const int cx2 = 2 * ((width - diameter) / 2) + diameter - 1;
    // For height 14 and diameter 9 this is 2 * 2 + 8 = 12, which is row 6; a diameter of 6 in 10
    // gives 9, halfway between rows 4 and 5.
    const int cy2 = 2 * ((height - diameter) / 2) + diameter - 1;
    return MakeBmp8(width, height, palette, [=](int x, int y) -> std::uint8_t {
        const int dx = 2 * x - cx2, dy = 2 * y - cy2;
        const int d2 = dx * dx + dy * dy;
        // Distances are doubled too, so the squared diameter stands for the squared radius:
        // diameter 9 gives a limit of 81, and the fill begins at 49.
        const int r2 = diameter * diameter;
        if (d2 > r2) return 0;
        if (d2 > (diameter - 2) * (diameter - 2)) return 1;
        // Shifts the highlight's centre to the upper left, by two pixels each way for diameter 9;
        // the limit of 4 is a radius of one pixel.
        const int hx = dx + diameter / 2, hy = dy + diameter / 2;
        return hx * hx + hy * hy <= 4 ? 3 : 2;
    });
}

// Rows of the hand: X outline, o white, anything else transparent.
constexpr const char* kHand[] = {
    "     XX          ", "    XooX         ", "    XooX         ", "    XooX         ", "    XooX         ",
    "    XooXXX       ", "    XooXooXXX    ", "    XooXooXooXX  ", "    XooXooXooXoX ", "XXX XooooooooXooX",
    "XooXXoooooooooooX", "XoooXoooooooooooX", " XooXoooooooooooX", "  XoXoooooooooooX", "  XooooooooooooX ",
    "   XoooooooooooX ", "   XooooooooooX  ", "    XoooooooooX  ", "    XooooooooX   ", "     XoooooooX   ",
    "     XoooooooX   ", "     XXXXXXXXX   ",
};

}  // namespace

std::vector<std::uint8_t> HtmlBulletPicture(unsigned id) {
    switch (id) {
    case kHtmlBulletBlue: return Ball(kHtmlBulletWidth, kHtmlBulletHeight, 9, 0x000080, kHtmlBulletBlueFill);
    case kHtmlBulletGreen: return Ball(kHtmlBulletWidth, kHtmlBulletHeight, 9, 0x006000, kHtmlBulletGreenFill);
    case kHtmlBulletYellow: return Ball(kHtmlBulletWidth, kHtmlBulletHeight, 9, 0x808000, kHtmlBulletYellowFill);
    case kHtmlBulletYellowSmall:
        return Ball(kHtmlSmallBulletSize, kHtmlSmallBulletSize, 6, 0x808000, kHtmlBulletYellowFill);
    case kHtmlBulletNone:
        return MakeBmp8(kHtmlBulletWidth, kHtmlBulletHeight, {kHtmlBulletKey},
                        [](int, int) -> std::uint8_t { return 0; });
    default: return {};
    }
}

std::vector<std::uint8_t> HtmlLinkCursorPicture() {
    constexpr int kWidth = 32;
    constexpr int kHeight = 32;
    constexpr int kRows = static_cast<int>(sizeof(kHand) / sizeof(kHand[0]));
    return MakeBmp32(kWidth, kHeight, [](int x, int y) -> std::uint32_t {
        // The hand covers only the upper left of the cursor; this test also keeps the indexes
        // inside kHand.
        if (y >= kRows || x >= 17) return 0;
        switch (kHand[y][x]) {
        // The top byte is alpha: opaque black, opaque white, or 0 for transparent.
        case 'X': return 0xFF000000;
        case 'o': return 0xFFFFFFFF;
        default: return 0;
        }
    });
}
