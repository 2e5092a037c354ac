// Block transfers with ternary raster operations, monochrome and colour
// conversion, masks, and device-independent bitmaps.

#include <algorithm>
#include <cstring>

#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"

namespace winsys {
namespace {

// Bit i of the operation index is the result for pattern, source and
// destination bits (P << 2 | S << 1 | D) equal to i.
std::uint32_t Rop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    switch (index) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    default: break;
    }
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(index >> i & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFF;
}

bool NeedsSource(std::uint8_t index) { return ((index >> 2) ^ index) & 0x33; }

// The source as the destination sees it, already in the destination's colour
// model: colour to monochrome by the source's background colour, monochrome
// to colour through the destination's text and background colours.
struct Source {
    QImage image;  // RGB32, w x h, aligned with the destination rectangle
};

QImage ConvertForDestination(const QImage& src, bool srcMono, COLORREF srcBk, const DeviceContext* dest) {
    const bool destMono = IsMonoSurface(dest);
    QImage out = src.convertToFormat(QImage::Format_RGB32);
    if (srcMono == destMono) return out;
    QRgb bk = 0xFF000000u | ToQColor(srcBk).rgb();
    QRgb fg = 0xFF000000u | ToQColor(dest->text).rgb();
    QRgb bg = 0xFF000000u | ToQColor(dest->bk).rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (destMono)
                row[x] = (row[x] | 0xFF000000u) == bk ? kWhite : kBlack;
            else
                row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
        }
    }
    return out;
}

// Pattern colour at a device pixel.
struct Pattern {
    bool solid = true;
    std::uint32_t color = 0;
    QImage image;
    QPoint origin;
    std::uint32_t At(int x, int y) const {
        if (solid) return color;
        int px = ((x - origin.x()) % image.width() + image.width()) % image.width();
        int py = ((y - origin.y()) % image.height() + image.height()) % image.height();
        return image.pixel(px, py) & 0xFFFFFF;
    }
};

Pattern PatternOf(const DeviceContext* dc) {
    Pattern pat;  // pixel values are 0xRRGGBB, as in the picture
    auto v = reinterpret_cast<std::uintptr_t>(dc->brush);
    GdiObject* o = LookupGdi(dc->brush);
    if (v > 0 && v <= 31) {
        pat.color = ToQColor(GetSysColor(static_cast<int>(v - 1))).rgb() & 0xFFFFFF;
    } else if (o && o->type == OBJ_BRUSH && o->logBrush.lbStyle == BS_PATTERN && !o->pattern.isNull()) {
        pat.solid = false;
        pat.image = o->pattern;
        if (o->monoPattern) {
            QRgb fg = ToQColor(dc->text).rgb(), bg = ToQColor(dc->bk).rgb();
            for (int y = 0; y < pat.image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(pat.image.scanLine(y));
                for (int x = 0; x < pat.image.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
            }
        }
        pat.origin = dc->Origin() + dc->brushOrg;
    } else if (o && o->type == OBJ_BRUSH && o->logBrush.lbStyle == BS_SOLID) {
        pat.color = ToQColor(o->logBrush.lbColor).rgb() & 0xFFFFFF;
    }
    if (IsMonoSurface(dc) && pat.solid) pat.color = qGray(pat.color | 0xFF000000u) >= 128 ? 0xFFFFFF : 0;
    return pat;
}

// A picture's pixels for a blit, counted from at (its pixel under the
// destination rectangle's corner): read in place, a row at a time, where its
// format stores them as QImage::pixel gives them (its colour bits are the
// same either way), through QImage::pixel otherwise.
class PixelReader {
public:
    explicit PixelReader(const QImage* image, QPoint at = QPoint())
        : m_image(image), m_at(at),
          m_inPlace(image && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32)) {}
    // The row's pixels in place; null when they are read one by one or the
    // row is outside the picture.
    const QRgb* Row(int y) const {
        y += m_at.y();
        if (!m_inPlace || y < 0 || y >= m_image->height()) return nullptr;
        return reinterpret_cast<const QRgb*>(m_image->constScanLine(y)) + m_at.x();
    }
    QRgb At(const QRgb* row, int x, int y) const { return row ? row[x] : m_image->pixel(x + m_at.x(), y + m_at.y()); }

private:
    const QImage* m_image;
    QPoint m_at;
    bool m_inPlace;
};

// Applies the operation over the destination rectangle (logical units);
// src, when given, is aligned with that rectangle from its pixel srcAt on.
// mask chooses between the foreground and background operations where given.
void Apply(DeviceContext* dest, QRect logical, const QImage* src, QPoint srcAt, std::uint8_t fore, std::uint8_t back,
           const QImage* mask) {
    if (!dest->surface || dest->surface->isNull()) return;
    Pattern pat = PatternOf(dest);
    const bool mono = IsMonoSurface(dest);
    QPoint origin = dest->Origin();
    QRect device = logical.translated(origin);
    QRegion area = DrawableClip(dest) & QRegion(device);
    const PixelReader source(src, srcAt), masked(mask);
    const int srcWidth = src ? src->width() - srcAt.x() : 0, srcHeight = src ? src->height() - srcAt.y() : 0;
    const int maskWidth = mask ? mask->width() : 0, maskHeight = mask ? mask->height() : 0;
    const bool plainCopy = src && !mask && !mono && fore == 0xCC;
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(dest->surface->scanLine(y));
            const int sy = y - device.top();
            const QRgb* sourceRow = source.Row(sy);
            const QRgb* maskRow = masked.Row(sy);
            if (plainCopy && sourceRow) {
                // SRCCOPY's result without its steps: the source's colours.
                const int end = std::min(r.right(), device.left() + srcWidth - 1);
                for (int x = r.left(); x <= end; ++x) row[x] = 0xFF000000u | (sourceRow[x - device.left()] & 0xFFFFFF);
                continue;
            }
            for (int x = r.left(); x <= r.right(); ++x) {
                int sx = x - device.left();
                std::uint8_t op = fore;
                if (mask) {
                    bool bit = sx < maskWidth && sy < maskHeight && (masked.At(maskRow, sx, sy) & 0xFFFFFF);
                    op = bit ? fore : back;
                }
                std::uint32_t s = 0;
                if (src) {
                    if (sx >= srcWidth || sy >= srcHeight) continue;
                    s = source.At(sourceRow, sx, sy) & 0xFFFFFF;
                }
                std::uint32_t d = row[x] & 0xFFFFFF;
                std::uint32_t v = Rop3(op, pat.At(x, y), s, d);
                if (mono) v = qGray(v | 0xFF000000u) >= 128 ? 0xFFFFFF : 0;
                row[x] = 0xFF000000u | v;
            }
        }
    }
    if (dest->kind == kWindowDC) {
        if (Window* w = Lookup(dest->hwnd)) RootChanged(RootOf(w));
    }
}

// The part of the source context's picture at a logical rectangle; pixels
// outside its surface are left black.
QImage Grab(const DeviceContext* src, QRect logical) {
    const bool drawn = src->surface && !src->surface->isNull();
    const QRect device = logical.translated(src->Origin());
    const QRect inside = drawn ? device & src->surface->rect() : QRect();
    // The common case, a part wholly inside the source, is one copy.
    if (drawn && inside == device && src->surface->format() == QImage::Format_RGB32) return src->surface->copy(device);
    QImage out(logical.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.fill(kBlack);
    if (!drawn) return out;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            out.setPixel(x - device.left(), y - device.top(), src->surface->pixel(x, y));
        }
    }
    return out;
}

// The source context's own picture when a blit can read the part at logical
// straight from it: wholly inside, stored as the destination stores colour,
// and not the picture being drawn (an overlapping copy needs the part as it
// was). Null when the part must be taken out first (Grab).
const QImage* ReadableInPlace(const DeviceContext* src, const DeviceContext* dest, QRect logical) {
    const QImage* surface = src->surface;
    if (!surface || surface->isNull() || surface == dest->surface) return nullptr;
    if (surface->format() != QImage::Format_RGB32 || IsMonoSurface(src) != IsMonoSurface(dest)) return nullptr;
    return surface->rect().contains(logical.translated(src->Origin())) ? surface : nullptr;
}

}  // namespace

QImage DecodeDib(const BITMAPINFO* info, const void* bits, UINT usage, HPALETTE palette) {
    if (!info || !bits) return {};
    DWORD headerSize = info->bmiHeader.biSize;
    LONG width;
    LONG height;
    WORD bpp;
    DWORD used = 0;
    const unsigned char* table;
    int entrySize;
    if (headerSize == 12) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info);
        width = core->bcWidth;
        height = core->bcHeight;
        bpp = core->bcBitCount;
        table = reinterpret_cast<const unsigned char*>(info) + 12;
        entrySize = 3;
    } else if (headerSize >= 40) {
        if (info->bmiHeader.biCompression != BI_RGB) return {};
        width = info->bmiHeader.biWidth;
        height = info->bmiHeader.biHeight;
        bpp = info->bmiHeader.biBitCount;
        used = info->bmiHeader.biClrUsed;
        table = reinterpret_cast<const unsigned char*>(info) + headerSize;
        entrySize = 4;
    } else {
        return {};
    }
    const bool topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return {};
    int colors = bpp <= 8 ? (used ? static_cast<int>(std::min<DWORD>(used, 1u << bpp)) : (1 << bpp)) : 0;
    std::vector<QRgb> lut(static_cast<size_t>(1) << std::min<int>(bpp, 8), kBlack);
    std::vector<PALETTEENTRY> pal;
    if (usage == DIB_PAL_COLORS) {
        if (GdiObject* p = LookupGdi(palette); p && p->type == OBJ_PAL) pal = p->palette;
    }
    for (int i = 0; i < colors; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, table + i * 2, 2);
            if (index < pal.size())
                lut[static_cast<size_t>(i)] = qRgb(pal[index].peRed, pal[index].peGreen, pal[index].peBlue);
            else
                lut[static_cast<size_t>(i)] = qRgb(index & 0xFF, index & 0xFF, index & 0xFF);
        } else {
            const unsigned char* e = table + i * entrySize;
            lut[static_cast<size_t>(i)] = qRgb(e[2], e[1], e[0]);
        }
    }
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    const auto* data = static_cast<const unsigned char*>(bits);
    QImage out(width, height, QImage::Format_RGB32);
    for (LONG row = 0; row < height; ++row) {
        const unsigned char* line = data + stride * static_cast<size_t>(row);
        int y = topDown ? row : height - 1 - row;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (LONG x = 0; x < width; ++x) {
            switch (bpp) {
            case 1: dst[x] = lut[(line[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: dst[x] = lut[(line[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF]; break;
            case 8: dst[x] = lut[line[x]]; break;
            case 24: dst[x] = qRgb(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]); break;
            default: dst[x] = qRgb(line[x * 4 + 2], line[x * 4 + 1], line[x * 4]); break;
            }
        }
    }
    return out;
}

}  // namespace winsys

using namespace winsys;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    DeviceContext* d = LookupDC(dest);
    if (!d) return FALSE;
    auto index = static_cast<std::uint8_t>(rop >> 16);
    if (!NeedsSource(index)) {
        Apply(d, QRect(x, y, width, height), nullptr, QPoint(), index, index, nullptr);
        return TRUE;
    }
    DeviceContext* s = LookupDC(src);
    if (!s || width <= 0 || height <= 0) return FALSE;
    const QRect from(xSrc, ySrc, width, height);
    // Tiling a texture blits the same picture many times: each read in place
    // instead of copied out first.
    if (const QImage* surface = ReadableInPlace(s, d, from)) {
        Apply(d, QRect(x, y, width, height), surface, from.topLeft() + s->Origin(), index, index, nullptr);
        return TRUE;
    }
    QImage part = ConvertForDestination(Grab(s, from), IsMonoSurface(s), s->bk, d);
    Apply(d, QRect(x, y, width, height), &part, QPoint(), index, index, nullptr);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop) {
    if (width == srcWidth && height == srcHeight) return BitBlt(dest, x, y, width, height, src, xSrc, ySrc, rop);
    DeviceContext* d = LookupDC(dest);
    DeviceContext* s = LookupDC(src);
    if (!d || !s || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return FALSE;
    QImage part = Grab(s, QRect(xSrc, ySrc, std::abs(srcWidth), std::abs(srcHeight)));
    part = part.mirrored(srcWidth < 0, srcHeight < 0)
               .scaled(std::abs(width), std::abs(height), Qt::IgnoreAspectRatio,
                       // HALFTONE averages the source pixels each target pixel covers.
                       d->stretch == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation)
               .mirrored(width < 0, height < 0);
    part = ConvertForDestination(part, IsMonoSurface(s), s->bk, d);
    QRect target(std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height));
    auto index = static_cast<std::uint8_t>(rop >> 16);
    Apply(d, target, &part, QPoint(), index, index, nullptr);
    return TRUE;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    if (!header) return nullptr;
    DeviceContext* dc = LookupDC(hdc);
    HPALETTE palette = dc ? dc->palette : nullptr;
    if (!(init & CBM_INIT)) {
        LONG w = header->biSize == 12 ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcWidth : header->biWidth;
        LONG h = header->biSize == 12 ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcHeight : header->biHeight;
        return CreateBitmap(w, h < 0 ? -h : h, 1, 32, nullptr);
    }
    QImage image = DecodeDib(info ? info : reinterpret_cast<const BITMAPINFO*>(header), bits, usage, palette);
    return image.isNull() ? nullptr : BitmapFromImage(image, false);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DeviceContext* d = LookupDC(hdc);
    if (!d) return 0;
    QImage image = DecodeDib(info, bits, usage, d->palette);
    if (image.isNull() || srcWidth <= 0 || srcHeight <= 0 || destWidth == 0 || destHeight == 0) return 0;
    // Source coordinates count rows from the bottom of the picture.
    int top = image.height() - ySrc - srcHeight;
    QImage part = image.copy(xSrc, top, srcWidth, srcHeight)
                      .scaled(std::abs(destWidth), std::abs(destHeight), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .mirrored(destWidth < 0, destHeight < 0);
    part = ConvertForDestination(part, false, 0, d);
    QRect target(std::min(xDest, xDest + destWidth), std::min(yDest, yDest + destHeight), std::abs(destWidth),
                 std::abs(destHeight));
    auto index = static_cast<std::uint8_t>(rop >> 16);
    Apply(d, target, &part, QPoint(), index, index, nullptr);
    return srcHeight;
}
