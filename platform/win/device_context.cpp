// Device contexts: surfaces, selected objects, drawing state, clipping, lines,
// shapes, pixels, icons and single text runs.

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"

namespace winsys {
namespace {

// Keeps device contexts in a table by handle and draws on their images through Qt. A drawing call
// looks its context up, lets BeginDraw set clip and origin on a painter, draws, and lets EndDraw
// finish the image and report the change to the window. Logical coordinates are moved by Origin()
// to reach device pixels, while the clip regions are kept in device pixels. Objects in a context,
// and those in its saved states, are counted as selected, and each count has to be given back once
// through ReleaseSelection.
std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>>& Contexts() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}
// Handles just count up, 0x30000, 0x30004 and so on, so the handle of a deleted context is not
// given out again and lookups with it find nothing.
std::uintptr_t g_nextDC = 0x30000;

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    std::uintptr_t id = g_nextDC;
    g_nextDC += 4;
    Contexts()[id] = std::move(dc);
    return reinterpret_cast<HDC>(id);
}

// Adds one holder to an object; ReleaseSelection is the counterpart. Handles that name no object,
// such as the null bitmap of a window context, are passed over.
void Hold(HGDIOBJ h) {
    if (GdiObject* o = LookupGdi(h)) ++o->selections;
}

// Every memory context starts on one shared 1 x 1 monochrome bitmap that is
// never freed, so that selecting it back, the usual way to let go of a
// bitmap, always works.
HBITMAP DefaultMemoryBitmap() {
    static HBITMAP bitmap = [] {
        HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
        // The stock mark exempts the bitmap from the rule in SelectObject that a bitmap is in one
        // context at a time; all new memory contexts share it.
        if (GdiObject* o = LookupGdi(b)) o->stock = true;
        return b;
    }();
    return bitmap;
}

void SelectDefaults(DeviceContext* dc) {
    dc->font = GetStockObject(SYSTEM_FONT);
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->palette = GetStockObject(DEFAULT_PALETTE);
    // Defaults are counted like objects selected later, so that DeleteDC and SelectObject can
    // release whatever is in a slot without telling them apart.
    Hold(dc->font);
    Hold(dc->pen);
    Hold(dc->brush);
    Hold(dc->palette);
}

// Win32 lets a system colour index plus one stand in for a brush handle: COLOR_WINDOW, which is 5,
// arrives as 6. Such values name no object and must be recognised before any lookup.
bool IsSysColorBrush(HBRUSH b) {
    auto v = reinterpret_cast<std::uintptr_t>(b);
    return v > 0 && v <= 31;
}

// The brush to paint with: a solid colour, a pattern or nothing.
bool MakeQBrush(const DeviceContext* dc, HBRUSH handle, QBrush* out) {
    if (IsSysColorBrush(handle)) {
        *out = QBrush(ToQColor(GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(handle) - 1))));
        return true;
    }
    GdiObject* o = LookupGdi(handle);
    // False means there is nothing to paint with; callers then skip the filling or report failure.
    if (!o || o->type != OBJ_BRUSH || o->logBrush.lbStyle == BS_NULL) return false;
    if (o->logBrush.lbStyle == BS_PATTERN) {
        // A copy that Qt separates from the original on the first write, so colouring it below
        // leaves the brush's own pattern as it was for the next context.
        QImage pattern = o->pattern;
        if (o->monoPattern) {
            // Monochrome patterns take the context's colours: black bits the
            // text colour, white bits the background colour.
            QRgb fg = ToQColor(dc->text).rgb();
            QRgb bg = ToQColor(dc->bk).rgb();
            for (int y = 0; y < pattern.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(pattern.scanLine(y));
                for (int x = 0; x < pattern.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
            }
        }
        *out = QBrush(pattern);
        return true;
    }
    *out = QBrush(ToQColor(o->logBrush.lbColor));
    return true;
}

bool MakeQPen(const DeviceContext* dc, QPen* out) {
    GdiObject* o = LookupGdi(dc->pen);
    if (!o || o->type != OBJ_PEN || o->logPen.lopnStyle == PS_NULL) return false;
    // A pen width of 0 means one pixel, as in GDI.
    int width = std::max<int>(1, o->logPen.lopnWidth.x);
    QPen pen(ToQColor(o->logPen.lopnColor));
    pen.setWidth(width);
    // A one-pixel pen keeps its width under any scaling of the painter.
    pen.setCosmetic(width == 1);
    switch (o->logPen.lopnStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Flat ends and mitred corners keep lines from reaching beyond their end points and give
    // square corners; Qt's default ends would add half a pen width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    *out = pen;
    return true;
}

// Follows the width rule of MakeQPen, with 1 when there is no pen, so that both agree on what a
// one-pixel pen is.
int PenWidth(const DeviceContext* dc) {
    GdiObject* o = LookupGdi(dc->pen);
    return o ? std::max<int>(1, o->logPen.lopnWidth.x) : 1;
}

// Handles the three inverting modes. R2_BLACK and R2_WHITE are done by PenColorForRop through the
// pen's colour and R2_NOP by DrawableClip; the remaining modes draw as a plain copy.
void ApplyRop2(DeviceContext* dc, QPainter& p) {
    switch (dc->rop2) {
    case R2_XORPEN: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOT: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_NOTXORPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    default: break;
    }
}

QColor PenColorForRop(const DeviceContext* dc, QColor c) {
    if (dc->rop2 == R2_BLACK) return Qt::black;
    if (dc->rop2 == R2_WHITE) return Qt::white;
    return c;
}

// Pixels of a one-pixel line from a to b, the last point left out.
QPolygon LinePixels(QPoint a, QPoint b) {
    // Bresenham's method with one error term for both axes. From (0,0) to (3,1) it gives (0,0),
    // (1,0), (2,1) and stops at the end point; equal points give nothing.
    QPolygon pts;
    int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x(), y = a.y();
    while (!(x == b.x() && y == b.y())) {
        pts << QPoint(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pts;
}

void DrawLineExcludingEnd(DeviceContext* dc, QPainter& p, QPoint a, QPoint b) {
    QPen pen;
    if (!MakeQPen(dc, &pen)) return;
    pen.setColor(PenColorForRop(dc, pen.color()));
    // Solid one-pixel lines are plotted point by point, because their end pixel must stay out: the
    // next LineTo starts there, and under an inverting mode a pixel drawn twice would vanish.
    if (PenWidth(dc) == 1 && pen.style() == Qt::SolidLine) {
        p.setPen(pen);
        p.drawPoints(LinePixels(a, b));
    } else {
        p.setPen(pen);
        p.drawLine(a, b);
    }
}

// Win32 edges leave out right and bottom, while QRect takes a size: (2, 3, 10, 8) becomes 8 wide
// and 5 high.
QRect QtRect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// Calls fn for each device pixel of a logical rectangle inside the clip.
template <typename Fn>
void ForEachPixel(DeviceContext* dc, const QRegion& clip, QRect logical, Fn fn) {
    if (!dc->surface || dc->surface->isNull()) return;
    // fn gets device coordinates. The clip has to lie inside the surface, as rows are accessed
    // without a further test; DrawableClip sees to that. The rectangles of a region do not
    // overlap, so a pixel is visited once, which inverting relies on.
    QRegion area = clip & QRegion(logical.translated(dc->Origin()));
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(dc->surface->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) fn(x, y, row[x]);
        }
    }
}

void SurfaceTouched(DeviceContext* dc) {
    // Window contexts draw on pixels that get shown, so the root window is told; drawing into a
    // bitmap changes nothing on screen.
    if (dc->kind == kWindowDC) {
        if (Window* w = Lookup(dc->hwnd)) RootChanged(RootOf(w));
    }
}

}  // namespace

// The pointer stays good while other contexts are added, since the table holds the contexts by
// pointer, and ends with DeleteDC.
DeviceContext* LookupDC(HDC hdc) {
    auto it = Contexts().find(reinterpret_cast<std::uintptr_t>(hdc));
    return it == Contexts().end() ? nullptr : it->second.get();
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// COLORREF keeps red in the lowest byte and QRgb keeps blue there, so colours must go through
// these two functions and not through a cast.
COLORREF FromQRgb(QRgb c) {
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
}

QString TextOf(const char* text, int length) {
    if (!text) return {};
    // A negative length means the text ends at its NUL. Otherwise length is the most bytes to
    // read, and a NUL before that still ends the text.
    if (length < 0) return QString::fromUtf8(text);
    return QString::fromUtf8(text, static_cast<int>(strnlen(text, static_cast<size_t>(length))));
}

QFont FontOf(const DeviceContext* dc) {
    GdiObject* o = LookupGdi(dc->font);
    return o && o->type == OBJ_FONT ? o->font : QFont();
}

// Falls back to the GUI font for an unknown handle, whereas FontOf falls back to Qt's default
// font.
QFont QFontForHandle(HFONT font) {
    GdiObject* o = LookupGdi(font);
    if (o && o->type == OBJ_FONT) return o->font;
    return LookupGdi(GetStockObject(DEFAULT_GUI_FONT))->font;
}

// Three limits in device pixels: what the context may touch, the surface itself, and the region
// the program selected, if any.
QRegion EffectiveClip(const DeviceContext* dc) {
    QRegion clip = dc->baseClip;
    if (dc->surface) clip &= QRegion(dc->surface->rect());
    if (dc->userClip) clip &= *dc->userClip;
    return clip;
}

// R2_NOP is done as an empty clip, so the drawing functions run their normal course and change no
// pixel.
QRegion DrawableClip(const DeviceContext* dc) { return dc->rop2 == R2_NOP ? QRegion() : EffectiveClip(dc); }

// The same limits as EffectiveClip for a single point, without building a region for every pixel
// read or written.
bool InEffectiveClip(const DeviceContext* dc, QPoint device) {
    if (!dc->surface || dc->surface->isNull() || !dc->surface->rect().contains(device)) return false;
    return dc->baseClip.contains(device) && (!dc->userClip || dc->userClip->contains(device));
}

// One-bit bitmaps are held in images of 32 bits per pixel like the others; what makes them
// monochrome is the bit count in the object, and EndDraw keeps their pixels to two values.
bool IsMonoSurface(const DeviceContext* dc) {
    GdiObject* b = LookupGdi(dc->bitmap);
    return dc->kind == kMemoryDC && b && b->bits == 1;
}

bool BeginDraw(DeviceContext* dc, QPainter& painter) {
    // On false the painter was not started, and EndDraw must not be called.
    if (!dc->surface || dc->surface->isNull()) return false;
    if (!painter.begin(dc->surface)) return false;
    // Set before the translation, because Qt reads a clip region in the coordinates valid at that
    // moment and this one is in device pixels.
    painter.setClipRegion(DrawableClip(dc));
    painter.translate(dc->Origin());
    // Without smoothing, edges and text have plain colours and pixels match those of GDI.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBrushOrigin(dc->brushOrg);
    return true;
}

void EndDraw(DeviceContext* dc, QPainter& painter) {
    // The painter has to let go of the image before its rows are changed directly.
    painter.end();
    if (IsMonoSurface(dc)) {
        QImage& img = *dc->surface;
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            // Brings every pixel back to black or white after drawing with colours: a grey value
            // of 128 becomes white, 127 becomes black.
            for (int x = 0; x < img.width(); ++x) row[x] = qGray(row[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    SurfaceTouched(dc);
}

HDC CreateSurfaceDC(QImage* surface, QPoint origin, const QRegion& clip, HWND hwnd, int kind) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    // The image is borrowed: the context keeps the bare pointer and DeleteDC leaves the image
    // alone, so it must outlive the context.
    dc->surface = surface;
    dc->hwnd = hwnd;
    dc->windowOrigin = origin;
    dc->baseClip = clip;
    SelectDefaults(dc.get());
    return AddDC(std::move(dc));
}

void SetDCClipBase(HDC hdc, const QRegion& deviceClip) {
    // Replaces what the context may touch; a clip region the program selected stays and still
    // applies on top.
    if (DeviceContext* dc = LookupDC(hdc)) dc->baseClip = deviceClip;
}

}  // namespace winsys

using namespace winsys;

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kMemoryDC;
    SelectDefaults(dc.get());
    // Until the program selects a bitmap of its own, drawing reaches this single pixel. The
    // context passed in is not consulted.
    HBITMAP first = DefaultMemoryBitmap();
    dc->bitmap = first;
    Hold(first);
    GdiObject* b = LookupGdi(first);
    dc->surface = &b->image;
    dc->baseClip = QRegion(b->image.rect());
    return AddDC(std::move(dc));
}

HDC CreateDC(const char*, const char*, const char*, const void*) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kScreenDC;
    dc->scratch = QImage(1, 1, QImage::Format_RGB32);
    // Points into the context itself. That holds because AddDC moves the owning pointer and not
    // the object. One pixel is enough for measuring text and asking for capabilities.
    dc->surface = &dc->scratch;
    dc->baseClip = QRegion(0, 0, 1, 1);
    SelectDefaults(dc.get());
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    // The handles are copied out first, because erasing the context destroys its slots and saved
    // states.
    std::vector<HGDIOBJ> held = {dc->font, dc->pen, dc->brush, dc->bitmap, dc->palette};
    // Saved states hold their objects too; a context deleted without
    // restoring them must not keep those objects alive.
    for (const DeviceContext::State& s : dc->saved)
        held.insert(held.end(), {s.font, s.pen, s.brush, s.palette, s.bitmap});
    Contexts().erase(reinterpret_cast<std::uintptr_t>(hdc));
    for (HGDIOBJ h : held) ReleaseSelection(h);
    return TRUE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    DeviceContext::State s{dc->font,        dc->pen,    dc->brush, dc->palette,  dc->bitmap,  dc->text,
                           dc->bk,          dc->bkMode, dc->rop2,  dc->polyFill, dc->stretch, dc->brushOrg,
                           dc->viewportOrg, dc->pos,    dc->align, dc->userClip};
    // A saved state is a holder of its own, so an object stays in use while a state could still
    // bring it back, even after another was selected.
    for (HGDIOBJ h : {s.font, s.pen, s.brush, s.palette, s.bitmap}) Hold(h);
    dc->saved.push_back(s);
    // The depth after saving is the number RestoreDC takes for this state; 0 is left for failure.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || dc->saved.empty()) return FALSE;
    // A negative number counts from the newest state: with 3 saved, -1 gives index 2 and -3 gives
    // 0, while -4 wraps to a huge value and fails the test below. A positive number is the one
    // SaveDC returned, so 1 is index 0.
    size_t index = saved < 0 ? dc->saved.size() + static_cast<size_t>(saved) : static_cast<size_t>(saved - 1);
    if (saved == 0 || index >= dc->saved.size()) return FALSE;
    // Copied, because the list is cut back to before this state further down.
    DeviceContext::State s = dc->saved[index];
    // States above the one restored are dropped; they held their objects.
    for (size_t i = index; i < dc->saved.size(); ++i) {
        const DeviceContext::State& drop = dc->saved[i];
        for (HGDIOBJ h : {drop.font, drop.pen, drop.brush, drop.palette, drop.bitmap}) {
            // The holds of the restored state are not released: they pass on to the context's
            // slots.
            if (i != index) ReleaseSelection(h);
        }
    }
    dc->saved.resize(index);
    HGDIOBJ old[] = {dc->font, dc->pen, dc->brush, dc->palette, dc->bitmap};
    dc->font = s.font;
    dc->pen = s.pen;
    dc->brush = s.brush;
    dc->palette = s.palette;
    dc->bitmap = s.bitmap;
    // A memory context draws on its bitmap again; the others keep their surface.
    if (GdiObject* b = LookupGdi(dc->bitmap); b && dc->kind == kMemoryDC) {
        dc->surface = &b->image;
        dc->baseClip = QRegion(b->image.rect());
    }
    // Released after slots and surface have moved on, so the context no longer refers to these
    // objects if this was their last holder.
    for (HGDIOBJ h : old) ReleaseSelection(h);
    dc->text = s.text;
    dc->bk = s.bk;
    dc->bkMode = s.bkMode;
    dc->rop2 = s.rop2;
    dc->polyFill = s.polyFill;
    dc->stretch = s.stretch;
    dc->brushOrg = s.brushOrg;
    dc->viewportOrg = s.viewportOrg;
    dc->pos = s.pos;
    dc->align = s.align;
    dc->userClip = s.userClip;
    return TRUE;
}

namespace winsys {
namespace {

// Each saved state holding the bitmap accounts for one count in its selections; SelectObject
// subtracts these from the total.
int SavedHolds(const DeviceContext* dc, HGDIOBJ object) {
    int n = 0;
    for (const DeviceContext::State& s : dc->saved) n += s.bitmap == object ? 1 : 0;
    return n;
}

}  // namespace
}  // namespace winsys

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* o = LookupGdi(object);
    // An object already marked for deletion is not taken up again.
    if (!dc || !o || o->deletePending) return nullptr;
    if (o->type == OBJ_REGION) {
        // Selecting a region sets the clip and returns the kind of the resulting region in place
        // of a previous handle. The region itself is not held.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SelectClipRgn(hdc, object)));
    }
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
    case OBJ_FONT: slot = &dc->font; break;
    case OBJ_PEN: slot = &dc->pen; break;
    case OBJ_BRUSH: slot = &dc->brush; break;
    case OBJ_PAL: slot = &dc->palette; break;
    case OBJ_BITMAP:
        if (dc->kind != kMemoryDC) return nullptr;
        // One context at a time; the context's own saved states may hold it.
        if (!o->stock && o->selections > SavedHolds(dc, object) && dc->bitmap != object) return nullptr;
        slot = &dc->bitmap;
        break;
    default: return nullptr;
    }
    HGDIOBJ old = *slot;
    // Selecting the current object again leaves the count alone, so repeating it cannot keep the
    // object alive for ever.
    if (old == object) return old;
    *slot = object;
    ++o->selections;
    if (o->type == OBJ_BITMAP) {
        // For a bitmap the surface and its bounds change along with the slot; otherwise drawing
        // would go on into the old image.
        dc->surface = &o->image;
        dc->baseClip = QRegion(o->image.rect());
    }
    ReleaseSelection(old);
    return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return nullptr;
    switch (objectType) {
    // The handles are returned without adding a holder.
    case OBJ_FONT: return dc->font;
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_PAL: return dc->palette;
    case OBJ_BITMAP: return dc->bitmap;
    default: return nullptr;
    }
}

namespace {

// A context attribute: its value, or `failure` for a handle that is no
// context.
template <typename T>
T GetAttribute(HDC hdc, T DeviceContext::*field, T failure) {
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->*field : failure;
}

// Sets a context attribute and returns the previous value; `failure` (and no
// change) for a handle that is no context or a value the attribute refuses.
template <typename T>
T SetAttribute(HDC hdc, T DeviceContext::*field, T value, T failure, bool acceptable = true) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !acceptable) return failure;
    return std::exchange(dc->*field, value);
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    // Keeps the three colour bytes and drops the top one, where macros such as PALETTERGB put a
    // flag.
    return SetAttribute(hdc, &DeviceContext::text, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return SetAttribute(hdc, &DeviceContext::bk, color & 0xFFFFFF, CLR_INVALID);
}
int SetBkMode(HDC hdc, int mode) {
    // Both valid modes are nonzero, so a return of 0 is clearly a failure.
    return SetAttribute(hdc, &DeviceContext::bkMode, mode, 0, mode == TRANSPARENT || mode == OPAQUE);
}

BOOL GetWindowExtEx(HDC hdc, SIZE* size) {
    if (!LookupDC(hdc) || !size) return FALSE;
    *size = SIZE{1, 1};
    return TRUE;
}
BOOL GetViewportExtEx(HDC hdc, SIZE* size) { return GetWindowExtEx(hdc, size); }

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = POINT{dc->viewportOrg.x(), dc->viewportOrg.y()};
    // Takes effect with the next drawing call; a clip region already set is in device pixels and
    // does not move along.
    dc->viewportOrg = QPoint(x, y);
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !origin) return FALSE;
    *origin = POINT{dc->viewportOrg.x(), dc->viewportOrg.y()};
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        // Takes off the viewport origin alone, so device points here are counted from the client
        // area: with an origin of (10,5), (15,9) becomes (5,4).
        points[i].x -= dc->viewportOrg.x();
        points[i].y -= dc->viewportOrg.y();
    }
    return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = POINT{dc->brushOrg.x(), dc->brushOrg.y()};
    dc->brushOrg = QPoint(x, y);
    return TRUE;
}
int SetROP2(HDC hdc, int mode) {
    return SetAttribute(hdc, &DeviceContext::rop2, mode, 0, mode >= R2_BLACK && mode <= R2_WHITE);
}
int SetStretchBltMode(HDC hdc, int mode) { return SetAttribute(hdc, &DeviceContext::stretch, mode, 0); }
int GetStretchBltMode(HDC hdc) { return GetAttribute(hdc, &DeviceContext::stretch, 0); }

namespace {
int ClipKind(const DeviceContext* dc) {
    QRegion c = EffectiveClip(dc);
    if (c.isEmpty()) return NULLREGION;
    return c.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
// Without a selected clip the context's full area is the starting point, so the first intersection
// narrows that.
QRegion CurrentUserClip(const DeviceContext* dc) { return dc->userClip ? *dc->userClip : dc->baseClip; }
}  // namespace

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return RGN_ERROR;
    if (!region) {
        // A null region removes the program's clip and leaves the context's own limits.
        dc->userClip.reset();
        return ClipKind(dc);
    }
    GdiObject* o = LookupGdi(region);
    if (!o || o->type != OBJ_REGION) return RGN_ERROR;
    // A clip region is in device units, from the window's client origin.
    dc->userClip = o->region.translated(dc->windowOrigin);
    return ClipKind(dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return RGN_ERROR;
    // The rectangle is in logical units, unlike the region in SelectClipRgn, and is moved by the
    // full origin. Repeated calls can only narrow the clip.
    dc->userClip = CurrentUserClip(dc) & QRegion(QtRect(left, top, right, bottom).translated(dc->Origin()));
    return ClipKind(dc);
}

int GetClipBox(HDC hdc, RECT* r) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !r) return RGN_ERROR;
    // Given back in logical units, so the box can be compared directly with what is about to be
    // drawn.
    const QRect box = EffectiveClip(dc).boundingRect().translated(-dc->Origin());
    *r = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return ClipKind(dc);
}

namespace {
int g_displayBits = 32;
}  // namespace

// Zero or a negative number puts the usual 32 back.
void SetDisplayBitsPerPixelForTest(int bits) { g_displayBits = bits > 0 ? bits : 32; }

int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    // A context with a printer answers from the printer's values and not the screen's.
    if (dc->printer) return PrinterDeviceCaps(*dc->printer, index);
    const bool mono = IsMonoSurface(dc);
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    // Pixels to millimetres at the 96 dots per inch reported below, with 25.4 mm to the inch, in
    // whole numbers: 1920 pixels give 1920 * 254 / 960 = 508.
    case HORZSIZE: return GetSystemMetrics(SM_CXSCREEN) * 254 / 960;
    case VERTSIZE: return GetSystemMetrics(SM_CYSCREEN) * 254 / 960;
    case BITSPIXEL: return mono ? 1 : g_displayBits;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    default: return 0;
    }
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = POINT{dc->pos.x(), dc->pos.y()};
    dc->pos = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    QPainter p;
    if (BeginDraw(dc, p)) {
        ApplyRop2(dc, p);
        DrawLineExcludingEnd(dc, p, dc->pos, QPoint(x, y));
        EndDraw(dc, p);
    }
    // The position moves even if nothing could be drawn, so the following line starts in the right
    // place.
    dc->pos = QPoint(x, y);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !points || count < 2) return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    ApplyRop2(dc, p);
    QBrush brush;
    // Filling and outlining are separate passes, because the fill mode applies to the inside alone
    // and either the brush or the pen may be null.
    if (MakeQBrush(dc, dc->brush, &brush)) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(poly, dc->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }
    QPen pen;
    if (MakeQPen(dc, &pen)) {
        pen.setColor(PenColorForRop(dc, pen.color()));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly);
    }
    EndDraw(dc, p);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    // Corners may come in any order.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    ApplyRop2(dc, p);
    QPen pen;
    bool hasPen = MakeQPen(dc, &pen);
    QBrush brush;
    if (MakeQBrush(dc, dc->brush, &brush)) {
        // Without a pen the filled area is one pixel smaller each way.
        QRect fill = hasPen ? QtRect(left, top, right, bottom) : QtRect(left, top, right - 1, bottom - 1);
        p.fillRect(fill, brush);
    }
    if (hasPen && right - left >= 1 && bottom - top >= 1) {
        pen.setColor(PenColorForRop(dc, pen.color()));
        int w = PenWidth(dc);
        if (w == 1) {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Qt draws an outline one pixel beyond the size given, so the size is reduced: from 0
            // to 10 the lines run along pixels 0 and 9.
            p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        } else {
            QBrush pb(pen.color());
            // A wider pen becomes four bands inside the rectangle. A Qt pen would be centred on
            // the edge and reach outside.
            p.fillRect(QtRect(left, top, right, top + w), pb);
            p.fillRect(QtRect(left, bottom - w, right, bottom), pb);
            p.fillRect(QtRect(left, top, left + w, bottom), pb);
            p.fillRect(QtRect(right - w, top, right, bottom), pb);
        }
    }
    EndDraw(dc, p);
    return TRUE;
}

namespace {

// A curved closed figure: filled with the selected brush and outlined with
// the selected pen. (The mix mode is not applied: the painter would fill and
// outline the edge pixels twice, which an inverting mix would undo.)
template <typename DrawFigure>
BOOL DrawFilledFigure(HDC hdc, DrawFigure draw) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    QBrush brush;
    // A null brush or pen is replaced by one that draws nothing, so a figure may have just a
    // filling or just an outline.
    p.setBrush(MakeQBrush(dc, dc->brush, &brush) ? brush : QBrush());
    QPen pen;
    p.setPen(MakeQPen(dc, &pen) ? pen : QPen(Qt::NoPen));
    draw(p);
    EndDraw(dc, p);
    return TRUE;
}

}  // namespace

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return DrawFilledFigure(hdc,
                            [&](QPainter& p) { p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1)); });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    return DrawFilledFigure(hdc, [&](QPainter& p) {
        // Width and height are those of the whole corner ellipse, while Qt wants its radii: 10
        // becomes 5.
        p.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), width / 2.0, height / 2.0);
    });
}

int FillRect(HDC hdc, const RECT* r, HBRUSH brush) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !r) return 0;
    QBrush b;
    if (!MakeQBrush(dc, brush, &b)) return 0;
    // An empty rectangle counts as done, but a bad brush has been reported before it gets this
    // far.
    if (r->right <= r->left || r->bottom <= r->top) return 1;
    QPainter p;
    if (!BeginDraw(dc, p)) return 0;
    p.fillRect(QtRect(r->left, r->top, r->right, r->bottom), b);
    EndDraw(dc, p);
    return 1;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !r) return 0;
    QBrush b;
    if (!MakeQBrush(dc, brush, &b)) return 0;
    if (r->right <= r->left || r->bottom <= r->top) return 1;
    QPainter p;
    if (!BeginDraw(dc, p)) return 0;
    // The frame is one pixel wide whatever pen is selected and lies wholly inside the rectangle.
    p.fillRect(QtRect(r->left, r->top, r->right, r->top + 1), b);
    p.fillRect(QtRect(r->left, r->bottom - 1, r->right, r->bottom), b);
    p.fillRect(QtRect(r->left, r->top, r->left + 1, r->bottom), b);
    p.fillRect(QtRect(r->right - 1, r->top, r->right, r->bottom), b);
    EndDraw(dc, p);
    return 1;
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !r || r->right <= r->left || r->bottom <= r->top) return FALSE;
    QRect outer = QtRect(r->left, r->top, r->right, r->bottom);
    // Everything in the inner rectangle is skipped below, which leaves a frame one pixel wide.
    QRect inner = outer.adjusted(1, 1, -1, -1);
    QPoint o = dc->Origin();
    ForEachPixel(dc, DrawableClip(dc), outer, [&](int x, int y, QRgb& px) {
        if (inner.contains(QPoint(x, y) - o)) return;
        // Every other pixel, counted along the frame, as a dotted line.
        if (((x - o.x()) + (y - o.y())) % 2 == 0) px = 0xFF000000u | (~px & 0xFFFFFF);
    });
    SurfaceTouched(dc);
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* o = LookupGdi(region);
    if (!dc || !o || o->type != OBJ_REGION) return FALSE;
    QBrush b;
    if (!MakeQBrush(dc, brush, &b)) return FALSE;
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    // The region is read in logical units here, since the painter is already moved to the origin.
    for (const QRect& r : o->region) p.fillRect(r, b);
    EndDraw(dc, p);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return CLR_INVALID;
    QRgb value = ToQColor(color).rgb();
    if (IsMonoSurface(dc)) value = qGray(value) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
    const QPoint at = QPoint(x, y) + dc->Origin();
    // A point outside the clip is not an error of the handle, but it reports CLR_INVALID just the
    // same.
    if (dc->rop2 == R2_NOP || !InEffectiveClip(dc, at)) return CLR_INVALID;
    reinterpret_cast<QRgb*>(dc->surface->scanLine(at.y()))[at.x()] = value;
    SurfaceTouched(dc);
    // The colour actually stored, which on a monochrome surface is black or white.
    return FromQRgb(value);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return CLR_INVALID;
    const QPoint at = QPoint(x, y) + dc->Origin();
    if (!InEffectiveClip(dc, at)) return CLR_INVALID;
    return FromQRgb(reinterpret_cast<const QRgb*>(dc->surface->constScanLine(at.y()))[at.x()]);
}

BOOL DrawEdge(HDC hdc, RECT* r, UINT edge, UINT flags) {
    if (!LookupDC(hdc) || !r) return FALSE;
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), hilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    RECT inside = *r;
    // One ring of lines; only the sides drawn move inwards, so a lone top
    // edge keeps its full width in the inner ring too.
    auto ring = [&](COLORREF topLeft, COLORREF bottomRight) {
        // Sides are drawn left, top, right, bottom, and later ones win, so the top right and
        // bottom left corner pixels get the lower colour.
        HBRUSH tl = CreateSolidBrush(topLeft), br = CreateSolidBrush(bottomRight);
        RECT e;
        if (flags & BF_LEFT) {
            e = RECT{inside.left, inside.top, inside.left + 1, inside.bottom};
            FillRect(hdc, &e, tl);
        }
        if (flags & BF_TOP) {
            e = RECT{inside.left, inside.top, inside.right, inside.top + 1};
            FillRect(hdc, &e, tl);
        }
        if (flags & BF_RIGHT) {
            e = RECT{inside.right - 1, inside.top, inside.right, inside.bottom};
            FillRect(hdc, &e, br);
        }
        if (flags & BF_BOTTOM) {
            e = RECT{inside.left, inside.bottom - 1, inside.right, inside.bottom};
            FillRect(hdc, &e, br);
        }
        DeleteObject(tl);
        DeleteObject(br);
        if (flags & BF_LEFT) ++inside.left;
        if (flags & BF_TOP) ++inside.top;
        if (flags & BF_RIGHT) --inside.right;
        if (flags & BF_BOTTOM) --inside.bottom;
    };
    const bool soft = flags & BF_SOFT;
    const bool outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const bool inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (flags & BF_FLAT) {
        if (outer) ring(shadow, shadow);
        if (inner) ring(face, face);
    } else {
        // The outer ring comes first and moves the rectangle in, and the inner ring follows inside
        // it. EDGE_SUNKEN on 0 to 20 draws shadow with highlight, then dark with light, and leaves
        // 2 to 18 free.
        if (edge & BDR_RAISEDOUTER)
            ring(soft ? hilite : light, dark);
        else if (edge & BDR_SUNKENOUTER)
            ring(soft ? dark : shadow, hilite);
        if (edge & BDR_RAISEDINNER)
            ring(soft ? light : hilite, shadow);
        else if (edge & BDR_SUNKENINNER)
            ring(soft ? shadow : dark, light);
    }
    if ((flags & BF_MIDDLE) && inside.right > inside.left && inside.bottom > inside.top) {
        HBRUSH middle = CreateSolidBrush(face);
        FillRect(hdc, &inside, middle);
        DeleteObject(middle);
    }
    // The caller's rectangle is changed with BF_ADJUST alone; it then holds the area left inside
    // the edges.
    if (flags & BF_ADJUST) *r = inside;
    return TRUE;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* o = LookupGdi(palette);
    if (!dc || !o || o->type != OBJ_PAL) return nullptr;
    HGDIOBJ old = dc->palette;
    if (old == palette) return old;
    dc->palette = palette;
    // The new palette is held before the old one is released, as in SelectObject.
    ++o->selections;
    ReleaseSelection(old);
    return old;
}

// No palette entries are ever mapped, so a valid context reports 0 changes.
UINT RealizePalette(HDC hdc) { return LookupDC(hdc) ? 0 : static_cast<UINT>(-1); }

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return CLR_INVALID;
    color &= 0xFFFFFF;
    // Uses the threshold of EndDraw and SetPixel, so the answer is the colour that drawing would
    // leave there.
    if (IsMonoSurface(dc)) return qGray(ToQColor(color).rgb()) >= 128 ? RGB(255, 255, 255) : 0;
    return color;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    QImage* image = LookupIconImage(icon);
    if (!image) return FALSE;
    return DrawIconEx(hdc, x, y, icon, image->width(), image->height(), 0, nullptr, DI_NORMAL);
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    DeviceContext* dc = LookupDC(hdc);
    QImage* image = LookupIconImage(icon);
    if (!dc || !image) return FALSE;
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    // A size of 0 or less means the icon's own.
    if (width <= 0) width = image->width();
    if (height <= 0) height = image->height();
    // At its own size the image is drawn unscaled.
    if (width == image->width() && height == image->height()) {
        p.drawImage(x, y, *image);
    } else {
        p.drawImage(QRect(x, y, width, height), *image);
    }
    EndDraw(dc, p);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !tm) return FALSE;
    QFont f = FontOf(dc);
    QFontMetrics m(f);
    GdiObject* o = LookupGdi(dc->font);
    *tm = TEXTMETRIC{};
    tm->tmAscent = m.ascent();
    tm->tmDescent = m.descent();
    // Leading between lines is not part of the height; ControlTextHeight hands this value on as
    // the height of a list row.
    tm->tmHeight = m.ascent() + m.descent();
    tm->tmInternalLeading = std::max(0, tm->tmHeight - f.pixelSize());
    tm->tmExternalLeading = std::max(0, m.leading());
    tm->tmAveCharWidth = m.averageCharWidth();
    tm->tmMaxCharWidth = m.maxWidth();
    // A font created without a weight reports the normal one.
    tm->tmWeight = o && o->logFont.lfWeight ? o->logFont.lfWeight : FW_NORMAL;
    tm->tmItalic = f.italic();
    tm->tmUnderlined = f.underline();
    tm->tmStruckOut = f.strikeOut();
    tm->tmPitchAndFamily = o ? o->logFont.lfPitchAndFamily : 0;
    return TRUE;
}

int GetTextFace(HDC hdc, int size, char* out) {
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* o = dc ? LookupGdi(dc->font) : nullptr;
    if (!o || !out || size <= 0) return 0;
    // Leaves room for the NUL and cuts a longer name: Tahoma in a buffer of 5 becomes Taho and
    // returns 4. The name's own length is bounded, as it may fill its array.
    int n =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(size - 1), strnlen(o->logFont.lfFaceName, LF_FACESIZE)));
    std::memcpy(out, o->logFont.lfFaceName, static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !size) return FALSE;
    QFontMetrics m(FontOf(dc));
    *size = SIZE{m.horizontalAdvance(TextOf(text, length)), m.ascent() + m.descent()};
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* r, const char* text, int length, const int*) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    QString s = TextOf(text, length);
    QFont f = FontOf(dc);
    QFontMetrics m(f);
    int width = m.horizontalAdvance(s);
    int left = x;
    // TA_CENTER includes the bit of TA_RIGHT, so it is compared whole and first. For x 100 and a
    // width of 40, centring starts at 80 and right alignment at 60.
    if ((dc->align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (dc->align & TA_RIGHT)
        left = x - width;
    int top = y;
    // TA_BASELINE likewise includes the bit of TA_BOTTOM. With y 50, ascent 12 and descent 3 the
    // top is 38 for the baseline and 35 for the bottom.
    if ((dc->align & TA_BASELINE) == TA_BASELINE)
        top = y - m.ascent();
    else if (dc->align & TA_BOTTOM)
        top = y - (m.ascent() + m.descent());
    QPainter p;
    if (!BeginDraw(dc, p)) return FALSE;
    // Narrows the clip set by BeginDraw instead of replacing it, so text cannot leave the
    // context's area.
    if (r && (options & ETO_CLIPPED)) p.setClipRect(QtRect(r->left, r->top, r->right, r->bottom), Qt::IntersectClip);
    if (r && (options & ETO_OPAQUE)) p.fillRect(QtRect(r->left, r->top, r->right, r->bottom), ToQColor(dc->bk));
    // Fills just the box of the text, whereas ETO_OPAQUE above fills the given rectangle whatever
    // the background mode. Both have to come before the text.
    if (dc->bkMode == OPAQUE) p.fillRect(QRect(left, top, width, m.ascent() + m.descent()), ToQColor(dc->bk));
    p.setFont(f);
    p.setPen(ToQColor(dc->text));
    // Qt places text by its baseline, hence the ascent added to the top.
    p.drawText(QPoint(left, top + m.ascent()), s);
    // Gets the same baseline point as the drawn text, while the painter is still active.
    RecordPrinterText(dc, p, QPoint(left, top + m.ascent()), s, f, m.ascent());
    EndDraw(dc, p);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int length) {
    return ExtTextOut(hdc, x, y, 0, nullptr, text, length, nullptr);
}
