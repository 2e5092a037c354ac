#pragma once
// Bitmaps placed, tiled or stretched into rectangles, copied with a
// transparent colour, and the etched (disabled) look of texts, icons and
// bitmaps. Every function leaves the context as it found it.

#include "platform/win/win_types.h"

// Placement flags of DrawBitmapFitted, tested in this order: fill, stretch,
// tile; otherwise one unscaled copy placed by the axis flags (the later flag of
// an axis wins; no flag of an axis places it at 0 of the context).
constexpr UINT kFitTop = 0x01;
constexpr UINT kFitLeft = 0x02;
constexpr UINT kFitBottom = 0x04;
constexpr UINT kFitRight = 0x08;
constexpr UINT kFitVCenter = 0x10;
constexpr UINT kFitHCenter = 0x20;
constexpr UINT kFitFill = 0x40;  // stretched when smaller, else its top-left part unscaled
constexpr UINT kFitTile = 0x80;
constexpr UINT kFitStretch = 0x100;

void DrawBitmapFitted(HBITMAP bitmap, HDC hdc, const RECT& r, UINT flags);
// The bitmap's width and height; false for no bitmap.
bool BitmapSize(HBITMAP bitmap, int* width, int* height);
// Copies a part of the bitmap (width or height 0: the bitmap's); with a
// palette, that palette is realised first and restored after. 0 only for a
// missing context or bitmap.
BOOL BlitBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int srcX, int srcY, int width, int height, HPALETTE palette);
// The colour of the bitmap's own top-left pixel is transparent.
void DrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int srcX, int srcY, int width, int height, int destX, int destY);

// The etched look: the content's pixels in the highlight colour one pixel
// right and down, then in the shadow colour in place.
void DrawTextInRect(HDC hdc, const char* text, int length, const RECT& r, UINT format, COLORREF background,
                    COLORREF highlight, COLORREF shadow);
// The icon's 32 x 32 box from (x, y), cut at the right and bottom limits.
void DrawIconEtched(HDC hdc, int x, int y, HICON icon, int rightLimit, int bottomLimit, COLORREF background,
                    COLORREF highlight, COLORREF shadow);

// Focus rectangles in 50 steps from one screen rectangle to the other (22 of
// them drawn), then the same again to erase them.
void ZoomRectAnimation(const RECT& from, const RECT& to);
// The steps ZoomRectAnimation draws (the others are skipped): 22 of the 50.
bool ZoomStepDrawn(int step);
// Step i of 50: left, top, width and height moved i/50 of the way, truncated.
RECT ZoomStepRect(const RECT& from, const RECT& to, int step);
// One pass of the drawn steps as focus rectangles; a second pass erases them.
void DrawZoomSteps(HDC hdc, const RECT& from, const RECT& to);
