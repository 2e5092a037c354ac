/*
 * Checks, copies and converts packed DIBs held in global memory. ParseDibHeader is the gate: a
 * DibView locks a block, runs that check and counts as ok only when it passed, and the functions
 * that take a block go through such a view, directly or by way of another. Resource bitmaps are
 * first copied into a block of their own, may have their background recoloured there, and end in
 * DibToBitmap, which brings a 12-byte header to the 40-byte form with MakePackedDib before
 * drawing.
 */
#include "toolkit/controls/dib.h"

#include <cstring>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"

namespace {

std::uint32_t DibU32(const BYTE* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Put32(BYTE* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
void Put16(BYTE* p, std::uint16_t v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// A locked view of a checked DIB block; unlocks when it goes.
class DibView {
public:
    // m_data stays set only while the lock is held and the header has passed, so a failed check
    // unlocks at once and leaves the destructor nothing to undo. table() and bits() may be used
    // only after ok().
    explicit DibView(HGLOBAL dib) : m_block(dib) {
        if (!dib) return;
        m_data = static_cast<BYTE*>(GlobalLock(dib));
        if (m_data && !ParseDibHeader(m_data, GlobalSize(dib), true, &m_layout)) {
            GlobalUnlock(dib);
            m_data = nullptr;
        }
    }
    ~DibView() {
        if (m_data) GlobalUnlock(m_block);
    }
    // A copy would unlock the block a second time.
    DibView(const DibView&) = delete;
    DibView& operator=(const DibView&) = delete;

    bool ok() const { return m_data != nullptr; }
    const DibLayout& layout() const { return m_layout; }
    BYTE* data() const { return m_data; }
    BYTE* table() const { return m_data + m_layout.headerSize; }
    BYTE* bits() const { return table() + m_layout.tableBytes; }

private:
    HGLOBAL m_block;
    BYTE* m_data = nullptr;
    DibLayout m_layout;
};

}  // namespace

HPALETTE CreatePaletteFromColorTable(const BYTE* table, int count, int entrySize) {
    if (count <= 0) return nullptr;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(count));
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
        const BYTE* e = table + static_cast<std::size_t>(i) * entrySize;
        // Colour-table bytes run blue, green, red; a PALETTEENTRY wants red first.
        lp->palPalEntry[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
    }
    return CreatePalette(lp);
}

// Fills a local layout and writes *out only after the last check, so a caller's layout is
// untouched on failure. A null out just tests the data.
bool ParseDibHeader(const void* data, std::size_t size, bool withPixels, DibLayout* out) {
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < 12) return false;
    DibLayout l;
    l.headerSize = DibU32(p);
    std::uint32_t clrUsed = 0;
    int planes = 0;
    if (l.headerSize == 40) {
        if (size < 40) return false;
        l.width = static_cast<std::int32_t>(DibU32(p + 4));
        l.height = static_cast<std::int32_t>(DibU32(p + 8));
        planes = U16(p + 12);
        l.bitCount = U16(p + 14);
        if (DibU32(p + 16) != BI_RGB) return false;
        clrUsed = DibU32(p + 32);
        l.entrySize = 4;
    } else if (l.headerSize == 12) {
        l.width = U16(p + 4);
        l.height = U16(p + 6);
        planes = U16(p + 8);
        l.bitCount = U16(p + 10);
        l.entrySize = 3;
    } else {
        return false;
    }
    // Rows are bottom-up and the pixel helpers count on it.
    if (l.width <= 0 || l.height <= 0 || planes != 1) return false;
    const int bits = l.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    // A 24- or 32-bit DIB may carry a table of up to 256 entries as well; a larger count is
    // refused, which also bounds tableBytes at 1024.
    const std::uint32_t maxColors = bits <= 8 ? (1u << bits) : 256u;
    if (clrUsed > maxColors) return false;
    if (l.headerSize == 40 && clrUsed != 0) {
        l.numColors = static_cast<int>(clrUsed);
    } else {
        l.numColors = bits <= 8 ? (1 << bits) : 0;
    }
    l.tableBytes = static_cast<std::size_t>(l.numColors) * static_cast<std::size_t>(l.entrySize);
    // Rounds a row up to whole 32-bit units: 10 pixels of 8 bits are 80 bits, (80 + 31) / 32 = 3
    // units, 12 bytes. The 64-bit arithmetic keeps large widths and heights from wrapping.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(l.width) * bits + 31) / 32) * 4;
    const std::uint64_t image = stride * static_cast<std::uint64_t>(l.height);
    const std::uint64_t before = static_cast<std::uint64_t>(l.headerSize) + l.tableBytes;
    if (before > size) return false;
    // The line above makes sure that this subtraction cannot wrap.
    if (withPixels && image > size - before) return false;
    // Leaves room to add header and table sizes to imageBytes without overflowing size_t, as
    // MakePackedDib does.
    if (image > SIZE_MAX / 2) return false;
    l.stride = static_cast<std::size_t>(stride);
    l.imageBytes = static_cast<std::size_t>(image);
    if (out) *out = l;
    return true;
}

// The header is checked without pixels because the rows come in their own buffer; pixelBytes may
// exceed what the header calls for, and the rest is ignored. The caller owns the returned block.
HGLOBAL MakePackedDib(const BYTE* header, std::size_t headerBytes, const BYTE* pixels, std::size_t pixelBytes) {
    DibLayout l;
    if (!ParseDibHeader(header, headerBytes, false, &l) || pixelBytes < l.imageBytes) return nullptr;
    const std::size_t tableBytes = static_cast<std::size_t>(l.numColors) * 4;
    HGLOBAL block = GlobalAlloc(GHND, 40 + tableBytes + l.imageBytes);
    if (!block) return nullptr;
    auto* out = static_cast<BYTE*>(GlobalLock(block));
    if (!out) {
        GlobalFree(block);
        return nullptr;
    }
    if (l.headerSize == 40) {
        std::memcpy(out, header, 40 + tableBytes);
    } else {
        // GHND gave zeroed memory, so what is not written here stays 0: the compression field,
        // which then means BI_RGB, and the fourth byte of each colour entry.
        Put32(out, 40);
        Put32(out + 4, static_cast<std::uint32_t>(l.width));
        Put32(out + 8, static_cast<std::uint32_t>(l.height));
        Put16(out + 12, 1);
        Put16(out + 14, static_cast<std::uint16_t>(l.bitCount));
        Put32(out + 20, static_cast<std::uint32_t>(l.imageBytes));
        Put32(out + 32, static_cast<std::uint32_t>(l.numColors));
        Put32(out + 36, static_cast<std::uint32_t>(l.numColors));
        for (int i = 0; i < l.numColors; ++i) {
            std::memcpy(out + 40 + i * 4, header + 12 + i * 3, 3);
        }
    }
    std::memcpy(out + 40 + tableBytes, pixels, l.imageBytes);
    GlobalUnlock(block);
    return block;
}

bool IsInfoHeaderDib(HGLOBAL dib) {
    DibView v(dib);
    return v.ok() && v.layout().headerSize == 40;
}

int DibNumColors(HGLOBAL dib) {
    DibView v(dib);
    return v.ok() ? v.layout().numColors : 0;
}

HPALETTE CreateDibPalette(HGLOBAL dib) {
    DibView v(dib);
    // The table is read in 4-byte entries, so a core header with its 3-byte ones is turned away;
    // DibToBitmap widens such a block first.
    if (!v.ok() || v.layout().headerSize != 40) return nullptr;
    return CreatePaletteFromColorTable(v.table(), v.layout().numColors, 4);
}

HBITMAP DibToBitmap(HGLOBAL dib, HDC hdc) {
    DibView v(dib);
    if (!v.ok()) return nullptr;
    HGLOBAL widened = nullptr;
    if (v.layout().headerSize != 40) {
        // Old core headers are drawn through the equivalent 40-byte form.
        widened =
            MakePackedDib(v.data(), v.layout().headerSize + v.layout().tableBytes, v.bits(), v.layout().imageBytes);
        if (!widened) return nullptr;
        // The widened block has a 40-byte header, so this call goes no deeper.
        HBITMAP result = DibToBitmap(widened, hdc);
        GlobalFree(widened);
        return result;
    }
    HDC screen = hdc ? hdc : GetDC(nullptr);
    if (!screen) return nullptr;
    // Our surfaces are true colour: the DIB's palette only keeps the call shape,
    // and a DIB without a colour table is drawn with its own colours.
    HPALETTE palette = CreateDibPalette(dib);
    HPALETTE old = palette ? SelectPalette(screen, palette, TRUE) : nullptr;
    if (palette) RealizePalette(screen);
    HBITMAP bitmap = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(v.data()), CBM_INIT, v.bits(),
                                    reinterpret_cast<const BITMAPINFO*>(v.data()), DIB_RGB_COLORS);
    if (palette) {
        // The old palette goes back first, since a palette must not be deleted while it is
        // selected.
        SelectPalette(screen, old, TRUE);
        DeleteObject(palette);
    }
    if (!hdc) ReleaseDC(nullptr, screen);
    return bitmap;
}

// Turns y, counted from the top, into a stored row: with height 3 and stride 12, pixel (2, 0) lies
// (3 - 1 - 0) * 12 + 2 = 26 bytes into the rows.
BYTE* DibPixelAddress(HGLOBAL dib, int x, int y) {
    DibView v(dib);
    const DibLayout& l = v.layout();
    if (!v.ok() || l.bitCount != 8 || x < 0 || y < 0 || x >= l.width || y >= l.height) return nullptr;
    // The block stays where it is while it exists; the address outlives the lock.
    return v.bits() + static_cast<std::size_t>(l.height - 1 - y) * l.stride + static_cast<std::size_t>(x);
}

int DibPixelIndex(HGLOBAL dib, int x, int y) {
    const BYTE* p = DibPixelAddress(dib, x, y);
    return p ? *p : 0;
}

// Changes the caller's block itself by rewriting pixel indexes and leaves the colour table alone.
// The inner block closes the view before DibToBitmap opens its own.
HBITMAP DibReplaceBackground(HGLOBAL dib, COLORREF color) {
    {
        DibView v(dib);
        const DibLayout& l = v.layout();
        if (!v.ok() || l.bitCount != 8) return nullptr;
        // The last stored row is the top one, so its first byte is the top-left pixel.
        const BYTE background = v.bits()[static_cast<std::size_t>(l.height - 1) * l.stride];
        int match = -1;
        for (int i = 0; i < l.numColors; ++i) {
            const BYTE* e = v.table() + static_cast<std::size_t>(i) * l.entrySize;
            if (e[2] == GetRValue(color) && e[1] == GetGValue(color) && e[0] == GetBValue(color)) {
                match = i;
            }
        }
        if (match < 0) return nullptr;
        BYTE* bits = v.bits();
        // Runs over the row padding too, which is not part of the picture.
        for (std::size_t i = 0; i < l.imageBytes; ++i) {
            if (bits[i] == background) bits[i] = static_cast<BYTE>(match);
        }
    }
    return DibToBitmap(dib, nullptr);
}

HGLOBAL CopyBitmapResource(HINSTANCE instance, const char* name) {
    HRSRC found = FindResource(instance, name, RT_BITMAP);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(instance, found);
    HGLOBAL copy = nullptr;
    // A bitmap resource carries no file header, so its data starts right at the header that
    // ParseDibHeader expects.
    if (data && size > 0 && ParseDibHeader(data, size, true, nullptr)) {
        // Resource memory is read-only, while DibReplaceBackground writes to its block, hence the
        // copy.
        copy = GlobalAlloc(GHND, size);
        if (void* p = copy ? GlobalLock(copy) : nullptr) {
            std::memcpy(p, data, size);
            GlobalUnlock(copy);
        }
    }
    if (loaded) FreeResource(loaded);
    return copy;
}

HBITMAP LoadDibResourceBitmap(HINSTANCE instance, const char* name) {
    HGLOBAL copy = CopyBitmapResource(instance, name);
    if (!copy) return nullptr;
    HBITMAP bitmap = DibToBitmap(copy, nullptr);
    GlobalFree(copy);
    return bitmap;
}

HBITMAP LoadBitmapWithBackground(HINSTANCE instance, UINT id, COLORREF color) {
    HGLOBAL copy = CopyBitmapResource(instance, MAKEINTRESOURCE(id));
    if (!copy) return nullptr;
    HBITMAP bitmap = DibReplaceBackground(copy, color);
    GlobalFree(copy);
    return bitmap;
}
