/*
 * Checks the toolkit's font table and the two ways into it, by role and by packed text style code.
 * Both lead to an index for GetToolkitFont, which makes a font on first use and then hands out the
 * same handle. The indexes run in groups of six per size, with underline adding 1, italic 2 and
 * bold 3 to the group's base. The tests compare indexes and handles with each other, and read the
 * made fonts back to check face, height and style.
 */
#include "toolkit/controls/toolkit_fonts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/device_context.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// The size is checked inside the helper, so a bad handle is reported here, though the caller still
// goes on with the record.
LOGFONT FontOf(HFONT font) {
    LOGFONT lf;
    EXPECT_EQ(GetObject(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    return lf;
}

struct FontCase {
    int index;
    const char* face;
    int height;  // at 96 pixels per inch
    LONG weight;
    BYTE italic;
    BYTE underline;
    BYTE pitch;
    const char* why;
};

TEST(ToolkitFonts, TableGivesFaceSizeAndStyle) {
    // Negative heights give the character height in pixels: points times 96 / 72, rounded. So 8
    // points give 10.67, hence -11, and 10 points give 13.33, hence -13.
    const FontCase cases[] = {
        {0, "MS Sans Serif", -11, 400, 0, 0, 0x22, "8-point regular"},
        {1, "MS Sans Serif", -11, 400, 0, 1, 0x22, "8-point underlined"},
        {3, "MS Sans Serif", -11, 700, 0, 0, 0x22, "8-point bold"},
        {8, "MS Sans Serif", -13, 400, 1, 0, 0x22, "10-point italic"},
        {33, "MS Sans Serif", -32, 700, 0, 0, 0x22, "24-point bold"},
        {35, "MS Sans Serif", -32, 700, 1, 0, 0x22, "24-point bold italic"},
        {36, "Small Fonts", -8, 400, 0, 0, 0x02, "6-point small face, variable pitch alone"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.why);
        HFONT font = GetToolkitFont(c.index);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GetToolkitFont(c.index), font) << "made once, then shared";
        const LOGFONT lf = FontOf(font);
        EXPECT_EQ(std::string(lf.lfFaceName), c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitch);
        EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    }
    // Index 36 is the last one, so 37 and -1 lie just outside the table on either side.
    EXPECT_EQ(GetToolkitFont(37), nullptr);
    EXPECT_EQ(GetToolkitFont(-1), nullptr);
}

TEST(ToolkitFonts, RolesPickRegularBoldAndItalic) {
    const CToolkitGlobals& g = ToolkitGlobals();
    EXPECT_EQ(g.GetRoleFont(1), GetToolkitFont(0));
    EXPECT_EQ(g.GetRoleFont(2), GetToolkitFont(3));
    EXPECT_EQ(g.GetRoleFont(3), GetToolkitFont(2));
    EXPECT_EQ(g.GetRoleFont(4), GetToolkitFont(5));
    // A role outside the known ones falls back to the regular font.
    EXPECT_EQ(g.GetRoleFont(9), GetToolkitFont(0));
}

struct StyleCase {
    std::uint32_t weight;
    std::uint32_t style;
    std::uint32_t points;
    int index;
    const char* why;
};

TEST(TextStyleCodes, MapToFontIndexes) {
    // The size picks the group and the style is added to it: bold italic at 8 points is 0 + 3 + 2
    // = 5.
    const StyleCase cases[] = {
        {0, 0, 128, 0, "128 is the base size"},
        {0, 0, 9, 0, "below 10 points: the 8-point group"},
        {0, 0, 10, 6, "10 points"},
        {0, 0, 13, 12, "12-13 points"},
        {0, 0, 15, 18, "14-15 points"},
        {0, 0, 23, 24, "23 points: the 16-point group"},
        {0, 0, 24, 30, "24 points and above"},
        {0, 0, 200, 30, "large sizes other than 128"},
        {1, 1, 8, 5, "bold italic is base + 5"},
        {1, 2, 8, 4, "bold underlined is base + 4"},
        {0, 3, 8, 0, "style code 3 adds nothing"},
        {2, 0, 12, 12, "weight codes other than 1 are regular"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The first argument, 7 here, has no influence on the index.
        EXPECT_EQ(StyleCodeToFontIndex(MakeTextStyleCode(7, c.weight, c.style, c.points)), c.index);
    }
    // The point size sits from bit 16 up, so 8 gives 0x80000, and the two ones fill the two bytes
    // below.
    EXPECT_EQ(MakeTextStyleCode(1, 1, 0, 8), 0x80101u);
    EXPECT_EQ(GetStyleFontHandle(MakeTextStyleCode(0, 1, 1, 24)), GetToolkitFont(35));
}

TEST(TextStyleCodes, MetricsOfTheCodesFont) {
    const std::uint32_t code = MakeTextStyleCode(0, 0, 0, 8);
    EXPECT_GT(GetStyleFontMetric(code, kMetricHeight), 0);
    EXPECT_GE(GetStyleFontMetric(code, kMetricMaxWidth), GetStyleFontMetric(code, kMetricAverageWidth));
    EXPECT_GT(GetStyleFontMetric(code, kMetricAverageWidth), 0);
    // A metric number that is not known answers 0.
    EXPECT_EQ(GetStyleFontMetric(code, 3), 0);
}

}  // namespace
