#pragma once
// .BMP files: the 14-byte file header ("BM", the file size, the pixel offset)
// and a packed DIB. A file is refused (null) when its header, colour table,
// pixel offset or rows do not fit the bytes the file really has.

#include <cstddef>
#include <string>

#include "platform/win/win_types.h"

// The whole file in a zeroed global block; null when it cannot be read.
HGLOBAL ReadWholeFile(const std::string& path);
// The size written at byte 2 of a "BM" file, else 0.
DWORD BmpFileSize(const void* data, std::size_t size);
// A new packed DIB (40-byte header) from a .BMP file's bytes.
HGLOBAL BmpBytesToPackedDib(const void* data, std::size_t size);
HGLOBAL BmpFileToPackedDib(HGLOBAL file);
// The caller owns the DIB (GlobalFree) and the bitmap (DeleteObject).
HGLOBAL LoadPackedDibFile(const std::string& path);
HBITMAP LoadBitmapFile(const std::string& path);
