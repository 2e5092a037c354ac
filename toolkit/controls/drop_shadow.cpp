/*
 * Paints a flat shadow right of and below a rectangle or a notched ribbon. DrawDropShadow turns a
 * window into a rectangle and a device context, its own or its parent's, and passes them with a
 * filled DropShadowSpec to DrawDropShadowOn, which does the painting. Plain shapes are built from
 * one-pixel strips, the ribbon from GDI regions. Nothing is remembered between calls, so the
 * shadow has to be drawn again after whatever it lies on repaints.
 */
#include "toolkit/controls/drop_shadow.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/draw_3d.h"

namespace {

// The notched ribbon's shadow is the ribbon moved by the shadow size less the
// ribbon itself, so it fills the notch and runs on past the right edge.
void DrawNotchedShadow(HDC hdc, const RECT& r, const DropShadowSpec& spec, bool fillCorners) {
    POINT points[6];
    const int n = NotchedRibbonPoints(r.left, r.top, r.right, r.bottom, points);
    HRGN ribbon = CreatePolygonRgn(points, n, ALTERNATE);
    HRGN moved = CreatePolygonRgn(points, n, ALTERNATE);
    HRGN area = CreateRectRgn(r.left, r.top, r.right + spec.width, r.bottom + spec.height);
    // CombineRgn needs a destination region that already exists, so an empty one is made here and
    // reused for each result.
    HRGN band = CreateRectRgn(0, 0, 0, 0);
    HBRUSH shadow = CreateSolidBrush(spec.shadow);
    HBRUSH background = CreateSolidBrush(spec.background);
    // If one of the six objects could not be made nothing is drawn; the loop at the end still
    // deletes those that were.
    if (ribbon && moved && area && band && shadow && background) {
        if (fillCorners) {
            CombineRgn(band, area, ribbon, RGN_DIFF);
            FillRgn(hdc, band, background);
        }
        OffsetRgn(moved, spec.width, spec.height);
        CombineRgn(band, moved, ribbon, RGN_DIFF);
        HRGN below =
            CreateRectRgn(r.left, r.top + spec.topInset + spec.height, r.right + spec.width, r.bottom + spec.height);
        if (below) {
            CombineRgn(band, band, below, RGN_AND);
            FillRgn(hdc, band, shadow);
            DeleteObject(below);
        }
    }
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(ribbon), static_cast<HGDIOBJ>(moved), static_cast<HGDIOBJ>(area),
                      static_cast<HGDIOBJ>(band), static_cast<HGDIOBJ>(shadow), static_cast<HGDIOBJ>(background)}) {
        if (o) DeleteObject(o);
    }
}

}  // namespace

void DrawDropShadowOn(HDC hdc, const RECT& r, const DropShadowSpec& spec, bool fillCorners) {
    if (!hdc) return;
    SetBrushOrgEx(hdc, 0, 0, nullptr);
    if (spec.notched) {
        DrawNotchedShadow(hdc, r, spec, fillCorners);
        return;
    }
    // Right part: column i reaches min(i + 1, height) rows below the bottom.
    for (int i = 0; i < spec.width; ++i) {
        // With width and height 2, column 0 ends one row below the bottom and column 1 two rows
        // below; the rows drawn next add the one corner pixel still missing, so the 2 x 2 corner
        // is full.
        RECT column{r.right + i, r.top + spec.topInset, r.right + i + 1, r.bottom + std::min(i + 1, spec.height)};
        FillSolid(hdc, column, spec.shadow);
    }
    // Bottom part: row j reaches min(j + 1, width) columns past the right edge.
    for (int j = 0; j < spec.height; ++j) {
        RECT row{r.left + spec.bottomInset + spec.width, r.bottom + j, r.right + std::min(j + 1, spec.width),
                 r.bottom + j + 1};
        FillSolid(hdc, row, spec.shadow);
    }
    if (fillCorners) {
        // Painted after the strips: with a topInset of 0 the columns start at the top edge, and
        // only this later fill clears the corner there.
        FillSolid(hdc, RECT{r.left, r.bottom, r.left + spec.width, r.bottom + spec.height}, spec.background);
        FillSolid(hdc, RECT{r.right, r.top, r.right + spec.width, r.top + spec.height}, spec.background);
    }
}

void DrawDropShadow(HWND hwnd, COLORREF shadow, int bottomInset, int topInset, int width, int height, BOOL inside,
                    COLORREF background, BOOL notched) {
    if (!IsWindowVisible(hwnd)) return;
    DropShadowSpec spec{shadow, bottomInset, topInset, width, height, background, notched != 0};
    if (inside) {
        RECT r;
        GetClientRect(hwnd, &r);
        r.right -= width;
        r.bottom -= height;
        HDC hdc = GetDC(hwnd);
        DrawDropShadowOn(hdc, r, spec, true);
        if (hdc) ReleaseDC(hwnd, hdc);
        return;
    }
    // For a window without WS_CHILD, GetParent can return its owner, so the style is tested first.
    HWND parent = (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
    HWND target = parent ? parent : hwnd;
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, target, corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    HDC hdc = GetDC(target);
    // No corners are filled here, so the parent's own pixels stay visible in them and
    // spec.background is not used.
    DrawDropShadowOn(hdc, r, spec, false);
    if (hdc) ReleaseDC(target, hdc);
}
