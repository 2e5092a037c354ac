#include "toolkit/controls/bitmap_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "toolkit/controls/selected_object.h"

bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm;
    if (!bitmap || GetObject(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return true;
}

namespace {

enum class EtchedContent { kText, kIcon, kBitmap };

// The bitmap's pixels as colours, row by row (width x height; black where it
// holds fewer).
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height) {
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    BITMAP bm;
    if (GetObject(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return pixels;
    std::vector<unsigned char> bits(static_cast<std::size_t>(bm.bmWidthBytes) * static_cast<std::size_t>(bm.bmHeight));
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    const int rows = std::min(height, static_cast<int>(bm.bmHeight));
    const int columns = std::min(width, static_cast<int>(bm.bmWidth));
    for (int y = 0; y < rows; ++y) {
        const unsigned char* row = &bits[static_cast<std::size_t>(y) * bm.bmWidthBytes];
        COLORREF* out = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < columns; ++x) {
            if (bm.bmBitsPixel == 1) {
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
            } else {
                const unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
                out[x] = RGB(p[2], p[1], p[0]);
            }
        }
    }
    return pixels;
}

void FillRegionWith(HDC hdc, HRGN region, COLORREF color) {
    const CDrawingObject brush(CreateSolidBrush(color));
    if (brush.Get()) FillRgn(hdc, region, brush);
}

// The text (in the target's font) or icon drawn alone on the background
// colour, width x height pixels read whole; empty when no surface could be
// made. Only the content's own pixels are then etched: whatever the target
// already shows there (a white page under a transparent label, a picture)
// is not content.
std::vector<COLORREF> DrawnContentPixels(HDC hdc, EtchedContent kind, const char* text, int length, HICON icon, int cut,
                                         int width, int height, UINT format, COLORREF background) {
    HDC mem = CreateCompatibleDC(hdc);
    if (!mem) return {};
    std::vector<COLORREF> pixels;
    if (const CDrawingObject surface(CreateCompatibleBitmap(hdc, width, height)); surface.Get()) {
        CSelectedObject selected(mem, surface);
        if (const CDrawingObject fill(CreateSolidBrush(background)); fill.Get()) {
            RECT all{0, 0, width, height};
            FillRect(mem, &all, fill);
        }
        if (kind == EtchedContent::kText) {
            CSelectedObject font(mem, GetCurrentObject(hdc, OBJ_FONT));
            SetBkMode(mem, TRANSPARENT);
            SetTextColor(mem, RGB(0, 0, 0));
            RECT inside{-cut, 0, width, height};
            DrawText(mem, text, length, &inside, format);
        } else if (icon) {
            DrawIcon(mem, -cut, 0, icon);
        }
        pixels = BitmapPixels(surface, width, height);
    }
    DeleteDC(mem);
    return pixels;
}

// Draws the content on a copy of the target's pixels, then paints its pixels
// (those that are neither the background nor the shadow colour) etched.
void DrawEtched(HDC hdc, EtchedContent kind, const char* text, int length, HICON icon, RECT r, UINT format,
                COLORREF background, COLORREF highlight, COLORREF shadow) {
    int cut = 0;
    if (r.left < 0) {
        cut = -r.left;
        r.left = 0;
    }
    const int width = r.right - r.left;
    const int height = r.top >= 0 ? r.bottom - r.top : r.bottom;
    if (width <= 0 || height <= 0) return;
    // The drawn picture is read whole and its content pixels become one
    // region of runs along the rows, filled in each colour: a pixel at a time
    // the picture would cost a context look-up and a clip for each.
    const std::vector<COLORREF> pixels =
        DrawnContentPixels(hdc, kind, text, length, icon, cut, width, height, format, background);
    if (pixels.empty()) return;
    std::vector<RECT> runs;
    for (int y = 0; y < height; ++y) {
        const COLORREF* row = &pixels[static_cast<std::size_t>(y) * width];
        const auto isContent = [&](int x) {
            const COLORREF c = row[x] & 0xFFFFFF;
            return c != (background & 0xFFFFFF) && c != (shadow & 0xFFFFFF);
        };
        for (int x = 0; x < width;) {
            if (!isContent(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && isContent(x)) ++x;
            runs.push_back(RECT{r.left + start, r.top + y, r.left + x, r.top + y + 1});
        }
    }
    if (runs.empty()) return;
    const CDrawingObject content(CreateRectListRgn(runs.data(), static_cast<int>(runs.size())));
    if (!content.Get()) return;
    OffsetRgn(content, 1, 1);
    FillRegionWith(hdc, content, highlight);
    OffsetRgn(content, -1, -1);
    FillRegionWith(hdc, content, shadow);
}

// Draws the bitmap (bw x bh) into r as the fit flags say, through the memory
// context mem.
void BlitFitted(HDC hdc, const RECT& r, HDC mem, HBITMAP bitmap, int bw, int bh, UINT flags) {
    CSelectedObject selected(mem, bitmap);
    const int rw = r.right - r.left;
    const int rh = r.bottom - r.top;
    if (flags & kFitFill) {
        if (bw < rw || bh < rh) {
            StretchBlt(hdc, r.left, r.top, rw, rh, mem, 0, 0, bw, bh, SRCCOPY);
        } else {
            BitBlt(hdc, r.left, r.top, rw, rh, mem, 0, 0, SRCCOPY);
        }
    } else if (flags & kFitStretch) {
        StretchBlt(hdc, r.left, r.top, rw, rh, mem, 0, 0, bw, bh, SRCCOPY);
    } else if (flags & kFitTile) {
        for (int y = r.top; y < r.bottom && bh > 0; y += bh) {
            for (int x = r.left; x < r.right && bw > 0; x += bw) {
                BitBlt(hdc, x, y, std::min(bw, static_cast<int>(r.right) - x),
                       std::min(bh, static_cast<int>(r.bottom) - y), mem, 0, 0, SRCCOPY);
            }
        }
    } else {
        int y = 0;
        if (flags & kFitTop) y = r.top;
        if (flags & kFitBottom) y = r.bottom - bh;
        if (flags & kFitVCenter) y = (r.top + r.bottom) / 2 - bh / 2;
        int x = 0;
        if (flags & kFitLeft) x = r.left;
        if (flags & kFitRight) x = r.right - bw;
        if (flags & kFitHCenter) x = (r.left + r.right) / 2 - bw / 2;
        BitBlt(hdc, x, y, bw, bh, mem, 0, 0, SRCCOPY);
    }
}

}  // namespace

void DrawBitmapFitted(HBITMAP bitmap, HDC hdc, const RECT& r, UINT flags) {
    int bw = 0, bh = 0;
    if (!hdc || !BitmapSize(bitmap, &bw, &bh)) return;
    HDC mem = CreateCompatibleDC(hdc);
    if (!mem) return;
    BlitFitted(hdc, r, mem, bitmap, bw, bh, flags);
    DeleteDC(mem);
}

BOOL BlitBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int srcX, int srcY, int width, int height, HPALETTE palette) {
    int bw = 0, bh = 0;
    if (!hdc || !BitmapSize(bitmap, &bw, &bh)) return FALSE;
    if (width == 0) width = bw;
    if (height == 0) height = bh;
    HDC mem = CreateCompatibleDC(hdc);
    if (!mem) return TRUE;
    CPaletteSelection selection(hdc, palette, TRUE);
    {
        CSelectedObject selected(mem, bitmap);
        BitBlt(hdc, x, y, width, height, mem, srcX, srcY, SRCCOPY);
    }
    DeleteDC(mem);
    return TRUE;
}

void DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int srcX, int srcY, int width, int height, int destX, int destY) {
    int bw = 0, bh = 0;
    if (!hdc || !BitmapSize(bitmap, &bw, &bh) || width <= 0 || height <= 0) return;
    HDC src = CreateCompatibleDC(hdc);
    HDC back = CreateCompatibleDC(hdc);
    const CDrawingObject backBits(CreateCompatibleBitmap(hdc, width, height));
    if (src && back && backBits.Get()) {
        CSelectedObject selectedSrc(src, bitmap);
        CSelectedObject selectedBack(back, backBits);
        const COLORREF transparent = GetPixel(src, 0, 0) & 0xFFFFFF;
        BitBlt(back, 0, 0, width, height, hdc, destX, destY, SRCCOPY);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF c = GetPixel(src, srcX + x, srcY + y);
                if (c != CLR_INVALID && (c & 0xFFFFFF) != transparent) SetPixel(back, x, y, c);
            }
        }
        BitBlt(hdc, destX, destY, width, height, back, 0, 0, SRCCOPY);
    }
    if (back) DeleteDC(back);
    if (src) DeleteDC(src);
}

void DrawTextInRect(HDC hdc, const char* text, int length, const RECT& r, UINT format, COLORREF background,
                    COLORREF highlight, COLORREF shadow) {
    if (!hdc || !text) return;
    DrawEtched(hdc, EtchedContent::kText, text, length, nullptr, r, format, background, highlight, shadow);
}

void DrawIconEtched(HDC hdc, int x, int y, HICON icon, int rightLimit, int bottomLimit, COLORREF background,
                    COLORREF highlight, COLORREF shadow) {
    if (!hdc || !icon) return;
    RECT box{x, y, std::min(x + 32, rightLimit), std::min(y + 32, bottomLimit)};
    DrawEtched(hdc, EtchedContent::kIcon, nullptr, 0, icon, box, 0, background, highlight, shadow);
}

bool ZoomStepDrawn(int step) { return step % (step / 10 + 1) == 0; }

RECT ZoomStepRect(const RECT& from, const RECT& to, int step) {
    constexpr double kSteps = 50;
    // Each step is placed from the start, so no rounding error adds up over the steps.
    const auto along = [&](LONG a, LONG b) { return a + (b - a) * step / kSteps; };
    const double left = along(from.left, to.left);
    const double top = along(from.top, to.top);
    const double width = along(from.right - from.left, to.right - to.left);
    const double height = along(from.bottom - from.top, to.bottom - to.top);
    const auto l = static_cast<LONG>(left);
    const auto t = static_cast<LONG>(top);
    return RECT{l, t, l + static_cast<LONG>(width), t + static_cast<LONG>(height)};
}

void DrawZoomSteps(HDC hdc, const RECT& from, const RECT& to) {
    for (int i = 0; i < 50; ++i) {
        if (!ZoomStepDrawn(i)) continue;
        const RECT r = ZoomStepRect(from, to, i);
        DrawFocusRect(hdc, &r);
    }
}

void ZoomRectAnimation(const RECT& from, const RECT& to) {
    HDC hdc = GetDC(nullptr);
    if (!hdc) return;
    DrawZoomSteps(hdc, from, to);
    DrawZoomSteps(hdc, from, to);
    ReleaseDC(nullptr, hdc);
}
