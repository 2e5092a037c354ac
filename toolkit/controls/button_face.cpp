/*
 * Paints push-button faces, either an icon with a caption or one of several state bitmaps. Both
 * entry points fill the client area, draw the content and finish with FrameDefaultAndBevel, so the
 * edges lie on top of anything that reaches them. Picture and text are placed separately but share
 * ExcludePictureArea, which keeps the caption out of the picture's strip. The frame step shrinks
 * its rectangle as it draws, and the bevel continues from what is left.
 */
#include "toolkit/controls/button_face.h"

#include <algorithm>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/window.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"

namespace {

// A polyline of two segments in the pen, each stopping before its end point.
void Corner(HDC hdc, HPEN pen, POINT from, POINT bend, POINT to) {
    CSelectedObject selected(hdc, pen);
    // LineTo leaves out its end pixel. The second segment starts at the bend and fills that one,
    // so only the pixel at "to" stays unpainted; callers pass L - 1 or R + 1 where the last pixel
    // must be included.
    MoveToEx(hdc, from.x, from.y, nullptr);
    LineTo(hdc, bend.x, bend.y);
    LineTo(hdc, to.x, to.y);
}

void BlackOutline(HDC hdc, const RECT& r) {
    CSelectedObject pen(hdc, GetStockObject(BLACK_PEN));
    // The hollow brush keeps the face already painted inside. Rectangle draws its right and bottom
    // sides at r.right - 1 and r.bottom - 1.
    CSelectedObject brush(hdc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
}

void FrameDefaultAndBevel(HDC hdc, HWND hwnd, WORD frameStyle, BOOL isDefault, BOOL pushed, COLORREF highlight,
                          COLORREF shadow) {
    RECT r;
    GetClientRect(hwnd, &r);
    // DrawButtonFrame moves r inwards past the lines it drew, so the two calls below must come
    // after it.
    DrawButtonFrame(hdc, &r, frameStyle, shadow);
    if (isDefault) DrawDefaultButtonFrame(hdc, r);
    DrawButtonBevel(hdc, r, frameStyle, pushed, isDefault, highlight, shadow);
}

}  // namespace

void DrawIconButtonFace(HDC hdc, HWND hwnd, HICON icon, int pictureWidth, int pictureHeight, WORD layout,
                        WORD frameStyle, COLORREF textColor, BOOL enabled, BOOL isDefault, BOOL pushed, BOOL focus,
                        COLORREF face, COLORREF highlight, COLORREF shadow) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillSolid(hdc, r, face);
    // Only the left and top edges move. A picture at the left therefore shifts 2 pixels to the
    // right, while a centred one shifts 1.
    if (pushed) {
        r.left += 2;
        r.top += 2;
    }
    if (icon) DrawButtonPicture(hdc, layout, icon, pictureWidth, pictureHeight, r, enabled, face, highlight, shadow);
    DrawButtonText(hdc, hwnd, textColor, icon != nullptr, layout, pictureWidth, pictureHeight, enabled, pushed, focus,
                   face, highlight, shadow);
    FrameDefaultAndBevel(hdc, hwnd, frameStyle, isDefault, pushed, highlight, shadow);
}

void DrawBitmapButtonFace(HDC hdc, HWND hwnd, HBITMAP normal, HBITMAP pressed, HBITMAP focused, HBITMAP disabled,
                          WORD frameStyle, BOOL enabled, BOOL isDefault, BOOL pushed, BOOL focus, COLORREF face,
                          COLORREF highlight, COLORREF shadow) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(hdc, client, face);
    HBITMAP bitmap = normal;
    // The first state that both applies and has a bitmap wins; otherwise the normal one is used. A
    // pressed button without a pressed bitmap can still show the focused one.
    if (pushed && pressed) {
        bitmap = pressed;
    } else if (focus && focused) {
        bitmap = focused;
    } else if (!enabled && disabled) {
        bitmap = disabled;
    }
    int bw = 0, bh = 0;
    if (!BitmapSize(bitmap, &bw, &bh)) return;
    // A pressed face does not move: its pressed bitmap shows the press.
    RECT area = client;
    // Four pixels a side is the widest edge drawn later: two for the etched frame and two for the
    // bevel.
    InflateRect(&area, -4, -4);
    const int aw = area.right - area.left;
    const int ah = area.bottom - area.top;
    const int w = std::min(aw, bw);
    const int h = std::min(ah, bh);
    // The test also matters because BlitBitmap takes a width or height of 0 to mean the whole
    // bitmap.
    if (w > 0 && h > 0) {
        // Centres a small bitmap and crops a large one evenly. With aw = 32, a width of 20 lands 6
        // pixels in from source column 0, while a width of 48 lands at 0 from source column 8.
        BlitBitmap(hdc, bitmap, area.left + (aw - w) / 2, area.top + (ah - h) / 2, (bw - w) / 2, (bh - h) / 2, w, h,
                   nullptr);
    }
    FrameDefaultAndBevel(hdc, hwnd, frameStyle, isDefault, pushed, highlight, shadow);
}

RECT DrawButtonPicture(HDC hdc, WORD layout, HICON icon, int pictureWidth, int pictureHeight, const RECT& r,
                       BOOL enabled, COLORREF face, COLORREF highlight, COLORREF shadow) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    int x = 0, y = 0;
    switch (layout) {
    case kPictureAbove:
        x = r.left + (w - kButtonIconSize) / 2;
        // Lifts the icon box by half its empty height so that a picture centred in it begins 3
        // pixels below the top. For a 32-pixel box and a 16-pixel picture, y is r.top - 8 + 3.
        y = r.top - (kButtonIconSize - pictureHeight) / 2 + 3;
        break;
    case kPictureRight:
        x = r.right - pictureWidth - 3;
        y = r.top + (h - kButtonIconSize) / 2;
        break;
    case kPictureCentred:
        x = r.left + (w - kButtonIconSize) / 2;
        y = r.top + (h - kButtonIconSize) / 2;
        break;
    default:
        // The icon's visible part begins 3 pixels inside the area.
        x = r.left - (kButtonIconSize - pictureWidth) / 2 + 3;
        y = r.top + (h - kButtonIconSize) / 2;
        break;
    }
    if (enabled) {
        DrawIcon(hdc, x, y, icon);
    } else {
        DrawIconEtched(hdc, x, y, icon, r.right, r.bottom, face, highlight, shadow);
    }
    return ExcludePictureArea(r, layout, pictureWidth, pictureHeight);
}

// Cuts the picture's size off the side where it sits; the 3-pixel inset is not counted. A centred
// picture takes from both left and top: 16 x 16 in an area of 100 x 40 leaves (16, 16) to (100,
// 40).
RECT ExcludePictureArea(const RECT& r, WORD layout, int pictureWidth, int pictureHeight) {
    RECT out = r;
    switch (layout) {
    case kPictureAbove: out.top += pictureHeight; break;
    case kPictureRight: out.right -= pictureWidth; break;
    case kPictureCentred:
        out.left += pictureWidth;
        out.top += pictureHeight;
        break;
    default: out.left += pictureWidth; break;
    }
    return out;
}

// Returns 1 when the caption fits on one line and 2 when it has to wrap, however many lines that
// makes. The text box is centred in the area and may stick out of it; DrawButtonText trims it.
int MeasureButtonText(HDC hdc, const char* caption, const RECT& area, RECT* out) {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // The huge box keeps DT_CALCRECT from being limited, so the true one-line width comes back.
    RECT size{0, 0, 32760, 32760};
    DrawText(hdc, caption, -1, &size, DT_CALCRECT | DT_SINGLELINE);
    int result = 1;
    // One pixel is kept free at each side: in an area 60 wide, text of 58 stays on one line and
    // text of 59 wraps.
    if (size.right - size.left > areaWidth - 2) {
        size = RECT{0, 0, areaWidth, areaHeight};
        DrawText(hdc, caption, -1, &size, DT_CALCRECT | DT_WORDBREAK);
        result = 2;
    }
    const int textWidth = size.right - size.left;
    const int textHeight = size.bottom - size.top;
    out->left = area.left + (areaWidth - textWidth) / 2;
    out->top = area.top + (areaHeight - textHeight) / 2;
    out->right = out->left + textWidth;
    out->bottom = out->top + textHeight;
    return result;
}

void DrawButtonText(HDC hdc, HWND hwnd, COLORREF textColor, BOOL hasPicture, WORD layout, int pictureWidth,
                    int pictureHeight, BOOL enabled, BOOL pushed, BOOL focus, COLORREF face, COLORREF highlight,
                    COLORREF shadow) {
    const std::string caption = GetWindowTextString(hwnd);
    RECT area;
    GetClientRect(hwnd, &area);
    // Here the whole area moves by 2 pixels, before the picture's strip is taken off, so the
    // caption follows the press.
    if (pushed) OffsetRect(&area, 2, 2);
    if (hasPicture) area = ExcludePictureArea(area, layout, pictureWidth, pictureHeight);
    RECT text;
    const int lines = MeasureButtonText(hdc, caption.c_str(), area, &text);
    // Text taller than its area gets a top above it, for example (20 - 26) / 2 = -3, so the box is
    // cut to the client's origin and the area's far edges.
    text.left = std::max<LONG>(text.left, 0);
    text.top = std::max<LONG>(text.top, 0);
    text.right = std::min(text.right, area.right);
    text.bottom = std::min(text.bottom, area.bottom);
    SetTextColor(hdc, textColor);
    SetBkMode(hdc, TRANSPARENT);
    // A single line needs no centring flag because its box was measured to fit; wrapped lines
    // differ in width and are centred within theirs.
    const UINT format = lines == 1 ? DT_SINGLELINE : DT_WORDBREAK | DT_CENTER;
    if (enabled) {
        DrawText(hdc, caption.c_str(), -1, &text, format);
    } else {
        DrawTextInRect(hdc, caption.c_str(), -1, text, format, face, highlight, shadow);
    }
    if (focus) {
        // The focus rectangle is one pixel larger on each side so that it surrounds the text
        // instead of crossing it.
        InflateRect(&text, 1, 1);
        DrawFocusRect(hdc, &text);
    }
}

void DrawButtonFrame(HDC hdc, RECT* r, WORD frameStyle, COLORREF shadow) {
    // Any other style draws nothing and leaves r unchanged, so the bevel then starts at the client
    // edge.
    if (frameStyle != kButtonFrameBlack && frameStyle != kButtonFrameEtched && frameStyle != kButtonFrameShadowed) {
        return;
    }
    if (frameStyle == kButtonFrameEtched) {
        const CDrawingObject dark(CreatePen(PS_SOLID, 1, shadow));
        const CDrawingObject white(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
        if (dark.Get() && white.Get()) {
            // The two corners meet without overlapping: the dark one takes the bottom-left pixel
            // and stops before the top-right one, which the white one takes.
            Corner(hdc, dark, {r->left, r->bottom - 1}, {r->left, r->top}, {r->right - 1, r->top});
            Corner(hdc, white, {r->right - 1, r->top}, {r->right - 1, r->bottom - 1}, {r->left, r->bottom - 1});
        }
        InflateRect(r, -1, -1);
    }
    BlackOutline(hdc, *r);
    // From (0, 0, 80, 24) the etched style leaves (2, 2, 78, 22), and the other two leave (1, 1,
    // 79, 23). The caller relies on this shrunken rectangle.
    InflateRect(r, -1, -1);
}

void DrawDefaultButtonFrame(HDC hdc, RECT r) { BlackOutline(hdc, r); }

void DrawButtonBevel(HDC hdc, RECT r, WORD frameStyle, BOOL pushed, BOOL isDefault, COLORREF highlight,
                     COLORREF shadow) {
    const CDrawingObject light(CreatePen(PS_SOLID, 1, highlight));
    const CDrawingObject dark(CreatePen(PS_SOLID, 1, shadow));
    HPEN black = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    if (!light.Get() || !dark.Get()) return;
    const bool flat = frameStyle == kButtonFrameFlat;
    // Lines on the right and bottom need the last pixel's coordinates, one less than the exclusive
    // edges. The sunken, non-flat look draws only left and top lines and keeps the full rectangle.
    if (!pushed || flat) {
        r.right -= 1;
        r.bottom -= 1;
    }
    // These are references into r, so every InflateRect and the restore from outer moves them too.
    // Copies would draw the inner lines on top of the outer ones.
    LONG& L = r.left;
    LONG& T = r.top;
    LONG& R = r.right;
    LONG& B = r.bottom;
    if (!pushed && !flat) {
        const RECT outer = r;
        Corner(hdc, light, {L, B}, {L, T}, {R, T});
        InflateRect(&r, -1, -1);
        Corner(hdc, light, {L, B}, {L, T}, {R, T});
        r = outer;
        // Raised look: two light lines at left and top, then two dark ones at right and bottom.
        // The dark pair comes second and takes the bottom-left pixels that the light pair painted.
        Corner(hdc, dark, {R, T}, {R, B}, {L - 1, B});
        InflateRect(&r, -1, -1);
        Corner(hdc, dark, {R, T}, {R, B}, {L - 1, B});
    } else if (!pushed) {
        Corner(hdc, black, {R, T}, {R, B}, {L - 1, B});
        // Starts at B - 1 so that the black line keeps the bottom-left pixel; the flat look has
        // one light line against a black and a dark one.
        Corner(hdc, light, {L, B - 1}, {L, T}, {R, T});
        InflateRect(&r, -1, -1);
        Corner(hdc, dark, {R, T}, {R, B}, {L - 1, B});
    } else if (!flat) {
        // Sunken look: two dark lines at left and top and nothing at the other sides. After the
        // shrink, B + 1 and R + 1 bring the inner line back to the original bottom and right
        // edges.
        Corner(hdc, dark, {L, B}, {L, T}, {R, T});
        InflateRect(&r, -1, -1);
        Corner(hdc, dark, {L, B + 1}, {L, T}, {R + 1, T});
    } else {
        Corner(hdc, black, {L, B}, {L, T}, {R + 1, T});
        // On a default button the light line is left out, so the right and bottom sides of the
        // black outline drawn before remain visible.
        if (!isDefault) Corner(hdc, light, {R, T}, {R, B}, {L - 1, B});
        InflateRect(&r, -1, -1);
        Corner(hdc, dark, {L, B}, {L, T}, {R + 1, T});
    }
}
