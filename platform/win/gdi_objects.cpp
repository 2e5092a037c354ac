// Graphic objects behind handles: fonts, pens, brushes, regions, bitmaps,
// palettes and icons, with stock objects and deferred deletion of objects a
// context still holds.

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/font_faces.h"
#include "platform/win/message_loop.h"
#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"

namespace winsys {
namespace {

// Keeps graphic objects in a table from numeric handles to records that hold Qt fonts, images and
// regions. The creating functions fill a record and AddGdi stores it; later calls resolve the
// handle with LookupGdi and fail when it is unknown or of the wrong type. Deletion depends on the
// selection count: DeleteObject only marks an object that is still selected, and ReleaseSelection
// drops it when the last selection ends. Stock objects are made on first request and stay. Icons
// have a table of their own. The tables carry no lock, so calls must come from one thread.
std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>>& Objects() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
    return objects;
}
// Handles go up by 4 and a deleted one is not given out again, so a stale handle finds nothing
// instead of a newer object.
std::uintptr_t g_nextObject = 0x10000;

std::unordered_map<std::uintptr_t, QImage>& Icons() {
    static std::unordered_map<std::uintptr_t, QImage> icons;
    return icons;
}
// Object handles reach this number after 16384 objects. Equal numbers do not clash, because icons
// are looked up in their own table.
std::uintptr_t g_nextIcon = 0x20000;

bool IsSystemFace(const std::string& face) {
    // The length test comes first so that the comparison cannot run past the six letters. The cast
    // is needed because tolower is undefined for negative char values.
    return face.size() == 6 && std::equal(face.begin(), face.end(), "system", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// The desktop's System font is a bold face whose 52 letters span about 400
// pixels (dialog base units of 8 x 16). The installed sans face is wider at
// that height, so it is narrowed to the same width: texts and boxes sized
// for the System font, such as the register's column headings, then fit.
void NarrowToSystemWidth(QFont& f) {
    constexpr int kSystemAlphabetWidth = 400;
    const int wide =
        QFontMetrics(f).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The stretch is a percentage: a measured 500 gives 400 * 100 / 500 = 80, and a measured 1000
    // gives 40, raised to the floor of 50. A width of 400 or less, zero included, is left alone,
    // so the division has a positive divisor.
    if (wide > kSystemAlphabetWidth) f.setStretch(std::max(50, kSystemAlphabetWidth * 100 / wide));
}

QFont MakeFont(const LOGFONT& lf) {
    InitWindowSystem();  // fonts need the application object
    // Stops at LF_FACESIZE, so a name that fills the array without a terminator is not read beyond
    // its end.
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    QFont f(QString::fromStdString(InstalledFamilyForFace(face)));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    // Without kerning a letter's advance does not depend on its neighbour.
    f.setKerning(false);
    int px;
    // A negative height is the character size without internal leading: -11 gives 11 pixels.
    if (lf.lfHeight < 0) {
        px = -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
        // A positive height is the whole cell: find the size whose ascent plus
        // descent matches it.
        QFont probe = f;
        // Measures at 100 pixels and scales in proportion. With a measured cell of 120, a height
        // of 16 gives (1600 + 60) / 120 = 13; adding half the cell rounds to the nearest size.
        probe.setPixelSize(100);
        QFontMetrics m(probe);
        int cell = std::max(1, m.ascent() + m.descent());
        px = std::max(1, (lf.lfHeight * 100 + cell / 2) / cell);
    } else {
        px = 11;
    }
    // QFont accepts sizes above zero only, and the upper bound keeps an absurd height from asking
    // for huge glyphs.
    f.setPixelSize(std::clamp(px, 1, 2000));
    // Weight 0 means no preference and becomes normal, 400. Other values pass unscaled, held to 1
    // to 1000.
    int weight = lf.lfWeight == 0 ? 400 : std::clamp<int>(lf.lfWeight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Has to come after size, weight and slant are set, because the measured width depends on
    // them.
    if (IsSystemFace(face)) NarrowToSystemWidth(f);
    return f;
}

// Builds the record for one stock number; the lambdas fill in the kind-specific fields. An unknown
// number gives null and adds nothing to the table.
HGDIOBJ MakeStock(int which) {
    auto o = std::make_unique<GdiObject>();
    // This flag makes DeleteObject leave the object in place and LiveGdiObjectCount skip it.
    o->stock = true;
    auto solidBrush = [&](COLORREF c) {
        o->type = OBJ_BRUSH;
        o->logBrush.lbStyle = BS_SOLID;
        o->logBrush.lbColor = c;
    };
    auto pen = [&](int style, COLORREF c) {
        o->type = OBJ_PEN;
        o->logPen.lopnStyle = static_cast<UINT>(style);
        o->logPen.lopnWidth.x = 1;
        o->logPen.lopnColor = c;
    };
    auto font = [&](const char* face, int height, int weight) {
        o->type = OBJ_FONT;
        o->logFont.lfHeight = height;
        o->logFont.lfWeight = weight;
        std::strncpy(o->logFont.lfFaceName, face, LF_FACESIZE - 1);
        o->font = MakeFont(o->logFont);
    };
    switch (which) {
    case WHITE_BRUSH: solidBrush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: solidBrush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: solidBrush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: solidBrush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: solidBrush(0); break;
    case NULL_BRUSH:
        o->type = OBJ_BRUSH;
        o->logBrush.lbStyle = BS_NULL;
        break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, 0); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    // The positive 13 asks for a whole cell of 13 pixels, while the -11 of DEFAULT_GUI_FONT asks
    // for characters of 11; MakeFont treats the two signs differently.
    case ANSI_VAR_FONT: font("MS Sans Serif", 13, 400); break;
    case SYSTEM_FONT: font("System", 16, 700); break;
    case DEFAULT_GUI_FONT: font("MS Sans Serif", -11, 400); break;
    case DEFAULT_PALETTE:
        o->type = OBJ_PAL;
        // Sets the number of entries; their colours stay at zero.
        o->palette.resize(20);
        break;
    default: return nullptr;
    }
    return AddGdi(std::move(o));
}

}  // namespace

// The pointer stays good while the object is in the table, even when others are added, since the
// table holds the records by pointer. It must not be kept across a deletion.
GdiObject* LookupGdi(HGDIOBJ handle) {
    auto it = Objects().find(reinterpret_cast<std::uintptr_t>(handle));
    return it == Objects().end() ? nullptr : it->second.get();
}

HGDIOBJ AddGdi(std::unique_ptr<GdiObject> object) {
    std::uintptr_t id = g_nextObject;
    g_nextObject += 4;
    Objects()[id] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(id);
}

// Ends one selection of the object by a context. With two selections and a pending deletion, the
// first call goes from 2 to 1 and keeps the object, the second reaches 0 and erases it.
void ReleaseSelection(HGDIOBJ handle) {
    GdiObject* o = LookupGdi(handle);
    if (!o) return;
    if (o->selections > 0) --o->selections;
    if (o->selections == 0 && o->deletePending) Objects().erase(reinterpret_cast<std::uintptr_t>(handle));
}

// Points into the table itself and is valid until DestroyIcon removes the entry.
QImage* LookupIconImage(HICON icon) {
    auto it = Icons().find(reinterpret_cast<std::uintptr_t>(icon));
    return it == Icons().end() ? nullptr : &it->second;
}

HICON AddIcon(QImage image) {
    if (image.isNull()) return nullptr;
    std::uintptr_t id = g_nextIcon;
    g_nextIcon += 4;
    // ARGB32 keeps the transparency that an icon needs.
    Icons()[id] = image.convertToFormat(QImage::Format_ARGB32);
    return reinterpret_cast<HICON>(id);
}

// Stores a copy with 32 bits per pixel, even for a monochrome bitmap; there the pixels are reduced
// to pure black and white, and bits = 1 tells GetBitmapBits, GetObject and CreatePatternBrush how
// to treat them.
HBITMAP BitmapFromImage(const QImage& image, bool monochrome) {
    if (image.isNull()) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BITMAP;
    o->image = image.convertToFormat(QImage::Format_RGB32);
    o->bits = monochrome ? 1 : 32;
    if (monochrome) {
        for (int y = 0; y < o->image.height(); ++y) {
            // Writing through scanLine detaches the image from shared data, so the caller's image
            // stays as it was.
            auto* row = reinterpret_cast<QRgb*>(o->image.scanLine(y));
            // Grey 128 and above turns white, 127 and below black.
            for (int x = 0; x < o->image.width(); ++x) row[x] = qGray(row[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return AddGdi(std::move(o));
}

}  // namespace winsys

using namespace winsys;

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_FONT;
    o->logFont = *lf;
    // The caller's name may fill the array; the copy is always terminated.
    o->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    o->font = MakeFont(o->logFont);
    return AddGdi(std::move(o));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    // Kept so that GetObject can report it. MakeFont reads the height, weight, italic, underline,
    // strikeout and face fields.
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Leaves the last byte alone; CreateFontIndirect puts the terminator there.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    LOGPEN lp;
    lp.lopnStyle = static_cast<UINT>(style);
    lp.lopnWidth.x = width;
    lp.lopnColor = color;
    return CreatePenIndirect(&lp);
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    // The style is unsigned, so a negative one passed to CreatePen becomes a large number and is
    // refused here too.
    if (!lp || lp->lopnStyle > PS_INSIDEFRAME) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_PEN;
    o->logPen = *lp;
    return AddGdi(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = color;
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    // For a pattern brush, lbHatch carries the bitmap's handle instead of a hatch style.
    if (lb->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    if (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BRUSH;
    o->logBrush = *lb;
    return AddGdi(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP pattern) {
    GdiObject* b = LookupGdi(pattern);
    if (!b || b->type != OBJ_BITMAP || b->image.isNull()) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_BRUSH;
    o->logBrush.lbStyle = BS_PATTERN;
    // A deep copy, so the brush does not change when the bitmap is drawn on or deleted afterwards.
    o->pattern = b->image.copy();
    o->monoPattern = b->bits == 1;
    return AddGdi(std::move(o));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    const bool mono = planes * bitsPerPixel == 1;
    QImage image(width, height, QImage::Format_RGB32);
    // Without bits the bitmap starts out opaque black.
    image.fill(0xFF000000u);
    if (bits) {
        const auto* src = static_cast<const unsigned char*>(bits);
        if (mono) {
            // Monochrome rows are padded to 16 bits: width 17 takes (32 / 16) * 2 = 4 bytes.
            int stride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the high bit: x = 10 is byte 1 with mask 0x20. A set
                    // bit is white.
                    bool white = src[y * stride + x / 8] & (0x80 >> (x % 8));
                    image.setPixel(x, y, white ? 0xFFFFFFFFu : 0xFF000000u);
                }
            }
        } else if (planes * bitsPerPixel == 32) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const unsigned char* p = src + (static_cast<size_t>(y) * width + x) * 4;
                    // The source bytes are blue, green, red and an unused fourth.
                    image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
                }
            }
        }
    }
    return BitmapFromImage(image, mono);
}

// Writes rows in the layout that CreateBitmap reads and returns the number of bytes copied, which
// is 0 for a wrong handle, a null buffer or a size that is not positive.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
    GdiObject* o = LookupGdi(bitmap);
    if (!o || o->type != OBJ_BITMAP || !bits || size <= 0) return 0;
    const QImage& image = o->image;
    const int width = image.width();
    const size_t stride = o->bits == 1 ? ((width + 15) / 16) * 2 : static_cast<size_t>(width) * 4;
    std::vector<unsigned char> row(stride);
    auto* out = static_cast<unsigned char*>(bits);
    size_t copied = 0;
    for (int y = 0; y < image.height() && copied < static_cast<size_t>(size); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Needed for each row: the monochrome branch only sets bits, and the fourth byte of a
        // colour pixel is not written.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            if (o->bits == 1) {
                // The mask drops the alpha byte; with it, opaque black would count as white.
                if (pixels[x] & 0xFFFFFF) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            } else {
                unsigned char* p = &row[static_cast<size_t>(x) * 4];
                p[0] = static_cast<unsigned char>(qBlue(pixels[x]));
                p[1] = static_cast<unsigned char>(qGreen(pixels[x]));
                p[2] = static_cast<unsigned char>(qRed(pixels[x]));
            }
        }
        // The last row may be cut: with rows of 4 bytes and a size of 10, the copies are 4, 4 and
        // 2.
        const size_t n = std::min(stride, static_cast<size_t>(size) - copied);
        std::memcpy(out + copied, row.data(), n);
        copied += n;
    }
    return static_cast<LONG>(copied);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return nullptr;
    // Like the system it stands in for: a memory context that still holds its
    // first (monochrome) bitmap makes monochrome bitmaps.
    bool mono = dc->kind == kMemoryDC && IsMonoSurface(dc);
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palNumEntries == 0) return nullptr;
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_PAL;
    // Reads palNumEntries entries from the end of the structure, so the caller's memory must
    // really hold that many.
    o->palette.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return AddGdi(std::move(o));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    GdiObject* o = LookupGdi(palette);
    if (!o || o->type != OBJ_PAL) return 0;
    // A null buffer asks for the size of the palette, whatever start and count say.
    if (!out) return static_cast<UINT>(o->palette.size());
    UINT n = 0;
    // Stops at the palette's end: with 20 entries, start 18 and count 5 give 2.
    for (; n < count && start + n < o->palette.size(); ++n) out[n] = o->palette[start + n];
    return n;
}

namespace {

HRGN MakeRegion(const QRegion& r) {
    auto o = std::make_unique<GdiObject>();
    o->type = OBJ_REGION;
    o->region = r;
    return AddGdi(std::move(o));
}

// Windows leaves the right and bottom edges out, while a QRect made from two corners includes
// them, hence the -1: 0, 0, 10, 5 becomes corners (0, 0) and (9, 4), still 10 by 5. Reversed edges
// are put in order.
QRect WinRect(int l, int t, int r, int b) {
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

int Kind(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Gives null for a handle of another type, so callers need one test for both kinds of wrong
// handle.
QRegion* RegionOf(HRGN h) {
    GdiObject* o = LookupGdi(h);
    return o && o->type == OBJ_REGION ? &o->region : nullptr;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Tested before WinRect, which would turn reversed edges round and make a filled region of
    // them. The result is a valid handle to an empty region, not null.
    if (right <= left || bottom <= top) return MakeRegion(QRegion());
    return MakeRegion(QRegion(WinRect(left, top, right, bottom)));
}

HRGN CreateRectListRgn(const RECT* rects, int count) {
    // A null list is accepted when the count is zero and gives an empty region.
    if (!rects && count > 0) return nullptr;
    QRegion region;
    for (int i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        if (r.right > r.left && r.bottom > r.top) region += WinRect(r.left, r.top, r.right, r.bottom);
    }
    return MakeRegion(region);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    // Fewer than three points enclose no area.
    if (!points || count < 3) return nullptr;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    return MakeRegion(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    QRegion* d = RegionOf(dest);
    QRegion* ra = RegionOf(a);
    QRegion* rb = RegionOf(b);
    // RGN_COPY does not use the second source, so b may be null in that mode. On an error dest
    // keeps its old contents.
    if (!d || !ra || (mode != RGN_COPY && !rb)) return RGN_ERROR;
    // Built apart from dest, so dest may be the same region as a or b.
    QRegion result;
    switch (mode) {
    case RGN_AND: result = *ra & *rb; break;
    case RGN_OR: result = *ra | *rb; break;
    case RGN_XOR: result = *ra ^ *rb; break;
    case RGN_DIFF: result = *ra - *rb; break;
    case RGN_COPY: result = *ra; break;
    default: return RGN_ERROR;
    }
    *d = result;
    return Kind(result);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    QRegion* r = RegionOf(region);
    if (!r) return RGN_ERROR;
    r->translate(dx, dy);
    return Kind(*r);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    QRegion* r = RegionOf(region);
    return r && r->contains(QPoint(x, y));
}

HGDIOBJ GetStockObject(int which) {
    static std::unordered_map<int, HGDIOBJ> stock;
    auto it = stock.find(which);
    if (it != stock.end()) return it->second;
    HGDIOBJ h = MakeStock(which);
    // A failed request is not remembered; a successful one gives the same handle from then on.
    if (h) stock[which] = h;
    return h;
}

// TRUE means the deletion was accepted, not that the object is gone: a selected object still
// resolves through its handle until ReleaseSelection lets the last selection go.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = LookupGdi(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    if (o->selections > 0) {
        o->deletePending = true;
        return TRUE;
    }
    Objects().erase(reinterpret_cast<std::uintptr_t>(object));
    return TRUE;
}

// Objects that wait for their last selection to end are still counted.
std::size_t LiveGdiObjectCount() {
    return static_cast<std::size_t>(
        std::count_if(Objects().begin(), Objects().end(), [](const auto& entry) { return !entry.second->stock; }));
}

int GetObject(HGDIOBJ object, int size, void* out) {
    GdiObject* o = LookupGdi(object);
    if (!o) return 0;
    // A null buffer asks for the size needed. A buffer that is too small gets nothing and the
    // answer is 0, never a partial copy.
    auto copy = [&](const auto& value) {
        if (!out) return static_cast<int>(sizeof value);
        if (size < static_cast<int>(sizeof value)) return 0;
        std::memcpy(out, &value, sizeof value);
        return static_cast<int>(sizeof value);
    };
    switch (o->type) {
    case OBJ_FONT: return copy(o->logFont);
    case OBJ_PEN: return copy(o->logPen);
    case OBJ_BRUSH: return copy(o->logBrush);
    case OBJ_BITMAP: {
        BITMAP bm;
        bm.bmWidth = o->image.width();
        bm.bmHeight = o->image.height();
        bm.bmBitsPixel = static_cast<WORD>(o->bits);
        // Rows are padded to 16 bits: width 17 at 1 bit gives 4 bytes, and width 3 at 32 bits
        // gives (96 + 15) / 16 * 2 = 12.
        bm.bmWidthBytes = ((bm.bmWidth * o->bits + 15) / 16) * 2;
        return copy(bm);
    }
    case OBJ_PAL: {
        // For a palette the answer is its number of entries as one WORD, not the colours.
        WORD n = static_cast<WORD>(o->palette.size());
        return copy(n);
    }
    default: return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    // Contexts are not in the object table, so they are asked for first; a handle unknown to both
    // gives 0.
    if (LookupDC(reinterpret_cast<HDC>(object))) {
        return LookupDC(reinterpret_cast<HDC>(object))->kind == kMemoryDC ? OBJ_MEMDC : OBJ_DC;
    }
    GdiObject* o = LookupGdi(object);
    return o ? o->type : 0;
}

COLORREF GetBitmapPixel(HBITMAP bitmap, int x, int y) {
    GdiObject* o = LookupGdi(bitmap);
    // The bounds test comes before the read, because QImage::pixel has no valid answer outside the
    // image.
    if (!o || o->type != OBJ_BITMAP || !o->image.rect().contains(x, y)) return CLR_INVALID;
    return FromQRgb(o->image.pixel(x, y));
}

BOOL DestroyIcon(HICON icon) { return Icons().erase(reinterpret_cast<std::uintptr_t>(icon)) ? TRUE : FALSE; }

BOOL GetIconSize(HICON icon, SIZE* size) {
    QImage* image = LookupIconImage(icon);
    if (!image || !size) return FALSE;
    *size = SIZE{image->width(), image->height()};
    return TRUE;
}
