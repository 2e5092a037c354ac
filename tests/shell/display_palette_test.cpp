// The display palette, the style colours and the shared pictures, on a
// display of full colour, of 256 colours and of 16 colours.

#include "shell/display_palette.h"

#include <gtest/gtest.h>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/messages.h"
#include "shell/bitmap_table.h"
#include "tests/shell/shell_ui_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

namespace {

struct PaletteRgb {
    int r, g, b;
};

// Drops the top byte of the COLORREF, which may carry the palette-match flag, so that a palette
// colour and a plain one compare by their channels alone.
PaletteRgb PaletteChannels(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

class DisplayPaletteTest : public ShellUiTest {
protected:
    // Runs even when an ASSERT leaves a test early, so the next test does not start with this
    // one's pictures, palette or display depth.
    void TearDown() override {
        SetSharedBitmaps(nullptr);
        SetAppDisplayPalette(nullptr);
        SetDisplayBitsPerPixelForTest(0);
        ShellUiTest::TearDown();
    }
};

TEST_F(DisplayPaletteTest, LowColourDisplaysHaveNoPaletteNoPicturesAndPlainColours) {
    struct Case {
        int bits;
        bool lowColor;
        PaletteRgb style12;
        PaletteRgb style7;
        const char* why;
    };
    const Case cases[] = {
        {32, false, {90, 140, 132}, {74, 132, 123}, "a true-colour display still uses the palette"},
        {8, false, {90, 140, 132}, {74, 132, 123}, "256 colours: the palette"},
        {4, true, {0, 0, 0}, {0, 128, 128}, "16 colours: plain colours, style 12 black"},
    };
    CPaletteStyleServices services;
    SetStyleServices(&services);
    HWND window = MakeRecordingDialog(60, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The order matters: the depth is forced before the palette is constructed, and the
        // palette is registered before the picture table is made, so each finds what it depends on
        // already set.
        SetDisplayBitsPerPixelForTest(c.bits);
        DisplayPalette palette;
        SetAppDisplayPalette(&palette);
        BitmapTable bitmaps;
        SetSharedBitmaps(&bitmaps);

        EXPECT_EQ(palette.IsLowColor(), c.lowColor);
        EXPECT_EQ(IsLowColorDisplay(), c.lowColor);
        // At 16 colours a DisplayPalette object is still registered, yet the palette handle it
        // offers is null.
        EXPECT_EQ(GetAppPalette() != nullptr, !c.lowColor);
        // Style 12 is read by resolving its table entry and style 7 by asking for the colour
        // directly, so both routes are checked.
        const PaletteRgb s12 = PaletteChannels(ResolveColor(StyleColorEntry(12)));
        EXPECT_EQ(s12.r, c.style12.r);
        EXPECT_EQ(s12.g, c.style12.g);
        EXPECT_EQ(s12.b, c.style12.b);
        const PaletteRgb s7 = PaletteChannels(GetStyleColor(7));
        EXPECT_EQ(s7.r, c.style7.r);
        EXPECT_EQ(s7.g, c.style7.g);
        EXPECT_EQ(s7.b, c.style7.b);
        // With the palette a style colour is palette-matched.
        EXPECT_EQ((GetStyleColor(12) & 0x02000000u) != 0, !c.lowColor);
        EXPECT_EQ(StyleServices().GetDisplayPalette() != nullptr, !c.lowColor);
        // The answer to the palette message is 1 when there was a palette to realize and 0 when
        // there was none.
        EXPECT_EQ(PaletteMgr::OnQueryNewPalette(window), c.lowColor ? 0 : 1);

        for (int slot = 0; slot < BitmapTable::kSlotCount; ++slot) {
            // With a palette, slots 0, 3 and 4 hold an entry even before a window is attached. At
            // 4 bits all slots stay empty.
            const bool filled = !c.lowColor && (slot == 0 || slot == 3 || slot == 4);
            EXPECT_EQ(bitmaps.GetAt(slot) != nullptr, filled) << "slot " << slot;
        }
        // Attaching the window is what counts it as a user of the pictures: one window attached
        // once gives a count of 1.
        bitmaps.AttachWindow(window);
        if (!c.lowColor) {
            // Each filled slot made its picture once, from the drawn bitmaps.
            for (int slot : {0, 3, 4}) {
                ASSERT_NE(bitmaps.GetAt(slot)->GetBitmap(), nullptr) << "slot " << slot;
                EXPECT_EQ(bitmaps.GetAt(slot)->GetUserCount(), 1) << "slot " << slot;
            }
            BITMAP info{};
            ::GetObject(bitmaps.GetAt(0)->GetBitmap(), sizeof info, &info);
            EXPECT_EQ(info.bmWidth, 32);
        }
        // Empties the slots but leaves the table registered, which is why SharedBitmaps() can
        // still be followed on the next line.
        DeleteSharedBitmaps();
        EXPECT_EQ(SharedBitmaps()->GetAt(0), nullptr);
        // The table and the palette are locals of this pass, so both are unregistered before they
        // are destroyed, the later one first.
        SetSharedBitmaps(nullptr);
        SetAppDisplayPalette(nullptr);
    }
    // The style numbers 20 and -1 give plain black instead of failing.
    EXPECT_EQ(GetStyleColor(20), RGB(0, 0, 0));
    EXPECT_EQ(GetStyleColor(-1), RGB(0, 0, 0));
    ::DestroyWindow(window);
}

TEST_F(DisplayPaletteTest, PaletteHoldsTheStaticColoursAndIsSelectedForAScope) {
    DisplayPalette palette;
    SetAppDisplayPalette(&palette);
    PALETTEENTRY entries[256]{};
    // The call returns how many entries it copied, so 256 means the whole array below is filled
    // from the palette.
    ASSERT_EQ(::GetPaletteEntries(palette.GetPalette(), 0, 256, entries), 256u);
    struct Case {
        int index;
        PaletteRgb rgb;
        const char* why;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, "first static colour"}, {9, {166, 202, 240}, "last of the low statics"},
        {10, {255, 255, 255}, "white"},        {11, {214, 206, 206}, "the pages' warm grey"},
        {25, {198, 198, 198}, "light grey"},   {245, {0, 0, 0}, "first of the high statics"},
        {246, {255, 251, 240}, "cream"},       {255, {184, 19, 25}, "the last entry is red, not white"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(entries[c.index].peRed, c.rgb.r);
        EXPECT_EQ(entries[c.index].peGreen, c.rgb.g);
        EXPECT_EQ(entries[c.index].peBlue, c.rgb.b);
        EXPECT_EQ(entries[c.index].peFlags, 0);
    }

    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        PaletteScope scope(dc);
        // Asked for no entries and given no buffer, GetPaletteEntries returns the palette's size.
        // The context's own palette has a different size, so 256 tells which one is selected.
        EXPECT_EQ(::GetPaletteEntries(static_cast<HPALETTE>(::GetCurrentObject(dc, OBJ_PAL)), 0, 0, nullptr), 256u);
    }
    // The context's own palette is back after the scope.
    EXPECT_NE(::GetPaletteEntries(static_cast<HPALETTE>(::GetCurrentObject(dc, OBJ_PAL)), 0, 0, nullptr), 256u);
    ::DeleteDC(dc);
    // The object is still alive and registered here, so the null that follows comes from Release,
    // not from unregistering it.
    palette.Release();
    EXPECT_EQ(GetAppPalette(), nullptr);
}

}  // namespace
