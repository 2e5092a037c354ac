// .BMP files from arbitrary bytes: the file header and packed DIB are checked
// against the bytes there are, and a DIB admitted can be drawn into a bitmap.

#include <cstddef>
#include <cstdint>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BmpFileSize(data, size);
    HGLOBAL dib = BmpBytesToPackedDib(data, size);
    if (dib == nullptr) return 0;
    DibNumColors(dib);
    DibPixelIndex(dib, 0, 0);
    if (HPALETTE palette = CreateDibPalette(dib)) DeleteObject(palette);
    if (HBITMAP bitmap = DibToBitmap(dib, nullptr)) DeleteObject(bitmap);
    GlobalFree(dib);
    return 0;
}
