/*
 * Draws filled boxes, one-pixel edges, lines and a notched ribbon onto a device context. The edge
 * functions come down to boxes filled by FillSolid, whose test for an empty rectangle covers them
 * too. Draw3DControlFrame uses them to paint a frame around a child control on its parent's
 * context, partly outside the control, and InvalidateAroundWindow marks the same grown area for
 * repainting.
 */
#include "toolkit/controls/draw_3d.h"

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_globals.h"

void FillSolid(HDC hdc, const RECT& r, COLORREF color) {
    // A rectangle one pixel wide makes DrawTopLeftEdge ask for a box of width 0, which ends here.
    if (r.right <= r.left || r.bottom <= r.top) return;
    const CDrawingObject brush(CreateSolidBrush(color));
    if (!brush.Get()) return;
    FillRect(hdc, &r, brush);
}

namespace {

void FillBox(HDC hdc, int x, int y, int cx, int cy, COLORREF color) {
    RECT r{x, y, x + cx, y + cy};
    FillSolid(hdc, r, color);
}

}  // namespace

void DrawTopLeftEdge(HDC hdc, const RECT& r, COLORREF color) {
    const int cx = r.right - r.left;
    const int cy = r.bottom - r.top;
    // Both boxes stop one pixel short, leaving the top-right and bottom-left corners to the
    // bottom-right colour.
    FillBox(hdc, r.left, r.top, cx - 1, 1, color);
    FillBox(hdc, r.left, r.top, 1, cy - 1, color);
}

void DrawBottomRightEdge(HDC hdc, const RECT& r, COLORREF color) {
    const int cx = r.right - r.left;
    const int cy = r.bottom - r.top;
    FillBox(hdc, r.right - 1, r.top, 1, cy, color);
    FillBox(hdc, r.left, r.bottom - 1, cx, 1, color);
}

void Draw3DRect(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    DrawTopLeftEdge(hdc, r, topLeft);
    DrawBottomRightEdge(hdc, r, bottomRight);
}

void DrawLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color) {
    const CSelectedPen pen(hdc, color);
    if (!pen.Selected()) return;
    MoveToEx(hdc, x1, y1, nullptr);
    // LineTo leaves out the end point (x2, y2).
    LineTo(hdc, x2, y2);
}

void FillBottomBands(HDC hdc, const RECT& r, COLORREF colorA, COLORREF colorB, int heightA, int heightB) {
    RECT band = r;
    band.top = r.bottom - heightA - heightB;
    FillSolid(hdc, band, colorA);
    // With bottom 100 and heights 2 and 3, rows 95 to 99 took colorA and rows 97 to 99 are now
    // painted over, so colorA remains in 95 and 96.
    band.top = r.bottom - heightB;
    FillSolid(hdc, band, colorB);
}

int NotchedRibbonPoints(int left, int top, int right, int bottom, POINT out[6]) {
    const int d = (bottom - top) / 2;
    int n = 0;
    out[n++] = {left, top};
    out[n++] = {right - 1, top};
    // An odd height has one middle row and a single notch tip; an even one has two middle rows and
    // needs two points. For top 0, right 50 and bottom 10, d is 5 and they are (45, 4) and (45,
    // 5); for bottom 11 the tip is (44, 5).
    if ((bottom - top) % 2 != 0) {
        out[n++] = {right - d - 1, top + d};
    } else {
        out[n++] = {right - d, top + d - 1};
        out[n++] = {right - d, top + d};
    }
    out[n++] = {right - 1, bottom - 1};
    out[n++] = {left, bottom - 1};
    return n;
}

void DrawNotchedRibbon(HDC hdc, int left, int top, int right, int bottom) {
    POINT points[6];
    const int n = NotchedRibbonPoints(left, top, right, bottom, points);
    Polygon(hdc, points, n);
}

void Draw3DControlFrame(HWND control, BOOL hideCaret) {
    if (!ToolkitGlobals().m_oldWindows || !IsWindowVisible(control)) return;
    RECT r;
    GetWindowRect(control, &r);
    HWND parent = (GetWindowLongPtr(control, GWL_STYLE) & WS_CHILD) ? GetParent(control) : nullptr;
    if (parent) {
        RECT outer;
        GetWindowRect(parent, &outer);
        // The frame reaches one pixel beyond the control, so a child that touches its parent's
        // edge gets none.
        if (!(r.left > outer.left && r.top > outer.top && r.right < outer.right && r.bottom < outer.bottom)) {
            return;
        }
    }
    HWND target = parent ? parent : control;
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, target, corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // HideCaret calls add up, so the ShowCaret at the end must match this one.
    if (hideCaret) HideCaret(control);
    HDC hdc = GetDC(target);
    if (hdc) {
        RECT grown = r;
        InflateRect(&grown, 1, 1);
        if (GetWindowLongPtr(control, GWL_STYLE) & WS_VSCROLL) {
            Draw3DRect(hdc, grown, RGB(128, 128, 128), RGB(255, 255, 255));
            const int barLeft = r.right - GetSystemMetrics(SM_CXVSCROLL);
            DrawLine(hdc, r.left, r.bottom - 1, barLeft, r.bottom - 1, RGB(192, 192, 192));
        } else {
            Draw3DRect(hdc, r, RGB(0, 0, 0), RGB(192, 192, 192));
            Draw3DRect(hdc, grown, RGB(128, 128, 128), RGB(255, 255, 255));
        }
        ReleaseDC(target, hdc);
    }
    if (hideCaret) ShowCaret(control);
}

void InvalidateAroundWindow(HWND hwnd) {
    // GetParent would give a popup its owner, so only a child window goes on.
    if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) return;
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    RECT around{corners[0].x - 1, corners[0].y - 1, corners[1].x + 1, corners[1].y + 1};
    InvalidateRect(parent, &around, FALSE);
}
