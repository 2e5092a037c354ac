#pragma once
// The one process-wide palette the connection animation sets; drawing code
// selects it (in the background) before copying its pictures.

#include "platform/win/win_types.h"

void SetToolkitPalette(HPALETTE palette);
HPALETTE GetToolkitPalette();
// Selects and realises the toolkit palette; the previous palette, or null when
// there is no toolkit palette.
HPALETTE SelectToolkitPalette(HDC hdc);
