#pragma once
// Dialog units and font metrics with the shared toolkit fonts.

#include "platform/win/win_types.h"

// Of toolkit font n (the system font for -1), measured on the screen: the
// character height in the high word, the average width plus overhang in the low.
DWORD GetFontBaseUnits(int fontIndex);
// units x base width / 4 and units x base height / 8, integer division.
int DlgUnitsToPixelsX(int units, int fontIndex);
int DlgUnitsToPixelsY(int units, int fontIndex);
// The screen's default font height; kind 2 gives it x 5 / 4, rounded.
int GetSystemFontHeight(int kind);
