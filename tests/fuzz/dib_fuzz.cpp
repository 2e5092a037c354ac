// Packed DIBs from arbitrary bytes, as a bitmap resource hands them over: the
// header, colour table and rows are checked against the block's size before
// any pixel, palette entry or background is read or changed.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibLayout layout;
    ParseDibHeader(data, size, false, &layout);
    // Header and table given apart from the rows, as when a DIB is built.
    const size_t headerBytes = size < 40 ? size : 40;
    if (HGLOBAL made = MakePackedDib(data, size, data + headerBytes, size - headerBytes)) GlobalFree(made);

    HGLOBAL dib = GlobalAlloc(GHND, size);
    if (dib == nullptr) return 0;
    std::memcpy(GlobalLock(dib), data, size);
    GlobalUnlock(dib);
    IsInfoHeaderDib(dib);
    DibNumColors(dib);
    DibPixelIndex(dib, 0, 0);
    DibPixelIndex(dib, 1, 1);
    if (HPALETTE palette = CreateDibPalette(dib)) DeleteObject(palette);
    if (HBITMAP bitmap = DibReplaceBackground(dib, RGB(255, 0, 255))) DeleteObject(bitmap);
    GlobalFree(dib);
    return 0;
}
