/*
 * Builds small 8-bit bitmap files in memory, varies or spoils their bytes, and checks what the
 * reader makes of them: a packed DIB in global memory, or null for bytes it must refuse. GoodFile
 * gives the base picture and CoreHeaderFile puts the same rows under the older header; the cases
 * then change fields at fixed byte offsets. FromBytes hands the bytes to the reader, and PixelOf
 * turns a DIB into a bitmap to read one colour. The tests own the handles they get: DIBs go to
 * GlobalFree, bitmaps to DeleteObject.
 */
#include "toolkit/controls/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/dib.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as bitmap files store their fields, and does not check the range: the
// vector must already hold at + 4 bytes.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// 5 x 3 pixels, 4 colours: the top-left pixel is index 0 (grey), a red
// column at x = 2, blue elsewhere.
const std::vector<std::uint32_t> kPalette = {0x808080, 0xFF0000, 0x0000FF, 0xFFFFFF};
// The file has 94 bytes: 14 of file header, 40 of information header, 16 of colour table from
// offset 54 and 24 of rows from offset 70. The 5 pixels of a row are padded to 8 bytes.
Bytes GoodFile() {
    return MakeBmp8(5, 3, kPalette, [](int x, int y) -> std::uint8_t {
        if (x == 0 && y == 0) return 0;
        return x == 2 ? 1 : 2;
    });
}

// The same picture with the 12-byte header of old files, whose 8-bit colour
// table always has 256 entries of 3 bytes.
Bytes CoreHeaderFile() {
    const Bytes info = GoodFile();
    const std::size_t stride = 8, rows = 3 * stride;
    Bytes b(14 + 12 + 256 * 3 + rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 14 + 12 + 256 * 3);
    Put32(b, 14, 12);
    Put16(b, 18, 5);
    Put16(b, 20, 3);
    Put16(b, 22, 1);
    Put16(b, 24, 8);
    // Table entries take 4 bytes in one file and 3 in the other, so the fourth byte is dropped.
    // The other 252 entries stay zero.
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) b[26 + i * 3 + k] = info[54 + i * 4 + k];
    }
    // Rows have the same form under both headers, so the last 24 bytes are taken over unchanged,
    // padding included.
    std::copy(info.end() - static_cast<std::ptrdiff_t>(rows), info.end(), b.end() - static_cast<std::ptrdiff_t>(rows));
    return b;
}

HGLOBAL FromBytes(const Bytes& b) { return BmpBytesToPackedDib(b.data(), b.size()); }

COLORREF PixelOf(HGLOBAL dib, int x, int y) {
    HBITMAP bitmap = DibToBitmap(dib, nullptr);
    EXPECT_NE(bitmap, nullptr);
    const COLORREF c = GetBitmapPixel(bitmap, x, y);
    DeleteObject(bitmap);
    return c;
}

struct BadFile {
    const char* why;
    std::function<void(Bytes&)> spoil;
};

TEST(BmpReader, RefusesFilesThatDoNotFitTheirBytes) {
    // Offsets are into the 94-byte file. Some of the sums: 256 colours need 54 + 1024 bytes, a
    // pixel offset of 60 lies before the table's end at 70, and 4 rows need 32 bytes where 24
    // remain.
    const BadFile cases[] = {
        {"not a BM file", [](Bytes& b) { b[0] = 'X'; }},
        {"cut inside the file header", [](Bytes& b) { b.resize(10); }},
        {"cut inside the information header", [](Bytes& b) { b.resize(30); }},
        {"header of another size", [](Bytes& b) { Put32(b, 14, 20); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative height", [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-3)); }},
        {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"7 bits per pixel", [](Bytes& b) { Put16(b, 28, 7); }},
        {"compressed rows", [](Bytes& b) { Put32(b, 30, 1); }},
        {"more colours than 8 bits hold", [](Bytes& b) { Put32(b, 46, 300); }},
        {"colour table runs past the end", [](Bytes& b) { Put32(b, 46, 256); }},
        {"pixel offset inside the colour table", [](Bytes& b) { Put32(b, 10, 60); }},
        {"pixel offset past the end", [](Bytes& b) { Put32(b, 10, 100000); }},
        {"rows run past the end", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"height larger than the rows", [](Bytes& b) { Put32(b, 22, 4); }},
        {"width so large the row size overflows", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes b = GoodFile();
        c.spoil(b);
        HGLOBAL dib = FromBytes(b);
        EXPECT_EQ(dib, nullptr);
        if (dib) GlobalFree(dib);
    }
    Bytes core = CoreHeaderFile();
    // The core header's height is a 16-bit field at 20. 300 rows of 8 bytes need 2400 bytes, and
    // the file has 24.
    Put16(core, 20, 300);
    EXPECT_EQ(FromBytes(core), nullptr) << "core header taller than its rows";
}

TEST(BmpReader, ReadsInformationAndCoreHeadersAlike) {
    HGLOBAL info = FromBytes(GoodFile());
    HGLOBAL core = FromBytes(CoreHeaderFile());
    ASSERT_NE(info, nullptr);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(IsInfoHeaderDib(core)) << "the core header is widened";
    EXPECT_EQ(DibNumColors(info), 4);
    EXPECT_EQ(DibNumColors(core), 256);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(PixelOf(info, x, y), PixelOf(core, x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(PixelOf(info, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(info, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(DibPixelIndex(info, 0, 0), 0) << "counted from the top-left";
    EXPECT_EQ(DibPixelIndex(info, 2, 2), 1);
    // The width is 5, so x runs from 0 to 4; 5 and -1 are the nearest columns outside and give
    // null.
    EXPECT_EQ(DibPixelAddress(info, 5, 0), nullptr);
    EXPECT_EQ(DibPixelAddress(info, -1, 0), nullptr);
    GlobalFree(info);
    GlobalFree(core);
}

TEST(BmpReader, PixelOffsetBeyondTheTableIsHonoured) {
    Bytes b = GoodFile();
    // The table ends at 70. Four filler bytes go in there and the header then says 74; a reader
    // that took the rows to start right after the table would find them 4 bytes early.
    const std::size_t offset = 54 + 16;
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(offset), {0xEE, 0xEE, 0xEE, 0xEE});
    Put32(b, 10, static_cast<std::uint32_t>(offset + 4));
    HGLOBAL dib = FromBytes(b);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(DibPixelIndex(dib, 2, 0), 1);
    GlobalFree(dib);
}

TEST(BmpReader, LoadsAFileFromDisk) {
    const std::string path = ToolkitTestOutput("good.bmp");
    const Bytes b = GoodFile();
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    HBITMAP bitmap = LoadBitmapFile(path);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetBitmapPixel(bitmap, 2, 2), RGB(255, 0, 0));
    DeleteObject(bitmap);
    EXPECT_EQ(LoadBitmapFile(ToolkitTestOutput("missing.bmp")), nullptr);
}

TEST(Dib, ReplacingTheBackgroundNeedsTheColourInTheTable) {
    HGLOBAL dib = FromBytes(GoodFile());
    ASSERT_NE(dib, nullptr);
    // No table entry has this colour, so the call gives null. White is entry 3, which no pixel
    // uses, so white at (0, 0) can come only from the replacement.
    EXPECT_EQ(DibReplaceBackground(dib, RGB(1, 2, 3)), nullptr);
    HBITMAP bitmap = DibReplaceBackground(dib, RGB(255, 255, 255));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetBitmapPixel(bitmap, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetBitmapPixel(bitmap, 2, 0), RGB(255, 0, 0));
    DeleteObject(bitmap);
    GlobalFree(dib);
}

TEST(Dib, BitmapResourcesAreCheckedCopies) {
    HGLOBAL strip = CopyBitmapResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(kConnStripBitmap));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(DibNumColors(strip), 6);
    GlobalFree(strip);
    EXPECT_EQ(CopyBitmapResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(1)), nullptr);
}

}  // namespace
