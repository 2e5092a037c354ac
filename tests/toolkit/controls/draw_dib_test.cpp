// DIBs drawn from a parameter record: defaults of fields left 0 or cut off by
// the record's length, source parts counted from the top, the no-stretch
// cut, and drawing through the palette on devices of few colours.

#include "toolkit/controls/draw_dib.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/global_memory.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/dib.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_resources.h"

namespace draw_dib_test {

constexpr COLORREF kBack = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// 4 x 4 in quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
HGLOBAL QuadrantDib() {
    const auto file = MakeBmp8(4, 4, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, [](int x, int y) -> std::uint8_t {
        if (y < 2) return x < 2 ? 1 : 2;
        return x < 2 ? 3 : 0;
    });
    return BmpBytesToPackedDib(file.data(), file.size());
}

struct Probe {
    int x, y;
    COLORREF color;
};

struct DrawCase {
    const char* why;
    DibDrawParams params;  // hdc and dib are filled in
    UINT length;
    Probe probes[4];
};

const DrawCase kCases[] = {
    {"length 20: the first five fields only; full size, SRCCOPY",
     {nullptr, 5, 5, nullptr, 0, 2, 1, 1, 1, 1, 1, 0, nullptr, BLACKNESS, HALFTONE},
     20,
     {{5, 5, kRed}, {7, 5, kGreen}, {5, 7, kBlue}, {8, 8, kWhite}}},
    {"destination size stretches the whole DIB",
     {nullptr, 5, 5, nullptr, 8, 8},
     kDibDrawParamsLength,
     {{5, 5, kRed}, {12, 5, kGreen}, {5, 12, kBlue}, {13, 12, kBack}}},
    {"a source part counted from the top row",
     {nullptr, 5, 5, nullptr, 2, 2, 2, 0, 2, 2},
     0,
     {{5, 5, kGreen}, {6, 6, kGreen}, {7, 5, kBack}, {5, 7, kBack}}},
    {"source size defaults to the rest of the DIB and is stretched to the DIB's size",
     {nullptr, 5, 5, nullptr, 0, 0, 2, 2},
     0,
     {{5, 5, kWhite}, {8, 8, kWhite}, {9, 9, kBack}, {4, 4, kBack}}},
    {"no stretch cuts both sides to the smaller size",
     {nullptr, 5, 5, nullptr, 0, 0, 2, 2, 0, 0, 1},
     0,
     {{5, 5, kWhite}, {6, 6, kWhite}, {7, 7, kBack}, {7, 5, kBack}}},
    {"the raster operation",
     {nullptr, 5, 5, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, NOTSRCCOPY},
     0,
     {{5, 5, RGB(0, 255, 255)}, {8, 8, RGB(0, 0, 0)}, {7, 5, RGB(255, 0, 255)}, {9, 9, kBack}}},
};

TEST(DrawDibParams, FieldsDefaultAndSourcePartsCountFromTheTop) {
    HGLOBAL dib = QuadrantDib();
    ASSERT_NE(dib, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        MemoryCanvas canvas(20, 20, kBack);
        const int stretchMode = GetStretchBltMode(canvas.dc());
        const HGDIOBJ palette = GetCurrentObject(canvas.dc(), OBJ_PAL);
        DibDrawParams p = c.params;
        p.hdc = canvas.dc();
        p.dib = dib;
        EXPECT_EQ(DrawDibParams(&p, c.length), TRUE);
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(canvas.Pixel(probe.x, probe.y), probe.color) << "at " << probe.x << "," << probe.y;
        }
        EXPECT_EQ(GetStretchBltMode(canvas.dc()), stretchMode) << "the stretch mode is put back";
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), palette) << "the palette is put back";
    }
    GlobalFree(dib);
}

TEST(DrawDibParams, RefusesWhatItCannotDraw) {
    HGLOBAL dib = QuadrantDib();
    MemoryCanvas canvas(8, 8, kBack);
    DibDrawParams p;
    p.hdc = canvas.dc();
    p.dib = dib;
    EXPECT_EQ(DrawDibParams(nullptr, 0), FALSE) << "no record";
    DibDrawParams noDc = p;
    noDc.hdc = nullptr;
    EXPECT_EQ(DrawDibParams(&noDc, 0), FALSE) << "no context";
    EXPECT_EQ(DrawDibParams(&p, 12), FALSE) << "a length that stops before the DIB";

    // A block too small for the rows its header promises.
    HGLOBAL cut = GlobalAlloc(GHND, GlobalSize(dib) - 4);
    std::memcpy(GlobalLock(cut), GlobalLock(dib), GlobalSize(cut));
    GlobalUnlock(cut);
    GlobalUnlock(dib);
    p.dib = cut;
    EXPECT_EQ(DrawDibParams(&p, 0), FALSE) << "rows past the block's end";
    EXPECT_EQ(canvas.Pixel(0, 0), kBack);
    GlobalFree(cut);
    GlobalFree(dib);
}

// On a monochrome bitmap (1 bit per pixel) the pixels name palette entries:
// what shows comes from the palette, not from the DIB's colour table. Black
// becomes white on the monochrome surface, every other colour black.
TEST(DrawDibParams, DrawsThroughThePaletteOnFewColourDevices) {
    HGLOBAL dib = QuadrantDib();
    HDC mono = CreateCompatibleDC(nullptr);
    HPALETTE palette = nullptr;
    {
        // The surface goes back before its context is deleted.
        const CSelectedObject surface(mono, CreateBitmap(4, 4, 1, 1, nullptr), CSelectedObject::kOwned);
        ASSERT_EQ(GetDeviceCaps(mono, BITSPIXEL), 1);

        // Entry 1 (red in the DIB) is black in this palette.
        struct {
            LOGPALETTE head;
            PALETTEENTRY more[3];
        } lp;
        lp.head.palNumEntries = 4;
        PALETTEENTRY* e = lp.head.palPalEntry;
        e[0] = {255, 255, 255, 0};
        e[1] = {0, 0, 0, 0};
        e[2] = {0, 255, 0, 0};
        e[3] = {0, 0, 255, 0};
        palette = CreatePalette(&lp.head);

        DibDrawParams p;
        p.hdc = mono;
        p.dib = dib;
        p.palette = palette;
        ASSERT_EQ(DrawDibParams(&p, 0), TRUE);
        EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255)) << "index 1 is black in the given palette";
        EXPECT_EQ(GetPixel(mono, 3, 0), RGB(0, 0, 0));

        p.palette = nullptr;
        ASSERT_EQ(DrawDibParams(&p, 0), TRUE);
        EXPECT_EQ(GetPixel(mono, 0, 0), RGB(0, 0, 0)) << "the DIB's own palette: index 1 is red";

        // The caller's palette, already selected, is used and left selected.
        HPALETTE before = SelectPalette(mono, palette, TRUE);
        p.paletteSelected = 1;
        ASSERT_EQ(DrawDibParams(&p, 0), TRUE);
        EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetCurrentObject(mono, OBJ_PAL), palette);
        SelectPalette(mono, before, TRUE);
    }
    DeleteObject(palette);
    DeleteDC(mono);
    GlobalFree(dib);
}

TEST(IdentityPaletteInfo, HoldsTheIndexesZeroTo255) {
    BITMAPINFO* info = GetIdentityPaletteInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(GetIdentityPaletteInfo(), info) << "made once";
    const auto* indexes = reinterpret_cast<const BYTE*>(info) + 40;
    for (int i = 0; i < 256; i += 51) {
        WORD index;
        std::memcpy(&index, indexes + 2 * i, 2);
        EXPECT_EQ(index, i);
    }
}

}  // namespace draw_dib_test
