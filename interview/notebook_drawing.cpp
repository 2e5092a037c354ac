#include "interview/notebook_drawing.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"

void DrawPolyline(HDC hdc, const POINT* points, int count, COLORREF colour) {
    CSelectedPen pen(hdc, colour);
    MoveToEx(hdc, points[0].x, points[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
}

void FillPolygon(HDC hdc, const POINT* points, int count, TextureDraw texture, COLORREF otherwise) {
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    const CDrawingObject region(CreatePolygonRgn(points, count, WINDING));
    if (!region.Get()) return;
    const int saved = SaveDC(hdc);
    SelectClipRgn(hdc, region);
    const RECT area{bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
    if (!texture || !texture(hdc, area)) FillSolid(hdc, area, otherwise);
    RestoreDC(hdc, saved);
}

void DrawCaption(HDC hdc, const std::string& text, RECT r, int font, COLORREF colour, UINT format) {
    CSelectedObject selected(hdc, GetToolkitFont(font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colour);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | format);
}

void DrawNotebookFrame(HDC hdc, const RECT& frame, HBITMAP texture) {
    constexpr int kCut = 6;
    constexpr int kIndent = 3;
    const int l = frame.left + kIndent, t = frame.top, r = frame.right - 1, b = frame.bottom - 1;
    const POINT hexagon[] = {{l, t}, {r - kCut, t}, {r, t + kCut}, {r, b - kCut}, {r - kCut, b}, {l, b}};
    TextureDraw tiled;
    if (texture) {
        tiled = [texture](HDC dc, const RECT& area) {
            DrawBitmapFitted(texture, dc, area, kFitTile);
            return TRUE;
        };
    }
    FillPolygon(hdc, hexagon, 6, tiled, kNotebookGrey);
    const POINT closed[] = {hexagon[0], hexagon[1], hexagon[2], hexagon[3], hexagon[4], hexagon[5], hexagon[0]};
    DrawPolyline(hdc, closed, 7, kNotebookBlack);
    const POINT light[] = {{l + 1, b - 1}, {l + 1, t + 1}, {r - kCut, t + 1}};
    DrawPolyline(hdc, light, 3, kNotebookWhite);
    const POINT dark[] = {{r - 1, t + kCut}, {r - 1, b - kCut}, {r - kCut, b - 1}, {l + 1, b - 1}};
    DrawPolyline(hdc, dark, 4, kNotebookDark);
}

void DrawBinderRings(HDC hdc, HBITMAP ring, int frameTop, int frameBottom, int margin, int holeLeft) {
    constexpr COLORREF kHole = RGB(128, 128, 128);
    int w = 0, h = 0;
    if (!ring || !BitmapSize(ring, &w, &h)) return;
    const int pitch = 2 * h + 14;
    const int span = (frameBottom - frameTop) - 2 * margin + 9;
    int spare = span % pitch;
    int top = frameTop + margin;
    for (int i = 0; i < span / pitch; ++i) {
        FillSolid(hdc, RECT{holeLeft, top, holeLeft + kRingHoleWidth, top + 2 * h + 5}, kHole);
        const int x = holeLeft + kRingHoleWidth - w;
        DrawTransparentBitmap(hdc, ring, 0, 0, w, h, x, top + 2);
        DrawTransparentBitmap(hdc, ring, 0, 0, w, h, x, top + h + 3);
        top += pitch;
        if (spare > 0) {
            ++top;
            --spare;
        }
    }
}
