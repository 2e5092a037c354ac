#pragma once
// Packed device-independent bitmaps: a 40-byte information header (or the
// 12-byte core header of old files), the colour table, then the pixel rows
// bottom-up, each padded to 4 bytes, in one block of movable global memory.
// Every function checks the block against its size before reading it: a block
// whose header, colour table or rows do not fit is treated as no DIB.

#include <cstddef>
#include <cstdint>

#include "platform/win/win_types.h"

// Where the parts of a packed DIB lie, from a checked header.
struct DibLayout {
    std::uint32_t headerSize = 0;  // 40 or 12
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows bottom-up
    int bitCount = 0;         // 1, 4, 8, 24 or 32
    int numColors = 0;        // entries of the colour table
    int entrySize = 0;        // 4 after a 40-byte header, 3 after a core header
    std::size_t tableBytes = 0;
    std::size_t stride = 0;      // bytes per row
    std::size_t imageBytes = 0;  // stride x height
};

// Checks a header and its colour table against `size` bytes; with
// `withPixels` the rows must follow the table within the size too.
bool ParseDibHeader(const void* data, std::size_t size, bool withPixels, DibLayout* out);

bool IsInfoHeaderDib(HGLOBAL dib);
// The header's used-colour count when non-zero after a 40-byte header, else 2,
// 16 or 256 for 1, 4 or 8 bits and 0 otherwise; 0 for a null or bad DIB.
int DibNumColors(HGLOBAL dib);
HPALETTE CreateDibPalette(HGLOBAL dib);
// A palette (version 0x300, flags 0) of `count` colour-table entries of
// `entrySize` bytes (blue, green, red[, reserved]); null for none.
HPALETTE CreatePaletteFromColorTable(const BYTE* table, int count, int entrySize);
// A device bitmap of the DIB on the context (the screen's when null).
HBITMAP DibToBitmap(HGLOBAL dib, HDC hdc);
// For 8-bit DIBs: pixel (x, y) counted from the top-left; null (index 0)
// outside the picture or for another depth.
BYTE* DibPixelAddress(HGLOBAL dib, int x, int y);
int DibPixelIndex(HGLOBAL dib, int x, int y);
// For 8-bit DIBs: the pixels of the top-left pixel's palette index take the
// last colour-table entry equal to `color`; null when no entry is.
HBITMAP DibReplaceBackground(HGLOBAL dib, COLORREF color);
HBITMAP LoadBitmapWithBackground(HINSTANCE instance, UINT id, COLORREF color);

// A copy of a bitmap resource (a packed DIB) the caller frees with GlobalFree;
// null when missing or malformed.
HGLOBAL CopyBitmapResource(HINSTANCE instance, const char* name);
HBITMAP LoadDibResourceBitmap(HINSTANCE instance, const char* name);

// A checked packed DIB in a new global block made from a header, a colour
// table and rows (a core header is widened to 40 bytes, its 3-byte entries to 4).
HGLOBAL MakePackedDib(const BYTE* header, std::size_t headerBytes, const BYTE* pixels, std::size_t pixelBytes);
