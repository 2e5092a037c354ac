/*
 * Draws a packed DIB from a parameter record with StretchDIBits. DrawDibParams takes as much of
 * the record as the caller's length covers, locks and checks the block, and hands it to
 * DrawInfoDib, which fills in sizes left at 0, selects a palette if needed and afterwards restores
 * the context. On displays of 8 bits or fewer, a DIB with a colour table goes through the shared
 * index table of GetIdentityPaletteInfo.
 */
#include "toolkit/controls/draw_dib.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/win/device_context.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/dib.h"

namespace {

constexpr std::size_t kInfoHeaderBytes = 40;
constexpr int kIndexCount = 256;

// The record as far as the length covers it; later fields keep their defaults.
DibDrawParams Covered(const DibDrawParams& in, UINT length) {
    // The length counts 4 bytes a field, and 0 means all 15: 40 covers the fields up to srcHeight,
    // and so does 42.
    const UINT fields = length == 0 ? 15 : std::min<UINT>(15, length / 4);
    DibDrawParams p;
    if (fields > 0) p.hdc = in.hdc;
    if (fields > 1) p.destX = in.destX;
    if (fields > 2) p.destY = in.destY;
    if (fields > 3) p.dib = in.dib;
    if (fields > 4) p.destWidth = in.destWidth;
    if (fields > 5) p.destHeight = in.destHeight;
    if (fields > 6) p.srcX = in.srcX;
    if (fields > 7) p.srcY = in.srcY;
    if (fields > 8) p.srcWidth = in.srcWidth;
    if (fields > 9) p.srcHeight = in.srcHeight;
    if (fields > 10) p.noStretch = in.noStretch;
    if (fields > 11) p.paletteSelected = in.paletteSelected;
    if (fields > 12) p.palette = in.palette;
    if (fields > 13) p.rop = in.rop;
    if (fields > 14) p.stretchMode = in.stretchMode;
    return p;
}

// Draws a checked DIB with a 40-byte header.
BOOL DrawInfoDib(const DibDrawParams& p, const BYTE* data, const DibLayout& l) {
    HDC hdc = p.hdc;
    HPALETTE palette = p.palette;
    HPALETTE made = nullptr;
    // Only a palette made here is deleted at the end; one passed in stays the caller's. With
    // paletteSelected set, the context's palette is left as it is.
    if (!palette && !p.paletteSelected) palette = made = CreateDibPalette(p.dib);
    HPALETTE previous = nullptr;
    if (palette && !p.paletteSelected) {
        previous = SelectPalette(hdc, palette, TRUE);
        RealizePalette(hdc);
    }

    int destWidth = p.destWidth ? p.destWidth : l.width;
    int destHeight = p.destHeight ? p.destHeight : l.height;
    int srcWidth = p.srcWidth ? p.srcWidth : l.width - p.srcX;
    int srcHeight = p.srcHeight ? p.srcHeight : l.height - p.srcY;
    if (p.noStretch) {
        // Equal sizes on both sides make the copy one to one, cut to the smaller of the two.
        destWidth = srcWidth = std::min(destWidth, srcWidth);
        destHeight = srcHeight = std::min(destHeight, srcHeight);
    }
    // The rows are stored bottom-up and the call counts source rows from the bottom.
    const int srcY = l.height - p.srcY - srcHeight;

    const BYTE* bits = data + l.headerSize + l.tableBytes;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
    UINT usage = DIB_RGB_COLORS;
    const int deviceBits = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES);
    if (deviceBits <= 8 && l.numColors > 0) {
        if (BITMAPINFO* indexes = GetIdentityPaletteInfo()) {
            // Pixels name entries of the selected palette, not colours.
            std::memcpy(static_cast<void*>(indexes), data, kInfoHeaderBytes);
            // Only the header part was overwritten; the indexes 0 to 255 behind it stay. Without
            // that buffer the DIB is drawn with its own colour table.
            info = indexes;
            usage = DIB_PAL_COLORS;
        }
    }
    const int oldMode = SetStretchBltMode(hdc, p.stretchMode ? p.stretchMode : COLORONCOLOR);
    // srcY is the flipped offset: with height 100, p.srcY 10 and srcHeight 30 it is 60.
    const int rows = StretchDIBits(hdc, p.destX, p.destY, destWidth, destHeight, p.srcX, srcY, srcWidth, srcHeight,
                                   bits, info, usage, p.rop ? p.rop : SRCCOPY);
    SetStretchBltMode(hdc, oldMode);

    if (palette && !p.paletteSelected) {
        SelectPalette(hdc, previous, TRUE);
        RealizePalette(hdc);
    }
    if (made) DeleteObject(made);
    return rows > 0 ? TRUE : FALSE;
}

}  // namespace

// Builds the indexes on the first call and hands out the same buffer each time, so a header
// written into it lasts only until the next draw writes its own. A failed allocation is tried
// again on the next call.
BITMAPINFO* GetIdentityPaletteInfo() {
    static std::unique_ptr<BYTE[]> table;
    if (!table) {
        table.reset(new (std::nothrow) BYTE[kInfoHeaderBytes + kIndexCount * sizeof(WORD)]());
        if (!table) return nullptr;
        for (int i = 0; i < kIndexCount; ++i) {
            const auto index = static_cast<WORD>(i);
            std::memcpy(table.get() + kInfoHeaderBytes + i * sizeof(WORD), &index, sizeof(WORD));
        }
    }
    return reinterpret_cast<BITMAPINFO*>(table.get());
}

BOOL DrawDibParams(const DibDrawParams* params, UINT length) {
    if (!params) return FALSE;
    DibDrawParams p = Covered(*params, length);
    if (!p.dib || !p.hdc) return FALSE;
    const auto* data = static_cast<const BYTE*>(GlobalLock(p.dib));
    if (!data) return FALSE;
    DibLayout l;
    BOOL drawn = FALSE;
    if (ParseDibHeader(data, GlobalSize(p.dib), true, &l)) {
        if (l.headerSize == kInfoHeaderBytes) {
            drawn = DrawInfoDib(p, data, l);
        } else if (HGLOBAL widened = MakePackedDib(data, l.headerSize + l.tableBytes,
                                                   data + l.headerSize + l.tableBytes, l.imageBytes)) {
            // Old core headers are drawn through the equivalent 40-byte form.
            GlobalUnlock(p.dib);
            // p.dib is about to name the widened block, so the unlock at the end must be skipped.
            data = nullptr;
            p.dib = widened;
            // p is already a complete record, hence length 0; the widened header is 40 bytes, so
            // this goes just one level deep.
            drawn = DrawDibParams(&p, 0);
            GlobalFree(widened);
        }
    }
    if (data) GlobalUnlock(p.dib);
    return drawn;
}
