#pragma once
// Lines, 3D rectangles and shapes in given colours. Each function makes its
// own pens and brushes, restores what the context had selected and deletes
// what it made; one that cannot make them draws nothing. Rectangles exclude
// their right and bottom edges; colours are 0x00BBGGRR.

#include "platform/win/win_types.h"

// Left and top edges in topLeft, right and bottom edges in bottomRight, one
// pixel wide inside the rectangle. Raised: highlight top-left, shadow
// bottom-right; sunken the reverse.
void Draw3DRect(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
void DrawTopLeftEdge(HDC hdc, const RECT& r, COLORREF color);
void DrawBottomRightEdge(HDC hdc, const RECT& r, COLORREF color);
void DrawLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color);
void FillSolid(HDC hdc, const RECT& r, COLORREF color);
// The bottom heightA + heightB rows in colorA, then the bottom heightB rows in colorB.
void FillBottomBands(HDC hdc, const RECT& r, COLORREF colorA, COLORREF colorB, int heightA, int heightB);
// A ribbon with a V notch cut into its right end, half the height deep, drawn
// with the selected pen and brush.
void DrawNotchedRibbon(HDC hdc, int left, int top, int right, int bottom);
// The corner points of that ribbon (5 or 6); returns the count.
int NotchedRibbonPoints(int left, int top, int right, int bottom, POINT out[6]);

// The sunken frame edit and list controls draw around themselves on systems
// without the 3D look; nothing on ours.
void Draw3DControlFrame(HWND control, BOOL hideCaret);
// Invalidates, without erasing, the window's rectangle grown by one pixel in
// its parent; nothing without a parent.
void InvalidateAroundWindow(HWND hwnd);
