#pragma once
// The engine's six shared fonts, reference-counted: 0 the title font, 1-4 the
// normal font, 5 the bold font of the value pop-up.

#include "platform/win/win_types.h"

// The first reference creates the fonts.
void GraphTakeFonts();
// The last reference deletes them; with none left, nothing happens.
void GraphReleaseFonts();
// Null outside 0-5 or while no reference is held.
HFONT GraphEngineFont(int index);
