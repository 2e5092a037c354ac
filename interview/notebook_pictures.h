#pragma once
// The pictures the notebook and its pages paint with, from the
// application's shared bitmaps: the background texture (shared picture 0)
// and the page texture (shared picture 3), each tiled over a rectangle.
// Each answers false, drawing nothing, when its picture is not loaded (a
// low-colour display, or no bitmap), so that the caller fills a plain
// colour instead.

#include "platform/win/win_types.h"

BOOL DrawBackgroundTexture(HDC hdc, const RECT& r);
BOOL DrawPageTexture(HDC hdc, const RECT& r);
