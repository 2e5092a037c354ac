#pragma once
// Drop shadows under windows and inside controls.

#include "platform/win/win_types.h"

struct DropShadowSpec {
    COLORREF shadow = 0;
    int bottomInset = 0;      // the shadow's bottom part starts this far right of the left edge
    int topInset = 0;         // the right part starts this far below the top
    int width = 2;            // pixels right of the shape
    int height = 2;           // pixels below the shape
    COLORREF background = 0;  // the corners the shadow leaves free (inside shadows)
    bool notched = false;     // the shape is the notched ribbon
};

// Draws the shadow of `shape` (whose shadow lies right of and below it) on a
// context. With fillCorners the free corner squares get the background colour:
// the one under the left edge always, the one beside the top unless notched.
void DrawDropShadowOn(HDC hdc, const RECT& shape, const DropShadowSpec& spec, bool fillCorners);

// Nothing when hwnd is hidden. Outside: in the parent around the window's
// rectangle; inside: in the window itself, whose client area less the shadow
// width and height is the shape.
void DrawDropShadow(HWND hwnd, COLORREF shadow, int bottomInset, int topInset, int width, int height, BOOL inside,
                    COLORREF background, BOOL notched);
