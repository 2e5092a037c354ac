/*
 * Reads .BMP files and turns them into packed DIBs or device bitmaps. LoadBitmapFile runs the
 * whole chain: ReadWholeFile fills a global block, BmpFileToPackedDib locks it,
 * BmpBytesToPackedDib checks the headers and joins header, colour table and rows, and DibToBitmap
 * makes the bitmap. Each stage frees the block of the stage before it, on failure as well, so the
 * caller owns just the final handle.
 */
#include "toolkit/controls/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/win/global_memory.h"
#include "toolkit/controls/dib.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kReadPiece = 65000;

// Puts a little-endian value together byte by byte, so p needs no alignment. The bytes 36 04 00 00
// (hex) give 0x436, which is 1078.
std::uint32_t U32(const BYTE* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

HGLOBAL ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff length = in.tellg();
    if (length <= 0) return nullptr;
    in.seekg(0);
    HGLOBAL block = GlobalAlloc(GHND, static_cast<std::size_t>(length));
    if (!block) return nullptr;
    auto* p = static_cast<char*>(GlobalLock(block));
    bool ok = p != nullptr;
    for (std::streamoff done = 0; ok && done < length;) {
        // A file of 150000 bytes is read as 65000, 65000 and 20000; a short read ends the loop and
        // the block is freed below.
        const std::streamoff piece = std::min<std::streamoff>(kReadPiece, length - done);
        ok = static_cast<bool>(in.read(p + done, piece));
        done += piece;
    }
    if (p) GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

DWORD BmpFileSize(const void* data, std::size_t size) {
    const auto* p = static_cast<const BYTE*>(data);
    // Six bytes are enough: two for the signature and four for the size. The stored size is
    // returned as written, without comparing it with the real one.
    if (!p || size < 6 || p[0] != 'B' || p[1] != 'M') return 0;
    return U32(p + 2);
}

HGLOBAL BmpBytesToPackedDib(const void* data, std::size_t size) {
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < kFileHeaderBytes || p[0] != 'B' || p[1] != 'M') return nullptr;
    DibLayout layout;
    if (!ParseDibHeader(p + kFileHeaderBytes, size - kFileHeaderBytes, false, &layout)) return nullptr;
    // The rows start at the pixel offset, which must lie after the colour table
    // and leave room for every row.
    const std::uint64_t offset = U32(p + 10);
    const std::uint64_t tableEnd = kFileHeaderBytes + layout.headerSize + layout.tableBytes;
    // For a 40-byte header and 256 colours of 4 bytes, tableEnd is 14 + 40 + 1024 = 1078. The
    // offset is compared with size before the subtraction, which is unsigned and would otherwise
    // wrap. Any gap between table and rows is left out of the packed DIB.
    if (offset < tableEnd || offset > size || layout.imageBytes > size - offset) return nullptr;
    return MakePackedDib(p + kFileHeaderBytes, layout.headerSize + layout.tableBytes, p + offset,
                         static_cast<std::size_t>(size - offset));
}

HGLOBAL BmpFileToPackedDib(HGLOBAL file) {
    if (!file) return nullptr;
    const void* p = GlobalLock(file);
    if (!p) return nullptr;
    HGLOBAL dib = BmpBytesToPackedDib(p, GlobalSize(file));
    GlobalUnlock(file);
    return dib;
}

HGLOBAL LoadPackedDibFile(const std::string& path) {
    HGLOBAL file = ReadWholeFile(path);
    if (!file) return nullptr;
    HGLOBAL dib = BmpFileToPackedDib(file);
    GlobalFree(file);
    return dib;
}

HBITMAP LoadBitmapFile(const std::string& path) {
    HGLOBAL dib = LoadPackedDibFile(path);
    if (!dib) return nullptr;
    HBITMAP bitmap = DibToBitmap(dib, nullptr);
    GlobalFree(dib);
    return bitmap;
}
